// The unpacker of answer and feedback packages: whatever the archive, nothing lands outside the folder
// and a refusal leaves the folder as it was.

#include <cstdlib>
#include <filesystem>

#include "outside/ravelin/Archive.h"
#include "tests/fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    namespace fs = std::filesystem;
    const fs::path root = kwo::fuzz::Scratch() / "unpack";
    const fs::path folder = root / "into";
    std::error_code ec;
    fs::remove_all(root, ec);
    fs::create_directories(root);
    bool refused = false;
    try {
        kwo::ravelin::UnpackArchive(kwo::fuzz::Bytes(data, size), folder, {1 << 20, 64}, "数据包");
    } catch (const std::exception&) {
        refused = true;
    }
    for (const auto& e : fs::directory_iterator(root))
        if (e.path() != folder)
            std::abort();  // written beside the folder
    if (refused && fs::exists(folder))
        std::abort();  // a refusal left something behind
    return 0;
}

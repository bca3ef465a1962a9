// The schema upgrade file.

#include "schema/UpgradeInfo.h"
#include "tests/fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    try {
        (void)kwo::ParseUpgradeInfo(std::string(kwo::fuzz::Bytes(data, size)), "fuzz.xml");
    } catch (const std::exception&) {
    }
    return 0;
}

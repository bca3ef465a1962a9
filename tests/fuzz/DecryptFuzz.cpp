// The decryption of workbooks. The first byte chooses: an even one a workbook stream after its FILEPASS
// body (the next byte its length; bit 1 of the first byte makes it BIFF5), an odd one an encrypted
// package after its description (the next two bytes its length). Each is opened with the default
// password and with another.

#include "outside/spreadsheet/BiffDecrypt.h"
#include "outside/spreadsheet/PackageDecrypt.h"
#include "tests/fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace kwo::xl;
    if (size < 3)
        return 0;
    const std::string_view bytes = kwo::fuzz::Bytes(data, size);
    for (std::u16string_view password : {kDefaultOpenPassword, std::u16string_view(u"abc")}) {
        if (data[0] % 2 == 0) {
            const std::string_view filePass = bytes.substr(2, data[1]);
            const std::string_view stream = bytes.substr(std::min(size, size_t{2} + data[1]));
            DecryptWorkbookStream(stream, 0, filePass, (data[0] & 2) != 0, password);
        } else {
            const size_t length = data[1] | size_t{data[2]} << 8;
            const std::string_view info = bytes.substr(3, length);
            const std::string_view package = bytes.substr(std::min(size, 3 + length));
            DecryptPackage(info, package, password);
        }
    }
    return 0;
}

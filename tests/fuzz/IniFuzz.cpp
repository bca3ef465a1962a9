// INI files: read, and a value set into them.

#include "outside/ravelin/IniFile.h"
#include "tests/fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string file = kwo::fuzz::WriteScratch("settings.ini", kwo::fuzz::Bytes(data, size));
    try {
        (void)kwo::ravelin::ReadIniValue(file, "Proxy", "Password", "");
        kwo::ravelin::WriteIniValue(file, "Common", "AnswerSizeLimit", "4096");
        (void)kwo::ravelin::ReadIniValue(file, "common", "answersizelimit", "");
    } catch (const std::exception&) {
    }
    return 0;
}

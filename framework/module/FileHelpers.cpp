#include "framework/module/FileHelpers.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "framework/core/WholeFile.h"

namespace kwo {

namespace {

[[noreturn]] void Fail(const std::string& what, const std::string& fileName) {
    throw FileError(what + "[" + fileName + "]：" + std::strerror(errno));
}

}  // namespace

void SaveStringToFile(const std::string& bytes, const std::string& fileName) {
    try {
        WriteWholeFile(fileName, bytes);
    } catch (const FileWriteError& e) {
        throw FileError(e.what());
    }
}

std::string LoadStringFromFile(const std::string& fileName) {
    std::ifstream in(fileName, std::ios::binary);
    if (!in)
        Fail("无法打开文件", fileName);
    std::ostringstream ss;
    ss << in.rdbuf();
    if (in.bad())
        Fail("读取文件失败", fileName);
    return ss.str();
}

void SaveStreamToFile(std::istream& stream, const std::string& fileName) {
    std::ostringstream bytes;
    bytes << stream.rdbuf();
    SaveStringToFile(std::move(bytes).str(), fileName);
}

bool IsPlainFileName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\") == std::string::npos;
}

}  // namespace kwo

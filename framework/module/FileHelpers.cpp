#include "framework/module/FileHelpers.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

namespace kwo {

namespace {

[[noreturn]] void Fail(const std::string& what, const std::string& fileName) {
    throw FileError(what + "[" + fileName + "]：" + std::strerror(errno));
}

template <class Writer>
void WriteAtomically(const std::string& fileName, Writer&& write) {
    std::string temp = fileName + ".~" + std::to_string(getpid()) + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out)
            Fail("无法写入文件", fileName);
        write(out);
        out.flush();
        if (!out) {
            std::remove(temp.c_str());
            Fail("写入文件失败", fileName);
        }
    }
    std::error_code ec;
    std::filesystem::rename(temp, fileName, ec);
    if (ec) {
        std::remove(temp.c_str());
        throw FileError("写入文件失败[" + fileName + "]：" + ec.message());
    }
}

}  // namespace

void SaveStringToFile(const std::string& bytes, const std::string& fileName) {
    WriteAtomically(fileName, [&](std::ofstream& out) {
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    });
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
    WriteAtomically(fileName, [&](std::ofstream& out) { out << stream.rdbuf(); });
}

bool IsPlainFileName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\") == std::string::npos;
}

}  // namespace kwo

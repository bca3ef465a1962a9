#include "framework/module/FileHelpers.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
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
    std::ifstream in(fileName, std::ios::binary | std::ios::ate);
    if (!in)
        Fail("无法打开文件", fileName);
    // Read into a text of the file's size: a growing buffer would hold the content twice and more.
    const std::streamoff size = in.tellg();
    std::string bytes;
    if (size > 0) {
        bytes.resize(static_cast<size_t>(size));
        in.seekg(0);
        in.read(bytes.data(), size);
        bytes.resize(static_cast<size_t>(in.gcount()));
    }
    if (in.bad())
        Fail("读取文件失败", fileName);
    // A file that grew while it was read (or a size the system does not tell) is read to its end.
    in.clear();
    std::ostringstream rest;
    rest << in.rdbuf();
    bytes += std::move(rest).str();
    return bytes;
}

void ReadFileInChunks(const std::string& fileName, size_t size,
                      const std::function<void(std::string_view)>& piece) {
    std::ifstream in(fileName, std::ios::binary);
    if (!in)
        Fail("无法打开文件", fileName);
    std::string buffer(std::max<size_t>(size, 1), '\0');
    // A short read is the end of the file or a failure; a piece is handed on whole, so that a piece of
    // a multiple of some size stays one until the last.
    while (in.read(buffer.data(), static_cast<std::streamsize>(buffer.size())) || in.gcount() > 0) {
        piece(std::string_view(buffer.data(), static_cast<size_t>(in.gcount())));
        if (!in)
            break;
    }
    if (in.bad())
        Fail("读取文件失败", fileName);
}

void TransformFile(
    const std::string& source, const std::string& target,
    const std::function<void(std::istream&, const std::function<void(std::string_view)>&)>& fill) {
    std::ifstream in(source, std::ios::binary);
    if (!in)
        Fail("无法打开文件", source);
    try {
        TWholeFile out(target);
        fill(in, [&](std::string_view piece) { out.Write(piece); });
        if (in.bad())
            Fail("读取文件失败", source);
        out.Commit();
    } catch (const FileWriteError& e) {
        throw FileError(e.what());
    }
}

std::string ReadFileOrEmpty(const std::string& fileName) {
    std::ifstream in(fileName, std::ios::binary);
    return in ? std::string(std::istreambuf_iterator<char>(in), {}) : std::string();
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

#include "bureau/KeptFiles.h"

#include <fcntl.h>
#include <unistd.h>

#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <nlohmann/json.hpp>

namespace kwo::localbureau {

unsigned long Crc32(unsigned long crc, std::string_view text) {
    if (crc == 0)
        crc = crc32(0L, Z_NULL, 0);
    // zlib takes at most a uInt at a time.
    for (size_t at = 0; at < text.size();) {
        const size_t n = std::min<size_t>(text.size() - at, size_t{1} << 30);
        crc = crc32(crc, reinterpret_cast<const Bytef*>(text.data() + at), static_cast<uInt>(n));
        at += n;
    }
    return crc;
}

std::string CrcHex(unsigned long crc) {
    char hex[9];
    std::snprintf(hex, sizeof hex, "%08lx", crc & 0xffffffffUL);
    return hex;
}

std::string Crc32Hex(std::string_view text) {
    return CrcHex(Crc32(0, text));
}

std::string CheckedLineHead(size_t length, unsigned long crc) {
    std::string head = "@";
    head += std::to_string(length);
    head += ' ';
    head += CrcHex(crc);
    head += ' ';
    return head;
}

std::string CheckedLine(std::string_view json) {
    return CheckedLineHead(json.size(), Crc32(0, json)) + std::string(json) + "\n";
}

LineForm ReadLine(std::string_view line, nlohmann::json& j) {
    if (line.starts_with("{")) {
        j = nlohmann::json::parse(line, nullptr, false);
        return j.is_discarded() || !j.is_object() ? LineForm::Damaged : LineForm::Unchecked;
    }
    if (!line.starts_with("@"))
        return LineForm::Damaged;
    const size_t space = line.find(' ');
    if (space == std::string_view::npos || space < 2 || space > 12 || line.size() < space + 10 ||
        line[space + 9] != ' ')
        return LineForm::Damaged;
    const std::string_view length = line.substr(1, space - 1), crc = line.substr(space + 1, 8);
    const std::string_view json = line.substr(space + 10);
    if (length.find_first_not_of("0123456789") != std::string_view::npos ||
        std::to_string(json.size()) != length || Crc32Hex(json) != crc)
        return LineForm::Damaged;
    j = nlohmann::json::parse(json, nullptr, false);
    return j.is_discarded() || !j.is_object() ? LineForm::Damaged : LineForm::Checked;
}

bool LongerThanItSays(std::string_view line) {
    const size_t space = line.find(' ');
    if (!line.starts_with("@") || space == std::string_view::npos || space < 2 || space > 12)
        return false;
    const std::string_view length = line.substr(1, space - 1);
    if (length.find_first_not_of("0123456789") != std::string_view::npos)
        return false;
    return line.size() > space + 10 + std::stoull(std::string(length));
}

std::string FolderOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
}

void SyncFolderOf(const std::string& path) {
    const int fd = ::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            if (n == 0)
                errno = ENOSPC;
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

std::string FileStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[20];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

std::string SetAsideFile(const std::string& file) {
    std::string aside = file + ".damaged-" + FileStamp();
    for (int n = 2; std::filesystem::exists(aside); ++n)
        aside = file + ".damaged-" + FileStamp() + "-" + std::to_string(n);
    if (::rename(file.c_str(), aside.c_str()) != 0)
        return {};
    SyncFolderOf(file);
    return aside;
}

std::string KeepBeside(const std::string& file, const std::string& kind) {
    std::string kept = file + "." + kind + "-" + FileStamp();
    for (int n = 2; std::filesystem::exists(kept); ++n)
        kept = file + "." + kind + "-" + FileStamp() + "-" + std::to_string(n);
    if (::link(file.c_str(), kept.c_str()) != 0)
        return {};
    SyncFolderOf(file);
    return kept;
}

std::string SetAsideIn(const std::string& folder, const std::string& name) {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        const std::string other = entry.path().filename().string();
        if (other.starts_with(name) && other.find(".damaged-") != std::string::npos)
            return entry.path().string();
    }
    return {};
}

}  // namespace kwo::localbureau

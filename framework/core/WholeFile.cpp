#include "framework/core/WholeFile.h"
#include "framework/records/ServiceTexts.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace kwo {

namespace fs = std::filesystem;

std::string FileWriteMessage(const fs::path& file, int error) {
    std::string reason;
    switch (error) {
        case ENOSPC:
        case EFBIG:
        case EDQUOT:
            reason = kDiskFullText;
            break;
        case EACCES:
        case EPERM:
        case EROFS:
            reason = "没有写入权限";
            break;
        case ENOENT:
        case ENOTDIR:
            reason = "文件夹不存在";
            break;
        case ENAMETOOLONG:
            reason = "路径过长";
            break;
        default:
            reason = "系统错误" + std::to_string(error);
    }
    return "写入文件[" + file.string() + "]失败：" + reason + "，文件未保存。";
}

TWholeFile::TWholeFile(fs::path target) : target_(std::move(target)) {
    const fs::path folder = target_.has_parent_path() ? target_.parent_path() : fs::path(".");
    // Hidden beside the target, so that the rename stays on one file system.
    std::string pattern = (folder / ("." + target_.filename().string() + ".~XXXXXX")).string();
    fd_ = mkstemp(pattern.data());
    if (fd_ < 0)
        Fail(errno);
    temp_ = pattern;
}

TWholeFile::~TWholeFile() {
    Discard();
}

void TWholeFile::Discard() {
    if (fd_ >= 0)
        close(fd_);
    fd_ = -1;
    if (!temp_.empty())
        unlink(temp_.c_str());
    temp_.clear();
}

void TWholeFile::Fail(int error) {
    Discard();
    throw FileWriteError(FileWriteMessage(target_, error));
}

void TWholeFile::Write(std::string_view bytes) {
    if (fd_ < 0)
        throw FileWriteError(FileWriteMessage(target_, EBADF));
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd_, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            Fail(n < 0 ? errno : ENOSPC);
        bytes.remove_prefix(static_cast<size_t>(n));
    }
}

void TWholeFile::Commit() {
    if (fd_ < 0)
        throw FileWriteError(FileWriteMessage(target_, EBADF));
    // A disk that fills late may report it only when the data reaches it.
    if (fsync(fd_) != 0)
        Fail(errno);
    const int fd = fd_;
    fd_ = -1;
    if (close(fd) != 0)
        Fail(errno);
    if (std::rename(temp_.c_str(), target_.c_str()) != 0)
        Fail(errno);
    temp_.clear();
}

void WriteWholeFile(const fs::path& target, std::string_view bytes) {
    TWholeFile file(target);
    file.Write(bytes);
    file.Commit();
}

}  // namespace kwo

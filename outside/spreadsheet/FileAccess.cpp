#include "outside/spreadsheet/FileAccess.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "framework/records/ServiceTexts.h"
#include "outside/spreadsheet/SheetTexts.h"
#include "outside/spreadsheet/Workbook.h"

namespace kwo::xl {

std::string ErrnoText(int err) {
    switch (err) {
        case EACCES:
        case EPERM:
            return "没有访问权限";
        case ENOENT:
            return "文件或文件夹不存在";
        case ENOTDIR:
            return "路径中的文件夹不存在";
        case EISDIR:
            return "这是一个文件夹";
        case ENOSPC:
            return kDiskFullText;
        case EROFS:
            return "磁盘是只读的";
        case EBUSY:
        case ETXTBSY:
            return "文件正被其他程序使用";
        case ENAMETOOLONG:
            return "文件名太长";
        case EDQUOT:
            return "超出了磁盘配额";
        default:
            return "系统错误" + std::to_string(err);
    }
}

std::string ReadWholeFile(const std::string& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        int err = errno;
        if (err == ENOENT)
            throw ExcelError(Msg(xl::kFileMissingPattern, {path}));
        if (err == EBUSY || err == ETXTBSY)
            throw ExcelError(Msg("文件[%s]已被其他程序占用，请关闭后重试。", {path}));
        throw ExcelError(Msg("无法打开文件[%s]：%s。", {path, ErrnoText(err)}));
    }
    struct stat st {};
    std::string data;
    try {
        if (::fstat(fd, &st) != 0)
            throw ExcelError(Msg("无法读取文件[%s]：%s。", {path, ErrnoText(errno)}));
        if (S_ISDIR(st.st_mode))
            throw ExcelError(Msg("[%s]是一个文件夹，不是Excel文件。", {path}));
        if (static_cast<size_t>(st.st_size) > kMaxFileBytes)
            throw ExcelError(Msg("文件[%s]过大，超出了可以读取的范围。", {path}));
        data.resize(static_cast<size_t>(st.st_size));
        size_t done = 0;
        while (done < data.size()) {
            ssize_t n = ::read(fd, data.data() + done, data.size() - done);
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0)
                throw ExcelError(Msg("无法读取文件[%s]：%s。", {path, ErrnoText(errno)}));
            if (n == 0)
                break;
            done += static_cast<size_t>(n);
        }
        data.resize(done);
    } catch (...) {
        ::close(fd);
        throw;
    }
    ::close(fd);
    return data;
}

bool HeldByOtherProgram(const std::string& path) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path p(path);
    fs::path dir = p.parent_path();
    std::string name = p.filename().string();
    for (const std::string& lock : {".~lock." + name + "#", "~$" + name}) {
        if (fs::exists(dir / lock, ec))
            return true;
    }
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return errno == EBUSY || errno == ETXTBSY;
    struct flock fl {};
    fl.l_type = F_WRLCK;
    fl.l_whence = SEEK_SET;
    bool held = ::fcntl(fd, F_OFD_GETLK, &fl) == 0 && fl.l_type != F_UNLCK;
    ::close(fd);
    return held;
}

bool SameFile(const std::string& a, const std::string& b) {
    std::error_code ec;
    bool same = std::filesystem::equivalent(a, b, ec);
    return !ec && same;
}

}  // namespace kwo::xl

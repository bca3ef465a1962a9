#include "transport/pipe/SocketFolder.h"
#include "framework/records/ServiceTexts.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace kwo::pipe {

namespace {

bool EnsurePrivateFolder(const std::string& folder, std::string& error) {
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
        error = kCannotCreateFolderPrefix + folder + "]：" + std::strerror(errno);
        return false;
    }
    struct stat st {};
    if (::lstat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid()) {
        error = "目录[" + folder + "]不属于当前用户。";
        return false;
    }
    if ((st.st_mode & 077) != 0 && ::chmod(folder.c_str(), 0700) != 0) {
        error = "无法限制目录[" + folder + "]的访问权限。";
        return false;
    }
    return true;
}

}  // namespace

bool PrivateRuntimeFolder(std::string& folder, std::string& error) {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    std::error_code ec;
    if (runtime && *runtime && std::filesystem::is_directory(runtime, ec))
        folder = std::string(runtime) + "/kwo-withholding";
    else
        folder = "/tmp/kwo-withholding-" + std::to_string(::geteuid());
    return EnsurePrivateFolder(folder, error);
}

std::string SocketPathOf(const std::string& folder, const std::string& pipeName) {
    return folder + "/" + pipeName + ".sock";
}

}  // namespace kwo::pipe

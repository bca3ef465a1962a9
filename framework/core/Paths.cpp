#include "framework/core/Paths.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <system_error>

namespace kwo {

namespace {

std::filesystem::path Ensure(std::filesystem::path folder) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);  // a failure shows up where the folder is used
    return folder;
}

std::filesystem::path EnsurePrivate(std::filesystem::path folder) {
    Ensure(folder);
    struct stat st;
    if (::stat(folder.c_str(), &st) == 0 && st.st_uid == ::geteuid() && (st.st_mode & 077) != 0)
        ::chmod(folder.c_str(), 0700);
    return folder;
}

std::filesystem::path HomeFolder() {
    if (const char* home = std::getenv("HOME"); home && *home)
        return home;
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir)
        return pw->pw_dir;
    return std::filesystem::temp_directory_path();
}

}  // namespace

void KeepFilesPrivate() {
    ::umask(077);
}

std::filesystem::path ProgramFolder() {
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec)
        return std::filesystem::current_path(ec);
    return exe.parent_path();
}

std::filesystem::path DataFolder() {
    if (const char* dir = std::getenv("KWO_DATA_DIR"); dir && *dir)
        return EnsurePrivate(dir);
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return EnsurePrivate(std::filesystem::path(xdg) / "kwo-withholding");
    return EnsurePrivate(HomeFolder() / ".local" / "share" / "kwo-withholding");
}

std::filesystem::path TempFolder() {
    return Ensure(DataFolder() / "tmp");
}

namespace {

std::filesystem::path StaticSettingsName() {
    return std::filesystem::path("AppComs") / "Main" / "KxStatic.cfg";
}

}  // namespace

std::filesystem::path StaticSettingsFile(const std::filesystem::path& installRoot) {
    const std::filesystem::path own = DataFolder() / StaticSettingsName();
    std::error_code ec;
    return std::filesystem::is_regular_file(own, ec) ? own : installRoot / StaticSettingsName();
}

std::filesystem::path OwnStaticSettingsFile(const std::filesystem::path& installRoot) {
    const std::filesystem::path own = DataFolder() / StaticSettingsName();
    std::error_code ec;
    if (std::filesystem::is_regular_file(own, ec))
        return own;
    Ensure(own.parent_path());
    if (!std::filesystem::copy_file(installRoot / StaticSettingsName(), own, ec))
        return {};
    // A read-only installation's file would stay read-only in the copy.
    std::filesystem::permissions(
        own, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write, ec);
    return own;
}

}  // namespace kwo

#include "hub/corehub/DeploymentKeys.h"

#include <fcntl.h>
#include <openssl/rand.h>
#include <pwd.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <mutex>
#include <stdexcept>

#include "framework/core/BuiltInKeys.h"
#include "framework/core/HexText.h"

namespace kwo {

namespace fs = std::filesystem;

namespace {

const char* Env(const char* name) {
    const char* v = std::getenv(name);
    return v && *v ? v : nullptr;
}

std::string Setting(const char* env, const char* fallback) {
    const char* v = Env(env);
    return v ? std::string(v) : std::string(fallback);
}

constexpr size_t kKeyChars = 64;  // 32 random bytes as hex digits

bool ReadKey(const fs::path& file, std::string& key) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return false;
    char buffer[kKeyChars + 2];
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    ::fchmod(fd, 0600);  // whoever widened it, it is the user's alone
    ::close(fd);
    key.assign(buffer, n > 0 ? static_cast<size_t>(n) : 0);
    while (!key.empty() && (key.back() == '\n' || key.back() == '\r'))
        key.pop_back();
    if (key.size() != kKeyChars)
        throw std::runtime_error("数据库密钥文件[" + file.string() + "]已损坏。");
    return true;
}

void Sync(const fs::path& path, int flags) {
    const int fd = ::open(path.c_str(), flags | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// Made once per installation, durable before it is used: a database enciphered with a key that a
// crash then lost would be lost with it.
std::string InstallationKey() {
    static std::mutex mutex;
    std::lock_guard lock(mutex);
    const fs::path folder = ConfigFolder();
    const fs::path file = folder / "database.key";
    std::string key;
    if (ReadKey(file, key))
        return key;
    std::error_code ec;
    fs::create_directories(folder, ec);
    ::chmod(folder.c_str(), 0700);
    unsigned char random[kKeyChars / 2];
    if (RAND_bytes(random, sizeof random) != 1)
        throw std::runtime_error("无法生成数据库密钥。");
    key += HexText(std::string_view(reinterpret_cast<const char*>(random), sizeof random), HexCase::Lower);
    const fs::path temporary = folder / ("database.key." + std::to_string(::getpid()));
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
    const bool written = fd >= 0 && ::write(fd, key.data(), key.size()) == static_cast<ssize_t>(key.size()) &&
                         ::fsync(fd) == 0;
    if (fd >= 0)
        ::close(fd);
    // Another program of the installation may have made it meanwhile: then its key holds.
    if (!written || ::renameat2(AT_FDCWD, temporary.c_str(), AT_FDCWD, file.c_str(), RENAME_NOREPLACE) != 0) {
        fs::remove(temporary, ec);
        if (ReadKey(file, key))
            return key;
        throw std::runtime_error("无法写入数据库密钥文件[" + file.string() + "]。");
    }
    Sync(folder, O_RDONLY | O_DIRECTORY);
    return key;
}

}  // namespace

fs::path ConfigFolder() {
    if (const char* dir = Env("KWO_CONFIG_DIR"))
        return dir;
    if (const char* xdg = Env("XDG_CONFIG_HOME"))
        return fs::path(xdg) / "kwo-withholding";
    if (const char* home = Env("HOME"))
        return fs::path(home) / ".config" / "kwo-withholding";
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir)
        return fs::path(pw->pw_dir) / ".config" / "kwo-withholding";
    return fs::temp_directory_path() / "kwo-withholding-config";
}

std::string DeploymentCryptKey() {
    return Setting("KWO_CRYPT_KEY", builtin_keys::kClientFileKey);
}

bool UsesInstallationKey() {
    return Env("KWO_DBCONFIG_KEY") == nullptr;
}

std::string DeploymentDBConfigKey() {
    if (const char* key = Env("KWO_DBCONFIG_KEY"))
        return key;
    return InstallationKey();
}

std::string BuiltInDBConfigKey() {
    return builtin_keys::kFormerDatabaseKey;
}

}  // namespace kwo

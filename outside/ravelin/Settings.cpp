#include "outside/ravelin/Settings.h"

#include <sys/stat.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <mutex>

#include "framework/core/BuiltInKeys.h"
#include "framework/core/Paths.h"
#include "framework/core/TextCodec.h"
#include "outside/ravelin/IniFile.h"

namespace kwo::ravelin {

namespace {

// What tells a file's versions apart: one stat call, cheap enough for every row id.
struct FileStamp {
    bool missing = true;
    int64_t seconds = 0, nanoseconds = 0;
    int64_t size = 0;
    uint64_t inode = 0;
    bool operator==(const FileStamp&) const = default;
};

FileStamp StampOf(const std::filesystem::path& file) {
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0)
        return {};
    return {false, st.st_mtim.tv_sec, st.st_mtim.tv_nsec, st.st_size, st.st_ino};
}

// Values of the settings file, read again only when the file changes: row ids ask for their key at
// every call.
std::string CachedIniValue(const std::filesystem::path& file, const std::string& section,
                           const std::string& key, const std::string& fallback) {
    struct Entry {
        FileStamp stamp;
        std::string value;
    };
    static std::mutex mutex;
    static std::map<std::string, Entry, std::less<>> cache;

    const FileStamp stamp = StampOf(file);
    std::string id = file.string();
    id.append(1, '\n').append(section).append(1, '\n').append(key).append(1, '\n').append(fallback);
    std::lock_guard lock(mutex);
    auto found = cache.find(id);
    if (found != cache.end() && found->second.stamp == stamp)
        return found->second.value;
    Entry entry{stamp, ReadIniValue(file, section, key, fallback)};
    return cache.insert_or_assign(std::move(id), std::move(entry)).first->second.value;
}

// "<data folder>/Ravelin.ini". The data folder (made when missing) is found again only when the
// variables that choose it change, not at every setting read.
std::filesystem::path SettingsFile() {
    static std::mutex mutex;
    static std::string chosenBy;
    static std::filesystem::path file;
    std::string now;
    for (const char* name : {"KWO_DATA_DIR", "XDG_DATA_HOME", "HOME"}) {
        const char* v = std::getenv(name);
        now.append(v ? v : "").append(1, '\0');
    }
    std::lock_guard lock(mutex);
    if (file.empty() || now != chosenBy) {
        file = DataFolder() / "Ravelin.ini";
        chosenBy = std::move(now);
    }
    return file;
}

}  // namespace

std::string Setting(const char* envName, const std::string& section, const std::string& key,
                    const std::string& fallback) {
    if (envName) {
        if (const char* v = std::getenv(envName); v && *v)
            return v;
    }
    return CachedIniValue(SettingsFile(), section, key, fallback);
}

bool SettingOn(const char* envName, const std::string& section, const std::string& key, bool fallback) {
    std::string v = AsciiLower(Trim(Setting(envName, section, key, fallback ? "1" : "0")));
    return v == "1" || v == "true" || v == "yes" || v == "on";
}

std::string RowIdKey() {
    return Setting("KWO_ROWID_KEY", "RowId", "Key", builtin_keys::kRowIdKey);
}

}  // namespace kwo::ravelin

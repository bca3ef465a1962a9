#include "outside/ravelin/Settings.h"

#include <cstdlib>
#include <filesystem>
#include <map>
#include <mutex>

#include "framework/core/Paths.h"
#include "framework/core/TextCodec.h"
#include "outside/ravelin/IniFile.h"

namespace kwo::ravelin {

namespace {

// Values of the settings file, read again only when the file changes: row ids ask for their key at
// every call.
std::string CachedIniValue(const std::filesystem::path& file, const std::string& section,
                           const std::string& key, const std::string& fallback) {
    struct Entry {
        bool missing = false;
        std::filesystem::file_time_type stamp{};
        uintmax_t size = 0;
        std::string value;
    };
    static std::mutex mutex;
    static std::map<std::string, Entry> cache;

    std::error_code ec;
    const auto stamp = std::filesystem::last_write_time(file, ec);
    const bool missing = static_cast<bool>(ec);
    const uintmax_t size = missing ? 0 : std::filesystem::file_size(file, ec);
    const std::string id = file.string() + '\n' + section + '\n' + key + '\n' + fallback;
    std::lock_guard lock(mutex);
    auto found = cache.find(id);
    if (found != cache.end() && found->second.missing == missing && found->second.stamp == stamp &&
        found->second.size == size)
        return found->second.value;
    Entry entry{missing, stamp, size, ReadIniValue(file, section, key, fallback)};
    return cache.insert_or_assign(id, std::move(entry)).first->second.value;
}

}  // namespace

std::string Setting(const char* envName, const std::string& section, const std::string& key,
                    const std::string& fallback) {
    if (envName) {
        if (const char* v = std::getenv(envName); v && *v)
            return v;
    }
    return CachedIniValue(DataFolder() / "Ravelin.ini", section, key, fallback);
}

bool SettingOn(const char* envName, const std::string& section, const std::string& key, bool fallback) {
    std::string v = AsciiLower(Trim(Setting(envName, section, key, fallback ? "1" : "0")));
    return v == "1" || v == "true" || v == "yes" || v == "on";
}

std::string RowIdKey() {
    return Setting("KWO_ROWID_KEY", "RowId", "Key", "qobrenk4820");
}

}  // namespace kwo::ravelin

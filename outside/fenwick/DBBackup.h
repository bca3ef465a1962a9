#pragma once
// The frame's database backups (docs/DatabaseBackup.md). The settings are the parameter text the
// registration wizard hands the frame ("Enable", "HintWhenBak", "BackupPath", "AutoDelete",
// "SaveLastCnt"), kept in the data folder. A backup is a consistent, still enciphered copy of the
// client's database named "<database name>_<yyyyMMddHHmmss>.bak" in the backup folder.

#include <QDateTime>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "framework/core/BuiltInKeys.h"
#include "outside/fenwick/FenwickApi.h"

namespace kwo::fenwick {

struct BackupSettings {
    bool enable = false;
    bool hintWhenBak = false;
    std::filesystem::path folder;
    bool autoDelete = false;
    int saveLastCnt = 0;
};

FENWICK_API BackupSettings ParseBackupSettings(const std::string& params);
// The stored settings (all off when none are stored), and storing them.
FENWICK_API BackupSettings LoadBackupSettings();
FENWICK_API bool StoreBackupSettings(const std::string& params);

// The database whose backups these are.
struct BackupSource {
    std::filesystem::path database;
    std::string key;
    // The key databases had before an installation had one of its own: a backup from then is rekeyed
    // to `key` when it is restored, as the database itself was.
    std::string formerKey = builtin_keys::kFormerDatabaseKey;
};

// The backups of `source` in `folder`, newest first.
FENWICK_API std::vector<std::filesystem::path> ListBackups(const std::filesystem::path& folder,
                                                           const BackupSource& source);
// A backup now; with "AutoDelete" only the newest "SaveLastCnt" are kept afterwards. The new file in
// `made`, or false with the reason in Chinese.
FENWICK_API bool BackupNow(const BackupSettings& settings, const BackupSource& source, const QDateTime& at,
                           std::filesystem::path& made, std::string& error);
// The automatic backup is due at the first start of a day: enabled, and no backup of `today` yet.
FENWICK_API bool BackupDue(const BackupSettings& settings, const BackupSource& source, const QDate& today);
// Writes the backup's content into the database; false, the database unchanged, with the reason.
FENWICK_API bool RestoreBackup(const std::filesystem::path& backup, const BackupSource& source,
                               std::string& error);

}  // namespace kwo::fenwick

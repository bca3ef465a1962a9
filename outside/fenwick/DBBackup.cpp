#include "outside/fenwick/DBBackup.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include "framework/core/ParamText.h"
#include "framework/core/Paths.h"
#include "framework/core/WholeFile.h"
#include "outside/tessera/DatabaseFiles.h"

namespace kwo::fenwick {

namespace fs = std::filesystem;

namespace {

fs::path SettingsFile() {
    return DataFolder() / "Common" / "DBBackup.cfg";
}

std::string Prefix(const BackupSource& source) {
    return source.database.stem().string() + "_";
}

// "<prefix><14 digits>.bak"
bool IsBackupName(const std::string& name, const std::string& prefix) {
    if (name.size() != prefix.size() + 14 + 4 || name.compare(0, prefix.size(), prefix) != 0 ||
        name.compare(name.size() - 4, 4, ".bak") != 0)
        return false;
    return std::all_of(name.begin() + static_cast<long>(prefix.size()), name.end() - 4,
                       [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

BackupSettings ParseBackupSettings(const std::string& params) {
    BackupSettings s;
    s.enable = GetParamValue(params, "Enable") == "1";
    s.hintWhenBak = GetParamValue(params, "HintWhenBak") == "1";
    s.folder = GetParamValue(params, "BackupPath");
    s.autoDelete = GetParamValue(params, "AutoDelete") == "1";
    try {
        s.saveLastCnt = std::max(0, std::stoi(GetParamValue(params, "SaveLastCnt")));
    } catch (...) {
        s.saveLastCnt = 0;
    }
    return s;
}

BackupSettings LoadBackupSettings() {
    std::ifstream in(SettingsFile(), std::ios::binary);
    return ParseBackupSettings(std::string(std::istreambuf_iterator<char>(in), {}));
}

bool StoreBackupSettings(const std::string& params) {
    std::error_code ec;
    fs::create_directories(SettingsFile().parent_path(), ec);
    try {
        WriteWholeFile(SettingsFile(), params);
        return true;
    } catch (const FileWriteError&) {
        return false;
    }
}

std::vector<fs::path> ListBackups(const fs::path& folder, const BackupSource& source) {
    std::vector<fs::path> found;
    std::error_code ec;
    const std::string prefix = Prefix(source);
    for (const auto& entry : fs::directory_iterator(folder, ec))
        if (entry.is_regular_file(ec) && IsBackupName(entry.path().filename().string(), prefix))
            found.push_back(entry.path());
    // The time stamp in the name orders them.
    std::sort(found.begin(), found.end(), [](const fs::path& a, const fs::path& b) { return a > b; });
    return found;
}

bool BackupNow(const BackupSettings& settings, const BackupSource& source, const QDateTime& at,
               fs::path& made, std::string& error) {
    if (settings.folder.empty()) {
        error = "未设置数据备份路径。";
        return false;
    }
    std::error_code ec;
    fs::create_directories(settings.folder, ec);
    if (!fs::is_directory(settings.folder, ec)) {
        error = "无法创建数据备份路径：" + settings.folder.string();
        return false;
    }
    const fs::path target =
        settings.folder /
        (Prefix(source) + at.toString(QStringLiteral("yyyyMMddHHmmss")).toStdString() + ".bak");
    std::string reason;
    if (!BackupDatabaseFile(source.database.string(), source.key, target.string(), reason)) {
        error = "数据备份失败：" + reason;
        return false;
    }
    made = target;
    if (settings.autoDelete && settings.saveLastCnt > 0) {
        const std::vector<fs::path> all = ListBackups(settings.folder, source);
        for (size_t i = static_cast<size_t>(settings.saveLastCnt); i < all.size(); ++i)
            fs::remove(all[i], ec);
    }
    return true;
}

bool BackupDue(const BackupSettings& settings, const BackupSource& source, const QDate& today) {
    if (!settings.enable || settings.folder.empty())
        return false;
    const std::string stamp = Prefix(source) + today.toString(QStringLiteral("yyyyMMdd")).toStdString();
    for (const fs::path& backup : ListBackups(settings.folder, source))
        if (backup.filename().string().compare(0, stamp.size(), stamp) == 0)
            return false;
    return true;
}

bool RestoreBackup(const fs::path& backup, const BackupSource& source, std::string& error) {
    std::string reason;
    bool restored = RestoreDatabaseFile(backup.string(), source.key, source.database.string(), reason);
    std::string rekeyReason;
    if (!restored && !source.formerKey.empty() && source.formerKey != source.key &&
        RekeyDatabaseFile(backup.string(), source.formerKey, source.key, rekeyReason))
        restored = RestoreDatabaseFile(backup.string(), source.key, source.database.string(), reason);
    if (!restored) {
        error = "数据恢复失败：" + reason;
        return false;
    }
    return true;
}

}  // namespace kwo::fenwick

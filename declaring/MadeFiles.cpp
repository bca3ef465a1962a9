#include "declaring/MadeFiles.h"

namespace kwo {

namespace fs = std::filesystem;

void TMadeFiles::Keep(IKWO_DeclareInfo* info, IDBMechanism* db, const std::vector<std::string>& files) {
    Forget();
    std::vector<File> described;
    for (const std::string& path : files) {
        File file;
        if (!Describe(path, file))
            return;
        described.push_back(std::move(file));
    }
    const std::string database = DatabaseState(db);
    if (!info || database.empty() || described.empty())
        return;
    record_ = RecordText(info);
    database_ = database;
    files_ = std::move(described);
}

bool TMadeFiles::Take(IKWO_DeclareInfo* info, IDBMechanism* db, std::vector<std::string>& files) {
    std::vector<File> kept;
    kept.swap(files_);
    const std::string record = std::move(record_), database = std::move(database_);
    Forget();
    if (kept.empty() || !info || RecordText(info) != record || DatabaseState(db) != database)
        return false;
    std::vector<std::string> paths;
    for (const File& file : kept) {
        File now;
        if (!Describe(file.path, now) || now.size != file.size || now.written != file.written)
            return false;
        paths.push_back(file.path);
    }
    files = std::move(paths);
    return true;
}

void TMadeFiles::Forget() {
    record_.clear();
    database_.clear();
    files_.clear();
}

std::string TMadeFiles::RecordText(IKWO_DeclareInfo* info) {
    std::string text;
    for (int i = 0; i < info->GetPropCount(); ++i) {
        const std::string value = info->GetPropText(i);
        text += std::to_string(value.size()) + ":" + value;
    }
    return text;
}

bool TMadeFiles::Describe(const std::string& path, File& file) {
    std::error_code error;
    file.path = path;
    file.size = fs::file_size(path, error);
    if (error)
        return false;
    file.written = fs::last_write_time(path, error);
    return !error;
}

}  // namespace kwo

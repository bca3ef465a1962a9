#include "ui/views/SettingsStore.h"

#include <fstream>
#include <sstream>

#include "framework/core/TextCodec.h"
#include "framework/core/WholeFile.h"

namespace kwo::ui {

std::string TMemorySettingsStore::ReadValue(const std::string& section, const std::string& key,
                                            const std::string& fallback) {
    auto s = sections_.find(section);
    if (s == sections_.end())
        return fallback;
    auto k = s->second.find(key);
    return k == s->second.end() ? fallback : k->second;
}

bool TMemorySettingsStore::WriteValue(const std::string& section, const std::string& key,
                                      const std::string& value) {
    sections_[section][key] = value;
    return true;
}

bool TMemorySettingsStore::EraseSection(const std::string& section) {
    sections_.erase(section);
    return true;
}

bool TMemorySettingsStore::SectionExists(const std::string& section) {
    return sections_.count(section) > 0;
}

std::map<std::string, std::string> TMemorySettingsStore::ReadSection(const std::string& section) {
    auto s = sections_.find(section);
    return s == sections_.end() ? std::map<std::string, std::string>{} : s->second;
}

TIniSettingsStore::TIniSettingsStore(std::filesystem::path file) : file_(std::move(file)) {
    std::ifstream in(file_);
    std::string line, section;
    while (std::getline(in, line)) {
        std::string t(Trim(line));
        if (t.empty() || t[0] == ';')
            continue;
        if (t.front() == '[' && t.back() == ']') {
            section = t.substr(1, t.size() - 2);
            sections_[section];
            continue;
        }
        auto eq = t.find('=');
        if (eq != std::string::npos)
            sections_[section][std::string(Trim(t.substr(0, eq)))] = t.substr(eq + 1);
    }
}

bool TIniSettingsStore::WriteValue(const std::string& section, const std::string& key,
                                   const std::string& value) {
    TMemorySettingsStore::WriteValue(section, key, value);
    return Save();
}

bool TIniSettingsStore::EraseSection(const std::string& section) {
    TMemorySettingsStore::EraseSection(section);
    return Save();
}

bool TIniSettingsStore::Save() {
    std::ostringstream out;
    for (const auto& [section, keys] : sections_) {
        out << '[' << section << "]\n";
        for (const auto& [key, value] : keys)
            out << key << '=' << value << '\n';
    }
    std::error_code ec;
    if (file_.has_parent_path())
        std::filesystem::create_directories(file_.parent_path(), ec);
    try {
        WriteWholeFile(file_, out.str());
        return true;
    } catch (const FileWriteError&) {
        return false;
    }
}

}  // namespace kwo::ui

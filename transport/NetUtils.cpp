#include "transport/NetUtils.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <vector>

#include "framework/core/HexText.h"
#include "framework/core/TextCodec.h"
#include "framework/module/FileHelpers.h"

namespace kwo {

namespace fs = std::filesystem;

namespace {

constexpr const char* kMimeTable = "/etc/mime.types";

std::map<std::string, std::string> LoadMimeTable() {
    std::map<std::string, std::string> table;
    std::ifstream in(kMimeTable);
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        std::istringstream words(line);
        std::string type, ext;
        if (!(words >> type))
            continue;
        while (words >> ext)
            table.emplace("." + AsciiLower(ext), AsciiLower(type));  // the first listing wins
    }
    return table;
}

}  // namespace

std::string MimeTypeOf(std::string_view key) {
    static const std::map<std::string, std::string> table = LoadMimeTable();
    std::string k = AsciiLower(Trim(key));
    if (k.empty() || k[0] != '.')
        k.insert(k.begin(), '.');
    auto it = table.find(k);
    return it == table.end() ? "application/octet-stream" : it->second;
}

void DeleteFolderContent(const std::string& folder, bool recursive) {
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        std::error_code ignored;
        if (entry.is_directory(ignored)) {
            if (recursive)
                fs::remove_all(entry.path(), ignored);
        } else {
            fs::remove(entry.path(), ignored);
        }
    }
}

namespace {

struct IniLines {
    std::vector<std::string> lines;
    // Index of the section header, or -1.
    int FindSection(const std::string& section) const {
        for (size_t i = 0; i < lines.size(); ++i) {
            std::string_view t = Trim(lines[i]);
            if (t.size() >= 2 && t.front() == '[' && t.back() == ']' &&
                EqualsNoCase(Trim(t.substr(1, t.size() - 2)), section))
                return static_cast<int>(i);
        }
        return -1;
    }
    // Index of the key's line inside the section starting after `start`, or -1; `end` is the line
    // after the section's last.
    int FindKey(int start, const std::string& key, size_t& end) const {
        end = lines.size();
        for (size_t i = static_cast<size_t>(start) + 1; i < lines.size(); ++i) {
            std::string_view t = Trim(lines[i]);
            if (!t.empty() && t.front() == '[') {
                end = i;
                return -1;
            }
            size_t eq = t.find('=');
            if (eq != std::string_view::npos && EqualsNoCase(Trim(t.substr(0, eq)), key))
                return static_cast<int>(i);
        }
        return -1;
    }
};

IniLines ReadLines(const std::string& file) {
    IniLines ini;
    std::ifstream in(file, std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        ini.lines.push_back(line);
    }
    return ini;
}

}  // namespace

std::string ReadIniValue(const std::string& file, const std::string& section, const std::string& key,
                         const std::string& fallback) {
    std::error_code ec;
    if (!fs::is_regular_file(file, ec))
        return fallback;
    IniLines ini = ReadLines(file);
    int s = ini.FindSection(section);
    if (s < 0)
        return fallback;
    size_t end = 0;
    int k = ini.FindKey(s, key, end);
    if (k < 0)
        return fallback;
    const std::string& line = ini.lines[static_cast<size_t>(k)];
    return std::string(Trim(std::string_view(line).substr(line.find('=') + 1)));
}

bool WriteIniValue(const std::string& file, const std::string& section, const std::string& key,
                   const std::string& value) {
    IniLines ini = ReadLines(file);
    std::string entry = key + "=" + value;
    int s = ini.FindSection(section);
    if (s < 0) {
        ini.lines.push_back("[" + section + "]");
        ini.lines.push_back(entry);
    } else {
        size_t end = 0;
        int k = ini.FindKey(s, key, end);
        if (k >= 0)
            ini.lines[static_cast<size_t>(k)] = entry;
        else
            ini.lines.insert(ini.lines.begin() + static_cast<std::ptrdiff_t>(end), entry);
    }
    std::string text;
    for (const auto& l : ini.lines)
        text += l + "\r\n";
    try {
        SaveStringToFile(text, file);
        return true;
    } catch (const FileError&) {
        return false;
    }
}

std::string HeaderSafeText(std::string_view text) {
    std::string out;
    for (unsigned char c : text) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
            c == '.' || c == '_' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            AppendHexByte(out, c);
        }
    }
    return out;
}

}  // namespace kwo

#include "outside/ravelin/IniFile.h"

#include <unistd.h>

#include <fstream>
#include <mutex>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "framework/core/TextCodec.h"
#include "framework/core/WholeFile.h"
#include "framework/records/ServiceTexts.h"

namespace kwo::ravelin {

namespace fs = std::filesystem;

namespace {

std::vector<std::string> ReadLines(const fs::path& file) {
    std::vector<std::string> lines;
    std::ifstream in(file, std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(std::move(line));
    }
    if (!lines.empty() && lines[0].starts_with("\xEF\xBB\xBF"))
        lines[0].erase(0, 3);
    return lines;
}

// The section name of a "[name]" line, or nothing.
bool SectionOf(std::string_view line, std::string& name) {
    std::string_view t = Trim(line);
    if (t.size() < 2 || t.front() != '[' || t.back() != ']')
        return false;
    name = std::string(Trim(t.substr(1, t.size() - 2)));
    return true;
}

// Key and value of a "key=value" line.
bool PairOf(std::string_view line, std::string& key, std::string& value) {
    std::string_view t = Trim(line);
    if (t.empty() || t.front() == ';' || t.front() == '#')
        return false;
    size_t eq = t.find('=');
    if (eq == std::string_view::npos)
        return false;
    key = std::string(Trim(t.substr(0, eq)));
    value = std::string(Trim(t.substr(eq + 1)));
    return true;
}

std::mutex& WriteMutex() {
    static std::mutex m;
    return m;
}

}  // namespace

std::string ReadIniValue(const fs::path& file, const std::string& section, const std::string& key,
                         const std::string& fallback) {
    std::string current, k, v;
    bool inSection = false;
    for (const std::string& line : ReadLines(file)) {
        if (SectionOf(line, current)) {
            inSection = EqualsNoCase(current, section);
        } else if (inSection && PairOf(line, k, v) && EqualsNoCase(k, key)) {
            return v;
        }
    }
    return fallback;
}

void WriteIniValue(const fs::path& file, const std::string& section, const std::string& key,
                   const std::string& value) {
    if (Trim(section).empty() || Trim(key).empty() || key.find('=') != std::string::npos ||
        section.find_first_of("[]\r\n") != std::string::npos ||
        key.find_first_of("\r\n") != std::string::npos || value.find_first_of("\r\n") != std::string::npos)
        throw std::runtime_error("配置项[" + section + "]" + key + "的名称或值不合法。");

    std::lock_guard lock(WriteMutex());
    std::vector<std::string> lines = ReadLines(file);
    std::string current, k, v;
    bool inSection = false;
    int sectionEnd = -1;  // index after the last line of the wanted section
    bool done = false;
    for (size_t i = 0; i < lines.size() && !done; ++i) {
        if (SectionOf(lines[i], current)) {
            inSection = EqualsNoCase(current, section);
            if (inSection)
                sectionEnd = static_cast<int>(i) + 1;
        } else if (inSection) {
            if (PairOf(lines[i], k, v) && EqualsNoCase(k, key)) {
                lines[i] = k + "=" + value;
                done = true;
            } else if (!Trim(lines[i]).empty()) {
                sectionEnd = static_cast<int>(i) + 1;
            }
        }
    }
    if (!done) {
        if (sectionEnd < 0) {
            if (!lines.empty() && !Trim(lines.back()).empty())
                lines.push_back("");
            lines.push_back("[" + section + "]");
            sectionEnd = static_cast<int>(lines.size());
        }
        lines.insert(lines.begin() + sectionEnd, key + "=" + value);
    }

    std::ostringstream text;
    for (const std::string& line : lines)
        text << line << '\n';
    if (!file.parent_path().empty())
        fs::create_directories(file.parent_path());
    try {
        WriteWholeFile(file, text.str());
    } catch (const FileWriteError& e) {
        throw std::runtime_error(kConfigWriteFailurePrefix + file.string() + "]失败：" + e.what());
    }
}

}  // namespace kwo::ravelin

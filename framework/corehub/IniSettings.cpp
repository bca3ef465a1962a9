#include "framework/corehub/IniSettings.h"

#include <system_error>

#include "framework/core/TextCodec.h"
#include "framework/core/TextLines.h"
#include "framework/module/FileHelpers.h"
#include "framework/records/ServiceTexts.h"

namespace kwo {

namespace {

IniDocument ReadDocument(const std::filesystem::path& file) {
    std::error_code ec;
    if (!std::filesystem::exists(file, ec))
        return {};
    try {
        return IniDocument(LoadStringFromFile(file.string()));
    } catch (const FileError&) {
        return {};
    }
}

}  // namespace

IniDocument::IniDocument(std::string_view text) {
    if (text.starts_with("\xEF\xBB\xBF"))
        text.remove_prefix(3);
    for (std::string_view raw : LinesOf(text)) {
        Line line{std::string(raw), {}, {}, {}};
        std::string_view t = Trim(raw);
        if (t.size() >= 2 && t.front() == '[' && t.back() == ']') {
            line.section = std::string(Trim(t.substr(1, t.size() - 2)));
        } else if (!t.empty() && t.front() != ';' && t.front() != '#') {
            if (size_t eq = t.find('='); eq != std::string_view::npos && eq > 0) {
                line.key = std::string(Trim(t.substr(0, eq)));
                line.value = std::string(Trim(t.substr(eq + 1)));
            }
        }
        lines_.push_back(std::move(line));
    }
}

size_t IniDocument::FindSection(std::string_view section) const {
    for (size_t i = 0; i < lines_.size(); ++i) {
        if (!lines_[i].section.empty() && EqualsNoCase(lines_[i].section, section))
            return i;
    }
    return std::string::npos;
}

size_t IniDocument::SectionEnd(size_t start) const {
    size_t i = start + 1;
    while (i < lines_.size() && lines_[i].section.empty())
        ++i;
    return i;
}

std::optional<std::string> IniDocument::Get(std::string_view section, std::string_view key) const {
    size_t start = FindSection(section);
    if (start == std::string::npos)
        return std::nullopt;
    for (size_t i = start + 1, end = SectionEnd(start); i < end; ++i) {
        if (!lines_[i].key.empty() && EqualsNoCase(lines_[i].key, key))
            return lines_[i].value;
    }
    return std::nullopt;
}

void IniDocument::Set(std::string_view section, std::string_view key, std::string_view value) {
    // A value is one line: line breaks inside it would become keys of their own.
    std::string v(value);
    for (char& c : v) {
        if (c == '\r' || c == '\n')
            c = ' ';
    }
    Line line{std::string(key) + "=" + v, {}, std::string(key), v};
    size_t start = FindSection(section);
    if (start == std::string::npos) {
        if (!lines_.empty() && !Trim(lines_.back().text).empty())
            lines_.push_back(Line{});
        lines_.push_back(Line{"[" + std::string(section) + "]", std::string(section), {}, {}});
        lines_.push_back(std::move(line));
        return;
    }
    size_t end = SectionEnd(start);
    for (size_t i = start + 1; i < end; ++i) {
        if (!lines_[i].key.empty() && EqualsNoCase(lines_[i].key, key)) {
            lines_[i] = std::move(line);
            return;
        }
    }
    // After the section's last value, before the blank lines that separate it from the next one.
    size_t at = end;
    while (at > start + 1 && Trim(lines_[at - 1].text).empty())
        --at;
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(at), std::move(line));
}

bool IniDocument::HasSection(std::string_view section) const {
    return FindSection(section) != std::string::npos;
}

void IniDocument::EraseSection(std::string_view section) {
    for (size_t start = FindSection(section); start != std::string::npos; start = FindSection(section)) {
        lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(start),
                     lines_.begin() + static_cast<std::ptrdiff_t>(SectionEnd(start)));
    }
}

void IniDocument::EraseKey(std::string_view section, std::string_view key) {
    for (size_t start = FindSection(section); start != std::string::npos;) {
        size_t end = SectionEnd(start);
        for (size_t i = end; i-- > start + 1;) {
            if (!lines_[i].key.empty() && EqualsNoCase(lines_[i].key, key)) {
                lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(i));
                --end;
            }
        }
        // A section may be written more than once in a hand-edited file.
        size_t next = end;
        while (next < lines_.size() &&
               (lines_[next].section.empty() || !EqualsNoCase(lines_[next].section, section)))
            ++next;
        start = next < lines_.size() ? next : std::string::npos;
    }
}

std::string IniDocument::Text() const {
    std::string out;
    for (const Line& line : lines_) {
        out += line.text;
        out += '\n';
    }
    return out;
}

LayeredSettings::LayeredSettings(std::filesystem::path ownFile, std::filesystem::path shippedFile)
    : ownFile_(std::move(ownFile)), own_(ReadDocument(ownFile_)), shipped_(ReadDocument(shippedFile)) {}

std::string LayeredSettings::Read(std::string_view section, std::string_view key,
                                  std::string_view fallback) const {
    if (auto v = own_.Get(section, key))
        return *v;
    if (auto v = shipped_.Get(section, key))
        return *v;
    return std::string(fallback);
}

bool LayeredSettings::Has(std::string_view section, std::string_view key) const {
    return own_.Get(section, key) || shipped_.Get(section, key);
}

bool LayeredSettings::Write(std::string_view section, std::string_view key, std::string_view value,
                            std::string* error) {
    IniDocument next = own_;
    next.Set(section, key, value);
    return Save(next, error);
}

bool LayeredSettings::EraseSection(std::string_view section, std::string* error) {
    IniDocument next = own_;
    next.EraseSection(section);
    return Save(next, error);
}

void LayeredSettings::Reload() {
    own_ = ReadDocument(ownFile_);
}

bool LayeredSettings::SectionExists(std::string_view section) const {
    return own_.HasSection(section) || shipped_.HasSection(section);
}

bool LayeredSettings::Save(const IniDocument& doc, std::string* error) {
    try {
        std::filesystem::create_directories(ownFile_.parent_path());
        SaveStringToFile(doc.Text(), ownFile_.string());
        own_ = doc;
        return true;
    } catch (const std::exception& e) {
        if (error)
            *error = kConfigWriteFailurePrefix + ownFile_.string() + "]失败：" + e.what();
        return false;
    }
}

}  // namespace kwo

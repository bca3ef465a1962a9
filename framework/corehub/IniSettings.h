#pragma once
// Settings files in the ini form ("[section]", "key=value", ";" or "#" comments; UTF-8). Names match
// without regard to ASCII case; a written file keeps every other line as it was.
//
// LayeredSettings reads a value from this installation's file, else from the file shipped with the
// program, else the caller's default; writes go to the installation's file only, at once.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kwo {

class IniDocument {
  public:
    IniDocument() = default;
    explicit IniDocument(std::string_view text);

    std::optional<std::string> Get(std::string_view section, std::string_view key) const;
    void Set(std::string_view section, std::string_view key, std::string_view value);
    bool HasSection(std::string_view section) const;
    void EraseSection(std::string_view section);
    // Removes every line of the key in the section; nothing happens when there is none.
    void EraseKey(std::string_view section, std::string_view key);
    std::string Text() const;

  private:
    struct Line {
        std::string text;     // the line as written (kept for comments and blank lines)
        std::string section;  // section of a "[...]" line, empty otherwise
        std::string key;      // key of a "key=value" line, empty otherwise
        std::string value;
    };
    // Index of the section's header line, or npos.
    size_t FindSection(std::string_view section) const;
    // End of the section that starts at header `start` (the next header or the end).
    size_t SectionEnd(size_t start) const;

    std::vector<Line> lines_;
};

class LayeredSettings {
  public:
    // Reads both files now; a missing file is an empty one.
    LayeredSettings(std::filesystem::path ownFile, std::filesystem::path shippedFile);

    std::string Read(std::string_view section, std::string_view key, std::string_view fallback) const;
    bool Has(std::string_view section, std::string_view key) const;
    // False (and nothing kept) when the file cannot be written; the reason in `error`.
    bool Write(std::string_view section, std::string_view key, std::string_view value,
               std::string* error = nullptr);
    bool EraseSection(std::string_view section, std::string* error = nullptr);
    bool SectionExists(std::string_view section) const;
    const std::filesystem::path& File() const { return ownFile_; }
    // Reads the installation's file again: a change written to it beside this object takes effect
    // instead of being overwritten by the next write.
    void Reload();

  private:
    bool Save(const IniDocument& doc, std::string* error);

    std::filesystem::path ownFile_;
    IniDocument own_;
    IniDocument shipped_;
};

}  // namespace kwo

#pragma once
// Where the view framework keeps a user's choices (column settings, remembered import rules and
// captions): sections of key = value. The user settings of the running client are one such store; the
// ini file below and the memory store serve screens and tests that run without them.

#include <filesystem>
#include <map>
#include <string>

namespace kwo::ui {

class ISettingsStore {
  public:
    virtual ~ISettingsStore() = default;
    virtual std::string ReadValue(const std::string& section, const std::string& key,
                                  const std::string& fallback) = 0;
    virtual bool WriteValue(const std::string& section, const std::string& key, const std::string& value) = 0;
    virtual bool EraseSection(const std::string& section) = 0;
    virtual bool SectionExists(const std::string& section) = 0;
    // The keys of a section, in order.
    virtual std::map<std::string, std::string> ReadSection(const std::string& section) = 0;
};

// Any settings object with ReadValue, WriteValue, EraseSection and SectionExists (the user settings).
template <class Settings>
class TSettingsAdapter : public ISettingsStore {
  public:
    explicit TSettingsAdapter(Settings& settings) : settings_(settings) {}
    std::string ReadValue(const std::string& s, const std::string& k, const std::string& f) override {
        return settings_.ReadValue(s, k, f);
    }
    bool WriteValue(const std::string& s, const std::string& k, const std::string& v) override {
        return settings_.WriteValue(s, k, v);
    }
    bool EraseSection(const std::string& s) override { return settings_.EraseSection(s); }
    bool SectionExists(const std::string& s) override { return settings_.SectionExists(s); }
    std::map<std::string, std::string> ReadSection(const std::string&) override { return {}; }

  private:
    Settings& settings_;
};

class TMemorySettingsStore : public ISettingsStore {
  public:
    std::string ReadValue(const std::string& section, const std::string& key,
                          const std::string& fallback) override;
    bool WriteValue(const std::string& section, const std::string& key, const std::string& value) override;
    bool EraseSection(const std::string& section) override;
    bool SectionExists(const std::string& section) override;
    std::map<std::string, std::string> ReadSection(const std::string& section) override;

  protected:
    std::map<std::string, std::map<std::string, std::string>> sections_;
};

// A UTF-8 ini file, read when made and written whole (through a temporary file) after every change.
class TIniSettingsStore : public TMemorySettingsStore {
  public:
    explicit TIniSettingsStore(std::filesystem::path file);
    bool WriteValue(const std::string& section, const std::string& key, const std::string& value) override;
    bool EraseSection(const std::string& section) override;

  private:
    bool Save();
    std::filesystem::path file_;
};

}  // namespace kwo::ui

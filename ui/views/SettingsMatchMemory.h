#pragma once
// The remembered captions of the match dictionary, kept in a view settings store.

#include <string>

#include "framework/dictionaries/MatchDictIntf.h"
#include "ui/views/SettingsStore.h"

namespace kwo::ui {

class TSettingsMatchMemory : public Implements<TSettingsMatchMemory, IMatchMemory> {
  public:
    // The store must outlive the memory and every dictionary that holds it.
    explicit TSettingsMatchMemory(ISettingsStore& store) : store_(store) {}

    bool SectionExists(const std::string& section) override { return store_.SectionExists(section); }
    std::string ReadValue(const std::string& section, const std::string& key) override {
        return store_.ReadValue(section, key, {});
    }
    void WriteValue(const std::string& section, const std::string& key, const std::string& value) override {
        store_.WriteValue(section, key, value);
    }
    void EraseSection(const std::string& section) override { store_.EraseSection(section); }

  private:
    ISettingsStore& store_;
};

}  // namespace kwo::ui

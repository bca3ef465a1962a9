#pragma once
// The user settings over a sub-application's UserConfig.ini files.

#include <memory>

#include "framework/corehub/IniSettings.h"
#include "framework/corehub/UserConfigIntf.h"

namespace kwo {

class TUserConfig : public Extends<TUserConfig, TBusinessObject, IUserConfig> {
  public:
    explicit TUserConfig(std::shared_ptr<LayeredSettings> settings) : settings_(std::move(settings)) {}

    std::string ReadValue(const std::string& section, const std::string& key,
                          const std::string& fallback) override;
    bool WriteValue(const std::string& section, const std::string& key, const std::string& value) override;
    bool EraseSection(const std::string& section) override;
    bool SectionExists(const std::string& section) override;
    void Reload() override { settings_->Reload(); }
    std::string ReadImportRule(const std::string& key) override;
    bool WriteImportRule(const std::string& key, const std::string& value) override;
    bool GetHideNsr() override;
    bool SetHideNsr(bool hide) override;
    DateTime GetLastSBTime() override;
    bool SetLastSBTime(DateTime time) override;

  private:
    std::shared_ptr<LayeredSettings> settings_;
};

}  // namespace kwo

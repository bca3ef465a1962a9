#pragma once
// The system settings over a sub-application's SysConfig.ini files.

#include <memory>

#include "framework/corehub/IniSettings.h"
#include "framework/corehub/SysConfigIntf.h"

namespace kwo {

// "1" or "true" in any case.
bool SettingIsTrue(std::string_view text);
// The number, or the default when the text is not one.
int SettingToInt(std::string_view text, int fallback);

class TSysConfig : public Extends<TSysConfig, TBusinessObject, ISysConfig> {
  public:
    explicit TSysConfig(std::shared_ptr<const LayeredSettings> settings) : settings_(std::move(settings)) {}

#define KWO_SYSCONFIG_OVERRIDE(T, NAME, SECTION, KEY, DEFAULT) T NAME() override;
    KWO_SYSCONFIG_BOOLS(KWO_SYSCONFIG_OVERRIDE)
    KWO_SYSCONFIG_INTS(KWO_SYSCONFIG_OVERRIDE)
    KWO_SYSCONFIG_TEXTS(KWO_SYSCONFIG_OVERRIDE)
#undef KWO_SYSCONFIG_OVERRIDE

    Amount GetCJLSGLJMSE() override;
    bool SDXMEnable(const std::string& sdxm) override;
    bool GetNeedSetJMSE() override {
        return false;
    }
    bool IsCompanyCountCtrl() override {
        return false;
    }
    bool CheckSBMM() override;
    std::string ReadValue(const std::string& section, const std::string& key,
                          const std::string& fallback) override;

  private:
    std::shared_ptr<const LayeredSettings> settings_;
};

}  // namespace kwo

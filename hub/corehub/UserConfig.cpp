#include "hub/corehub/UserConfig.h"

#include "framework/module/Trace.h"
#include "hub/corehub/SysConfig.h"

namespace kwo {

namespace {

constexpr const char* kImportRules = "DRXXGZ";

DateTime LargestDateTime() {
    return *DateTime::FromParts(9999, 12, 31, 23, 59, 59, 999);
}

}  // namespace

std::string TUserConfig::ReadValue(const std::string& section, const std::string& key,
                                   const std::string& fallback) {
    return settings_->Read(section, key, fallback);
}

bool TUserConfig::WriteValue(const std::string& section, const std::string& key, const std::string& value) {
    std::string error;
    if (settings_->Write(section, key, value, &error))
        return true;
    TraceError("[TUserConfig.WriteValue]" + error);
    return false;
}

bool TUserConfig::EraseSection(const std::string& section) {
    std::string error;
    if (settings_->EraseSection(section, &error))
        return true;
    TraceError("[TUserConfig.EraseSection]" + error);
    return false;
}

bool TUserConfig::SectionExists(const std::string& section) {
    return settings_->SectionExists(section);
}

std::string TUserConfig::ReadImportRule(const std::string& key) {
    return settings_->Read(kImportRules, key, "");
}

bool TUserConfig::WriteImportRule(const std::string& key, const std::string& value) {
    return WriteValue(kImportRules, key, value);
}

bool TUserConfig::GetHideNsr() {
    return SettingIsTrue(settings_->Read("SysConfig", "HideNsr", "0"));
}

bool TUserConfig::SetHideNsr(bool hide) {
    return WriteValue("SysConfig", "HideNsr", hide ? "1" : "0");
}

DateTime TUserConfig::GetLastSBTime() {
    std::string text = settings_->Read("SysConfig", "LastSBTime", "");
    if (text.empty())
        return LargestDateTime();
    return DateTime::Parse(text).value_or(LargestDateTime());
}

bool TUserConfig::SetLastSBTime(DateTime time) {
    return WriteValue("SysConfig", "LastSBTime", time.DateTimeText());
}

}  // namespace kwo

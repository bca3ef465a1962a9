#include "hub/corehub/SysConfig.h"

#include <charconv>

#include "framework/core/TextCodec.h"

namespace kwo {

namespace {

bool ReadBool(const LayeredSettings& s, const char* section, const char* key, bool fallback) {
    return s.Has(section, key) ? SettingIsTrue(s.Read(section, key, "")) : fallback;
}

int ReadInt(const LayeredSettings& s, const char* section, const char* key, int fallback) {
    return SettingToInt(s.Read(section, key, ""), fallback);
}

std::string ReadText(const LayeredSettings& s, const char* section, const char* key, const char* fallback) {
    return s.Read(section, key, fallback);
}

}  // namespace

bool SettingIsTrue(std::string_view text) {
    std::string upper = AsciiUpper(text);
    return upper == "1" || upper == "TRUE";
}

int SettingToInt(std::string_view text, int fallback) {
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size() && !text.empty() ? value : fallback;
}

#define KWO_SYSCONFIG_BOOL_DEF(T, NAME, SECTION, KEY, DEFAULT) \
    T TSysConfig::NAME() {                                     \
        return ReadBool(*settings_, SECTION, KEY, DEFAULT);    \
    }
#define KWO_SYSCONFIG_INT_DEF(T, NAME, SECTION, KEY, DEFAULT) \
    T TSysConfig::NAME() {                                    \
        return ReadInt(*settings_, SECTION, KEY, DEFAULT);    \
    }
#define KWO_SYSCONFIG_TEXT_DEF(T, NAME, SECTION, KEY, DEFAULT) \
    T TSysConfig::NAME() {                                     \
        return ReadText(*settings_, SECTION, KEY, DEFAULT);    \
    }
KWO_SYSCONFIG_BOOLS(KWO_SYSCONFIG_BOOL_DEF)
KWO_SYSCONFIG_INTS(KWO_SYSCONFIG_INT_DEF)
KWO_SYSCONFIG_TEXTS(KWO_SYSCONFIG_TEXT_DEF)
#undef KWO_SYSCONFIG_BOOL_DEF
#undef KWO_SYSCONFIG_INT_DEF
#undef KWO_SYSCONFIG_TEXT_DEF

Amount TSysConfig::GetCJLSGLJMSE() {
    return Amount::Parse(settings_->Read("SysConfig", "CJLSGLJMSE", "0.00")).value_or(Amount());
}

bool TSysConfig::CheckSBMM() {
    return ReadBool(*settings_, "SysConfig", "CheckSBMM", true);
}

bool TSysConfig::SDXMEnable(const std::string&) {
    return settings_->Read("SysConfig", "ASDXM", "0") == "0";
}

std::string TSysConfig::ReadValue(const std::string& section, const std::string& key,
                                  const std::string& fallback) {
    return settings_->Read(section, key, fallback);
}

}  // namespace kwo

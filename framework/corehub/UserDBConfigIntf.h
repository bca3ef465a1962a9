#pragma once
// Per-agent settings in the database table USERPZB: one row per agent (KJYWRID) and key (PZMC), with a
// description (PZMS), a type (PZLX) and the value (PZVALUE).

#include <string>

#include "framework/module/BusinessObject.h"

namespace kwo {

class IUserDBConfig : public virtual IBusinessObject {
  public:
    KWO_INTERFACE("{7F27D521-C052-4EC3-9B36-646512150540}");
    using Base = IBusinessObject;

    // The value of a row; the default when the row is missing or the database cannot be read.
    virtual std::string ReadConfig(int kjywrid, const std::string& pzmc, const std::string& fallback) = 0;
    // Inserts or replaces the row; false with the reason in GetErrorMsg.
    virtual bool WriteConfig(int kjywrid, const std::string& pzmc, const std::string& pzms,
                             const std::string& pzlx, const std::string& value) = 0;

    // The current agent's settings.
    // A declaration password has been set for the agent (the bureau confirmed it).
    virtual bool GetSFSZSBMM() = 0;
    virtual bool SetSFSZSBMM(bool value) = 0;
    // The agent wants the declaration password remembered.
    virtual bool GetSFJZSBMM() = 0;
    virtual bool SetSFJZSBMM(bool value) = 0;
    // The remembered declaration password. It is handed in and out in the clear; only its protected
    // form is stored. Empty when none is stored or the stored form cannot be opened.
    virtual std::string GetSBMMPWD() = 0;
    virtual bool SetSBMMPWD(const std::string& password) = 0;

    virtual std::string GetErrorMsg() = 0;
};
// The stored setting's description: whether the declaration password is remembered.
inline constexpr const char* kRememberPasswordSettingName = "是否记住申报密码";

}  // namespace kwo

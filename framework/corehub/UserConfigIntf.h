#pragma once
// The user settings: UserConfig.ini in the user-data folder of the running sub-application, over the
// one shipped with the program. Every write goes to the file at once.

#include <string>

#include "framework/core/DateTime.h"
#include "framework/module/BusinessObject.h"

namespace kwo {

class IUserConfig : public virtual IBusinessObject {
  public:
    KWO_INTERFACE("{34100495-70FE-4250-9B99-31A4D4EFE43D}");
    using Base = IBusinessObject;

    // The stored value, the default when the key is missing.
    virtual std::string ReadValue(const std::string& section, const std::string& key,
                                  const std::string& fallback) = 0;
    // False when the file cannot be written (the value is then not kept either).
    virtual bool WriteValue(const std::string& section, const std::string& key, const std::string& value) = 0;
    virtual bool EraseSection(const std::string& section) = 0;
    virtual bool SectionExists(const std::string& section) = 0;
    // Reads the file again after it was rewritten beside this object.
    virtual void Reload() = 0;

    // Import rules: key and value of the section "DRXXGZ"; empty when missing.
    virtual std::string ReadImportRule(const std::string& key) = 0;
    virtual bool WriteImportRule(const std::string& key, const std::string& value) = 0;

    // The list screens' choice to hide abnormal payees ([SysConfig] HideNsr).
    virtual bool GetHideNsr() = 0;
    virtual bool SetHideNsr(bool hide) = 0;
    // [SysConfig] LastSBTime ("yyyy-mm-dd hh:nn:ss"); the largest date-time when missing.
    virtual DateTime GetLastSBTime() = 0;
    virtual bool SetLastSBTime(DateTime time) = 0;
};

}  // namespace kwo

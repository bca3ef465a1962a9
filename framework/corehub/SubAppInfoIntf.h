#pragma once
// A sub-application: its code, its folders and its settings files.
//
// Every folder ends with "/". The shipped, read-only files (configurations, column layouts, help,
// templates, reports, images) lie under the resource folder; what the client writes (database,
// settings, temporary files, query copies) lies under the per-user data folder of the sub-application:
//
//   <resources>/                     Path, root folder (the running client; other sub-applications
//     Configs/ ColumnInfos/          under <resources>/AppModules/<code>/)
//     Help/ Templates/ Reports/ Images/ Data/
//     SysConfig.ini                  shipped defaults of the system settings
//   <data>/<code>/                   GetUserDataPath, the folder of UserConfig.ini
//     SysConfig.ini UserConfig.ini   the settings this installation changed
//     DB/ Temp/ QueryData/ Logs/

#include <cstdint>
#include <string>

#include "framework/module/BusinessObject.h"

namespace kwo {

class ISubAppInfo : public virtual IBusinessObject {
  public:
    KWO_INTERFACE("{EFA6B939-94A0-4AB5-8926-57118FC5DFE5}");
    using Base = IBusinessObject;

    virtual std::string GetCode() = 0;
    virtual std::string GetPath() = 0;
    virtual std::string GetRootPath() = 0;
    // The folder of the client's own programs.
    virtual std::string GetDKDJPath() = 0;
    virtual std::string GetConfigsPath() = 0;
    virtual std::string GetColumnInfoPath() = 0;  // Configs/ColumnInfos/; names are appended directly
    virtual std::string GetHelpPath() = 0;        // import templates lie in its "zy" subfolder
    virtual std::string GetTemplatesPath() = 0;
    virtual std::string GetReportsPath() = 0;
    virtual std::string GetImagesPath() = 0;
    virtual std::string GetUserDataPath() = 0;  // ends in the code, "…/KWOKHD/"
    virtual std::string GetUserConfigPath() = 0;
    virtual std::string GetTempPath() = 0;
    virtual std::string GetQueryDataPath() = 0;
    virtual std::string GetSysConfigFile() = 0;
    virtual std::string GetUserConfigFile() = 0;
    virtual std::string GetVersion() = 0;

    virtual bool GetSFNSGLRJ() = 0;
    virtual void SetSFNSGLRJ(bool value) = 0;
    virtual intptr_t GetMainViewHandle() = 0;  // 0 when there is none
    virtual void SetMainViewHandle(intptr_t handle) = 0;
    virtual uint8_t GetAltSkin() = 0;
    virtual void SetAltSkin(uint8_t value) = 0;

    // TempPath + subFolder + "/" + "{GUID}" + extension (".json"); the folder is made when missing.
    virtual std::string NewTempFileName(const std::string& extension, const std::string& subFolder) = 0;

    // A value of the system settings (this installation's, else the shipped one), else the default.
    virtual std::string ReadSysConfig(const std::string& section, const std::string& key,
                                      const std::string& fallback) = 0;
    // A value of the user settings, else the default.
    virtual std::string ReadUserConfig(const std::string& section, const std::string& key,
                                       const std::string& fallback) = 0;
    // Writes one value into the user settings file at once; false when the file cannot be written.
    virtual bool WriteUserConfig(const std::string& section, const std::string& key,
                                 const std::string& value) = 0;
};

}  // namespace kwo

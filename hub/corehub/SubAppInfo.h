#pragma once
// A sub-application's descriptor over its folders and settings files.

#include <memory>

#include "framework/corehub/IniSettings.h"
#include "framework/corehub/SubAppInfoIntf.h"
#include "hub/corehub/ClientFolders.h"

namespace kwo {

// The two settings files of a sub-application, shared by every object that reads or writes them.
struct SubAppSettings {
    std::shared_ptr<LayeredSettings> sys;
    std::shared_ptr<LayeredSettings> user;
};

// Reads the sub-application's SysConfig.ini and UserConfig.ini (its own over the shipped ones).
SubAppSettings OpenSubAppSettings(const SubAppFolders& folders);

class TSubAppInfo : public Extends<TSubAppInfo, TBusinessObject, ISubAppInfo> {
    KWO_PUBLISHED()
  public:
    TSubAppInfo(const SubAppFolders& folders, SubAppSettings settings);

    std::string GetCode() override { return code_; }
    std::string GetPath() override { return path_; }
    std::string GetRootPath() override { return root_; }
    std::string GetDKDJPath() override { return dkdj_; }
    std::string GetConfigsPath() override { return path_ + "Configs/"; }
    std::string GetColumnInfoPath() override { return path_ + "Configs/ColumnInfos/"; }
    std::string GetHelpPath() override { return path_ + "Help/"; }
    std::string GetTemplatesPath() override { return path_ + "Templates/"; }
    std::string GetReportsPath() override { return path_ + "Reports/"; }
    std::string GetImagesPath() override { return path_ + "Images/"; }
    std::string GetUserDataPath() override { return userData_; }
    std::string GetUserConfigPath() override { return userData_; }
    std::string GetTempPath() override { return userData_ + "Temp/"; }
    std::string GetQueryDataPath() override { return userData_ + "QueryData/"; }
    std::string GetSysConfigFile() override { return settings_.sys->File().string(); }
    std::string GetUserConfigFile() override { return settings_.user->File().string(); }
    std::string GetVersion() override;

    bool GetSFNSGLRJ() override { return sfnsglrj_; }
    void SetSFNSGLRJ(bool value) override { sfnsglrj_ = value; }
    intptr_t GetMainViewHandle() override { return mainViewHandle_; }
    void SetMainViewHandle(intptr_t handle) override { mainViewHandle_ = handle; }
    uint8_t GetAltSkin() override { return altSkin_; }
    void SetAltSkin(uint8_t value) override { altSkin_ = value; }

    std::string NewTempFileName(const std::string& extension, const std::string& subFolder) override;
    std::string ReadSysConfig(const std::string& section, const std::string& key,
                              const std::string& fallback) override;
    std::string ReadUserConfig(const std::string& section, const std::string& key,
                               const std::string& fallback) override;
    bool WriteUserConfig(const std::string& section, const std::string& key,
                         const std::string& value) override;

  private:
    std::string code_;
    std::string path_;
    std::string root_;
    std::string dkdj_;
    std::string userData_;
    SubAppSettings settings_;
    bool sfnsglrj_ = false;
    intptr_t mainViewHandle_ = 0;
    uint8_t altSkin_ = 0;
};

}  // namespace kwo

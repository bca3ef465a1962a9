#include "hub/corehub/SubAppInfo.h"

#include "framework/core/Guid.h"
#include "framework/module/Trace.h"

#ifndef KWO_CLIENT_VERSION
#define KWO_CLIENT_VERSION "1.0.0"
#endif

namespace kwo {

SubAppSettings OpenSubAppSettings(const SubAppFolders& folders) {
    return {
        std::make_shared<LayeredSettings>(folders.userData / "SysConfig.ini", folders.path / "SysConfig.ini"),
        std::make_shared<LayeredSettings>(folders.userData / "UserConfig.ini",
                                          folders.path / "UserConfig.ini")};
}

const PropList& TSubAppInfo::ClassProps() {
    static const PropList list = PropListBuilder<TSubAppInfo>(TBusinessObject::ClassProps())
                                     .ReadOnly("Code", &TSubAppInfo::code_)
                                     .ReadOnly("Path", &TSubAppInfo::path_)
                                     .ReadOnly("DKDJPath", &TSubAppInfo::dkdj_)
                                     .Field("SFNSGLRJ", &TSubAppInfo::sfnsglrj_)
                                     .Field("MainViewHandle", &TSubAppInfo::mainViewHandle_)
                                     .Build();
    return list;
}

TSubAppInfo::TSubAppInfo(const SubAppFolders& folders, SubAppSettings settings)
    : code_(folders.code),
      path_(FolderText(folders.path)),
      root_(FolderText(folders.root)),
      dkdj_(FolderText(folders.dkdj)),
      userData_(FolderText(folders.userData)),
      settings_(std::move(settings)) {}

std::string TSubAppInfo::GetVersion() {
    return KWO_CLIENT_VERSION;
}

std::string TSubAppInfo::NewTempFileName(const std::string& extension, const std::string& subFolder) {
    std::filesystem::path folder = GetTempPath();
    if (!subFolder.empty())
        folder /= subFolder;
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec)
        TraceError("[TSubAppInfo.NewTempFileName]创建临时目录失败：" + ec.message());
    return (folder / (Guid::New().ToString() + extension)).string();
}

std::string TSubAppInfo::ReadSysConfig(const std::string& section, const std::string& key,
                                       const std::string& fallback) {
    return settings_.sys->Read(section, key, fallback);
}

std::string TSubAppInfo::ReadUserConfig(const std::string& section, const std::string& key,
                                        const std::string& fallback) {
    return settings_.user->Read(section, key, fallback);
}

bool TSubAppInfo::WriteUserConfig(const std::string& section, const std::string& key,
                                  const std::string& value) {
    std::string error;
    if (settings_.user->Write(section, key, value, &error))
        return true;
    TraceError("[TSubAppInfo.WriteUserConfig]" + error);
    return false;
}

}  // namespace kwo

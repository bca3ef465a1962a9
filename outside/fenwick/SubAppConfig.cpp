#include "outside/fenwick/SubAppConfig.h"

#include <filesystem>

#include "outside/frameinfo/FrameLibrary.h"
#include "outside/ravelin/IniFile.h"

namespace kwo::fenwick {

namespace fs = std::filesystem;

std::string GetSubAppCommonUserConfigFile(const std::string& subAppCode) {
    if (subAppCode.empty() || !frame::GetpSubAppInfo(subAppCode))
        return {};
    const std::string folder = frame::GetSubAppUserPath(subAppCode);
    return folder.empty() ? std::string() : (fs::path(folder) / "CommonUserConfig.ini").string();
}

bool SetSubAppCommonUserConfigParam(const std::string& subAppCode, const std::string& section,
                                    const std::string& key, const std::string& value) {
    const std::string file = GetSubAppCommonUserConfigFile(subAppCode);
    if (file.empty() || section.empty() || key.empty())
        return false;
    try {
        std::error_code ec;
        fs::create_directories(fs::path(file).parent_path(), ec);
        ravelin::WriteIniValue(file, section, key, value);
        return true;
    } catch (const std::exception& e) {
        frame::WriteDebugLog(std::string("[SetSubAppCommonUserConfigParam]") + e.what());
        return false;
    }
}

std::string GetUserConfigParam(const std::string& section, const std::string& key,
                               const std::string& fallback) {
    const std::string code = frame::GetCurSubAppCode();
    std::string file = code.empty() ? std::string() : frame::GetSubAppUserConfigFile(code);
    if (file.empty())
        return fallback;
    if (fs::path(file).is_relative())
        file = (fs::path(frame::GetSubAppUserPath(code)) / file).string();
    return ravelin::ReadIniValue(file, section, key, fallback);
}

}  // namespace kwo::fenwick

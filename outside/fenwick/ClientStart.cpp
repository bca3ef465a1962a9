#include "outside/fenwick/ClientStart.h"

#include <QMessageBox>
#include <filesystem>
#include <system_error>

#include "framework/core/Paths.h"
#include "outside/fenwick/MainFrame.h"
#include "outside/frameinfo/FrameLibrary.h"
#include "outside/ravelin/IniFile.h"

namespace kwo::fenwick {

namespace fs = std::filesystem;

namespace {

void Refuse(const std::string& message) {
    frame::WriteDebugLog(message);
    const std::string log = (DataFolder() / "Logs" / "FrameDebug.log").string();
    QMessageBox::critical(nullptr, QStringLiteral("错误"),
                          QString::fromStdString(message + "\n详细信息见日志文件：" + log));
}

}  // namespace

std::string ShellModuleOf(const std::string& programFolder, const std::string& app) {
    const fs::path ini = fs::path(programFolder) / "Configs" / "Frame.ini";
    std::error_code ec;
    if (app.empty() || !fs::is_regular_file(ini, ec))
        return {};
    const std::string module = ravelin::ReadIniValue(ini, "Start", app, "");
    return module.empty() ? std::string() : (fs::path(programFolder) / module).string();
}

bool StartClient(TMainFrame& frame, const std::string& programFolder, const std::string& app) {
    const std::string module = ShellModuleOf(programFolder, app);
    if (module.empty()) {
        Refuse("未安装子应用[" + app + "]，无法启动。");
        return false;
    }
    // The new-rules client keeps its settings itself; only the old-rules desk is a sub-application of
    // the frame's own records.
    frame::SetCurSubAppCode(frame::GetpSubAppInfo(app) ? app : std::string());
    std::string error;
    if (frame.StartSubApp(module, error))
        return true;
    if (frame.SubAppLoaded())
        frame::WriteDebugLog("子应用[" + app + "]未启动：" + error);  // the shell has told the user
    else
        Refuse("启动子应用[" + app + "]失败：" + error);
    return false;
}

}  // namespace kwo::fenwick

// The frame program. With a display it opens the frame window on the modules that ServiceConfig.app
// beside the program names; without one (or with --list) it loads the modules, reports them and shuts
// them down again. One frame runs per data folder: a second start brings the running one to the front.
//
//   fenwickframe [--frame | --list] [--open=<function code>] [--app=<version code>]
//                [--params=<start parameters>] [<ServiceConfig.app>]
//
// The portal starts it with --app and --params (docs/PortalStart.md): --app names the sub-application,
// whose shell module ([Start] of Configs/Frame.ini) the frame starts with the login before it shows its
// window. The platform bridge reads the start parameters back from the command line.

#include <QApplication>
#include <QMessageBox>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <string_view>

#include "framework/core/Paths.h"
#include "framework/services/ListServiceIntf.h"
#include "outside/fenwick/ClientStart.h"
#include "outside/fenwick/MainFrame.h"
#include "outside/fenwick/SingleFrame.h"
#include "outside/ravelin/Ravelin.h"
#include "ui/kit/DisplayCheck.h"

namespace {

int ListModules(const std::string& config) {
    if (!InitServiceFactory("KWOKHD")) {
        std::fprintf(stderr, "初始化基础服务组件异常，请联系服务提供商。\n");
        return 1;
    }
    kwo::IServiceFactory* factory = ServiceFactory();
    int rc = 0;
    if (!factory->LoadConfig(config, 0)) {
        std::fprintf(stderr, "%s\n", factory->GetLastErrorText().c_str());
        rc = 1;
    } else {
        auto modules = factory->GetModules();
        std::printf("已加载服务组件 %d 个：\n", modules->GetCount());
        for (int i = 0; i < modules->GetCount(); ++i)
            std::printf("  %s\n", modules->Get(i).c_str());
    }
    UnServiceFactory();
    return rc;
}

int RunFrame(int argc, char** argv, const std::string& config, const std::string& code,
             const std::string& subApp) {
    QApplication app(argc, argv);
    kwo::fenwick::TSingleFrame single;
    std::string error;
    if (!single.Acquire(kwo::DataFolder(), error)) {
        if (error.empty())
            return 0;  // the running frame comes forward instead
        QMessageBox::critical(nullptr, QStringLiteral("错误"), QString::fromStdString(error));
        return 1;
    }
    kwo::fenwick::TMainFrame frame;
    if (!frame.StartServices(config, error)) {
        QMessageBox::critical(nullptr, QStringLiteral("错误"), QString::fromStdString(error));
        return 1;
    }
    frame.UseQtDialogs();
    if (!subApp.empty() && !kwo::fenwick::StartClient(frame, kwo::ProgramFolder().string(), subApp))
        return 1;
    frame.show();
    single.RaiseOnRequest(frame);
    if (!code.empty())
        frame.OpenView(code, "");
    return app.exec();
}

}  // namespace

// The frame program's export the platform bridge calls: the message menu's unread count.
extern "C" FENWICK_API bool SetChannelMenuMsgNum(const char* channel, int number) {
    return kwo::fenwick::SetFrameChannelMenuMsgNum(channel, number);
}

int main(int argc, char** argv) {
    // China time, as the client's dates are; the portal's start passes it on already.
    setenv("TZ", "CST-8", 1);
    tzset();
    std::string config = (kwo::ProgramFolder() / "ServiceConfig.app").string();
    std::string code;
    std::string app;
    bool frame = kwo::ui::HasDisplay();
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        if (arg == "--frame")
            frame = true;
        else if (arg == "--list")
            frame = false;
        else if (arg.starts_with("--open="))
            code = arg.substr(7);
        else if (arg.starts_with("--app="))
            app = arg.substr(6);
        else if (arg.starts_with("--params="))
            continue;  // the bridge reads the start parameters itself
        else if (!arg.starts_with("-"))
            config = arg;
    }
    return frame ? RunFrame(argc, argv, config, code, app) : ListModules(config);
}

// The start program. With a display it opens the frame window on the modules that ServiceConfig.app
// beside the program names; without one (or with --list) it loads the modules, reports them and shuts
// them down again.
//
//   portalgate [--frame | --list] [--open=<function code>] [<ServiceConfig.app>]

#include <QApplication>
#include <QMessageBox>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "framework/core/Paths.h"
#include "outside/fenwick/MainFrame.h"
#include "outside/ravelin/ListServiceIntf.h"
#include "outside/ravelin/Ravelin.h"

namespace {

bool HasDisplay() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        if (const char* value = std::getenv(name); value && *value)
            return true;
    return false;
}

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

int RunFrame(int argc, char** argv, const std::string& config, const std::string& code) {
    QApplication app(argc, argv);
    kwo::fenwick::TMainFrame frame;
    std::string error;
    if (!frame.StartServices(config, error)) {
        QMessageBox::critical(nullptr, QStringLiteral("错误"), QString::fromStdString(error));
        return 1;
    }
    frame.UseQtDialogs();
    frame.show();
    if (!code.empty())
        frame.OpenView(code, "");
    return app.exec();
}

}  // namespace

int main(int argc, char** argv) {
    kwo::KeepFilesPrivate();
    std::string config = (kwo::ProgramFolder() / "ServiceConfig.app").string();
    std::string code;
    bool frame = HasDisplay();
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        if (arg == "--frame")
            frame = true;
        else if (arg == "--list")
            frame = false;
        else if (arg.starts_with("--open="))
            code = arg.substr(7);
        else if (!arg.starts_with("-"))
            config = arg;
    }
    return frame ? RunFrame(argc, argv, config, code) : ListModules(config);
}

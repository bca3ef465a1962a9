// The start program: settles the installation's area, checks the local date against a network clock,
// lets the user choose between the installed clients and hands the start request to the portal, which
// starts the frame. It ends when the request is handed over, or when a step stops the start.
//
//   portalgate [<parameters passed on to the client>]

#include <QApplication>
#include <cstdio>
#include <cstdlib>

#include "framework/core/Paths.h"
#include "launcher/StartEntry.h"
#include "ui/kit/DisplayCheck.h"
#include "ui/kit/QtTranslations.h"
#include "ui/kit/WheelRule.h"
#include "ui/kit/WindowPlacement.h"
#include "ui/kit/WindowTitles.h"

int main(int argc, char** argv) {
    kwo::KeepFilesPrivate();
    kwo::launcher::UseChinaTime();
    if (!kwo::ui::HasDisplay()) {
        std::fprintf(stderr, "没有可用的图形界面，无法启动系统。\n");
        return 1;
    }
    QApplication app(argc, argv);
    kwo::ui::InstallWindowPlacement();
    kwo::ui::InstallWindowTitles();
    kwo::ui::InstallWheelRule();
    kwo::ui::InstallQtTranslations();
    kwo::launcher::RunLauncher({kwo::ProgramFolder(), argc > 1 ? argv[1] : "", {}});
    return 0;
}

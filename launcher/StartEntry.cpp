#include "launcher/StartEntry.h"

#include <QString>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <system_error>

#include "launcher/AreaSelect.h"
#include "launcher/MsgDlgBox.h"
#include "launcher/PortalSignOn.h"
#include "launcher/TimerService.h"
#include "launcher/VersionChoose.h"

namespace kwo::launcher {

namespace fs = std::filesystem;

void UseChinaTime() {
    setenv("TZ", "CST-8", 1);
    tzset();
}

DateTime LocalTimeOf(std::chrono::system_clock::time_point instant) {
    using namespace std::chrono;
    const std::time_t t = system_clock::to_time_t(instant);
    std::tm tm{};
    localtime_r(&t, &tm);
    return *DateTime::FromParts(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min,
                                tm.tm_sec > 59 ? 59 : tm.tm_sec);
}

std::string InstalledVersions(const fs::path& installFolder) {
    std::error_code ec;
    std::string code;
    if (fs::is_directory(installFolder / "AppModules" / "KWOKHD", ec))
        code = "M9";
    if (fs::is_directory(installFolder / "AppModules" / "GRSDS", ec))
        code += "93";
    return code;
}

QString DateMismatchText(DateTime server, DateTime local) {
    return QStringLiteral("当前服务器时间为%1，\r\n本机时间为%2，请修改本机时间。")
        .arg(QString::fromStdString(server.Format("yyyy年MM月dd日")),
             QString::fromStdString(local.Format("yyyy年MM月dd日")));
}

void RunLauncher(const LauncherSetup& setup) {
    const std::function<DateTime()> localNow =
        setup.localNow ? setup.localNow : [] { return DateTime::Now(); };
    if (ReadAreaCode(setup.installFolder).empty())
        return;

    TTimerSverice clock({setup.installFolder, localNow, {}});
    if (!clock.InitNetServTime())
        std::fprintf(stderr, "TimerService initNetServTime false\n");
    const DateTime server = clock.GetNow();
    const DateTime local = localNow();
    if (server.Format("yyyyMMdd") != local.Format("yyyyMMdd")) {
        ShowMsgDlg(0, DateMismatchText(clock.GetDate(), local));
        return;
    }

    std::string code = InstalledVersions(setup.installFolder);
    if (code == "M993")
        ChooseVersion(code);
    if (!code.empty())
        OpenPortal(setup.installFolder, code, setup.firstArgument);
}

}  // namespace kwo::launcher

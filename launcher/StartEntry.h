#pragma once
// The start sequence of the launcher: the area, the network date check, the choice between the
// installed clients, and the start request to the portal. Every failure ends it quietly unless a
// message is shown.

#include <QString>
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>

#include "framework/core/DateTime.h"

namespace kwo::launcher {

// Puts the process in China time (UTC+8, no daylight saving) before anything reads the clock, so the
// local date and the time server's date are compared in the same zone wherever the machine stands.
// The programs the launcher starts inherit it.
void UseChinaTime();

// The civil time of an instant in the process's zone.
DateTime LocalTimeOf(std::chrono::system_clock::time_point instant);

struct LauncherSetup {
    std::filesystem::path installFolder;  // the program's folder
    std::string firstArgument;            // passed on to the client inside the start request
    std::function<DateTime()> localNow;   // DateTime::Now unless a test sets the local clock
};

// The version code of the installed clients: "M9" (AppModules/KWOKHD), "93" (AppModules/GRSDS),
// "M993" when both are there, empty when neither is.
std::string InstalledVersions(const std::filesystem::path& installFolder);

// "当前服务器时间为…，\r\n本机时间为…，请修改本机时间。"
QString DateMismatchText(DateTime server, DateTime local);

void RunLauncher(const LauncherSetup& setup);

}  // namespace kwo::launcher

#pragma once
// The start and end of the old-rules sub-application ("93"): the service library and its
// configuration, the database, the IPC library, the login through the company-manager library and
// the start-up repairs; the main desk; the small exports' answers. The exports (DeskExports.h) are
// thin guards around these.

#include <QPointer>
#include <cstdint>
#include <functional>
#include <string>

namespace kwo::olddesk {

class Tfrm_MainViewer;

// The start-up sequence; true when it went through and the setting "SelfInitFunc" is on.
bool RunInitSubApp();
// Whether RunInitSubApp went through (the frame's login step is then done).
bool SubAppStarted();
// The service library and the sub-application's ServiceConfig.app (readable, or the older checked
// form); false after telling the user.
bool InitServiceLib();
// The database of the sub-application as the frame connection "GRSDSMainCon": the frame's when it
// has one, else Data/Data.db in the sub-application's user folder (made when missing), opened with the
// client's database key; false with the reason.
bool EnsureDeskDatabase(std::string& error);
// The login through the company-manager library (AppModules/GRSDS/Ostrander.so); false with the text
// to show.
bool LoadLoginView(std::string& error);
// A short date format with a backslash is refused: told, then the process ends (-1).
void CheckIsDefaultDateFormat();
// The main desk, made once; false when the desk manager could not prepare it.
bool ShowMainViewer(intptr_t host, const std::string& params);
Tfrm_MainViewer* MainViewer();
bool FinishSubApp();

// Answers of the small exports.
bool IsBusinessIncomeType(const std::string& code);
std::string ShowSCJY_CLAnswer(const std::string& params);
std::string CanSwitchVersionAnswer(const std::string& params);
bool OpenLeftImageUrl();
// Saves a copy of the user manual where the user chooses; asks before replacing a file.
void SaveUserManual();
// Starts the download tool for a product missing from the frame (https addresses only).
bool StartPelletierDownload(const std::string& productCode, const std::string& url,
                            const std::string& localFile);
int OpenChannel(const std::string& params);
int ShowOnlineHelp(const std::string& params);

// The process end of the date-format check; tests put their own action here.
void SetProcessExit(std::function<void(int)> exit);

}  // namespace kwo::olddesk

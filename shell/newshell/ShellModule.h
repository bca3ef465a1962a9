#pragma once
// The shell module's state and its start: the service library, the login hand-over, the navigation
// answers and the exit. The exports (ShellExports.h) are thin guards around these.

#include <QPointer>
#include <QWidget>
#include <string>

namespace kwo::shell {

// The sub-application code this module names itself by to the service library.
inline constexpr const char* kShellSubApp = "KWOKHD";

// The start: service library, service configuration beside the module, context name, start-up
// jobs, and the login when the client was started through the portal. False after telling the user.
bool StartSubApp(intptr_t appHandle);
// The login hand-over on a parameter text; the answer text.
std::string RunExtraInit(const std::string& params);
// Hands the login to the company manager; false with the text to show (empty after a plain cancel).
bool RunLogin(std::string& error);
// Whether the frame shows the business-income channel: the agent's economic type among the listed
// ones, compared whole.
bool IsBusinessIncomeAgent(const std::string& economicType);
// The exit steps; true once the reminder (if any) was shown.
bool FinishSubApp();

// Creates the home page on the first call and has the frame show it; false when the frame would not.
bool ShowHomePage(intptr_t host, const std::string& params);
// After every login: the home page refreshes (message 1044 to the registered main view).
int OnLoginedEvent();

// The multi-company manager from the frame's navigation: the frame may refuse (999 to 1330), closes
// its module pages, and the agent the user enters becomes the current one.
void ShowCompanyManager();

// Copies an answer into a caller's buffer when it fits; false (the buffer untouched) when not.
bool WriteAnswer(const std::string& answer, char* buffer, size_t capacity);

}  // namespace kwo::shell

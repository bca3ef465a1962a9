#pragma once
// The shell's ways to the frame's main window: numbered messages with an answer, notices with a text,
// calls run in the frame's thread, and bringing a window to the front.

#include <QWidget>
#include <functional>
#include <string>

namespace kwo::shell {

// Frame messages of the shell and its pages.
enum : int {
    kMsgHelp = 1296,             // F1 in a page
    kMsgPageDestroyed = 1302,    // "<form key>|<address>"
    kMsgCloseAllForms = 1316,    // the frame closes every module page
    kMsgPageState = 1329,        // "max" / "reset"
    kMsgMayLeaveCompany = 1330,  // the frame answers 999 to refuse
};

// Sends a message without text to the frame's main window and returns its answer; -1 without a window.
int SendMainFrameMessage(int code);
// Sends a notice with a text; nothing without a window.
void SendMainFrameCopyData(int code, const std::string& text);
// Runs `call` in the thread of the frame's window and answers its result; -1 (nothing run) without a
// window.
int CallInMainFrameThread(const std::function<int()>& call);
// Shows, raises and activates the window.
void ForceForeground(QWidget* window);

}  // namespace kwo::shell

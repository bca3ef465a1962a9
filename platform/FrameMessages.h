#pragma once
// The bridge's ways to the host frame besides the frame library's exports: numbered messages to the
// frame's main window, exports of the frame program, and the frame's functions by code.

#include <cstdint>
#include <string>

namespace kwo::stage {

// Frame message codes.
enum : int {
    kMsgMenusMsgNum = 1314,
    kMsgCloseAllForm = 1316,
    kMsgCompanyContext = 1317,
    kMsgChangeCompany = 1319,
    kMsgRestart = 3026,
};

// Sends the text to the frame's main window (the frame library's, else the first top-level window
// named "Tfrm_MainFrame") and returns after the window handled it; without a window nothing is sent.
// True when it was sent.
bool SendFrameMessage(int code, const std::string& text);

// The address of an export of the running program (not of a library), or null.
void* FrameExport(const char* name);

// The sub-application whose module this library is, else the frame's current one.
std::string GetOwnSubAppCode();

// Has the frame run a function; the parameter text comes back as the frame left it. A text of 102400
// bytes or more is refused (-1, the function is not run).
int ExecuteFrameFunction(const std::string& code, const std::string& key, std::string& params);

}  // namespace kwo::stage

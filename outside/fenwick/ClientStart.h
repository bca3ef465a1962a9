#pragma once
// The start of the client the portal asks for (fenwickframe --app=<code>, docs/PortalStart.md): the
// shell module of that sub-application ([Start] of the frame configuration Configs/Frame.ini) is
// started in the frame with its login, before the frame window shows. The frame program and the tests
// that start the client as installed take this one road.

#include <string>

#include "outside/fenwick/FenwickApi.h"

namespace kwo::fenwick {

class TMainFrame;

// The shell module of a sub-application code, as a path under the program folder `programFolder`;
// empty when the frame configuration there names none.
FENWICK_API std::string ShellModuleOf(const std::string& programFolder, const std::string& app);

// Starts the sub-application `app` in `frame`, whose services have started. False when it cannot run:
// a missing or broken module is told in a message box that names it and the frame's log file; a shell
// that started and stopped (its own messages shown, or the login left) is only logged.
FENWICK_API bool StartClient(TMainFrame& frame, const std::string& programFolder, const std::string& app);

}  // namespace kwo::fenwick

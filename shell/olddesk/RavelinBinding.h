#pragma once
// How the desk binds the service library and calls into the frame. The library publishes its factory
// process-wide (framework/module/ServiceLocator.h): a module that finds a running factory shares it and
// never frees it; the module that started it is its owner and stops it at unload. The frame's main
// window is reached by a synchronous frame message whose reply the frame leaves in its user
// information under the request's key "innnerMsgParamUUID" (the key as the frame spells it).

#include <cstdint>
#include <string>

#include "framework/corehub/StageBridgeIntf.h"

namespace kwo::olddesk {

// Binds the service library of `path` (libRavelin.so): true at once when a factory already runs in the
// process or this module loaded the same path before (letter case ignored); false for a missing or
// unloadable file.
bool LoadRavelin(const std::string& path);
// Releases what LoadRavelin bound, only when this module is the owner.
void UnloadRavelin();
bool IsRavelinBound();
bool IsRavelinOwner();

// A fresh GUID text without braces.
std::string NewMessageUUID();
inline constexpr const char* kMessageUUIDKey = "innnerMsgParamUUID";
// Sends `command` with `params` (plus the request key) to the frame's main window and waits for it;
// `params` becomes the frame's reply without the key (empty when the frame left none). The window's
// answer, or -1 without a window (then `params` keeps the key added).
int SendFrameMessage(int command, std::string& params);

// The host program's exports behind the platform bridge; false (or null) when missing.
bool IncMultiProcWebBrowser(const std::string& address, const std::string& option);
bool SetCustomNavMenuStyle(const std::string& menuName, const std::string& params);
// The host program's function guide of a form (flag 1: the desk's); null when the program has none.
Ref<IFunNavigation> GetFunNavigation(intptr_t form, const std::string& data, uint8_t flag);

}  // namespace kwo::olddesk

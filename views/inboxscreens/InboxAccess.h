#pragma once
// What the message centre's windows share: the notice manager (cached for the module's life), the
// unread count told to the frame's message menu, the agent's completion of a message's business
// extension, the identity checks before a message opens, and the kinds' captions.

#include <string>

#include "outside/corvane/NoticeManagerIntf.h"

namespace kwo::inbox {

inline constexpr const char* kNoticeKind = "TZGG";
inline constexpr const char* kDisputeKind = "ZYSS";

// Null, with the failure traced as "[NoticeManager]", when the manager cannot be made.
INoticeManager* GetNoticeManager() noexcept;

// The frame's message menu shows the current agent's unread count.
void SendUnreadCount() noexcept;

// "【通知公告】", "【争议申诉】", or empty for another kind.
std::string KindCaption(const std::string& typeCode);
// The history list's kind column: the caption's text without brackets, other codes as they are.
std::string KindName(const std::string& typeCode);

// The extension with "kjdswjgDm" set to the agent's tax sub-office; unchanged when it is no JSON object.
std::string CompleteExtension(const std::string& extension);

// Before a message of a list opens: its extension completed, the agent's certificate check and a
// valid token (a refused token check tells its reason). False when it must not open.
bool ReadyToOpen(NoticeInfo& notice);

// The current moment as the store keeps read times ("yyyy-MM-dd hh:mm:ss").
std::string NowText();

}  // namespace kwo::inbox

#pragma once
// Where the desk module runs: its own file, the sub-application it belongs to and that
// sub-application's folder and record, from the frame library; the frame connection of its database;
// and the request that has the frame open a channel of a sub-application.

#include <string>

#include "outside/frameinfo/FrameLibrary.h"

namespace kwo::olddesk {

// The frame connection of the old-rules database.
inline constexpr const char* kDeskConnection = "GRSDSMainCon";

std::string GetModuleFilePath();
// The code in the frame's record of this module's file, else the frame's current sub-application.
std::string GetModuleSubAppCode();
// That sub-application's folder; empty without a code.
std::string GetCurSubAppPath();
// The frame's record of that sub-application; null without a code.
const frame::TSubAppRecord* GetModuleSubAppInfo();
// The record's product number as an integer; 0 without a code or number.
int GetModuleSubAppWord();

// The frame command of a channel request (1360) and its parameter text.
inline constexpr int kChannelCommand = 1360;
std::string ChannelRequestText(const std::string& appCode, const std::string& menuCaption,
                               const std::string& childViewID, const std::string& switchMode);
// Hands the request to the platform bridge; false when it could not.
bool ClickChannel(const std::string& appCode, const std::string& menuCaption, const std::string& childViewID,
                  const std::string& switchMode);

}  // namespace kwo::olddesk

#pragma once
// The notice program of the installation ("Startup/SBFSB/Marlowe" under the sub-application folder),
// which this client does not ship: it is started only when present, only from there, by argument vector,
// with an area code of digits and a valid taxpayer number. Its status file
// ("Startup/SBFSB/status.ini", section = the agent code) says whether the frame shows its channel
// ("Enable") and which program of the installation the channel opens ("Filename").

#include <string>

namespace kwo::shell {

struct NoticeStatus {
    bool enabled = false;
    std::string filename;
};

// The status of the current agent; all empty when there is no status file.
NoticeStatus ReadNoticeStatus();
// Starts the notice program for the current agent (with "Action=notice" when `notice`); false when it is
// not installed or the area code or the agent's number cannot be handed to it.
bool StartNoticeProgram(bool notice);
// Opens the program that the status file names, when it lies inside the sub-application folder; false
// otherwise.
bool OpenNoticeFile(const std::string& filename);
// The channel's icons in the frame's navigation, installed or not.
void RefreshSBFSBIcon(bool installed);

}  // namespace kwo::shell

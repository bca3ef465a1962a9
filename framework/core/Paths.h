#pragma once
// Where the program's files live: the read-only program folder, and the per-user data folder that holds
// settings, logs and temporary files.

#include <filesystem>

namespace kwo {

// What the programs write (names, identity numbers, settings with passwords) is the user's alone:
// every program calls this first, so that new files are 0600 and new folders 0700.
void KeepFilesPrivate();

// Folder of the running executable.
std::filesystem::path ProgramFolder();
// KWO_DATA_DIR when set, else $XDG_DATA_HOME/kwo-withholding, else ~/.local/share/kwo-withholding.
// Created when missing; a folder of the user's that others could read is closed to them.
std::filesystem::path DataFolder();
// DataFolder()/tmp, created when missing.
std::filesystem::path TempFolder();

}  // namespace kwo

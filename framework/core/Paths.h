#pragma once
// Where the program's files live: the read-only program folder, and the per-user data folder that holds
// settings, logs and temporary files.

#include <filesystem>

namespace kwo {

// Folder of the running executable.
std::filesystem::path ProgramFolder();
// KWO_DATA_DIR when set, else $XDG_DATA_HOME/kwo-withholding, else ~/.local/share/kwo-withholding.
// Created when missing.
std::filesystem::path DataFolder();
// DataFolder()/tmp, created when missing.
std::filesystem::path TempFolder();

}  // namespace kwo

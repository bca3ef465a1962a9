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

// The installation's static settings ("AppComs/Main/KxStatic.cfg": the area and the time check) as this
// user has them: the user's own copy in the data folder once one is made, else the one shipped in
// `installRoot`. Choices are written to the user's copy only, so the program folder may be read-only.
std::filesystem::path StaticSettingsFile(const std::filesystem::path& installRoot);
// The user's own copy, made from the shipped file when there is none yet (empty path when neither the
// shipped file exists nor a copy could be made).
std::filesystem::path OwnStaticSettingsFile(const std::filesystem::path& installRoot);

}  // namespace kwo

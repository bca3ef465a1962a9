#pragma once
// The notice refresh: the notice manager fetches new notices, then a flag file is marked ([info] falg =
// "1"). The home page watches that file from its timer. The refresh runs in the user-interface thread
// that starts it: the notice manager posts over the bureau link and writes the database the screens
// use, neither of which may be used from two threads at once.

#include <filesystem>

#include "outside/corvane/NoticeManagerIntf.h"

namespace kwo::shell {

class TNewsThread {
  public:
    // Runs a refresh and marks `flagFile` once it ended; the flag is written even when the refresh
    // fails.
    static void Start(INoticeManager* notices, const std::filesystem::path& flagFile);
    // True when the file exists and marks a refresh that ended.
    static bool Finished(const std::filesystem::path& flagFile);
};

}  // namespace kwo::shell

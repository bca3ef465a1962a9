#pragma once
// The notice refresh in the background: the notice manager fetches new notices in a worker thread,
// which marks a flag file when it is done ([info] falg = "1"). The home page watches that file from
// the user-interface thread; nothing else passes between the two.

#include <filesystem>
#include <thread>

#include "outside/corvane/NoticeManagerIntf.h"

namespace kwo::shell {

class TNewsThread {
  public:
    TNewsThread() = default;
    // Waits for a refresh still running.
    ~TNewsThread();
    TNewsThread(const TNewsThread&) = delete;
    TNewsThread& operator=(const TNewsThread&) = delete;

    // Starts a refresh that marks `flagFile` once it ended, after the previous one ended. `notices`
    // must outlive the refresh; the flag is written even when the refresh fails.
    void Start(INoticeManager* notices, std::filesystem::path flagFile);
    // True when the file exists and marks a refresh that ended.
    static bool Finished(const std::filesystem::path& flagFile);

  private:
    std::jthread worker_;
};

}  // namespace kwo::shell

#pragma once
// Telling another process of the client that something happened: the message text goes into a file
// named after the message, then the named event of that name is set. A listener waits on the events
// it registered and reads the files.
//
// Both live in one folder of the user's own (mode 0700), so no other user can read or forge them. A
// message file is written whole to a temporary file and renamed into place, so a listener never reads
// half of it; an event is a counter file raised the same way, one step per send.

#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>

namespace kwo::ui {

class TMutiEventMgnt {
  public:
    // The folder is made (mode 0700) on first use.
    explicit TMutiEventMgnt(std::filesystem::path folder = DefaultFolder());
    // Ends the listening thread (within one wait) and waits for it.
    ~TMutiEventMgnt();
    TMutiEventMgnt(const TMutiEventMgnt&) = delete;
    TMutiEventMgnt& operator=(const TMutiEventMgnt&) = delete;

    // Writes the message file and sets the event: 0, or -1 (with the reason in *error) when the file
    // cannot be written or the name cannot be a file name; the event is then not set.
    int SendData(const std::string& data, const std::string& name, std::string* error = nullptr);
    // Sets the named event once.
    bool SignalEvent(const std::string& name);
    // Waits on the event from now on; OnEvent gets the two texts at every set. Starts the listening thread.
    bool Listen(const std::string& name, const std::string& text1, const std::string& text2);
    // Called in the listening thread, not in the user-interface thread.
    std::function<void(const std::string& text1, const std::string& text2)> OnEvent;
    void Terminate();

    const std::filesystem::path& DataFolder() const { return folder_; }
    std::filesystem::path MessageFile(const std::string& name) const { return folder_ / (name + ".dat"); }
    // The current message of a name; empty when none.
    static std::string ReadMessage(const std::filesystem::path& folder, const std::string& name);
    // $XDG_RUNTIME_DIR/kwo-events, else the client's data folder's "events".
    static std::filesystem::path DefaultFolder();
    // Letters, digits, "_", "-" and "." (not first): names that stay inside the folder.
    static bool ValidName(const std::string& name);

  private:
    bool EnsureFolder(std::string* error);
    bool WriteWhole(const std::filesystem::path& file, const std::string& bytes, std::string* error);
    uint64_t Counter(const std::string& name) const;
    void Run();

    std::filesystem::path folder_;
    std::mutex lock_;
    struct Listened {
        std::string text1, text2;
        uint64_t seen = 0;
    };
    std::map<std::string, Listened> listen_;
    std::map<std::string, uint64_t> sent_;
    std::condition_variable wake_;
    std::atomic<bool> terminated_{false};
    std::thread thread_;
};

}  // namespace kwo::ui

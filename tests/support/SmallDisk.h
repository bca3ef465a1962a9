#pragma once
// A full disk for a test to write to, made by the test: where the test may mount, a small tmpfs at the
// folder, filled up to its last byte; else nothing is mounted and the work runs in a child process
// whose files may not grow beyond a few hundred bytes (RLIMIT_FSIZE), as a full disk fails a write.

#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>
#include <cerrno>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace kwo_test {

class SmallDisk {
  public:
    explicit SmallDisk(std::filesystem::path folder) : folder_(std::move(folder)) {
        std::filesystem::create_directories(folder_);
        mounted_ = mount("tmpfs", folder_.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, "size=64k,mode=0700") == 0;
        if (mounted_)
            Fill();
    }
    ~SmallDisk() {
        if (mounted_)
            umount2(folder_.c_str(), MNT_DETACH);
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    const std::filesystem::path& Folder() const { return folder_; }
    bool Mounted() const { return mounted_; }

    // Runs `work` where a write into the folder finds the disk full: here on the mounted tmpfs, else in
    // a child with the file-size limit. True when the work returned true.
    bool Run(const std::function<bool()>& work) {
        if (mounted_)
            return work();
        const pid_t child = fork();
        if (child == 0) {
            signal(SIGXFSZ, SIG_IGN);
            rlimit small{256, 256};
            setrlimit(RLIMIT_FSIZE, &small);
            _exit(work() ? 0 : 1);
        }
        int status = 0;
        return child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) &&
               WEXITSTATUS(status) == 0;
    }

    // The names in the folder, the filler aside.
    std::vector<std::string> Files() const {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(folder_))
            if (e.path().filename() != kFiller)
                names.push_back(e.path().filename().string());
        return names;
    }

  private:
    static constexpr const char* kFiller = "filler";

    void Fill() {
        const int fd = open((folder_ / kFiller).c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const std::string block(4096, 'x');
        for (size_t piece = block.size(); fd >= 0 && piece > 0; piece /= 2)
            while (write(fd, block.data(), piece) == static_cast<ssize_t>(piece)) {
            }
        if (fd >= 0)
            close(fd);
    }

    std::filesystem::path folder_;
    bool mounted_ = false;
};

}  // namespace kwo_test

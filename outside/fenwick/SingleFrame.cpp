#include "outside/fenwick/SingleFrame.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <QTimer>
#include <QWidget>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <system_error>

namespace kwo::fenwick {

namespace fs = std::filesystem;

TSingleFrame::~TSingleFrame() {
    delete timer_;
    if (fd_ >= 0)
        ::close(fd_);
}

std::string TSingleFrame::EventName(const fs::path& dataFolder) {
    std::error_code ec;
    fs::path folder = fs::weakly_canonical(dataFolder, ec);
    if (ec)
        folder = dataFolder;
    // FNV-1a keeps the name short whatever the folder's length.
    uint64_t hash = 14695981039346656037ull;
    for (unsigned char c : folder.string()) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return std::string("FrameRaise.") + text;
}

bool TSingleFrame::Acquire(const fs::path& dataFolder, std::string& error) {
    // The event is opened before the lock is tried, so a holder of the lock always holds the event too
    // and a later start's signal is never lost.
    if (!event_.Open(EventName(dataFolder), false, false, error))
        return false;
    const fs::path lock = dataFolder / "frame.lock";
    fd_ = ::open(lock.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd_ < 0) {
        error = "无法打开框架锁文件 " + lock.string() + "：" + std::strerror(errno);
        return false;
    }
    if (::flock(fd_, LOCK_EX | LOCK_NB) == 0)
        return true;
    const int reason = errno;
    ::close(fd_);
    fd_ = -1;
    if (reason != EWOULDBLOCK) {
        error = "无法锁定框架锁文件 " + lock.string() + "：" + std::strerror(reason);
        return false;
    }
    if (!event_.Set())
        error = "无法通知正在运行的框架。";
    event_.Close();
    return false;
}

bool TSingleFrame::RaiseRequested() {
    return fd_ >= 0 && event_.IsOpen() && event_.Wait(0);
}

void TSingleFrame::RaiseOnRequest(QWidget& window) {
    delete timer_;
    timer_ = new QTimer;
    QObject::connect(timer_, &QTimer::timeout, &window, [this, &window] {
        if (!RaiseRequested())
            return;
        window.showNormal();
        window.raise();
        window.activateWindow();
    });
    timer_->start(200);
}

}  // namespace kwo::fenwick

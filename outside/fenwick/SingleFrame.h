#pragma once
// One frame per data folder. The first frame holds a lock file in the folder; a later start finds the
// lock taken, sets the folder's named event and ends, and the first frame, watching that event, brings
// its window to the front.

#include <filesystem>
#include <string>

#include "framework/oslayer/NamedEvent.h"
#include "outside/fenwick/FenwickApi.h"

class QTimer;
class QWidget;

namespace kwo::fenwick {

class FENWICK_API TSingleFrame {
  public:
    TSingleFrame() = default;
    ~TSingleFrame();
    TSingleFrame(const TSingleFrame&) = delete;
    TSingleFrame& operator=(const TSingleFrame&) = delete;

    // True when this is the first frame of the folder. Otherwise the first one has been asked to come
    // forward; false with `error` set when neither could be done.
    bool Acquire(const std::filesystem::path& dataFolder, std::string& error);
    // The first frame: true once per later start that asked it to come forward.
    bool RaiseRequested();
    // The first frame: shows `window` in front whenever a later start asks (checked every 200 ms).
    void RaiseOnRequest(QWidget& window);

    // The name of a folder's event.
    static std::string EventName(const std::filesystem::path& dataFolder);

  private:
    int fd_ = -1;
    os::TNamedEvent event_;
    QTimer* timer_ = nullptr;
};

}  // namespace kwo::fenwick

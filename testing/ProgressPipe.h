#pragma once
// A job run in a forked child tells the test how far it got: every position its progress view is given
// goes down a pipe as one byte, so that the test stops the child at a chosen step of the job rather
// than after a guessed time. Made before the fork, used by both sides.

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <string>

#include "framework/core/Interface.h"
#include "framework/services/ProgressViewIntf.h"

namespace kwo_test {

class TProgressPipe {
  public:
    TProgressPipe() {
        if (::pipe(fds_) != 0)
            fds_[0] = fds_[1] = -1;
    }
    ~TProgressPipe() {
        for (int fd : fds_)
            if (fd >= 0)
                ::close(fd);
    }
    TProgressPipe(const TProgressPipe&) = delete;
    TProgressPipe& operator=(const TProgressPipe&) = delete;

    // In the child: the progress view to hand the job.
    kwo::Ref<kwo::IProgressView> ChildView() {
        Close(0);
        return kwo::Ref<kwo::IProgressView>(new View(fds_[1]));
    }
    // In the parent: waits until the child has reported `steps` positions or has ended (the pipe
    // closed); the positions reported by then.
    int WaitForSteps(int steps) {
        Close(1);
        char buffer[256];
        while (seen_ < steps) {
            const ssize_t n = ::read(fds_[0], buffer, std::min<size_t>(sizeof buffer, steps - seen_));
            if (n <= 0)
                break;
            seen_ += static_cast<int>(n);
        }
        return seen_;
    }
    // In the parent: every position the child reports until it ends.
    int AllSteps() { return WaitForSteps(INT32_MAX); }

  private:
    class View : public kwo::Implements<View, kwo::IProgressView> {
      public:
        explicit View(int fd) : fd_(fd) {}
        int GetPosition() override { return position_; }
        int GetMax() override { return max_; }
        int GetPercent() override { return max_ > 0 ? position_ * 100 / max_ : 0; }
        void SetPercent(int) override {}
        void SetMax(int max) override { max_ = max; }
        void SetPosition(int position) override {
            position_ = position;
            const char step = 1;
            static_cast<void>(::write(fd_, &step, 1));
        }
        void SetText(const std::string&) override {}
        void Show() override {}
        void Start(const std::string&, int max, const std::string&) override {
            max_ = max;
            position_ = 0;
        }
        void Finish() override {}
        void Reset() override { position_ = 0; }
        void BeginStage(int, int) override {}
        void EndStage() override {}
        void SetCaption(const std::string&) override {}
        std::string GetText() override { return {}; }
        void Hide() override {}

      private:
        int fd_;
        int position_ = 0;
        int max_ = 0;
    };
    void Close(int end) {
        if (fds_[end] >= 0)
            ::close(fds_[end]);
        fds_[end] = -1;
    }

    int fds_[2];
    int seen_ = 0;
};

}  // namespace kwo_test

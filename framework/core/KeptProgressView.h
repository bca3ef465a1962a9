#pragma once
// The progress view that keeps what a job tells it (position, maximum, text, caption and the stage of
// the bar), so that jobs read back what they set. By itself it shows nothing: a window of a screen
// frame derives from it and is told after every change.

#include <mutex>
#include <string>

#include "framework/services/ProgressViewIntf.h"

namespace kwo {

class TKeptProgressView : public Implements<TKeptProgressView, IProgressView> {
  public:
    int GetPosition() override;
    int GetMax() override;
    int GetPercent() override;
    void SetPercent(int percent) override;
    void SetMax(int max) override;
    void SetPosition(int position) override;
    void SetText(const std::string& text) override;
    void Show() override;
    void Start(const std::string& text, int max, const std::string& caption) override;
    void Finish() override;
    void Reset() override;
    void BeginStage(int low, int high) override;
    void EndStage() override;
    void SetCaption(const std::string& caption) override;
    std::string GetText() override;
    void Hide() override;

    // What the bar shows, 0..100: the percent of the job, placed in the range of the current stage.
    int BarValue();

  protected:
    struct State {
        int position = 0;
        int max = 100;
        int low = 0;
        int high = 100;
        std::string text;
        std::string caption;
    };
    State Kept();
    // After every change, outside the lock; |show| asks that the window open.
    virtual void Changed(bool /*show*/) {}
    // Finish and Hide: the window closes.
    virtual void Closed() {}

  private:
    static int Percent(const State& s);
    template <class Change>
    void Alter(Change change, bool show = false);

    std::mutex mutex_;
    State state_;
};

}  // namespace kwo

#pragma once
// The progress view a job uses when its caller passes none: it shows nothing, answers 0 or an empty
// text, and never fails, so that job code drives a view without testing for one.

#include <string>

#include "framework/core/Interface.h"
#include "framework/services/ProgressViewIntf.h"

namespace kwo {

class TDefaultProgressView : public Implements<TDefaultProgressView, IProgressView> {
  public:
    int GetPosition() override { return 0; }
    int GetMax() override { return 0; }
    int GetPercent() override { return 0; }
    void SetPercent(int) override {}
    void SetMax(int) override {}
    void SetPosition(int) override {}
    void SetText(const std::string&) override {}
    void Show() override {}
    void Start(const std::string&, int, const std::string&) override {}
    void Finish() override {}
    void Reset() override {}
    void BeginStage(int, int) override {}
    void EndStage() override {}
    void SetCaption(const std::string&) override {}
    std::string GetText() override { return {}; }
    void Hide() override {}
};

// The caller's view, or a new default one when it passed none.
inline Ref<IProgressView> ProgressViewOrDefault(IProgressView* view) {
    return view ? Ref<IProgressView>(view) : Ref<IProgressView>(new TDefaultProgressView);
}

// Finishes a job's view on every way out of the job, a thrown one too.
class FinishOnExit {
  public:
    explicit FinishOnExit(IProgressView* view) : view_(view) {}
    ~FinishOnExit() { view_->Finish(); }
    FinishOnExit(const FinishOnExit&) = delete;
    FinishOnExit& operator=(const FinishOnExit&) = delete;

  private:
    IProgressView* view_;
};

}  // namespace kwo

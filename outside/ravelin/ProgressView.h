#pragma once
// The service's own progress view: it keeps position, maximum and text, so that jobs read back what
// they set, and shows nothing. A screen frame supplies a real window through its presenter.

#include <mutex>
#include <string>

#include "framework/services/ProgressViewIntf.h"

namespace kwo::ravelin {

class TProgressView : public Implements<TProgressView, IProgressView> {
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

  private:
    std::mutex mutex_;
    int position_ = 0;
    int max_ = 100;
    std::string text_;
};

}  // namespace kwo::ravelin

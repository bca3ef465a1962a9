#pragma once
// A progress view that records what a job shows, so that tests can follow its steps.

#include <string>
#include <vector>

#include "framework/core/Interface.h"
#include "framework/services/ProgressViewIntf.h"

namespace kwo_test {

class TRecordingView : public kwo::Implements<TRecordingView, kwo::IProgressView> {
  public:
    std::vector<int> positions;
    std::vector<std::string> texts;  // the start texts and every text set after
    std::string caption;             // of the last start
    int finishes = 0;

    int GetPosition() override { return positions.empty() ? 0 : positions.back(); }
    int GetMax() override { return max_; }
    int GetPercent() override { return 0; }
    void SetPercent(int) override {}
    void SetMax(int max) override { max_ = max; }
    void SetPosition(int position) override { positions.push_back(position); }
    void SetText(const std::string& text) override { texts.push_back(text); }
    void Show() override {}
    void Start(const std::string& text, int max, const std::string& startCaption) override {
        texts.push_back(text);
        caption = startCaption;
        max_ = max;
    }
    void Finish() override { ++finishes; }
    void Reset() override {}
    void BeginStage(int, int) override {}
    void EndStage() override {}
    void SetCaption(const std::string&) override {}
    std::string GetText() override { return texts.empty() ? std::string() : texts.back(); }
    void Hide() override {}

  private:
    int max_ = 0;
};

}  // namespace kwo_test

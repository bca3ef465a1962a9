#pragma once
// A progress window of a long job. The user-interface service hands one out; a job is given one by its
// caller. Positions and maximum read back what was set.

#include <string>

#include "framework/core/Interface.h"

namespace kwo {

class IProgressView : public IInterface {
  public:
    KWO_INTERFACE("{561CB6B8-48AF-45E4-8D55-826A5F8A4BF3}");
    virtual int GetPosition() = 0;
    virtual int GetMax() = 0;
    virtual int GetPercent() = 0;  // position * 100 / maximum, rounded
    virtual void SetPercent(int percent) = 0;
    virtual void SetMax(int max) = 0;
    virtual void SetPosition(int position) = 0;
    virtual void SetText(const std::string& text) = 0;
    virtual void Show() = 0;
    // Opens the window with a message, a maximum and a caption; the position starts at 0.
    virtual void Start(const std::string& text, int max, const std::string& caption) = 0;
    // Closes the window; every job calls it at its end, also after a failure.
    virtual void Finish() = 0;
    // Position 0 before a job sets its maximum.
    virtual void Reset() = 0;
    // The following positions fill the part low..high (percent) of the bar, until EndStage.
    virtual void BeginStage(int low, int high) = 0;
    virtual void EndStage() = 0;
    virtual void SetCaption(const std::string& caption) = 0;
    virtual std::string GetText() = 0;
    virtual void Hide() = 0;
};

}  // namespace kwo

#pragma once
// The business periods of the current agent: the income month, the withholding month, the income year.

#include <string>

#include "framework/module/BusinessObject.h"
#include "framework/records/ErrorInfo.h"
#include "framework/services/ProgressViewIntf.h"

namespace kwo {

// A manager that keeps month-bound state and drops it when the income month changes.
class IMonthResetListener : public virtual IInterface {
  public:
    KWO_INTERFACE("{4BA42671-C934-4AC5-B09F-FF899BEDA98A}");
    // Called after a successful switch of the income month; must not throw.
    virtual void ReSet() = 0;
};

class ISystemBusinessInfo : public virtual IBusinessObject {
  public:
    KWO_INTERFACE("{6AAA2ED6-DB70-4989-832B-DEBF93E9A73E}");
    using Base = IBusinessObject;

    // The current income month "yyyyMM", read afresh at every call; empty when it was not set up.
    virtual std::string GetSDYF() = 0;
    // The current withholding month "yyyyMM": the month of the income month, never before "201901";
    // empty when no income month is set up.
    virtual std::string GetKJYF() = 0;
    // The income year, the first four characters of the income month.
    virtual std::string GetSDNF() = 0;
    // Makes `month` ("yyyyMM") the agent's income month and then tells every registered listener.
    // False with the reason in GetErrorInfo. `reserved` is not used; `progress` may be null.
    virtual bool SwitchSDYF(const std::string& month, int reserved, IProgressView* progress) = 0;
    // True when "IsInDeclareTime" of [SysConfig] is "1", otherwise when the income month lies before the
    // current calendar month.
    virtual bool IsInDeclareTime() = 0;
    virtual Ref<IErrorInfo> GetErrorInfo() = 0;

    // The listener is held until it is removed (or the service ends).
    virtual void AddResetListener(IMonthResetListener* listener) = 0;
    virtual void RemoveResetListener(IMonthResetListener* listener) = 0;
};

}  // namespace kwo

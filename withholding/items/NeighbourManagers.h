#pragma once
// The calculation and declaration managers as far as the withholding items need them, until their
// subsystems provide them: error info and the answers the rows and the category manager rely on.

#include "framework/records/ErrorInfo.h"
#include "withholding/items/NeighbourManagersIntf.h"

namespace kwo {

// A manager that holds only its error info.
template <class Self, class I>
class TErrorHoldingManager : public Extends<Self, TBusinessObject, I> {
  public:
    Ref<IErrorInfo> GetErrorInfo() override { return error_; }

  private:
    Ref<IErrorInfo> error_{new TErrorInfo};
};

class TKWO_YKYJ_JMXXManager : public TErrorHoldingManager<TKWO_YKYJ_JMXXManager, IKWO_YKYJ_JMXXManager> {};
class TKWO_YKYJ_SYJKBXManager
    : public TErrorHoldingManager<TKWO_YKYJ_SYJKBXManager, IKWO_YKYJ_SYJKBXManager> {};
class TKWO_YKYJ_ZBXZDDKManager
    : public TErrorHoldingManager<TKWO_YKYJ_ZBXZDDKManager, IKWO_YKYJ_ZBXZDDKManager> {};
class TKWO_YKYJ_ZBXSYJKBXManager
    : public TErrorHoldingManager<TKWO_YKYJ_ZBXSYJKBXManager, IKWO_YKYJ_ZBXSYJKBXManager> {};
class TKWO_YKYJ_ZBXSYYLBXManager
    : public TErrorHoldingManager<TKWO_YKYJ_ZBXSYYLBXManager, IKWO_YKYJ_ZBXSYYLBXManager> {};
class TKWO_YKYJ_QueryManager : public TErrorHoldingManager<TKWO_YKYJ_QueryManager, IKWO_YKYJ_QueryManager> {};

class TKWO_YKYJ_SYYLBXManager
    : public TErrorHoldingManager<TKWO_YKYJ_SYYLBXManager, IKWO_YKYJ_SYYLBXManager> {
  public:
    static constexpr Amount kMonthlyMaximum = Amount::FromYuan(1000);
    // The ceiling from the two amounts is the calculation's; here every answer is the fixed maximum.
    Amount GetSyylbxSx(bool, Amount, Amount) override { return kMonthlyMaximum; }
};

// The declaration month is the system's current income month; no month counts as declared.
class TYKYJDeclareManager : public TErrorHoldingManager<TYKYJDeclareManager, IYKYJDeclareManager> {
  public:
    std::string GetSDYF() override;
    bool IsDeclared() override { return false; }
    void ClearCurrentDeclareInfo() override { ++clears_; }
    int ClearCount() const { return clears_; }

  private:
    int clears_ = 0;
};

class TYKYJPreviousTaxManager
    : public Extends<TYKYJPreviousTaxManager, TBusinessObject, IYKYJPreviousTaxManager> {
  public:
    void ResetTaxBaseSource() override { ++resets_; }
    int ResetCount() const { return resets_; }

  private:
    int resets_ = 0;
};

// The registered earlier-periods manager, else one created by its GUID and registered; null (and a
// trace line) when the factory has none.
Ref<IYKYJPreviousTaxManager> GetYKYJPreviousTaxManager() noexcept;

}  // namespace kwo

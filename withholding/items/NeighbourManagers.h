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

class TKWO_YKYJ_ZBXZDDKManager
    : public TErrorHoldingManager<TKWO_YKYJ_ZBXZDDKManager, IKWO_YKYJ_ZBXZDDKManager> {};
class TKWO_YKYJ_ZBXSYJKBXManager
    : public TErrorHoldingManager<TKWO_YKYJ_ZBXSYJKBXManager, IKWO_YKYJ_ZBXSYJKBXManager> {};
class TKWO_YKYJ_ZBXSYYLBXManager
    : public TErrorHoldingManager<TKWO_YKYJ_ZBXSYYLBXManager, IKWO_YKYJ_ZBXSYYLBXManager> {};

// Stands in for the declaration manager where the declaration subsystem is not registered (the items'
// own tests): the month is the system's current income month, read once until the next clear; there
// are no declaration records, so no month counts as declared.
class TYKYJFallbackDeclareManager
    : public TErrorHoldingManager<TYKYJFallbackDeclareManager, IYKYJDeclareManager> {
  public:
    int Init() override;
    std::string GetSDYF() override;
    Ref<IKWO_DeclareInfo> GetCurrentDeclareInfo() override { return {}; }
    void SetSDYF(const std::string& sdyf) override { sdyf_ = sdyf; }
    Ref<IYKYJDeclareInfo> NewDeclareInfo() override { return {}; }
    int SaveDeclareInfo(IKWO_DeclareInfo*) override;
    Ref<IYKYJDeclareInfo> LoadData(const std::string&) override { return {}; }
    Ref<IKWO_DeclareInfos> NewDeclareInfos() override { return {}; }
    int LoadData(Ref<IKWO_DeclareInfos>&) override { return -1; }
    bool IsDeclared() override { return false; }
    void ClearCurrentDeclareInfo() override {
        sdyf_.clear();
        ++clears_;
    }
    int ClearCount() const { return clears_; }

  private:
    std::string sdyf_;
    int clears_ = 0;
};

}  // namespace kwo

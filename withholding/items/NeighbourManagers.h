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
    // Without the declaration subsystem nothing can be declared.
    int Declare(IKWO_DeclareInfo*, IProgressView*) override { return Unavailable(); }
    int MakeDeclareFiles(IKWO_DeclareInfo*, std::vector<std::string>&, IProgressView*) override {
        return Unavailable();
    }
    int FeedBack(IKWO_DeclareInfo*, IProgressView*) override { return Unavailable(); }
    int StartAmend(IKWO_DeclareInfo*, IProgressView*) override { return Unavailable(); }
    int RevokeAmend(IKWO_DeclareInfo*, IProgressView*) override { return Unavailable(); }
    int InvalidDeclare(IKWO_DeclareInfo*, IProgressView*) override { return Unavailable(); }
    bool MayInvalidate(IKWO_DeclareInfo*) override { return Unavailable() == 0; }
    bool CanDeclare() override { return Unavailable() == 0; }
    bool GenerateQueryFile(IKWO_DeclareInfo*, std::string&, int) override { return Unavailable() == 0; }
    int GenerateReport(IKWO_DeclareInfo*, const std::string&, IProgressView*) override {
        return Unavailable();
    }
    int CanDeclare(IProgressView*, const std::string&) override { return Unavailable(); }

  private:
    int Unavailable() {
        GetErrorInfo()->SetError(1, "申报管理组件未加载，不能执行申报操作。");
        return -1;
    }

    std::string sdyf_;
    int clears_ = 0;
};

}  // namespace kwo

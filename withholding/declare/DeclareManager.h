#pragma once
// The withholding declaration manager: keeps the income month of the module and the agent's
// declaration records in KWO_YKYJ_SBZB (one row per record, one column per published property, and
// MARK: "-1" for the record made automatically as a month's first, "0" for every other write).

#include "withholding/declare/DeclareManagerIntf.h"

namespace kwo {

class TYKYJDeclareManager : public Extends<TYKYJDeclareManager, TBusinessObject, IYKYJDeclareManager> {
  public:
    static constexpr const char* kTable = "KWO_YKYJ_SBZB";

    TYKYJDeclareManager();

    int Init() override;
    std::string GetSDYF() override;
    Ref<IErrorInfo> GetErrorInfo() override { return error_; }
    Ref<IKWO_DeclareInfo> GetCurrentDeclareInfo() override;
    void SetSDYF(const std::string& sdyf) override;
    Ref<IYKYJDeclareInfo> NewDeclareInfo() override;
    int SaveDeclareInfo(IKWO_DeclareInfo* info) override;
    Ref<IYKYJDeclareInfo> LoadData(const std::string& sdyf) override;
    Ref<IKWO_DeclareInfos> NewDeclareInfos() override;
    int LoadData(Ref<IKWO_DeclareInfos>& list) override;
    bool IsDeclared() override;
    void ClearCurrentDeclareInfo() override;

    // Writes the record's row; `autoCreated` marks the month's first record made by the manager.
    int DoSaveDeclareInfo(IYKYJDeclareInfo* info, bool autoCreated);

  private:
    // The record of a new declaration of the current month.
    Ref<IYKYJDeclareInfo> NewMonthDeclareInfo();

    bool initialized_ = false;
    std::string sdyf_;
    Ref<IErrorInfo> error_;
    Ref<IYKYJDeclareInfo> current_;
};

}  // namespace kwo

#pragma once
// The tax-deferred pension insurance schedule service over KWO_YKYJ_SYYLBXMXB.

#include <string>

#include "framework/module/BusinessObject.h"
#include "withholding/calc/insurance/InsuranceContext.h"
#include "withholding/calc/insurance/SYYLBXManagerIntf.h"

namespace kwo {

class TKWO_YKYJ_SYYLBXManager
    : public Extends<TKWO_YKYJ_SYYLBXManager, TBusinessObject, IKWO_YKYJ_SYYLBXManager> {
  public:
    static constexpr Amount kMonthlyMaximum = Amount::FromYuan(1000);

    TKWO_YKYJ_SYYLBXManager();
    ~TKWO_YKYJ_SYYLBXManager() override;

    Ref<IErrorInfo> GetErrorInfo() override { return error_; }
    Ref<IKWO_YKYJ_SYYLBXSummaryItems> GetSummaryItems() override { return summaries_; }
    Ref<IKWO_YKYJ_SYYLBXSummaryItems> GetZeroList() override { return zeroList_; }
    Ref<IKWO_YKYJ_SYYLBXItem> NewItem() override;
    Ref<IKWO_YKYJ_SYYLBXItems> NewItems() override;
    Ref<IKWO_YKYJ_SYYLBXSummaryItem> NewSummaryItem() override;
    Ref<IKWO_YKYJ_SYYLBXSummaryItems> NewSummaryItems() override;
    Ref<IKWO_YKYJ_SYYLBXQueryCondition> NewQueryCondition() override;
    int Init(const std::string& month, bool carryForward) override;
    int SaveObject(IKWO_YKYJ_SYYLBXSummaryItem* summary) override;
    int SaveObjects(IKWO_YKYJ_SYYLBXSummaryItems* summaries, const std::string& params,
                    IProgressView* view) override;
    int LoadObjects(IInterface*) override { return 0; }
    int VerifyObject(IKWO_YKYJ_SYYLBXSummaryItem* summary, std::string& field,
                     const std::string& mode) override;
    int VerifySyylbxSx(IKWO_YKYJ_SYYLBXSummaryItems* summaries, IProgressView* view) override;
    using IKWO_YKYJ_SYYLBXManager::GetSyylbxSx;
    Amount GetSyylbxSx(bool fixedMaximum, Amount income, Amount monthlyPremiums,
                       Amount annualPremiums) override;
    int ExportObjects(const std::string& fileName, IKWO_YKYJ_SYYLBXItems* items,
                      IProgressView* view) override;
    int ImportObjectsFromFile(const std::string& fileName, Ref<IKWO_YKYJ_SYYLBXSummaryItems>& summaries,
                              IProgressView* view) override;
    bool CheckSYYLBXExist() override;
    bool GetCanDeclare() override;
    int ClearZeroList() override;
    void SetTaxNsrManager(ITaxNsrManager* manager) override { payees_.Set(manager); }

  private:
    bool LoadSYYLBXSummarys(IKWO_YKYJ_SYYLBXSummaryItems* list, const std::string& month);
    Ref<IKWO_YKYJ_SYYLBXItems> LoadSYYLBXMXItems(const std::string& month);
    Ref<IKWO_YKYJ_SYYLBXItems> DoGetSYYLBXMXItemsFromQuery(IDBQuery* query);
    bool DealWithSYYLBXMXItems(IKWO_YKYJ_SYYLBXItems* items, bool carryForward, const std::string& month);
    Ref<IKWO_YKYJ_SYYLBXItems> LoadRecentRecord(INsrItem* payee, const std::string& month);
    int DoSaveObject(IKWO_YKYJ_SYYLBXSummaryItem* summary);
    void TakeOver(IKWO_YKYJ_SYYLBXSummaryItem* saved);
    // The cap of a payee's group with its rows' premiums.
    Amount CapOf(IKWO_YKYJ_SYYLBXSummaryItem* summary);
    void Fail(const char* operation, const std::exception& e);

    Ref<IErrorInfo> error_;
    Ref<IKWO_YKYJ_SYYLBXSummaryItems> summaries_;
    Ref<IKWO_YKYJ_SYYLBXSummaryItems> zeroList_;
    insurance::PayeeSource payees_;
};

}  // namespace kwo

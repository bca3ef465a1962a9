#pragma once
// The commercial health insurance schedule service over KWO_YKYJ_SYJKBXMXB.

#include <string>

#include "framework/module/BusinessObject.h"
#include "withholding/calc/insurance/InsuranceContext.h"
#include "withholding/calc/insurance/SYJKBXManagerIntf.h"

namespace kwo {

class TKWO_YKYJ_SYJKBXManager
    : public Extends<TKWO_YKYJ_SYJKBXManager, TBusinessObject, IKWO_YKYJ_SYJKBXManager> {
  public:
    TKWO_YKYJ_SYJKBXManager();
    ~TKWO_YKYJ_SYJKBXManager() override;

    Ref<IErrorInfo> GetErrorInfo() override { return error_; }
    Ref<IKWO_YKYJ_SYJKBXSummaryItems> GetSummaryItems() override { return summaries_; }
    Ref<IKWO_YKYJ_SYJKBXSummaryItems> GetZeroList() override { return zeroList_; }
    Ref<IKWO_YKYJ_SYJKBXItem> NewItem() override;
    Ref<IKWO_YKYJ_SYJKBXItems> NewItems() override;
    Ref<IKWO_YKYJ_SYJKBXSummaryItems> NewSummaryItems() override;
    Ref<IKWO_YKYJ_SYJKBXSummaryItem> NewSummaryItem() override;
    Ref<IKWO_YKYJ_SYJKBXQueryCondition> NewQueryCondition() override;
    int Init(const std::string& month, int reserved, bool carryForward) override;
    int LoadObjects(IInterface*) override { return 0; }
    int SaveObject(IKWO_YKYJ_SYJKBXSummaryItem* summary) override;
    int SaveObjects(IKWO_YKYJ_SYJKBXSummaryItems* summaries, const std::string& params,
                    IProgressView* view) override;
    int VerifyObject(IKWO_YKYJ_SYJKBXItem* item, std::string& message, bool checkCode,
                     std::string& field) override;
    int VerifyObject(IKWO_YKYJ_SYJKBXSummaryItem* summary, std::string& field, bool checkCode) override;
    int ImportObjectsFromFile(const std::string& fileName, Ref<IKWO_YKYJ_SYJKBXSummaryItems>& summaries,
                              IProgressView* view) override;
    int ExportObjectsToFile(const std::string& fileName, IKWO_YKYJ_SYJKBXItems* items,
                            IProgressView* view) override;
    bool CheckSYJKBXExist() override;
    bool GetCanDeclare() override;
    int ClearZeroList() override;
    void SetTaxNsrManager(ITaxNsrManager* manager) override { payees_.Set(manager); }

  private:
    bool LoadSYJKBXSummarys(IKWO_YKYJ_SYJKBXSummaryItems* list, const std::string& month);
    Ref<IKWO_YKYJ_SYJKBXItems> LoadSYJKBXMXItems(const std::string& month);
    Ref<IKWO_YKYJ_SYJKBXItems> DoGetSYJKBXMXItemsFromQuery(IDBQuery* query);
    bool DealWithSYJKBXMXItems(IKWO_YKYJ_SYJKBXItems* items, bool carryForward, const std::string& month);
    Ref<IKWO_YKYJ_SYJKBXItems> LoadRecentRecord(INsrItem* payee, const std::string& month);
    int DoSaveObject(IKWO_YKYJ_SYJKBXSummaryItem* summary);
    std::string CheckFoundSYSBH(const std::string& nsrid, const std::string& sysbm, const std::string& month);
    // The summary list takes over a saved payee's group.
    void TakeOver(IKWO_YKYJ_SYJKBXSummaryItem* saved);
    // Traces an exception of an operation and keeps it as code 1000001.
    void Fail(const char* operation, const std::exception& e);

    Ref<IErrorInfo> error_;
    Ref<IKWO_YKYJ_SYJKBXSummaryItems> summaries_;
    Ref<IKWO_YKYJ_SYJKBXSummaryItems> zeroList_;
    insurance::PayeeSource payees_;
};

}  // namespace kwo

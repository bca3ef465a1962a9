#pragma once
// The tax-deferred pension insurance schedule service over KWO_YKYJ_SYYLBXMXB.

#include <string>

#include "withholding/calc/insurance/SYYLBXItem.h"
#include "withholding/calc/insurance/SYYLBXManagerIntf.h"
#include "withholding/calc/insurance/ScheduleManager.h"

namespace kwo {

namespace insurance {

struct PensionSchedule : PensionRecords {
    using Manager = IKWO_YKYJ_SYYLBXManager;
    using QueryCondition = IKWO_YKYJ_SYYLBXQueryCondition;
    using ItemClass = TKWO_YKYJ_SYYLBXItem;
    using ItemsClass = TKWO_YKYJ_SYYLBXItems;
    using SummaryClass = TKWO_YKYJ_SYYLBXSummaryItem;
    using SummariesClass = TKWO_YKYJ_SYYLBXSummaryItems;
    using QueryConditionClass = TKWO_YKYJ_SYYLBXQueryCondition;
    static constexpr const char* kClass = "TKWO_YKYJ_SYYLBXManager";
    static constexpr const char* kTable = "KWO_YKYJ_SYYLBXMXB";
    static constexpr const char* kName = "税延养老保险";

    // A summary keeps its month; a zero-list group takes its first row's.
    static std::string GroupMonth(Summary* summary) { return summary->GetSDYF(); }
    static void StartGroup(Summary* group, Item* row) { group->SetSDYF(row->GetSDYF()); }
};

}  // namespace insurance

class TKWO_YKYJ_SYYLBXManager : public insurance::TScheduleManager<insurance::PensionSchedule> {
  public:
    static constexpr Amount kMonthlyMaximum = Amount::FromYuan(1000);

    int Init(const std::string& month, bool carryForward) override;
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

  protected:
    int DoSaveObject(IKWO_YKYJ_SYYLBXSummaryItem* summary) override;
    Ref<IKWO_YKYJ_SYYLBXItems> LoadRecentRecords(const std::string& month) override;
    bool Carries(IKWO_YKYJ_SYYLBXSummaryItem* carried) override;
    int Reload(const std::string& month) override { return Init(month, false); }
    int VerifyForDeclare(IKWO_YKYJ_SYYLBXSummaryItem* summary, std::string& field) override {
        return VerifyObject(summary, field, "");
    }

  private:
    bool LoadSYYLBXSummarys(IKWO_YKYJ_SYYLBXSummaryItems* list, const std::string& month);
    Ref<IKWO_YKYJ_SYYLBXItems> LoadSYYLBXMXItems(const std::string& month);
    Ref<IKWO_YKYJ_SYYLBXItems> DoGetSYYLBXMXItemsFromQuery(IDBQuery* query);
    bool DealWithSYYLBXMXItems(IKWO_YKYJ_SYYLBXItems* items, bool carryForward, const std::string& month);
    // The cap of a payee's group with its rows' premiums.
    Amount CapOf(IKWO_YKYJ_SYYLBXSummaryItem* summary);
};

}  // namespace kwo

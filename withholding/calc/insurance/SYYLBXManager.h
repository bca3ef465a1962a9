#pragma once
// The tax-deferred pension insurance schedule service over KWO_YKYJ_SYYLBXMXB.

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "framework/dictionaries/IncomeNames.h"
#include "withholding/calc/insurance/InsuranceSheets.h"
#include "withholding/calc/insurance/SYYLBXItem.h"
#include "withholding/calc/insurance/SYYLBXManagerIntf.h"
#include "withholding/calc/insurance/ScheduleManager.h"

namespace kwo {

namespace insurance {

struct PensionSchedule : PensionRecords {
    KWO_INSURANCE_SCHEDULE_NAMES(SYYLBX)
    static constexpr const char* kName = kDeferredPensionName;
    // The table keeps a source id the account rows do not carry.
    static constexpr std::array<const char*, 1> kBlankColumns{"LSID"};

    // The income rows' pension totals and incomes per payee, general labour kept apart.
    static const char* SummarySQL();
    static std::vector<SqlBinding> SummaryValues();
    static void FillSummary(Summary* summary, IDBFields* f, const std::string& month);
    // A summary keeps its month; a zero-list group takes its first row's.
    static std::string GroupMonth(Summary* summary) { return summary->GetSDYF(); }
    // A summary made afresh has no month yet: it is the declaration month's.
    static std::string SavedMonth(Summary* summary) {
        return summary->GetSDYF().empty() ? CurrentMonth() : summary->GetSDYF();
    }
    static void StartGroup(Summary* group, Item* row) { group->SetSDYF(row->GetSDYF()); }
    // What moves a carried row into the month: the month as income month and both deduction months.
    static std::function<void(Item*)> IntoMonth(const std::string& month);
};

}  // namespace insurance

class TKWO_YKYJ_SYYLBXManager : public insurance::TScheduleManager<insurance::PensionSchedule> {
  public:
    int Init(const std::string& month, bool carryForward) override { return InitMonth(month, carryForward); }
    int VerifyObject(IKWO_YKYJ_SYYLBXSummaryItem* summary, std::string& field,
                     const std::string& mode) override;
    int VerifySyylbxSx(IKWO_YKYJ_SYYLBXSummaryItems* summaries, IProgressView* view) override;
    using IKWO_YKYJ_SYYLBXManager::GetSyylbxSx;
    Amount GetSyylbxSx(bool fixedMaximum, Amount income, Amount monthlyPremiums,
                       Amount annualPremiums) override;
    int ExportObjects(const std::string& fileName, IKWO_YKYJ_SYYLBXItems* items,
                      IProgressView* view) override {
        return ExportSheet("ExportObjects", fileName, items, view);
    }
    int ImportObjectsFromFile(const std::string& fileName, Ref<IKWO_YKYJ_SYYLBXSummaryItems>& summaries,
                              IProgressView* view) override {
        return ImportSheet(fileName, summaries, view);
    }
    bool CheckSYYLBXExist() override;

  protected:
    bool Carries(IKWO_YKYJ_SYYLBXSummaryItem* carried) override;
    int Reload(const std::string& month) override { return Init(month, false); }
    int VerifyForDeclare(IKWO_YKYJ_SYYLBXSummaryItem* summary, std::string& field) override {
        return VerifyObject(summary, field, "");
    }

  private:
    // The cap of a payee's group with its rows' premiums.
    Amount CapOf(IKWO_YKYJ_SYYLBXSummaryItem* summary);
};

}  // namespace kwo

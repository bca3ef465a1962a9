#pragma once
// The commercial health insurance schedule service over KWO_YKYJ_SYJKBXMXB.

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "framework/dictionaries/IncomeNames.h"
#include "withholding/calc/insurance/InsuranceSheets.h"
#include "withholding/calc/insurance/SYJKBXItem.h"
#include "withholding/calc/insurance/SYJKBXManagerIntf.h"
#include "withholding/calc/insurance/ScheduleManager.h"

namespace kwo {

namespace insurance {

struct HealthSchedule : HealthRecords {
    KWO_INSURANCE_SCHEDULE_NAMES(SYJKBX)
    static constexpr const char* kName = kHealthInsuranceName;
    static constexpr std::array<const char*, 0> kBlankColumns{};

    // The income rows' health insurance totals per payee of an agent and month.
    static const char* SummarySQL();
    static std::vector<SqlBinding> SummaryValues() { return {}; }
    static void FillSummary(Summary* summary, IDBFields* f, const std::string& month);
    // The month a zero-list group was loaded for: its rows' month.
    static std::string GroupMonth(Summary* summary) {
        Ref<Item> first = summary->GetSYJKBXItems()->GetSYJKBXItem(0);
        return first ? first->GetSDYF() : std::string();
    }
    // A group is saved into the declaration month.
    static std::string SavedMonth(Summary*) { return CurrentMonth(); }
    static void StartGroup(Summary*, Item*) {}
    // What moves a carried row into the month: the month and its first and last day.
    static std::function<void(Item*)> IntoMonth(const std::string& month);
};

}  // namespace insurance

class TKWO_YKYJ_SYJKBXManager : public insurance::TScheduleManager<insurance::HealthSchedule> {
  public:
    int Init(const std::string& month, int, bool carryForward) override {
        return InitMonth(month, carryForward);
    }
    int VerifyObject(IKWO_YKYJ_SYJKBXItem* item, std::string& message, bool checkCode,
                     std::string& field) override;
    int VerifyObject(IKWO_YKYJ_SYJKBXSummaryItem* summary, std::string& field, bool checkCode) override;
    int ImportObjectsFromFile(const std::string& fileName, Ref<IKWO_YKYJ_SYJKBXSummaryItems>& summaries,
                              IProgressView* view) override {
        return ImportSheet(fileName, summaries, view);
    }
    int ExportObjectsToFile(const std::string& fileName, IKWO_YKYJ_SYJKBXItems* items,
                            IProgressView* view) override {
        return ExportSheet("ExportObjectsToFile", fileName, items, view);
    }
    bool CheckSYJKBXExist() override;

  protected:
    bool Carries(IKWO_YKYJ_SYJKBXSummaryItem* carried) override;
    void PrepareCarries(const std::string& month) override;
    void FinishCarries() override { carryCodes_.reset(); }
    int Reload(const std::string& month) override { return Init(month, 0, false); }
    int VerifyForDeclare(IKWO_YKYJ_SYJKBXSummaryItem* summary, std::string& field) override {
        return VerifyObject(summary, field, false);
    }

  private:
    std::string CheckFoundSYSBH(const std::string& nsrid, const std::string& sysbm, const std::string& month);
    // The payee (first found) of a code in the codes of the carrying month; empty when it is free.
    std::string CarryCodeOwner(const std::string& nsrid, const std::string& sysbm) const;

    // While carrying forward: the month's codes with the payees holding them, in the order of the
    // check's query, so that the carried groups' checks need no query each.
    struct CarryCodes {
        std::string month;
        std::unordered_map<std::string, std::vector<std::string>> owners;
    };
    std::optional<CarryCodes> carryCodes_;
};

}  // namespace kwo

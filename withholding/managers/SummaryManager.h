#pragma once
// The summary-declaration manager: one row per income item opened for summary declaration, rate and
// month, saved by the key agent, rate, month and item. Rates are kept in percent ("20.00"), the unit of
// the rate lists and of the rows' own calculation.

#include "withholding/managers/ItemManagers.h"

namespace kwo {

class TSummaryItemManager
    : public TItemManagerOf<TKWO_YKYJ_TaxItemManagerHZXM, IKWO_YKYJ_TaxItemManagerHZXMEx> {
  public:
    const KindTable& Table() override { return SummaryTable(); }
    std::string GetColumnConfigName() override { return "KWO_YKYJ_HZSBMXB"; }
    const char* OpsClassName() override { return "TKWO_YKYJ_TaxItemManagerHZXM"; }
    // A summary layout that is missing or cannot be read is told with code 1.
    int Init() override;
    bool IsSupportedSDXM(const std::string& sdxm) override;
    int NewTaxItem(Ref<IKWO_YKYJ_TaxItem>& item, const std::string& sdxm) override;
    Ref<IKWO_YKYJ_TaxItem> NewStoredRow(const std::string& sdxm) override;
    // Reads the income item whose month a "DELFFYF" save deletes (option "SDXM"; empty: every item).
    int SaveObjects(IKWO_YKYJ_TaxItems* rows, const std::string& options, IProgressView* progress) override;
    std::string SDXMCondition() override;
    int DoFilterNsr(INsrItem*, std::string&, IKWO_YKYJ_TaxItem*, const std::string&) override { return 0; }
    // Another stored row of the declaration month with the row's income item and rate (not its WYID).
    int LoadExistData(IKWO_YKYJ_TaxItem* row, bool& found) override;
    std::string RowFilterSQL(IKWO_YKYJ_TaxQueryCondition* condition) override;
    // The summary rows have no row of their own in the declaration sub-table.
    int UpdateSBCB() override { return 0; }
    bool KeepsSBCBRow() override { return false; }
    bool MonthWithAnySeparators() override { return true; }

    using TItemManagerOps::GetSRE;
    int GetCount(const std::string& sdxm) override;
    Amount GetSRE(const std::string& sdxm) override;
    Amount GetLJSRE(const std::string& sdxm) override;
    Amount GetYingKJSE(const std::string& sdxm) override;
    Amount GetYKJSE(const std::string& sdxm) override;
    Amount GetYBTSE(const std::string& sdxm) override;
    Amount GetYNSE(const std::string& sdxm) override;
    bool GetSLSSKCSListFromSDXM(const std::string& sdxm, std::vector<std::string>& rates,
                                std::vector<std::string>& quickDeductions) override;

  private:
    // The opened items as an SQL list ('0401','0402'); empty when none is opened.
    std::string OpenedItemsSQL();
    // The first column of "SELECT <expression> FROM KWO_YKYJ_HZSJMXB ..." over the item (or every
    // opened item); nullopt when no query ran or it did not give one row.
    std::optional<Amount> MonthValue(const char* expression, const std::string& sdxm);

    std::string deleteSDXM_;
};

}  // namespace kwo

#pragma once
// The wage and salary manager ("0101"): besides the shared operations it makes zero rows for payees
// without income, copies an earlier month's rows into the declaration month, fills the special
// additional deductions from the deduction records, and marks the payees' other rows of a month as
// changed after rows were deleted.

#include <string>
#include <vector>

#include "framework/module/PropPath.h"
#include "withholding/managers/ItemManagers.h"

namespace kwo {

class TWageItemManager : public TItemManagerOf<TKWO_YKYJ_TaxItemManagerGZXJ, IKWO_YKYJ_TaxItemManagerGZXJEx> {
  public:
    const KindTable& Table() override { return WageTable(); }
    std::string GetColumnConfigName() override { return "KWO_YKYJ_GZXJMXB"; }
    const char* OpsClassName() override { return "TKWO_YKYJ_TaxItemManagerGZXJ"; }
    int DoFilterNsr(INsrItem* payee, std::string& column, IKWO_YKYJ_TaxItem* row,
                    const std::string& month) override;
    void DoCompleteTaxItem(IKWO_YKYJ_TaxItem* row) override;
    // The row's checks, the caps of the special additional deductions by the payee's deduction records,
    // and the commercial health policy's cap over the row and the payee's stored rows of the month.
    int VerifyObject(IKWO_YKYJ_TaxItem* row, const std::string& rowId) override;
    int DoAfterSaveObjects(IKWO_YKYJ_TaxItems* rows, const std::string& options,
                           IProgressView* progress) override;
    // The commercial health policy's cap over the rows of the save and the stored rows they leave.
    int DoVerifySaveRows(IKWO_YKYJ_TaxItems* rows) override;

    int GenerateZeroSRObjects(INsrItems* payees, IKWO_YKYJ_TaxItems* rows, IProgressView* progress,
                              const std::string& options) override;
    int ImportFromPreMonth(const std::string& month, IProgressView* progress,
                           IKWO_YKYJ_TaxItems* rows) override;
    int AutoFillZXFJKC(INsrItems* payees, const std::string& options, IProgressView* progress) override;
    Amount GetTotalZXFJKCHJLJ() override;
    // The earlier months that were declared: the months a month's wages may be copied from.
    std::string GetHistorySBYFList() override;

  private:
    // The commercial health policies of each payee's month: those of `rows` and of the stored rows of
    // the other parts of the month. `refusal` names the first payee whose rows together pass the monthly
    // cap; false when the stored rows could not be read.
    bool HealthPolicyOfMonths(const std::vector<IKWO_YKYJ_TaxItem*>& rows, std::string& refusal);
    int DoImportFromPreMonth(const std::string& month, IProgressView* view, IKWO_YKYJ_TaxItems* rows);
    // The amount at a row's path, as its text reads (0 when it reads as none or the path names none).
    static Amount AmountAt(PropPath& path, IKWO_YKYJ_TaxItem* row);

    // The paths the checks read of every row, their names looked up once: the caps' in the order
    // the caps come, and the health policy's.
    std::vector<PropPath> capPaths_;
    PropPath healthPolicy_{"BQQTKC.SYJKBX"};
};

}  // namespace kwo

#pragma once
// The whole-year one-off bonus of a non-resident. Until 2018: the bonus times the rate that the monthly
// table gives for one twelfth of it, less one quick deduction; when the payee's normal wage of the
// month falls short of its standard deduction, the shortfall is deducted from the bonus first, and a
// bonus row does not pass its checks while the payee has no normal-wage row in the income month. From
// 2019-01 a non-resident's bonus is taxed apart, without a deduction, as six months' income: six times
// the tax of a sixth of it in the monthly table.

#include <functional>

#include "framework/records/KindRecord.h"
#include "nonresident/items/TaxItem.h"
#include "nonresident/items/TaxItems.h"

namespace kwo {

// Fills `rows` with the payee's normal-wage rows of the current income month (exact payee match):
// 0, or -1 with the reason in `error`. The normal-wage manager gives its bonus rows one.
using FJMWageRowsLoader =
    std::function<int(const std::string& nsrid, IKWO_FJM_TaxItems* rows, std::string& error)>;

class TKWO_FJM_TaxItemQNJ : public Extends<TKWO_FJM_TaxItemQNJ, TKWO_FJM_TaxItem, IKWO_FJM_TaxItemQNJ> {
    KWO_KIND_FIELDS(TKWO_FJM_TaxItemQNJ, KWO_FJM_QNJ_FIELDS)
    using Extends::Extends;

    int CheckGzxjExist(std::string& message) override;
    // The rate choices of normal wages ("0101") in the month of QSRQ.
    int GetSLList(std::string& list, int& defaultIndex) override;

    void SetWageLoader(FJMWageRowsLoader loader) { wages_ = std::move(loader); }

  protected:
    // -1 when the wage rows cannot be loaded (an entry on "YGZXJSDYJCFYECE").
    int CalcTax_HS(const std::string& params) override;
    // The wage shortfall takes the place of the standard deduction.
    Amount DonationBase() const override { return SRE_ - (SQKCXMHJ_ + MSSD_ + YGZXJSDYJCFYECE_); }
    // Without a wage row: one entry without property and the common checks are not run.
    void DoVerify(const std::string& rowId) override;

  private:
    // Whether the row's month taxes the bonus as six months' income.
    bool TaxedOverSixMonths() const;
    int LoadWages(Ref<IKWO_FJM_TaxItems>& rows, std::string& error);
    int CalcJCFY();

    FJMWageRowsLoader wages_;
};

}  // namespace kwo

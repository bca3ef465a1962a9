#pragma once
// The property-transfer kinds of non-resident income: auction income (PMSD, at 3 %, 2 % or, with a
// certificate of the acquisition cost, 20 % of the gain), equity transfer (GQZR, with an investment
// deduction) and other property transfer (CCZR). Their base adds the acquisition cost and the
// deductible taxes and fees with their checks.

#include "framework/records/KindRecord.h"
#include "nonresident/items/TaxItemFLDSD.h"

namespace kwo {

class TKWO_FJM_TaxItemCCZRBase
    : public Extends<TKWO_FJM_TaxItemCCZRBase, TKWO_FJM_TaxItemFLDSD, IKWO_FJM_TaxItemCCZRBase> {
    KWO_KIND_FIELDS(TKWO_FJM_TaxItemCCZRBase, KWO_CCZR_FIELDS)
    using Extends::Extends;

    // "20.00".
    int GetSLList(std::string& list, int& defaultIndex) override;
    void ClearCalcData() override;

  protected:
    void DoVerify(const std::string& rowId) override;
    // The gain after the acquisition cost, the taxes and fees, the other deductions, `investment` and
    // the allowed donation, taxed by the formula dictionary's rate of the row's own item.
    void TransferTax(Amount investment);
};

class TKWO_FJM_TaxItemPMSD
    : public Extends<TKWO_FJM_TaxItemPMSD, TKWO_FJM_TaxItemCCZRBase, IKWO_FJM_TaxItemPMSD> {
    KWO_KIND_FIELDS(TKWO_FJM_TaxItemPMSD, KWO_PMSD_FIELDS)
    using Extends::Extends;

    // "3.00", "2.00", "20.00".
    int GetSLList(std::string& list, int& defaultIndex) override;
    // Without a certificate: no acquisition cost, taxes and fees or other deductions, and 3 % for 20 %;
    // with one: 20 %.
    int AdjustData() override;

  protected:
    // At the chosen rate.
    int CalcTax_HS(const std::string& params) override;
    void DoVerify(const std::string& rowId) override;
};

class TKWO_FJM_TaxItemGQZR
    : public Extends<TKWO_FJM_TaxItemGQZR, TKWO_FJM_TaxItemCCZRBase, IKWO_FJM_TaxItemGQZR> {
    KWO_KIND_FIELDS(TKWO_FJM_TaxItemGQZR, KWO_FJM_GQZR_FIELDS)
    using Extends::Extends;

  protected:
    // QTHJ is the other deductions and the investment deduction together.
    int CalcTax_HS(const std::string& params) override;
    void DoVerify(const std::string& rowId) override;
};

class TKWO_FJM_TaxItemCCZR
    : public Extends<TKWO_FJM_TaxItemCCZR, TKWO_FJM_TaxItemCCZRBase, IKWO_FJM_TaxItemCCZR> {
  public:
    using Extends::Extends;

  protected:
    int CalcTax_HS(const std::string& params) override;
};

}  // namespace kwo

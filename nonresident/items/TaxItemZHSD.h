#pragma once
// The wage-like comprehensive-income kinds of non-residents: normal wages (taxed month by month on
// the monthly table), a bonus covering several months (spread over six months), the one-off
// compensation for ending a labour contract (the part above the exempt amount on the annual table)
// and equity incentive income (the year's accumulated income spread over six months).

#include "framework/records/KindRecord.h"
#include "nonresident/NonresidentTexts.h"
#include "nonresident/items/TaxItem.h"

namespace kwo {

// The table name of the non-resident comprehensive-income rows.
inline constexpr const char* kFJM_LDSDB = "KWO_FJM_LDSDB";

class TKWO_FJM_TaxItemWJRZCGZXJ
    : public Extends<TKWO_FJM_TaxItemWJRZCGZXJ, TKWO_FJM_TaxItem, IKWO_FJM_TaxItemWJRZCGZXJ> {
  public:
    // JCFY starts as the monthly deduction of persons without domicile.
    explicit TKWO_FJM_TaxItemWJRZCGZXJ(const FJMKindInfo* kind = nullptr, const PropList* shared = nullptr);

  protected:
    int CalcTax_HS(const std::string& params) override;
};

class TKWO_FJM_TaxItemWJRYSYJJ
    : public Extends<TKWO_FJM_TaxItemWJRYSYJJ, TKWO_FJM_TaxItem, IKWO_FJM_TaxItemWJRYSYJJ> {
    KWO_PUBLISHED()
  public:
    using Extends::Extends;

    Amount GetYXKCSF() const { return YXKCSF_; }
    void SetYXKCSF(Amount value) { YXKCSF_ = value; }
    // One such bonus a payee and tax year: 0 when no stored row of the item lies in another month of
    // the year, else -1 with the message naming that month (or the database's failure).
    int CheckDataExist(std::string& message);

  protected:
    std::string GetSRECaption() const override { return kMonthsBonusCaption; }
    int CalcTax_HS(const std::string& params) override;
    void DoVerify(const std::string& rowId) override;

  private:
    Amount YXKCSF_;
};

class TKWO_FJM_TaxItemJCLDHTYCXBC
    : public Extends<TKWO_FJM_TaxItemJCLDHTYCXBC, TKWO_FJM_TaxItem, IKWO_FJM_TaxItemJCLDHTYCXBC> {
    KWO_PUBLISHED()
  public:
    // XZQHDM starts as the first two characters of the company's area code; JCFY as 0.
    explicit TKWO_FJM_TaxItemJCLDHTYCXBC(const FJMKindInfo* kind = nullptr, const PropList* shared = nullptr);

    Amount GetSJGZNXS() override { return SJGZNXS_; }
    void SetSJGZNXS(Amount value) override { SJGZNXS_ = value; }
    int GetSJGZNXSList(std::string& list) override;

  protected:
    std::string GetSRECaption() const override { return kSeveranceIncomeCaption; }
    // -1 without computing when the row has no payee.
    int CalcTax_HS(const std::string& params) override;
    // The exempt part is at most three times the local annual average wage.
    void DoVerify(const std::string& rowId) override;

  private:
    Amount SJGZNXS_;
    std::string XZQHDM_;
};

class TKWO_FJM_TaxItemGPQQXQSR
    : public Extends<TKWO_FJM_TaxItemGPQQXQSR, TKWO_FJM_TaxItem, IKWO_FJM_TaxItemGPQQXQSR> {
    KWO_KIND_FIELDS(TKWO_FJM_TaxItemGPQQXQSR, KWO_FJM_GPQQXQSR_FIELDS)
    // MSSD, JMSE and YKJSE hold the tax year's accumulated values; the allowed donation is taken as
    // entered and not held to the actual donation.
    explicit TKWO_FJM_TaxItemGPQQXQSR(const FJMKindInfo* kind = nullptr, const PropList* shared = nullptr);

    int GetGDYFSList(std::string& list) override;
    int GDYFSFromText(const std::string& text) override;
    void GDYFSToText(int count, std::string& text) override;

  protected:
    std::string GetSRECaption() const override { return kEquityIncentiveCaption; }
    int CalcTax_HS(const std::string& params) override;
    void DoVerify(const std::string& rowId) override;
};

}  // namespace kwo

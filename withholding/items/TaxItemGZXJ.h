#pragma once
// The wage and salary row: special deductions, special additional deductions of the month and of the
// year so far, other deductions with the month's basic deduction, and the checks of all of them against
// the local ceilings and the cumulative limits of the month.

#include "withholding/items/TaxItem.h"

namespace kwo {

class TKWO_YKYJ_TaxItemGZXJ
    : public Extends<TKWO_YKYJ_TaxItemGZXJ, TKWO_YKYJ_TaxItem, IKWO_YKYJ_TaxItemGZXJ> {
    KWO_PUBLISHED()
  public:
    explicit TKWO_YKYJ_TaxItemGZXJ(const PropList* shared = nullptr);

    // Each a view of the amounts the row keeps (a new one at every call), holding the row.
    Ref<IKWO_YKYJ_BQZXKC> GetBQZXKC() override { return ViewOfBQZXKC(); }
    Ref<IKWO_YKYJ_BQZXFJKC> GetBQZXFJKC() override { return ViewOfBQZXFJKC(); }
    Ref<IKWO_YKYJ_BQZXFJKC> GetLJZXFJKC() override { return ViewOfLJZXFJKC(); }
    Ref<IKWO_YKYJ_BQQTKC> GetBQQTKC() override { return ViewOfBQQTKC(); }

    void Calc(const std::string&) override {}
    void ResetValues() override;
    void AssignFrom(IBusinessObject* source) override;

    struct Limits {
        Amount rent;     // housing rent
        Amount loan;     // housing loan interest
        Amount elderly;  // support of the elderly
    };
    // The cumulative limits up to the row's month: the month number times the monthly standards in
    // force in that month (rent: the largest over the city classes; elderly support: an only child's).
    Limits GetZXFJKCLimits();
    static Limits LimitsOf(const std::string& month);

  protected:
    const char* ClassName() const override { return "TKWO_YKYJ_TaxItemGZXJ"; }
    void DoVerify(const std::string& rowId) override;
    Amount ComputeKCJJCHJ() const override;
    Amount ComputeQTJE() const override { return BQQTKC().QT_; }

  private:
    void CheckHousingFund(const std::string& rowId);
    void CheckSpecialAdditional(const std::string& rowId);
    void CheckAnnuity(const std::string& rowId);

    // Where each record's amounts start among the row's deductions.
    static constexpr size_t kBQZXKCAt = 0;
    static constexpr size_t kBQZXFJKCAt = kBQZXKCAt + TKWO_YKYJ_BQZXKC::kAmounts;
    static constexpr size_t kBQQTKCAt = kBQZXFJKCAt + TKWO_YKYJ_BQZXFJKC::kAmounts;
    static constexpr size_t kLJZXFJKCAt = kBQQTKCAt + TKWO_YKYJ_BQQTKC::kAmounts;
    static_assert(kLJZXFJKCAt + TKWO_YKYJ_BQZXFJKC::kAmounts <= DeductionStore::Size());

    template <class Record, size_t at>
    typename Record::Amounts Load() const {
        return Record::LoadOf(deductions_, at);
    }
    template <class Record, size_t at>
    void Store(const typename Record::Amounts& amounts) {
        Record::StoreOf(amounts, deductions_, at);
    }
    TKWO_YKYJ_BQZXKC::Amounts BQZXKC() const { return Load<TKWO_YKYJ_BQZXKC, kBQZXKCAt>(); }
    TKWO_YKYJ_BQZXFJKC::Amounts BQZXFJKC() const { return Load<TKWO_YKYJ_BQZXFJKC, kBQZXFJKCAt>(); }
    TKWO_YKYJ_BQQTKC::Amounts BQQTKC() const { return Load<TKWO_YKYJ_BQQTKC, kBQQTKCAt>(); }
    TKWO_YKYJ_BQZXFJKC::Amounts LJZXFJKC() const { return Load<TKWO_YKYJ_BQZXFJKC, kLJZXFJKCAt>(); }

    template <class Record, size_t at>
    Ref<Record> View() const {
        auto* self = const_cast<TKWO_YKYJ_TaxItemGZXJ*>(this);
        return Ref<Record>(new Record(static_cast<IKWO_YKYJ_TaxItemGZXJ*>(self), deductions_, at));
    }
    Ref<IKWO_YKYJ_BQZXKC> ViewOfBQZXKC() const { return View<TKWO_YKYJ_BQZXKC, kBQZXKCAt>(); }
    Ref<IKWO_YKYJ_BQZXFJKC> ViewOfBQZXFJKC() const { return View<TKWO_YKYJ_BQZXFJKC, kBQZXFJKCAt>(); }
    Ref<IKWO_YKYJ_BQZXFJKC> ViewOfLJZXFJKC() const { return View<TKWO_YKYJ_BQZXFJKC, kLJZXFJKCAt>(); }
    Ref<IKWO_YKYJ_BQQTKC> ViewOfBQQTKC() const { return View<TKWO_YKYJ_BQQTKC, kBQQTKCAt>(); }
    // Property `inner` of the record kept from slot `at`, read without a view.
    template <class Record, size_t at>
    static PropValue ValueIn(const TKWO_YKYJ_TaxItemGZXJ& row, int inner) {
        return Record::ValueIn(row.deductions_, at, inner);
    }
    template <class Record, size_t at>
    static bool AmountIn(const TKWO_YKYJ_TaxItemGZXJ& row, int inner, Amount& out) {
        return Record::AmountIn(row.deductions_, at, inner, out);
    }

    // The deduction records' amounts, reached through the views: of a row's two dozen, most are 0.
    mutable DeductionStore deductions_;
};

}  // namespace kwo

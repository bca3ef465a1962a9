#pragma once
// The income kinds of the withholding calculation, each a calculation record with its own formula.
// Rates and quick deductions come from the calculation-formula dictionary; tax amounts are rounded by
// the one rule of TaxRounding.h.
//
// A failed dictionary step fails the calculation with the dictionary's reason in LastError (code 1);
// an exception gives code 1000001 with the kind's trace name in square brackets and the reason.

#include <cstdint>
#include <exception>
#include <map>
#include <string>
#include <tuple>

#include "withholding/calc/formulas/CalcPublicImpl.h"

namespace kwo {

// The standard calculation: Check, CalcJCFY, the deductions, the taxable income, CalcSL, the tax, the
// relief and what is left to pay, then CheckJMSE.
class TYKYJCalcItemBase : public TYKYJCalcItem {
  public:
    int CalcTax() override;
    // The tax payable must not be below the relief: false with the payee's and the item's names.
    virtual bool CheckJMSE();

    // The cumulative deductions an operation over many records has had the dictionary work out, by the
    // month and the days of employment that decide them (most payees of a month share a few); and in
    // front of those, by the month and the payee's dates of entry and leaving as they stand (and whether
    // the entry counts from 2019), so that a payee of dates already met needs no day texts made.
    struct DeductionMemo {
        std::map<std::string, Amount> byDays;
        std::map<std::tuple<std::string, int64_t, int64_t, bool>, Amount> byDates;
    };
    // Lets the record take its cumulative deduction from `memo` and add what it works out; `memo` must
    // outlive the record's calculations (null: the dictionary is asked each time).
    void ShareDeductions(DeductionMemo* memo) { deductions_ = memo; }

  protected:
    using TYKYJCalcItem::TYKYJCalcItem;

    // The trace name of the kind's CalcTax ("TYKYJCalcItemBase.CalcTax" for the standard one).
    virtual std::string TraceName() const { return "TYKYJCalcItemBase.CalcTax"; }
    // The standard calculation's steps without the exception handling.
    int StandardCalcTax();
    // The steps of a calculation (0 or -1), an exception turned into Failed.
    template <class Steps>
    int GuardedCalc(Steps steps) {
        try {
            return steps();
        } catch (const std::exception& e) {
            return Failed(e.what());
        } catch (...) {
            return Failed("未知异常。");
        }
    }
    // The last steps of a kind's own calculation once YNSE is known: the tax payable after the relief,
    // what is left to pay (not below zero), then CheckJMSE; 0 or -1.
    int SettleTax();
    // Code 1000001 with "[<trace name>]" and the reason; -1.
    int Failed(const std::string& reason);

    // The cumulative deduction of expenses of the months employed in the tax year; for the labour
    // commissions an entry before 2019 counts from 2019-01-01.
    bool CumulativeJCFY(bool fromYear2019);
    // The band of the annual (or monthly) table of kind 3 that holds `amount` into SL and SSKCS; false
    // with the dictionary's reason (after `context` when given) when there is no rate.
    bool AnnualRate(Amount amount, const std::string& context = {});
    bool MonthlyRate(Amount amount, const std::string& context = {});
    // AnnualRate (or MonthlyRate) with `failure` as the context; an exception is traced under
    // "[<operation>]" and refused with `failure`.
    bool GuardedRate(const char* operation, bool annual, Amount amount, const char* failure);
    // The rate table's answer: false with the reason when the lookup failed or found no rate.
    bool RateFound(bool looked, Amount amount, const std::string& context);
    // The dictionary's last error text, or `fallback` when it gives none.
    std::string DictionaryReason(const std::string& fallback) const;

  private:
    DeductionMemo* deductions_ = nullptr;
};

class TYKYJCalcItemWage : public TYKYJCalcItemBase {
  public:
    TYKYJCalcItemWage();
    bool CalcJCFY() override;
    bool CalcSL() override;
    bool CheckJMSE() override { return true; }
};

// Sub-items "0401" and "0499" are taxed per payment by the item's formula; "0402" and "0403"
// cumulatively like wages.
class TYKYJCalcItemLabor : public TYKYJCalcItemBase {
  public:
    TYKYJCalcItemLabor();
    bool CalcJCFY() override;
    bool CalcSL() override;
    bool CheckJMSE() override;

  private:
    bool PerPayment() const;
};

// Author's remuneration: 20 %.
class TYKYJCalcItemRoyalty : public TYKYJCalcItemBase {
  public:
    TYKYJCalcItemRoyalty();
    bool CalcJCFY() override;
    bool CalcSL() override;

  protected:
    explicit TYKYJCalcItemRoyalty(const std::string& sdxm);
};

// Royalties for the use of concessions: taxed as author's remuneration.
class TYKYJCalcItemFranchise : public TYKYJCalcItemRoyalty {
  public:
    TYKYJCalcItemFranchise();
};

// Annual one-off bonus: the rate of one twelfth by the normal wages' formula; KCXMHJ as filled.
class TYKYJCalcItemQNJ : public TYKYJCalcItemBase {
  public:
    TYKYJCalcItemQNJ();
    bool CalcJCFY() override;
    bool CalcSL() override;
    int CalcTax() override;

  protected:
    std::string TraceName() const override { return "TYKYJCalcItemQNJ.CalcTax"; }
};

// Income spread over FTYFS periods: the tax of one period times the periods. YNSSDE is an input.
class TYKYJCalcItemSpread : public TYKYJCalcItemBase {
  public:
    int CalcTax() override;

  protected:
    using TYKYJCalcItemBase::TYKYJCalcItemBase;
    // The deductions total of the kind.
    virtual Amount DeductionTotal() const = 0;
};

// Annuity receipts: over months, by the monthly table.
class TYKYJCalcItemNJLQ : public TYKYJCalcItemSpread {
  public:
    TYKYJCalcItemNJLQ();
    bool CalcJCFY() override;
    bool CalcSL() override;

  protected:
    std::string TraceName() const override { return "TYKYJCalcItemNJLQ.CalcTax"; }
    Amount DeductionTotal() const override { return ZXKC_ + ZXFJKC_ + QTKC_; }
};

// One-off compensation for ending a labour contract: the annual table.
class TYKYJCalcItemJCLDHTYCXBC : public TYKYJCalcItemBase {
  public:
    TYKYJCalcItemJCLDHTYCXBC();
    bool CalcJCFY() override;
    bool CalcSL() override;
};

// One-off allowance for early retirement: over years, by the annual table; JCFY as filled.
class TYKYJCalcItemTQTX : public TYKYJCalcItemSpread {
  public:
    TYKYJCalcItemTQTX();
    bool CalcJCFY() override { return true; }
    bool CalcSL() override;

  protected:
    std::string TraceName() const override { return "TYKYJCalcItemTQTX.CalcTax"; }
    Amount DeductionTotal() const override { return ZXKC_ + ZXFJKC_ + JCFY_; }
};

// Equity incentives: cumulative over the year's earlier incentives (LJSRE), the annual table.
class TYKYJCalcItemGQJL : public TYKYJCalcItemBase {
  public:
    TYKYJCalcItemGQJL();
    bool CalcJCFY() override { return true; }
    bool CalcSL() override;
    int CalcTax() override;

  protected:
    std::string TraceName() const override { return "TYKYJCalcItemGQJL.CalcTax"; }
};

// A new record of the kind of an income item code: wages for "0100", labour for a code beginning
// with "04", the other kinds for their own code; empty for any other code.
Ref<IYKYJCalcItem> NewCalcItemOfKind(const std::string& sdxm);

}  // namespace kwo

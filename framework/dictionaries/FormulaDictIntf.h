#pragma once
// The dictionaries of amounts: the rate tables and item formulas (IJSGSCodeDict), the deduction
// standards and caps by period (IZHCSCodeDict) and the treaty rates (IXDSLCodeDict).
//
// Income months are "yyyyMM" texts; an empty month means the current income month.

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "framework/core/Amount.h"
#include "framework/core/Interface.h"
#include "framework/core/ItemAmounts.h"
#include "framework/records/ErrorInfo.h"

namespace kwo {

// Band kinds of the rate tables: what the bounds of a band measure.
enum TBandKind : int {
    bkTaxAmount = 1,       // the tax
    bkAfterTaxIncome = 2,  // the taxable income less its tax
    bkTaxableIncome = 3,   // the taxable income
};

// The month from which the items without a formula of their own take the month's rate table directly.
inline constexpr const char* kCurrentFormulaMonth = "201710";
// The first month of the cumulative withholding of wages and of the annual table.
inline constexpr const char* kCumulativeStartMonth = "201901";

class IJSGSCodeDict : public virtual IInterface {
  public:
    KWO_INTERFACE("{7C7AD559-23B9-4C9A-BFD5-5153281B70A4}");

    // The dictionary's own error record: code and text of the last failure.
    virtual Ref<IErrorInfo> GetErrorInfo() = 0;

    // The band of the annual table that holds `amount` (a band includes its upper bound; an amount not
    // above 0 is looked up as 1): rate in whole percent and quick deduction in yuan, both 0 when no band
    // holds it. False, with "所得月份低于【201901】时不适用年度税率表。", for months before "201901".
    virtual bool GetYearSlSskcs(int kind, const std::string& month, Amount amount, Amount& rate,
                                Amount& quick) = 0;
    // The same in the monthly table of the month (the table the law had in that month).
    virtual void GetMonthSlSskcs(int kind, const std::string& month, Amount amount, Amount& rate,
                                 Amount& quick) = 0;
    // The tax of `amount` (the taxable amount) for an income item: rate as a fraction (the configured
    // number when the second character of `kindFlag` is "9"), quick deduction and tax. `params` holds
    // key=value pairs that the item's formula may use. 0 on success; -1 with code and text in the error
    // record.
    virtual int GetSeSlSskcs(const std::string& item, Amount& tax, Amount amount, Amount& rate, Amount& quick,
                             const std::string& month, const std::string& kindFlag,
                             const std::string& params) = 0;
    // The income part of an item's formula: from the income `income` the values it names (the expenses
    // "FY", the taxable amount "YNSSDE", ...). False with code and text in the error record.
    virtual bool CalcItemIncome(const std::string& item, const std::string& month, Amount income,
                                const std::string& params, std::map<std::string, Amount>& values) = 0;
    // The sum of the monthly deductions of expenses from the later of the entry month ("RZRQ" of
    // `params`, "yyyymmdd") and January of the income year to the earlier of the leaving month ("LZRQ")
    // and `month`; 0 when that range is empty. `month` must not lie before "201901".
    virtual bool CalcWageAnnualAccumulateJCFY(const std::string& month, Amount& jcfy,
                                              const std::string& params) = 0;
    // The proportional rate of the item's formula covering the month's first day, at most 1; 1 when no
    // formula with a rate covers it; 0 for an empty code.
    virtual Amount GetItemSL(const std::string& item, const std::string& month) = 0;
    // The proportional rate ("rate" of the formula) of the item's formula covering the month, in whole
    // percent; none when no formula of the item with such a rate covers it.
    virtual std::optional<Amount> FindItemRate(const std::string& item, const std::string& month) = 0;
    // "00" and the whole percent of each of the item's bands valid in the month, one a line, sorted as
    // text; empty when the item has no formula with bands then.
    virtual std::string GetSLListText(const std::string& item, const std::string& month) = 0;
    // True from "201710" on.
    virtual bool UsesYearTable(const std::string& month) = 0;
    // The bands of the rate table `table` ("MONTH", "YEAR", "LWBC", ...) valid in the income month (the
    // current one when empty), from the lowest: rate in whole percent and quick deduction in yuan; empty
    // when no such table is valid then.
    virtual std::vector<std::pair<Amount, Amount>> GetTableRates(const std::string& table,
                                                                 const std::string& month) = 0;

    Amount GetRate(const std::string& item, const std::string& month) { return GetItemSL(item, month); }
    bool UsesCurrentFormula(const std::string& month) { return UsesYearTable(month); }

  protected:
    ~IJSGSCodeDict() = default;
};

// Deduction standards, caps and the agent's area figures. Without a month: the current income month.
class IZHCSCodeDict : public virtual IInterface {
  public:
    KWO_INTERFACE("{A7BB2A45-7DA3-4D05-8E88-55F265022A28}");

    // The monthly deduction of expenses of persons with domicile ("有住所费用扣除数").
    virtual Amount GetYZSFYKCS() = 0;
    virtual Amount GetYZSFYKCSBySDYF(const std::string& month) = 0;
    // The same for persons without domicile ("无住所费用扣除数").
    virtual Amount GetWZSFYKCS() = 0;
    virtual Amount GetWZSFYKCSBySDYF(const std::string& month) = 0;
    // The deductible monthly housing-fund and annuity ceilings (0 without a local average wage).
    virtual Amount GetZYKCGJJBySDYF(const std::string& month) = 0;
    virtual Amount GetZYKCNJBySDYF(const std::string& month) = 0;
    // The local average wages: annual (twelve times the monthly one when the annual is not above 0)
    // and monthly.
    virtual Amount GetNPJGZ() = 0;
    virtual Amount GetYPJGZ() = 0;
    // Validity of the local average wage of a month, "yyyymmdd" ("99999999" for no end); 1 January and
    // 31 December of the current year when there is none.
    virtual std::string GetDDZGPJGZ_YXQQ(const std::string& month) = 0;
    virtual std::string GetDDZGPJGZ_YXQZ(const std::string& month) = 0;
    // The monthly cap of the reduction for disabled persons, lonely elderly and martyrs' families; 0
    // when none is configured.
    virtual Amount GetCJRJMSX() = 0;
    // The commercial health insurance cap of the withholding report in the current income month.
    virtual Amount GetSYJKBXKCSX() = 0;
    // A standard of the table by its key ("SYJKBXSX" the monthly cap of commercial health insurance,
    // "SYYLBXSX" and "SYYLBXBL" the largest monthly deduction of tax-deferred pension insurance and its
    // rate of the income) in force in an income month "yyyyMM" (the current one when empty); 0 when the
    // table gives none that month.
    virtual Amount GetZHCSBySDYF(const std::string& key, const std::string& month) = 0;
    // Whether the table gives the standard `key` in the income month (the current one when empty).
    virtual bool HasZHCSBySDYF(const std::string& key, const std::string& month) = 0;
    // The declaration deadline "yyyymmdd" of a report kind for the current income month; empty when
    // the kind has none.
    virtual std::string GetSBQX(const std::string& reportKind) = 0;
    // The monthly standard of a special additional deduction in force in an income month "yyyyMM":
    // kinds are the deduction kind codes, housing rent by the working city's class ("0205.1" to
    // "0205.3"), and "0206.FT" for the largest share of elderly support. 0 for a kind the table does not
    // hold in that month (before its first month, or a month that is not "yyyyMM").
    virtual Amount GetZXFJKCBZ(const std::string& kind, const std::string& month) = 0;

    // The expenses of one payment of labour or author's remuneration, royalties or a lease in an income
    // month, to four decimals (PaymentExpense).
    Amount GetFYBySDYF(const std::string& month, Amount payment);

    Amount GetGJJKCSX() { return GetZYKCGJJBySDYF(""); }
    Amount GetYGJJJCSX() { return GetZYKCGJJBySDYF(""); }
    Amount GetDDZGNDPJGZ() { return GetNPJGZ(); }

  protected:
    ~IZHCSCodeDict() = default;
};

// The expenses the law deducts from one payment of labour or author's remuneration, royalties or a
// lease, by the standards of the income month that `standards` (anything with GetZHCSBySDYF) gives:
// the fixed amount "DEJCFY" for a payment not above "DEJCFYSX", else the rate "DLJCFYBL" of the
// payment, rounded once to `digits` decimals as the caller's rows keep it.
template <class Standards>
Amount PaymentExpense(Standards& standards, const std::string& month, Amount payment, int digits = 4) {
    if (payment > standards.GetZHCSBySDYF("DEJCFYSX", month))
        return RateOf(payment, standards.GetZHCSBySDYF("DLJCFYBL", month), digits);
    return standards.GetZHCSBySDYF("DEJCFY", month);
}

inline Amount IZHCSCodeDict::GetFYBySDYF(const std::string& month, Amount payment) {
    return PaymentExpense(*this, month, payment);
}

// Treaty rates: per entry an income item (empty for all), a validity of years and the rate choices.
class IXDSLCodeDict : public virtual IInterface {
  public:
    KWO_INTERFACE("{DA0AC52A-1B2E-4051-903C-7FEA7B2A08F3}");

    // The rate choices of the first entry for the item whose years enclose the month's year, one a
    // line; empty when none.
    virtual std::string GetXDSLList(const std::string& item, const std::string& month) = 0;
    // The position of a rate text in that list; -1 when not in it; 0 when no list fits.
    virtual int IndexOfXDSL(const std::string& rate, const std::string& item, const std::string& month) = 0;

  protected:
    ~IXDSLCodeDict() = default;
};
// A month before the cumulative rules began: between the month and kCumulativeStartMonth.
inline constexpr const char* kBeforePolicyStartInfix = "】不能小于政策生效日期【";

}  // namespace kwo

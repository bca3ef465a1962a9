#pragma once
// The figures the instalment row frames derive as the clerk types, and the payment plan of the
// equity-incentive and capitalisation rows: up to five yearly lines of planned date and amount and a
// total line, read from and written to the row's JXJNSJ_n and JXJNSE_n properties.

#include <optional>
#include <string>
#include <vector>

#include "framework/core/Amount.h"
#include "framework/core/DateTime.h"

namespace kwo {

class IBusinessObject;

// Stock options: quantity × (market − exercise price), 0 when the exercise price is above the market;
// nothing (the field keeps what it shows) while any of the three is 0.
std::optional<Amount> GPQQTaxableIncome(Amount exercisePrice, Amount marketPrice, int64_t quantity);
// Equity incentives: shares × price per share.
Amount GQJLTaxablePrice(int64_t shares, Amount pricePerShare);
// Capitalisation: ratio (per cent) × the converted total / 100, and the tax on it at the dividends'
// rate (per cent; ZZGBRatePercent: the formulas' rate of the current income month).
Amount ZZGBTaxablePrice(Amount ratioPercent, Amount convertedTotal);
Amount ZZGBTax(Amount taxablePrice, Amount ratePercent);
Amount ZZGBRatePercent() noexcept;

struct FQBAPlanLine {
    bool total = false;
    int year = 0;   // 1..5; 999 for the total line
    DateTime date;  // empty: none
    Amount amount;
};

class FQBAPlan {
  public:
    // The lines of the row's plan properties (a name ending in anything but 1-5 is ignored), sorted by
    // year, then the total line holding the row's YNSSDE.
    void Read(IBusinessObject* row);
    // Writes every line but the total: the date as "yyyy-MM-dd" (empty when none) and the amount.
    void Write(IBusinessObject* row) const;
    const std::vector<FQBAPlanLine>& Lines() const { return lines_; }
    // "第%d年" or "合计".
    static std::string YearText(const FQBAPlanLine& line);
    // A new amount of a year line; the total becomes the sum of the year lines.
    void SetAmount(size_t index, Amount amount);
    // A new date text of a year line: empty clears it; false (the date cleared) when it is no date.
    bool SetDate(size_t index, const std::string& text);

  private:
    FQBAPlanLine& LineOf(int year);
    std::vector<FQBAPlanLine> lines_;
};

}  // namespace kwo

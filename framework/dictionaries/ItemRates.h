#pragma once
// The proportional rates and the ratios the law sets for an income, read from the dictionaries of the
// income month: the rate of an item's formula (JSGS.formula) and the standards of the composite
// parameters (ZHCS.txt). A month the dictionaries give no figure for is refused with a text naming what
// is missing, so that no tax is computed at a figure the dictionaries do not hold.

#include <string>

#include "framework/core/Amount.h"

namespace kwo {

// The proportional rate of the item's formula in the month, in whole percent (20 for 20 %). Throws
// std::runtime_error ("所得项目[0803]在所得月份[201701]的计税公式中没有比例税率。") when none covers it.
Amount ItemRatePercent(const std::string& item, const std::string& month);
// That rate as an entry of a rate list ("20.00"); empty when none covers the month.
std::string ItemRateChoice(const std::string& item, const std::string& month);
// The rate a new row of the item shows before it is calculated: the one of the current income month; 0
// when none covers it or the dictionaries cannot be had.
Amount NewRowItemRate(const std::string& item) noexcept;

// The standard `key` of the composite parameters in the month. Throws std::runtime_error
// ("综合参数[GXHLJSBL.1]在所得月份[201701]没有配置。") when the table gives none then.
Amount RequiredStandard(const std::string& key, const std::string& month);

// The rates of an auction's income in a month, in whole percent: with a voucher of the property's cost
// the item's own rate, without one the deemed rates of the price ("PMHDZSL", and "HLWWHDZSL" for
// cultural relics brought back).
struct AuctionRates {
    Amount deemed;
    Amount returned;
    Amount voucher;

    bool IsDeemed(Amount rate) const { return rate == deemed || rate == returned; }
    bool IsAllowed(Amount rate) const { return IsDeemed(rate) || rate == voucher; }
    // The rate once a voucher is given or taken back: with one the item's rate; without one the item's
    // rate becomes the first deemed rate, a deemed rate stays.
    Amount AfterVoucherChoice(bool withVoucher, Amount rate) const {
        return withVoucher ? voucher : rate == voucher ? deemed : rate;
    }
    // "3.00", "2.00", "20.00", CR LF between, the first the default.
    std::string Choices() const;
    // "3%或者2%或者20%", "2%或者3%" and "20%" for the messages.
    std::string AllowedText() const;
    std::string DeemedText() const;
    std::string VoucherText() const;
};
AuctionRates AuctionRatesOf(const std::string& item, const std::string& month);

}  // namespace kwo

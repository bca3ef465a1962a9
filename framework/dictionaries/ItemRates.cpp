#include "framework/dictionaries/ItemRates.h"

#include <stdexcept>

#include "framework/core/ItemAmounts.h"
#include "framework/dictionaries/CodeDictAccess.h"

namespace kwo {

namespace {

const Amount kHundred = Amount::FromYuan(100);

}  // namespace

Amount ItemRatePercent(const std::string& item, const std::string& month) {
    if (std::optional<Amount> rate = GetJSGSCodeDict()->FindItemRate(item, month))
        return *rate;
    throw std::runtime_error("所得项目[" + item + "]在所得月份[" + month + "]的计税公式中没有比例税率。");
}

std::string ItemRateChoice(const std::string& item, const std::string& month) {
    std::optional<Amount> rate = GetJSGSCodeDict()->FindItemRate(item, month);
    return rate ? rate->Format(2) : std::string();
}

Amount NewRowItemRate(const std::string& item) noexcept {
    try {
        return GetJSGSCodeDict()->FindItemRate(item, "").value_or(Amount());
    } catch (...) {
        return Amount();
    }
}

Amount RequiredStandard(const std::string& key, const std::string& month) {
    Ref<IZHCSCodeDict> standards = GetZHCSCodeDict();
    if (!standards->HasZHCSBySDYF(key, month))
        throw std::runtime_error("综合参数[" + key + "]在所得月份[" + month + "]没有配置。");
    return standards->GetZHCSBySDYF(key, month);
}

std::string AuctionRates::Choices() const {
    return deemed.Format(2) + "\r\n" + returned.Format(2) + "\r\n" + voucher.Format(2);
}

std::string AuctionRates::AllowedText() const {
    return ShortestText(deemed) + "%或者" + ShortestText(returned) + "%或者" + VoucherText();
}

std::string AuctionRates::DeemedText() const {
    return ShortestText(returned) + "%或者" + ShortestText(deemed) + "%";
}

std::string AuctionRates::VoucherText() const {
    return ShortestText(voucher) + "%";
}

AuctionRates AuctionRatesOf(const std::string& item, const std::string& month) {
    return {RequiredStandard("PMHDZSL", month) * kHundred, RequiredStandard("HLWWHDZSL", month) * kHundred,
            ItemRatePercent(item, month)};
}

}  // namespace kwo

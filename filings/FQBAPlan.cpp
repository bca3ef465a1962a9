#include "filings/FQBAPlan.h"

#include <algorithm>

#include "framework/dictionaries/CodeDictAccess.h"
#include "framework/dictionaries/ItemRates.h"
#include "framework/module/BusinessObject.h"

namespace kwo {

std::optional<Amount> GPQQTaxableIncome(Amount exercisePrice, Amount marketPrice, int64_t quantity) {
    if (exercisePrice == Amount() || marketPrice == Amount() || quantity == 0)
        return std::nullopt;
    if (exercisePrice > marketPrice)
        return Amount();
    return ((marketPrice - exercisePrice) * quantity).Round(2);
}

Amount GQJLTaxablePrice(int64_t shares, Amount pricePerShare) {
    return (pricePerShare * shares).Round(2);
}

Amount ZZGBTaxablePrice(Amount ratioPercent, Amount convertedTotal) {
    return (convertedTotal * ratioPercent / Amount::FromYuan(100)).Round(2);
}

Amount ZZGBTax(Amount taxablePrice, Amount ratePercent) {
    return (taxablePrice * ratePercent / Amount::FromYuan(100)).Round(2);
}

Amount ZZGBRatePercent() noexcept {
    // A capitalisation of reserves is taxed as a dividend.
    try {
        return NewRowItemRate(GetSDXMCodeDict()->GetLGHDM());
    } catch (...) {
        return Amount();
    }
}

FQBAPlanLine& FQBAPlan::LineOf(int year) {
    for (FQBAPlanLine& line : lines_)
        if (line.year == year)
            return line;
    FQBAPlanLine& line = lines_.emplace_back();
    line.year = year;
    line.total = year == 999;
    return line;
}

void FQBAPlan::Read(IBusinessObject* row) {
    lines_.clear();
    for (int i = 0; i < row->GetPropCount(); ++i) {
        const std::string name = row->GetPropName(i);
        const bool amount = name.starts_with("JXJNSE_"), date = name.starts_with("JXJNSJ_");
        if (!amount && !date)
            continue;
        const char last = name.back();
        if (name.size() != 8 || last < '1' || last > '5')
            continue;
        FQBAPlanLine& line = LineOf(last - '0');
        const PropValue v = row->GetPropValue(i);
        if (amount && std::holds_alternative<Amount>(v))
            line.amount = std::get<Amount>(v);
        else if (date && std::holds_alternative<DateTime>(v))
            line.date = std::get<DateTime>(v);
    }
    FQBAPlanLine& total = LineOf(999);
    const int tax = row->IndexOfProp("YNSSDE");
    const PropValue v = tax >= 0 ? row->GetPropValue(tax) : PropValue{};
    total.amount = std::holds_alternative<Amount>(v) ? std::get<Amount>(v) : Amount();
    std::sort(lines_.begin(), lines_.end(), [](const auto& a, const auto& b) { return a.year < b.year; });
}

void FQBAPlan::Write(IBusinessObject* row) const {
    for (const FQBAPlanLine& line : lines_) {
        if (line.total)
            continue;
        const std::string n = std::to_string(line.year);
        // A line without date is written without one, not as the calendar's day zero.
        row->SetPropTextByName("JXJNSJ_" + n, line.date.IsEmptyDate() ? std::string() : line.date.DateText());
        row->SetPropTextByName("JXJNSE_" + n, line.amount.Format(2));
    }
}

std::string FQBAPlan::YearText(const FQBAPlanLine& line) {
    return line.total ? std::string("合计") : "第" + std::to_string(line.year) + "年";
}

void FQBAPlan::SetAmount(size_t index, Amount amount) {
    if (index >= lines_.size() || lines_[index].total)
        return;
    lines_[index].amount = amount;
    Amount sum;
    for (const FQBAPlanLine& line : lines_)
        if (!line.total)
            sum = sum + line.amount;
    for (FQBAPlanLine& line : lines_)
        if (line.total)
            line.amount = sum;
}

bool FQBAPlan::SetDate(size_t index, const std::string& text) {
    if (index >= lines_.size() || lines_[index].total)
        return false;
    lines_[index].date = DateTime();
    if (text.empty())
        return true;
    const std::optional<DateTime> d = DateTime::Parse(text);
    if (!d || d->IsEmptyDate())
        return false;
    lines_[index].date = *d;
    return true;
}

}  // namespace kwo

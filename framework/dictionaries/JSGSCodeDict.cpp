#include "framework/dictionaries/JSGSCodeDict.h"

#include <algorithm>
#include <cctype>

#include "framework/core/DateTime.h"
#include "framework/core/ParamText.h"
#include "framework/dictionaries/DictTable.h"
#include "framework/dictionaries/FormulaDictIntf.h"

namespace kwo {

namespace {

const Amount kHundred = Amount::FromYuan(100);

bool IsIncomeMonth(const std::string& month) {
    if (month.size() != 6 || month.find_first_not_of("0123456789") != std::string::npos)
        return false;
    int m = std::stoi(month.substr(4));
    return m >= 1 && m <= 12;
}

// "yyyymmdd" of a real day; nothing else.
bool IsDay(const std::string& day) {
    return day.size() == 8 && day.find_first_not_of("0123456789") == std::string::npos &&
           DateTime::FromParts(std::stoi(day.substr(0, 4)), std::stoi(day.substr(4, 2)),
                               std::stoi(day.substr(6, 2)));
}

bool IsName(const std::string& key) {
    return !key.empty() && (std::isalpha(static_cast<unsigned char>(key[0])) || key[0] == '_') &&
           std::all_of(key.begin(), key.end(),
                       [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; });
}

}  // namespace

TJSGSCodeDict::TJSGSCodeDict(std::shared_ptr<const CodeDictSources> sources, Ref<ISDXMCodeDict> items,
                             Ref<IZHCSCodeDict> standards)
    : sources_(std::move(sources)),
      items_(std::move(items)),
      standards_(std::move(standards)),
      error_(new TErrorInfo()) {}

void TJSGSCodeDict::Load() {
    FormulaConfig config = FormulaConfig::Load(sources_->Folder() / kFileName);
    // The monthly table from the current formulas' month on, the annual one from its law's first month.
    for (auto [table, month] : {std::pair{"MONTH", kCurrentFormulaMonth}, {"YEAR", kCumulativeStartMonth}}) {
        if (!config.FindTable(table, month))
            throw DictLoadError(std::string(kFormulaFilePrefix) + kFileName + "]缺少税率表[" + table + "]。");
    }
    config_ = std::move(config);
}

std::string TJSGSCodeDict::MonthOr(const std::string& month) const {
    return month.empty() ? sources_->CurrentMonth() : month;
}

bool TJSGSCodeDict::Fail(int code, const std::string& text) {
    error_->SetError(code, text);
    return false;
}

bool TJSGSCodeDict::UsesYearTable(const std::string& month) {
    return MonthOr(month) >= kCurrentFormulaMonth;
}

std::vector<std::pair<Amount, Amount>> TJSGSCodeDict::GetTableRates(const std::string& table,
                                                                    const std::string& month) {
    std::vector<std::pair<Amount, Amount>> rates;
    if (const RateTable* found = config_.FindTable(table, MonthOr(month)))
        for (const RateBand& band : found->Bands())
            rates.emplace_back(band.rate, band.quick);
    return rates;
}

bool TJSGSCodeDict::GetYearSlSskcs(int kind, const std::string& month, Amount amount, Amount& rate,
                                   Amount& quick) {
    rate = quick = Amount();
    const std::string m = MonthOr(month);
    if (m < kCumulativeStartMonth)
        return Fail(1, std::string("所得月份低于【") + kCumulativeStartMonth + "】时不适用年度税率表。");
    const RateTable* table = config_.FindTable("YEAR", m);
    if (const RateBand* band = table ? table->Find(kind, amount) : nullptr) {
        rate = band->rate;
        quick = band->quick;
    }
    return true;
}

void TJSGSCodeDict::GetMonthSlSskcs(int kind, const std::string& month, Amount amount, Amount& rate,
                                    Amount& quick) {
    rate = quick = Amount();
    const RateTable* table = config_.FindTable("MONTH", MonthOr(month));
    if (const RateBand* band = table ? table->Find(kind, amount) : nullptr) {
        rate = band->rate;
        quick = band->quick;
    }
}

FormulaScope TJSGSCodeDict::ScopeOf(const ItemFormula& formula, const std::string& month) const {
    FormulaScope scope;
    // The law's amounts a formula names are the composite parameters' of the income month.
    scope.standard = [standards = standards_, month](const std::string& key) -> std::optional<Amount> {
        if (!standards->HasZHCSBySDYF(key, month))
            return std::nullopt;
        return standards->GetZHCSBySDYF(key, month);
    };
    if (!formula.bands.empty()) {
        const RateTable* table = config_.FindTable(formula.bands, month);
        auto band = [table](Amount x) -> const RateBand* {
            if (!table)
                throw FormulaError("税率表在该所得月份无效");
            return table->Find(bkTaxableIncome, x);
        };
        scope.rate = [band](Amount x) { return band(x)->rate / kHundred; };
        scope.quick = [band](Amount x) { return band(x)->quick; };
    } else if (formula.rate) {
        Amount rate = *formula.rate / kHundred;
        scope.rate = [rate](Amount) { return rate; };
        scope.quick = [](Amount) { return Amount(); };
    }
    return scope;
}

bool TJSGSCodeDict::ReadParams(const std::string& params, FormulaScope& scope) {
    size_t pos = 0;
    while (pos < params.size()) {
        size_t end = params.find(';', pos);
        if (end == std::string::npos)
            end = params.size();
        std::string pair = params.substr(pos, end - pos);
        pos = end + 1;
        if (pair.find_first_not_of(" \t") == std::string::npos)
            continue;
        size_t eq = pair.find('=');
        std::string key = eq == std::string::npos ? std::string() : pair.substr(0, eq);
        std::optional<Amount> value =
            eq == std::string::npos ? std::nullopt : Amount::Parse(UnescapeParamValue(pair.substr(eq + 1)));
        if (!IsName(key) || !value)
            return Fail(kBadParams, "用户参数不合格式");
        scope.values[key] = *value;
    }
    return true;
}

bool TJSGSCodeDict::Run(const std::vector<FormulaLine>& lines, FormulaScope& scope) {
    try {
        for (const FormulaLine& line : lines)
            scope.values[line.target] = line.formula.Evaluate(scope);
        return true;
    } catch (const FormulaError& e) {
        return Fail(kCalcFailed, std::string("计算出现错误，检查输入合法性") + "：" + e.what());
    }
}

int TJSGSCodeDict::GetSeSlSskcs(const std::string& item, Amount& tax, Amount amount, Amount& rate,
                                Amount& quick, const std::string& month, const std::string& kindFlag,
                                const std::string& params) {
    tax = rate = quick = Amount();
    if (item.empty())
        return Fail(kNoItem, "所得项目为空"), -1;
    if (amount.Units() > kMaxFormulaUnits || amount.Units() < -kMaxFormulaUnits)
        return Fail(kTooLarge, "输入值太大！"), -1;
    const std::string m = MonthOr(month);
    const bool plainNumbers = kindFlag.size() >= 2 && kindFlag[1] == '9';
    if (m >= kCurrentFormulaMonth && !items_->UsesFormula(item)) {
        Amount percent;
        GetMonthSlSskcs(bkTaxableIncome, m, amount, percent, quick);
        rate = plainNumbers ? percent : percent / kHundred;
        tax = (amount * (percent / kHundred)).Round(2) - quick;
        return 0;
    }
    if (!config_.HasItems())
        return Fail(kNoFormulas, "没有任何税种计算公式"), -1;
    const ItemFormula* formula = config_.FindItem(item, m);
    if (!formula)
        return Fail(kFormulaNotFound, "没找到对应公式"), -1;
    if (formula->tax.empty())
        return Fail(kNoTaxFormula, "该项目配置中没有公式"), -1;
    FormulaScope scope = ScopeOf(*formula, m);
    if (!ReadParams(params, scope))
        return -1;
    scope.values["YNSSDE"] = amount;
    if (!Run(formula->tax, scope))
        return -1;
    rate = plainNumbers ? scope.values["SL"] * kHundred : scope.values["SL"];
    quick = scope.values["SSKCS"];
    tax = scope.values["YNSE"];
    return 0;
}

bool TJSGSCodeDict::CalcItemIncome(const std::string& item, const std::string& month, Amount income,
                                   const std::string& params, std::map<std::string, Amount>& values) {
    values.clear();
    if (item.empty())
        return Fail(kNoItem, "所得项目为空");
    if (income.Units() > kMaxFormulaUnits || income.Units() < -kMaxFormulaUnits)
        return Fail(kTooLarge, "输入值太大！");
    const std::string m = MonthOr(month);
    const ItemFormula* formula = config_.FindItem(item, m);
    if (!formula)
        return Fail(kFormulaNotFound, "没找到对应公式");
    FormulaScope scope = ScopeOf(*formula, m);
    if (!ReadParams(params, scope))
        return false;
    scope.values["SRE"] = income;
    if (!Run(formula->income, scope))
        return false;
    scope.values.try_emplace("YNSSDE", income);
    values = std::move(scope.values);
    return true;
}

bool TJSGSCodeDict::CalcWageAnnualAccumulateJCFY(const std::string& month, Amount& jcfy,
                                                 const std::string& params) {
    jcfy = Amount();
    if (!IsIncomeMonth(month))
        return Fail(1, "参数【" + month + "】不是有效的所得月份。");
    if (month < kCumulativeStartMonth)
        return Fail(1, "参数【" + month + kBeforePolicyStartInfix + kCumulativeStartMonth + "】。");
    const std::string entry = GetParamValue(params, "RZRQ"), leave = GetParamValue(params, "LZRQ");
    if ((!entry.empty() && !IsDay(entry)) || (!leave.empty() && !IsDay(leave)) ||
        (!entry.empty() && !leave.empty() && entry > leave))
        return Fail(1, "计算累计减除费用时任职受雇日期起止参数异常。");
    std::string first = month.substr(0, 4) + "01", last = month;
    if (!entry.empty())
        first = std::max(first, entry.substr(0, 6));
    if (!leave.empty())
        last = std::min(last, leave.substr(0, 6));
    for (std::string m = first; m <= last; m = NextMonth(m))
        jcfy += standards_->GetYZSFYKCSBySDYF(m);
    return true;
}

Amount TJSGSCodeDict::GetItemSL(const std::string& item, const std::string& month) {
    if (item.empty())
        return Amount();
    const std::string m = MonthOr(month);
    const ItemFormula* formula = config_.FindItem(item, m);
    const Amount one = Amount::FromYuan(1);
    if (!formula)
        return one;
    if (formula->rate)
        return Amount::Min(one, *formula->rate / kHundred);
    const RateTable* table = formula->bands.empty() ? nullptr : config_.FindTable(formula->bands, m);
    if (!table)
        return one;
    return Amount::Min(one, table->Bands().front().rate / kHundred);
}

std::optional<Amount> TJSGSCodeDict::FindItemRate(const std::string& item, const std::string& month) {
    const ItemFormula* formula = item.empty() ? nullptr : config_.FindItem(item, MonthOr(month));
    if (!formula || !formula->rate)
        return std::nullopt;
    return *formula->rate;
}

std::string TJSGSCodeDict::GetSLListText(const std::string& item, const std::string& month) {
    const std::string m = MonthOr(month);
    const ItemFormula* formula = item.empty() ? nullptr : config_.FindItem(item, m);
    if (!formula)
        return {};
    std::vector<Amount> rates;
    if (formula->rate) {
        rates.push_back(*formula->rate);
    } else if (const RateTable* table =
                   formula->bands.empty() ? nullptr : config_.FindTable(formula->bands, m)) {
        for (const RateBand& band : table->Bands())
            rates.push_back(band.rate);
    }
    if (rates.empty())
        return {};
    std::vector<std::string> texts{"00"};
    for (Amount rate : rates) {
        std::string text = rate.Round(0).Format(0);
        texts.push_back(text.size() < 2 ? "0" + text : text);
    }
    std::sort(texts.begin(), texts.end());
    texts.erase(std::unique(texts.begin(), texts.end()), texts.end());
    return JoinLines(texts);
}

}  // namespace kwo

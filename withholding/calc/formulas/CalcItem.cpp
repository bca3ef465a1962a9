#include "withholding/calc/formulas/CalcItem.h"

#include <exception>
#include <optional>

#include "framework/core/ParamText.h"
#include "framework/core/TaxRounding.h"
#include "framework/core/TextCodec.h"
#include "framework/dictionaries/CodeDictAccess.h"
#include "framework/dictionaries/ItemRates.h"
#include "framework/module/Trace.h"
#include "withholding/items/BonusPolicy.h"

namespace kwo {

namespace {

// The income item codes of the kinds, as the income-item dictionary fixes them.
constexpr const char* kWage = "0100";
constexpr const char* kNormalWage = "0101";
constexpr const char* kBonus = "0103";
constexpr const char* kCompensation = "0108";
constexpr const char* kEquity = "0109";
constexpr const char* kAnnuity = "0110";
constexpr const char* kEarlyRetirement = "0111";
constexpr const char* kLabour = "0400";
constexpr const char* kLabourGeneral = "0401";
constexpr const char* kLabourInsuranceAgent = "0402";
constexpr const char* kLabourBroker = "0403";
constexpr const char* kLabourOther = "0499";
constexpr const char* kAuthor = "0500";
constexpr const char* kRoyalty = "0600";

constexpr const char* kFirstCumulativeDay = "20190101";
constexpr const char* kNoDate = "19000101";

Amount Floor0(Amount value) {
    return Amount::Max(Amount(), value);
}

// The day as the formula dictionary takes it, "yyyyMMdd": written digit by digit, as a month run asks
// for two days of every payee.
std::string DayText(const DateTime& day) {
    const int year = day.Year();
    if (year < 0 || year > 9999)
        return day.Format("yyyyMMdd");
    std::string text(8, '0');
    auto put = [&](size_t end, int value, int digits) {
        for (int i = 0; i < digits; ++i, value /= 10)
            text[end - static_cast<size_t>(i)] = static_cast<char>('0' + value % 10);
    };
    put(3, year, 4);
    put(5, day.Month(), 2);
    put(7, day.Day(), 2);
    return text;
}

// Puts the kept taxable income back whichever way the spread calculation ends.
class KeptAmount {
  public:
    explicit KeptAmount(Amount& field) : field_(field), kept_(field) {}
    ~KeptAmount() { field_ = kept_; }
    KeptAmount(const KeptAmount&) = delete;
    KeptAmount& operator=(const KeptAmount&) = delete;
    Amount Value() const { return kept_; }

  private:
    Amount& field_;
    Amount kept_;
};

}  // namespace

// ---- TYKYJCalcItemBase

int TYKYJCalcItemBase::CalcTax() {
    return GuardedCalc([this] { return StandardCalcTax(); });
}

int TYKYJCalcItemBase::StandardCalcTax() {
    if (!Check() || !CalcJCFY())
        return -1;
    KCXMHJ_ = ZXKC_ + ZXFJKC_ + QTKC_;
    YNSSDE_ = Floor0(SRE_ - FY_ - MSSR_ - JCFY_ - KCXMHJ_ - ZYKCDJZE_);
    if (!CalcSL())
        return -1;
    YNSE_ = Floor0(TaxOfRate(YNSSDE_, SL_) - SSKCS_);
    YINGKJSE_ = Floor0(YNSE_ - JMSE_);
    YBTSE_ = Floor0(YINGKJSE_ - YKJSE_);
    return CheckJMSE() ? 0 : -1;
}

int TYKYJCalcItemBase::SettleTax() {
    YINGKJSE_ = YNSE_ - JMSE_;
    YBTSE_ = Floor0(YINGKJSE_ - YKJSE_);
    return CheckJMSE() ? 0 : -1;
}

int TYKYJCalcItemBase::Failed(const std::string& reason) {
    const std::string text = "[" + TraceName() + "]" + reason;
    TraceError(text);
    LastError_->SetError(1000001, text);
    return -1;
}

bool TYKYJCalcItemBase::CheckJMSE() {
    if (JMSE_ <= YNSE_)
        return true;
    const std::string zzlxName = GetZZLXCodeDict()->GetNameByCode(GetZZLX());
    const std::string itemName = GetSDXMCodeDict()->GetNameByCode(SDXM_);
    return Refuse(IErrorInfo::FormatText(
        "姓名【%s】证照类型【%s】证照号码【%s】所得项目【%s】应纳税额不能小于减免税额。", GetXM(), zzlxName,
        GetZZHM(), itemName));
}

bool TYKYJCalcItemBase::CumulativeJCFY(bool fromYear2019) {
    try {
        Ref<INsrItem> payee = GetNsrItem();
        const std::string month = GetSDYF();
        std::optional<std::tuple<std::string, int64_t, int64_t, bool>> dates;
        if (deductions_ && payee) {
            dates.emplace(month, payee->GetRZSGRQ().Millis(), payee->GetLZRQ().Millis(), fromYear2019);
            if (auto known = deductions_->byDates.find(*dates); known != deductions_->byDates.end()) {
                JCFY_ = known->second;
                return true;
            }
        }
        std::string entry = payee ? DayText(payee->GetRZSGRQ()) : std::string();
        std::string leaving = payee ? DayText(payee->GetLZRQ()) : std::string();
        if (fromYear2019 && entry < kFirstCumulativeDay)
            entry = kFirstCumulativeDay;
        std::string key;
        if (deductions_) {
            key = month + "|" + entry + "|" + leaving;
            if (auto known = deductions_->byDays.find(key); known != deductions_->byDays.end()) {
                JCFY_ = known->second;
                if (dates)
                    deductions_->byDates.emplace(std::move(*dates), JCFY_);
                return true;
            }
        }
        std::string params;
        if (entry > kNoDate)
            params = SetParamValue(params, "RZRQ", entry);
        if (leaving > kNoDate)
            params = SetParamValue(params, "LZRQ", leaving);
        Ref<IJSGSCodeDict> dict = GetJSGSCodeDict();
        if (!dict->CalcWageAnnualAccumulateJCFY(month, JCFY_, params))
            return Refuse(DictionaryReason("计算累计减除费用失败。"));
        if (deductions_) {
            deductions_->byDays.emplace(std::move(key), JCFY_);
            if (dates)
                deductions_->byDates.emplace(std::move(*dates), JCFY_);
        }
        return true;
    } catch (const std::exception& e) {
        TraceError("TYKYJCalcItemWage.CalcJCFY 计算累计减除费用时调用计税公式字典获取单月减除费用异常。");
        return Refuse(std::string("计算累计减除费用时调用计税公式字典获取单月减除费用异常：") + e.what());
    }
}

bool TYKYJCalcItemBase::AnnualRate(Amount amount, const std::string& context) {
    const bool looked = GetJSGSCodeDict()->GetYearSlSskcs(bkTaxableIncome, GetSDYF(), amount, SL_, SSKCS_);
    return RateFound(looked, amount, context);
}

bool TYKYJCalcItemBase::MonthlyRate(Amount amount, const std::string& context) {
    GetJSGSCodeDict()->GetMonthSlSskcs(bkTaxableIncome, GetSDYF(), amount, SL_, SSKCS_);
    return RateFound(true, amount, context);
}

bool TYKYJCalcItemBase::GuardedRate(const char* operation, bool annual, Amount amount, const char* failure) {
    try {
        return annual ? AnnualRate(amount, failure) : MonthlyRate(amount, failure);
    } catch (const std::exception& e) {
        TraceError(std::string("[") + operation + "]" + e.what());
        return Refuse(failure);
    }
}

bool TYKYJCalcItemBase::RateFound(bool looked, Amount amount, const std::string& context) {
    if (!looked)
        return Refuse(context + DictionaryReason("获取税率失败。"));
    if (SL_.IsZero())
        return Refuse(context + IErrorInfo::FormatText("所得月份【%s】应纳税所得额【%s】未找到适用税率。",
                                                       GetSDYF(), amount.Format(2)));
    return true;
}

std::string TYKYJCalcItemBase::DictionaryReason(const std::string& fallback) const {
    std::string reason;
    try {
        if (Ref<IErrorInfo> error = GetJSGSCodeDict()->GetErrorInfo())
            reason = error->GetErrorMsg();
    } catch (const std::exception&) {
    }
    return reason.empty() ? fallback : reason;
}

// ---- wages

TYKYJCalcItemWage::TYKYJCalcItemWage() : TYKYJCalcItemBase(kWage) {}

bool TYKYJCalcItemWage::CalcJCFY() {
    return CumulativeJCFY(false);
}

bool TYKYJCalcItemWage::CalcSL() {
    return AnnualRate(YNSSDE_);
}

// ---- labour remuneration

TYKYJCalcItemLabor::TYKYJCalcItemLabor() : TYKYJCalcItemBase(kLabour) {}

bool TYKYJCalcItemLabor::PerPayment() const {
    return EqualsNoCase(SDZM_, kLabourGeneral) || EqualsNoCase(SDZM_, kLabourOther);
}

bool TYKYJCalcItemLabor::CalcJCFY() {
    if (PerPayment()) {
        JCFY_ = Amount();
        return true;
    }
    return CumulativeJCFY(true);
}

bool TYKYJCalcItemLabor::CalcSL() {
    if (!PerPayment())
        return AnnualRate(YNSSDE_);
    // The formula belongs to the sub-item; the kind's own code "0400" has none.
    Ref<IJSGSCodeDict> dict = GetJSGSCodeDict();
    if (dict->GetSeSlSskcs(SDZM_, YNSE_, YNSSDE_, SL_, SSKCS_, GetSDYF(), "1", "") != 0)
        return Refuse(DictionaryReason("获取劳务报酬计税公式失败。"));
    SL_ = SL_ * 100;  // the formula gives a fraction
    YNSE_ = RoundTax(YNSE_);
    return true;
}

bool TYKYJCalcItemLabor::CheckJMSE() {
    if (EqualsNoCase(SDZM_, kLabourInsuranceAgent) || EqualsNoCase(SDZM_, kLabourBroker))
        return true;
    return TYKYJCalcItemBase::CheckJMSE();
}

// ---- author's remuneration and royalties

TYKYJCalcItemRoyalty::TYKYJCalcItemRoyalty() : TYKYJCalcItemRoyalty(kAuthor) {}

TYKYJCalcItemRoyalty::TYKYJCalcItemRoyalty(const std::string& sdxm) : TYKYJCalcItemBase(sdxm) {}

bool TYKYJCalcItemRoyalty::CalcJCFY() {
    JCFY_ = Amount();
    return true;
}

bool TYKYJCalcItemRoyalty::CalcSL() {
    // The proportional rate of the row's item; a row under the kind's group code, which has no formula,
    // takes the one of the kind's row item.
    Ref<ISDXMCodeDict> items = GetSDXMCodeDict();
    const std::string rowItem = EqualsNoCase(GetSDXM(), kAuthor) ? items->GetGCSDDM() : items->GetTXQSYFDM();
    const bool own = GetJSGSCodeDict()->FindItemRate(SDZM_, GetSDYF()).has_value();
    try {
        SL_ = ItemRatePercent(own ? SDZM_ : rowItem, GetSDYF());
    } catch (const std::exception& e) {
        return Refuse(e.what());
    }
    SSKCS_ = Amount();
    return true;
}

TYKYJCalcItemFranchise::TYKYJCalcItemFranchise() : TYKYJCalcItemRoyalty(kRoyalty) {}

// ---- annual one-off bonus

TYKYJCalcItemQNJ::TYKYJCalcItemQNJ() : TYKYJCalcItemBase(kBonus) {}

bool TYKYJCalcItemQNJ::CalcJCFY() {
    JCFY_ = YGZXJSDYJCFYECE_;
    return true;
}

bool TYKYJCalcItemQNJ::CalcSL() {
    if (!BonusTaxedApart(GetSDYF()))
        return Refuse(BonusNotApartReason(GetSDYF()));
    Amount tax, rate, quick;
    Ref<IJSGSCodeDict> dict = GetJSGSCodeDict();
    if (dict->GetSeSlSskcs(kNormalWage, tax, DivideEven(YNSSDE_, 12), rate, quick, GetSDYF(), "1", "") != 0)
        return Refuse(DictionaryReason("获取全年一次性奖金税率失败。"));
    SL_ = RoundTax(rate * 100);
    SSKCS_ = quick;
    return true;
}

int TYKYJCalcItemQNJ::CalcTax() {
    TraceScope trace(TraceName());
    return GuardedCalc([this] {
        if (!Check() || !CalcJCFY())
            return -1;
        YNSSDE_ = Floor0(SRE_ - FY_ - MSSR_ - JCFY_ - KCXMHJ_ - ZYKCDJZE_);
        if (!CalcSL())
            return -1;
        YNSE_ = Floor0(TaxOfRate(YNSSDE_, SL_) - SSKCS_);
        return SettleTax();
    });
}

// ---- spread income

int TYKYJCalcItemSpread::CalcTax() {
    TraceScope trace(TraceName());
    return GuardedCalc([this] {
        if (!Check() || !CalcJCFY())
            return -1;
        KCXMHJ_ = DeductionTotal();
        {
            KeptAmount kept(YNSSDE_);
            YNSSDE_ = FTYFS_ > 0 ? DivideEven(kept.Value(), FTYFS_) : Amount();
            if (!CalcSL())
                return -1;
            YNSE_ = TaxOfRate(YNSSDE_, SL_, SSKCS_, FTYFS_);
        }
        return SettleTax();
    });
}

TYKYJCalcItemNJLQ::TYKYJCalcItemNJLQ() : TYKYJCalcItemSpread(kAnnuity) {}

bool TYKYJCalcItemNJLQ::CalcJCFY() {
    JCFY_ = Amount();
    return true;
}

bool TYKYJCalcItemNJLQ::CalcSL() {
    return GuardedRate("TYKYJCalcItemNJLQ.CalcSL", false, YNSSDE_, "计算年金领取税款异常。");
}

TYKYJCalcItemTQTX::TYKYJCalcItemTQTX() : TYKYJCalcItemSpread(kEarlyRetirement) {}

bool TYKYJCalcItemTQTX::CalcSL() {
    return GuardedRate("TYKYJCalcItemTQTX.CalcSL", true, YNSSDE_, "计算提前退休一次性补助税款异常。");
}

// ---- compensation for ending a labour contract

TYKYJCalcItemJCLDHTYCXBC::TYKYJCalcItemJCLDHTYCXBC() : TYKYJCalcItemBase(kCompensation) {}

bool TYKYJCalcItemJCLDHTYCXBC::CalcJCFY() {
    JCFY_ = Amount();
    return true;
}

bool TYKYJCalcItemJCLDHTYCXBC::CalcSL() {
    return GuardedRate("TYKYJCalcItemJCLDHTYCXBC.CalcSL", true, YNSSDE_,
                       "计算全解除劳动合同一次性补偿金税款异常。");
}

// ---- equity incentives

TYKYJCalcItemGQJL::TYKYJCalcItemGQJL() : TYKYJCalcItemBase(kEquity) {}

bool TYKYJCalcItemGQJL::CalcSL() {
    return GuardedRate("TYKYJCalcItemGQJL.CalcSL", true, YNSSDE_, "计算个人股权激励收入税款异常。");
}

int TYKYJCalcItemGQJL::CalcTax() {
    TraceScope trace(TraceName());
    return GuardedCalc([this] {
        if (!Check())
            return -1;
        YNSSDE_ = SRE_ + LJSRE_ - MSSR_ - KCXMHJ_ - ZYKCDJZE_;
        if (!CalcSL())
            return -1;
        YNSE_ = TaxOfRate(YNSSDE_, SL_, SSKCS_);
        return SettleTax();
    });
}

// ---- kind dispatch

namespace {

template <class Item>
Ref<IYKYJCalcItem> MakeCalcItem() {
    return Ref<IYKYJCalcItem>(new Item);
}

// The income items with a calculation of their own, in the order they are tried; a labour item is any
// whose code begins as the labour code's first two characters do.
struct CalcKind {
    const char* sdxm;
    bool byPrefix;
    Ref<IYKYJCalcItem> (*make)();
};
constexpr CalcKind kCalcKinds[] = {
    {kWage, false, MakeCalcItem<TYKYJCalcItemWage>},
    {kLabour, true, MakeCalcItem<TYKYJCalcItemLabor>},
    {kAuthor, false, MakeCalcItem<TYKYJCalcItemRoyalty>},
    {kRoyalty, false, MakeCalcItem<TYKYJCalcItemFranchise>},
    {kBonus, false, MakeCalcItem<TYKYJCalcItemQNJ>},
    {kAnnuity, false, MakeCalcItem<TYKYJCalcItemNJLQ>},
    {kCompensation, false, MakeCalcItem<TYKYJCalcItemJCLDHTYCXBC>},
    {kEarlyRetirement, false, MakeCalcItem<TYKYJCalcItemTQTX>},
    {kEquity, false, MakeCalcItem<TYKYJCalcItemGQJL>},
};

}  // namespace

Ref<IYKYJCalcItem> NewCalcItemOfKind(const std::string& sdxm) {
    for (const CalcKind& kind : kCalcKinds) {
        const bool matches = kind.byPrefix ? sdxm.size() >= 2 && sdxm.compare(0, 2, kind.sdxm, 2) == 0
                                           : EqualsNoCase(sdxm, kind.sdxm);
        if (matches)
            return kind.make();
    }
    return {};
}

}  // namespace kwo

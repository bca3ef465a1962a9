#include "classified/service/TaxItem.h"

#include <algorithm>
#include <stdexcept>

#include "classified/service/FLSDKindInfo.h"
#include "declaring/rows/FigureCaptions.h"
#include "declaring/rows/RowTexts.h"
#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/accessors/RowId.h"
#include "framework/core/ItemAmounts.h"
#include "framework/core/ParamText.h"
#include "framework/core/TaxRounding.h"
#include "framework/core/TextCodec.h"
#include "framework/dictionaries/CodeDictAccess.h"
#include "framework/dictionaries/ItemRates.h"
#include "framework/module/Trace.h"
#include "framework/records/RecordCreators.h"

namespace kwo {

namespace {

constexpr int kMessage = 1;
constexpr int kCaught = 1000001;
constexpr int kNegative = 2002048;
constexpr int kTooLarge = 2002049;
constexpr int kNotPositive = 2002052;

const char kDonationHint[] =
    "提示：项目[准予扣除的捐赠额]"
    "只有当纳税人向宋庆龄基金会、中国福利会、中国残疾人福利基金会、中国扶贫基金会、"
    "中国煤矿尘肺病治疗基金会、中华环境保护基金会、中华红十字会、中华慈善总会、青少年活动场所、老年服务机构，"
    "以及通过非营利机构向教育事业的捐赠准予全额税前扣除。";

}  // namespace

const PropList& TKWO_FLSD_TaxItem::ClassProps() {
    using T = TKWO_FLSD_TaxItem;
    static const PropList list = [] {
        PropListBuilder<T> b(TBusinessObject::ClassProps());
        b.Field("KJYWRID", &T::KJYWRID_)
            .Field("WYID", &T::WYID_)
            .Property("NSRID", &T::NSRIDValue, &T::SetNSRID)
            .Property("GH", &T::GHValue, &T::SetGH)
            .Property("XM", &T::XMValue, &T::SetXM)
            .Property("ZZLX", &T::ZZLXValue, &T::SetZZLX)
            .Property("ZZHM", &T::ZZHMValue, &T::SetZZHM)
            .Property("GJ", &T::GJValue)
            .Property("SDXM", &T::SDXM_, &T::SetSDXM);
#define KWO_FLSD_PROP(NAME, KIND, ...)                                             \
    if (std::string_view(#NAME) != "KJYWRID" && std::string_view(#NAME) != "WYID") \
        b.Field(#NAME, &T::NAME##_, FieldPropKind(FieldKind::KIND));
        KWO_FLSD_FIELDS(KWO_FLSD_PROP)
#undef KWO_FLSD_PROP
        b.Property("UniqueID", &T::UniqueIDValue);
        return b.Build();
    }();
    return list;
}

TKWO_FLSD_TaxItem::TKWO_FLSD_TaxItem(const FLSDKindInfo* kind, const PropList* shared)
    : Extends(shared), kind_(kind), error_(NewErrorInfo()) {
    WYID_ = NewRowId();
}

const char* TKWO_FLSD_TaxItem::ClassName() const {
    return kind_ ? kind_->className : "TKWO_FLSD_TaxItem";
}

// ---- payee

Ref<INsrItem> TKWO_FLSD_TaxItem::Payee() const {
    if (!payee_ && loader_ && !asked_) {
        payee_ = loader_(NSRID_);
        asked_ = true;
    }
    return payee_;
}

Ref<INsrItem> TKWO_FLSD_TaxItem::GetNsrItem() {
    return Payee();
}

void TKWO_FLSD_TaxItem::SetNsrItem(INsrItem* payee) {
    payee_ = Ref<INsrItem>(payee);
    if (!payee_)
        asked_ = false;
}

std::string TKWO_FLSD_TaxItem::GetNSRID() {
    return NSRIDValue();
}
std::string TKWO_FLSD_TaxItem::GetGH() {
    return GHValue();
}
std::string TKWO_FLSD_TaxItem::GetXM() {
    return XMValue();
}
std::string TKWO_FLSD_TaxItem::GetZZLX() {
    return ZZLXValue();
}
std::string TKWO_FLSD_TaxItem::GetZZHM() {
    return ZZHMValue();
}
std::string TKWO_FLSD_TaxItem::GetGJ() {
    return GJValue();
}

void TKWO_FLSD_TaxItem::SetNSRID(const std::string& value) {
    NSRID_ = value;
    if (payee_ && !EqualsNoCase(payee_->GetNSRID(), value)) {
        payee_ = nullptr;
        asked_ = false;
    }
}

std::string TKWO_FLSD_TaxItem::UniqueIDValue() const {
    return std::to_string(KJYWRID_) + "_" + NSRIDValue() + "_" + SDYF_ + "_" + SDXM_;
}

std::string TKWO_FLSD_TaxItem::GetUniqueID() {
    return UniqueIDValue();
}

void TKWO_FLSD_TaxItem::AssignFrom(IBusinessObject* source) {
    TBusinessObject::AssignFrom(source);
    if (Ref<IKWO_FLSD_TaxItem> row = Query<IKWO_FLSD_TaxItem>(source)) {
        SetNsrItem(row->GetNsrItem().get());
        ExtraAmount_ = row->GetExtraAmount();
    }
}

// ---- tag

void TKWO_FLSD_TaxItem::SetTagValue(const std::string& key, const std::string& value) {
    Tag_ = SetParamValue(Tag_, key, value);
}

std::string TKWO_FLSD_TaxItem::GetTagValue(const std::string& key) {
    return GetParamValue(Tag_, key);
}

int TKWO_FLSD_TaxItem::QueryTagValue(const std::string& key) {
    return HasParam(Tag_, key) ? 1 : 0;
}

void TKWO_FLSD_TaxItem::DeleteTagValue(const std::string& key) {
    Tag_ = DeleteParamValue(Tag_, key);
}

bool TKWO_FLSD_TaxItem::UserChanged(const std::string& prop) {
    return GetParamValue(Tag_, "COL_USERCHANGE").find(prop) != std::string::npos;
}

// ---- calculation

int TKWO_FLSD_TaxItem::CalcTax(const std::string& params) {
    try {
        return CalcTax_HS(params);
    } catch (const std::exception& e) {
        const std::string text = "[" + std::string(ClassName()) + ".CalcTax_HS]" + e.what();
        TraceError(text);
        error_->SetError(kCaught, text);
        return -1;
    }
}

int TKWO_FLSD_TaxItem::CalcTax_HS(const std::string&) {
    if (!kind_)
        return 0;
    SREHS_ = SRE_;
    if (kind_->rate == FLSDRate::Fixed)
        SL_ = ItemRatePercent(RateItem(), SDYF_);
    const Amount expense = ExpenseDeduction();
    // Kinds without pre-tax deductions leave SQKCXMHJ as it stands and do not count it.
    const std::optional<Amount> preTax = PreTaxDeductions();
    if (preTax)
        SQKCXMHJ_ = *preTax;
    CalcZYKCJZE();
    MSXMHJ_ = preTax.value_or(Amount()) + expense + ZYKCJZE_ + MSSD_;
    YNSSDE_ = Amount::Max(Amount(), SREHS_ - MSXMHJ_);
    switch (kind_->rate) {
        case FLSDRate::Formula:
            LookUpTax(SDXM_);
            break;
        case FLSDRate::IncidentalItem:
            LookUpTax(GetSDXMCodeDict()->GetORSDDM());
            break;
        default:
            // Most kinds store the product to four decimals before the cents; the pension rounds once.
            YNSE_ = kind_->storesProduct ? RoundTax(YNSSDE_ * (SL_ / 100)) : TaxOfRate(YNSSDE_, SL_);
            break;
    }
    SettleTax();
    KCJJCXMHJ_ = MSXMHJ_ - MSSD_;
    return 0;
}

void TKWO_FLSD_TaxItem::CalcZYKCJZE() {
    try {
        Ref<IYXLZJZECodeDict> methods = GetYXLZJZECodeDict();
        if (JZLX_ == methods->GetQEKCCode()) {
            ZYKCJZE_ = SJJZE_;
            return;
        }
        if (JZLX_ != methods->GetXEKCCode())
            return;
        const Amount base = DonationBase();
        if (SJJZE_ <= Amount() || base <= Amount()) {
            ZYKCJZE_ = Amount();
            return;
        }
        ZYKCJZE_ = Amount::Min(SJJZE_, RoundTax(base * methods->GetRatioOfMethod(JZLX_)));
    } catch (const std::exception& e) {
        TraceError("[" + std::string(ClassName()) + ".CalcZYKCJZE]异常：" + e.what());
    }
}

void TKWO_FLSD_TaxItem::LookUpTax(const std::string& item) {
    static const std::string kFraction = "1", kNoParams;
    Amount quick;
    if (GetJSGSCodeDict()->GetSeSlSskcs(item, YNSE_, YNSSDE_, SL_, quick, SDYF_, kFraction, kNoParams) == 0) {
        SL_ = SL_ * Amount::FromYuan(100);
        YNSE_ = RoundTax(YNSE_);
    }
}

void TKWO_FLSD_TaxItem::SettleTax() {
    YBTSE_ = YNSE_ - JMSE_ - YKJSE_;
    YINGKJSE_ = Amount::Max(Amount(), YNSE_ - JMSE_);
}

std::string TKWO_FLSD_TaxItem::RateItem() const {
    if (kind_ && kind_->rate == FLSDRate::IncidentalItem)
        return GetSDXMCodeDict()->GetORSDDM();
    return !SDXM_.empty() || !kind_ ? SDXM_ : std::string(kind_->sdxm);
}

int TKWO_FLSD_TaxItem::GetSLList(std::string& list, int& defaultIndex) {
    if (!kind_)
        return 0;
    defaultIndex = 0;
    try {
        list = kind_->rate == FLSDRate::Chosen ? AuctionRatesOf(RateItem(), SDYF_).Choices()
                                               : ItemRateChoice(RateItem(), SDYF_);
    } catch (const std::exception& e) {
        const std::string text = "[" + std::string(ClassName()) + ".GetSLList]" + e.what();
        TraceError(text);
        error_->SetError(kCaught, text);
        return -1;
    }
    return 0;
}

void TKWO_FLSD_TaxItem::ResetData() {
    error_->SetError(0, "");
    SDXM_.clear();
    for (Amount* a : {&SRE_, &SREHS_, &MSSD_, &SJJZE_, &ZYKCJZE_, &ZYKCJZE_SX_, &KCJJCXMHJ_, &YNSSDE_, &SL_,
                      &YNSE_, &JMSE_, &YINGKJSE_, &YKJSE_, &YBTSE_, &ExtraAmount_})
        *a = Amount();
    loader_ = nullptr;
}

// ---- checks

int TKWO_FLSD_TaxItem::Fail(std::string& field, const char* prop, int code, const std::string& message) {
    error_->SetError(code, message);
    field = prop;
    return -1;
}

int TKWO_FLSD_TaxItem::Verify(std::string& field) {
    TraceScope trace(std::string(ClassName()) + ".Verify");
    try {
        error_->SetError(0, "");
        field.clear();
        if (FirstChecks(field) < 0)
            return -1;
        const int common = CommonChecks(field);
        if (common < 0)
            return common;
        const int own = DoVerify(field);
        return own < 0 ? own : std::max(common, own);
    } catch (const std::exception& e) {
        const std::string text = "[" + std::string(ClassName()) + ".Verify]" + e.what();
        TraceError(text);
        error_->SetError(kCaught, text);
        return -1;
    }
}

int TKWO_FLSD_TaxItem::CheckDeductibleTaxes(std::string& field, Amount yxkcsf) {
    if (SREHS_ < yxkcsf)
        return Fail(field, "YXKCSF", kMessage, "允许扣除的税费不能大于含税收入");
    if (yxkcsf < Amount())
        return Fail(field, "YXKCSF", kNegative, NegativeMessage(kAllowedTaxesCaption));
    return 0;
}

std::string TKWO_FLSD_TaxItem::RateMessage(const std::string& rule) {
    return "[" + GetSDXMCodeDict()->GetNameByCode(SDXM_) + "]" + rule;
}

int TKWO_FLSD_TaxItem::DoVerify(std::string&) {
    return 0;
}

int TKWO_FLSD_TaxItem::CommonChecks(std::string& field) {
    // In the order the user meets them on the form; the first that fails is the one reported.
    struct Check {
        bool fails;
        const char* prop;
        int code;
        std::string message;
    };
    const Amount max = kMaxItemAmount;
    const Check checks[] = {
        {SRE_ > max, "SRE", kTooLarge, RangeMessage("收入")},
        {SRE_ <= Amount::FromUnits(10) && SRE_ >= Amount::FromUnits(-10), "SRE", kNotPositive,
         "项目[收入]不能小于等于0！"},
        {SRE_ < Amount(), "SRE", kNegative, "项目[收入]不能小于等于0！"},
        {MSSD_ < Amount(), "MSSD", kNegative, NegativeMessage("免税收入")},
        {YKJSE_ < Amount(), "YKJSE", kNegative, NegativeMessage(kTaxWithheldFigure)},
        {SJJZE_ > max, "SJJZE", kTooLarge, RangeMessage(kActualDonationFigure)},
        {SJJZE_ < Amount(), "SJJZE", kNegative, NegativeMessage(kActualDonationFigure)},
        {ZYKCJZE_ < Amount(), "ZYKCJZE", kNegative, NegativeMessage("准予扣除捐赠额")},
        {ZYKCJZE_ > max, "ZYKCJZE", kTooLarge, RangeMessage("准予扣除捐赠额")},
        {ZYKCJZE_ > SJJZE_, "ZYKCJZE", kMessage, "准予扣除捐赠额不能大于实际捐赠额。"},
        {MSSD_ > SRE_, "MSSD", kMessage, "免税收入不能大于收入，请修改。"},
        {QT_ > max, "QT", kTooLarge, RangeMessage("其他")},
        {QT_ > SRE_, "QT", kMessage, "其他不能大于收入。"},
        {QT_ > Amount() && BZ_.empty(), "BZ", kMessage, kOtherDeductionRemarkText},
        {QT_ < Amount(), "QT", kNegative, NegativeMessage("其他")},
        {YNSE_ < Amount(), "YNSE", kMessage, kNegativeTaxText},
        {ZZRQ_ < QSRQ_, "QSRQ", kMessage, kPeriodOrderText},
        {JMSE_ > YNSE_, "JMSE", kMessage, kReliefOverTaxText},
        {JMSE_ < Amount(), "JMSE", kNegative, NegativeMessage("减免税额")},
        {YBTSE_ < Amount(), "YBTSE", kMessage, "应补退税额不能小于0。"},
        {KCJJCXMHJ_ > max, "KCJJCXMHJ", kTooLarge, RangeMessage(kDeductionsTotalFigure)},
    };
    for (const Check& c : checks)
        if (c.fails)
            return Fail(field, c.prop, c.code, c.message);
    if (UserChanged("ZYKCJZE")) {
        Ref<IYXLZJZECodeDict> methods = GetYXLZJZECodeDict();
        ZYKCJZE_SX_ = (YNSSDE_ + ZYKCJZE_) * methods->GetRatioOfMethod(methods->GetXEKCCode());
        if (ZYKCJZE_ > ZYKCJZE_SX_) {
            Fail(field, "ZYKCJZE", kMessage, kDonationHint);
            return 1;
        }
    }
    return 0;
}

}  // namespace kwo

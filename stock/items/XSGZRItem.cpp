#include "stock/items/XSGZRItem.h"

#include <cmath>
#include <exception>

#include "declaring/rows/DeclarationServices.h"
#include "declaring/rows/FigureCaptions.h"
#include "declaring/rows/RowTexts.h"
#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/accessors/RowId.h"
#include "framework/core/ParamText.h"
#include "framework/dictionaries/CodeDictAccess.h"
#include "framework/dictionaries/ItemRates.h"
#include "framework/module/Trace.h"
#include "framework/records/RecordCreators.h"

namespace kwo {

namespace {

const Amount kAmountLimit = Amount::FromUnits(99999999999999999);  // 9999999999999.9999
constexpr double kPriceLimit = 99999999999.9999;
const Amount kIncomeFloor = Amount::FromUnits(10);  // 0.001

// `numerator` in 10^-`scale` yuan as an amount, halves to the even unit.
Amount ToAmountHalfEven(Int128 numerator, int scale) {
    Int128 divisor = 1;
    for (int i = 4; i < scale; ++i)
        divisor *= 10;
    Int128 q = numerator / divisor;
    const Int128 r = numerator % divisor;
    const Int128 twice = (r < 0 ? -r : r) * 2;
    if (twice > divisor || (twice == divisor && q % 2 != 0))
        q += numerator < 0 ? -1 : 1;
    return Amount::FromUnits(static_cast<int64_t>(q));
}

// Without the blanks and control characters at either end.
std::string Trimmed(const std::string& text) {
    size_t begin = 0, end = text.size();
    while (begin < end && static_cast<unsigned char>(text[begin]) <= ' ')
        ++begin;
    while (end > begin && static_cast<unsigned char>(text[end - 1]) <= ' ')
        --end;
    return text.substr(begin, end - begin);
}

// Characters of a UTF-8 text.
size_t Length(const std::string& text) {
    size_t n = 0;
    for (unsigned char c : text)
        n += (c & 0xC0) != 0x80 ? 1 : 0;
    return n;
}

bool IsAlphaNumeric(const std::string& text) {
    for (unsigned char c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')))
            return false;
    return true;
}

}  // namespace

const PropList& TKWO_FLSD_XSGItem::ClassProps() {
    using T = TKWO_FLSD_XSGItem;
    static const PropList list = [] {
        PropListBuilder<T> b(TBusinessObject::ClassProps());
        b KWO_FLSD_XSG_FIELDS_A(KWO_FIELD_PROPERTY, KWO_FIELD_PROPERTY, KWO_FIELD_PROPERTY);
        b.Property("WYID", &T::RowId, &T::SetWYID);
        b KWO_FLSD_XSG_FIELDS_B(KWO_FIELD_PROPERTY, KWO_FIELD_PROPERTY, KWO_FIELD_PROPERTY);
        b.Property("MGJSJG", &T::PublishedMGJSJG, &T::SetMGJSJG);
        b KWO_FLSD_XSG_FIELDS_C(KWO_FIELD_PROPERTY, KWO_FIELD_PROPERTY, KWO_FIELD_PROPERTY);
        return b.Build();
    }();
    return list;
}

TKWO_FLSD_XSGItem::TKWO_FLSD_XSGItem(const PropList* shared) : Extends(shared), lastError_(NewErrorInfo()) {}

std::string TKWO_FLSD_XSGItem::RowId() const {
    if (!idGiven_) {
        WYID_ = NewRowId();
        idGiven_ = true;
    }
    return WYID_;
}

void TKWO_FLSD_XSGItem::SetMGJSJG(double value) {
    mgjsjgMicros_ = std::llround(value * kPriceScale);
}

Ref<INsrItem> TKWO_FLSD_XSGItem::GetNsrInfo() {
    if (!nsr_ && finder_ && !nsrTried_) {
        nsr_ = finder_(NSRID_);
        nsrTried_ = true;
    }
    return nsr_;
}

void TKWO_FLSD_XSGItem::SetNsrInfo(INsrItem* nsr) {
    if (!nsr) {
        nsr_ = nullptr;
        nsrTried_ = false;
        return;
    }
    nsr_ = Ref<INsrItem>(nsr);
    GH_ = nsr->GetGH();
    GJ_ = nsr->GetGJ();
    GZDW_ = nsr->GetGZDW();
    XM_ = nsr->GetXM();
    ZZHM_ = nsr->GetZZHM();
    ZZLX_ = nsr->GetZZLX();
    NSRID_ = nsr->GetNSRID();
    Ref<IZZLXCodeDict> dict = GetZZLXCodeDict();
    ZZLXMC_ = dict ? dict->GetNameByCode(ZZLX_) : std::string();
}

std::string TKWO_FLSD_XSGItem::GetExtParam(const std::string& key) {
    return GetParamValue(extParams_, key);
}

void TKWO_FLSD_XSGItem::SetExtParam(const std::string& key, const std::string& value) {
    extParams_ = SetParamValue(extParams_, key, value);
}

int TKWO_FLSD_XSGItem::CalcTax(const std::string& params) {
    return CalcTax_HS(params);
}

int TKWO_FLSD_XSGItem::CalcTax_HS(const std::string& /*params*/) {
    constexpr const char* kPrefix = "[TTaxItemXSG.CalcTax_HS]";
    try {
        // Shares times the six-decimal price is exact in millionths; it is rounded once.
        SRE_CJ_ = ToAmountHalfEven(static_cast<Int128>(ZRGS_) * mgjsjgMicros_, 6);
        SRE_ = SRE_CJ_;
        // Without the shares' cost and fees their deemed cost is a share of the income (exact, rounded once).
        if (XSGYZ_.IsZero() && HLSF_.IsZero())
            YZSFHJ_ = TFLSDPublic::RoundAmount(
                -2, static_cast<Int128>(SRE_.Units()) * RequiredStandard("XSGYZBL", SDYF_).Units(), 8);
        else
            YZSFHJ_ = XSGYZ_ + HLSF_;
        YZSFHJ_ = YZSFHJ_.Round(2);
        MSXMHJ_ = MSSD_ + YZSFHJ_;
        YNSSDE_ = Amount::Max(Amount(), SRE_ - YZSFHJ_ - MSSD_);
        SL_ = ItemRatePercent(SDXM_.empty() ? GetSDXMCodeDict()->GetXSGZRSDXM() : SDXM_, SDYF_);
        YNSE_ = ToAmountHalfEven(static_cast<Int128>(YNSSDE_.Units()) * SL_.Units(), 10).Round(2);
        SJYNSE_ = Amount::Max(Amount(), YNSE_ - JMSE_);
        KCJJCXMHJ_ = MSXMHJ_ - MSSD_;
        return 0;
    } catch (const std::exception& e) {
        TraceError(std::string(kPrefix) + e.what());
        lastError_->SetError(1000001, std::string(kPrefix) + e.what());
        return -1;
    }
}

int TKWO_FLSD_XSGItem::Verify(std::string& propName) {
    TraceScope trace("TKWO_FLSD_XSGItem.Verify");
    try {
        return DoVerify(propName);
    } catch (const std::exception& e) {
        TraceError(std::string("[TKWO_FLSD_XSGItem.Verify]") + e.what());
        lastError_->SetError(1000001, std::string("[TKWO_FLSD_XSGItem.Verify]") + e.what());
        return -1;
    }
}

int TKWO_FLSD_XSGItem::DoVerify(std::string& propName) {
    auto fail = [&](const char* prop, int code, const std::string& message) {
        propName = prop;
        lastError_->SetError(code, message);
        return -1;
    };
    auto failFmt = [&](const char* prop, int code, const char* format, const char* label) {
        propName = prop;
        lastError_->SetErrorFmt(code, format, label);
        return -1;
    };
    constexpr const char* kNegative = "项目[%s]不能小于零！";
    constexpr const char* kDiffers = "您输入的%s[%s]与系统中信息[%s]不一致，请检查！";
    // True, with the error set, for an amount above the largest amount or below zero.
    auto failsAmount = [&](const char* prop, Amount value, const char* label) {
        if (value > kAmountLimit)
            return failFmt(prop, 2002049, kItemTooLargePattern, label) != 0;
        return value < Amount() && failFmt(prop, 2002048, kNegative, label) != 0;
    };

    if (NSRID_.empty())
        return fail("NSRID", 1, kPayeeIncompleteSaveText);
    Ref<INsrItem> nsr = GetNsrInfo();
    if (!nsr)
        return fail("NSRID", 1, "纳税人信息在系统中不存在！");
    if (nsr->GetGH() != GH_)
        return fail("GH", 1, IErrorInfo::FormatText(kDiffers, "工号", GH_, nsr->GetGH()));
    if (nsr->GetXM() != XM_)
        return fail("XM", 1, IErrorInfo::FormatText(kDiffers, "姓名", XM_, nsr->GetXM()));
    if (nsr->GetZZHM() != ZZHM_)
        return fail("ZZHM", 1, IErrorInfo::FormatText(kDiffers, "证照号码", ZZHM_, nsr->GetZZHM()));

    const std::string zqzh = Trimmed(ZQZH_);
    if (zqzh.empty())
        return fail("ZQZH", 1, "证券帐户号不能为空！");
    if (Length(zqzh) > 20)
        return fail("ZQZH", 1, "证券帐户号长度不能超过20位！");
    const std::string gpmc = Trimmed(GPMC_);
    if (gpmc.empty())
        return fail("GPMC", 1, "股票名称不能为空！");
    if (Length(gpmc) > 10)
        return fail("GPMC", 1, "股票名称长度不能超过10个字！");
    if (Trimmed(GPDM_).empty())
        return fail("GPDM", 1, "股票代码不能为空，且长度必须为6位！");
    if (Length(GPDM_) != 6)
        return fail("GPDM", 1, "股票代码长度必须为6位！");
    if (!IsAlphaNumeric(GPDM_))
        return fail("GPDM", 1, "股票代码不能含有除英文字母和数字外的字符！");
    if (!IsAlphaNumeric(ZQZH_))
        return fail("ZQZH", 1, "证券帐户号不能含有除英文字母和数字外的字符！");

    if (ZRGS_ < 0)
        return failFmt("ZRGS", 2002048, kNegative, "转让股数");
    if (failsAmount("XSGYZ", XSGYZ_, "限售股原值"))
        return -1;
    if (GetMGJSJG() > kPriceLimit)
        return failFmt("MGJSJG", 2002049, kItemTooLargePattern, "每股计税价格");
    if (mgjsjgMicros_ < 0)
        return failFmt("MGJSJG", 2002048, kNegative, "每股计税价格");
    if (failsAmount("HLSF", HLSF_, "合理税费") || failsAmount("YZSFHJ", YZSFHJ_, "小计"))
        return -1;
    if ((SRE_ < Amount() ? -SRE_ : SRE_) <= kIncomeFloor)
        return failFmt("SRE", 2002052, kItemNotPositivePattern, "转让收入");
    if (SRE_ <= Amount())
        return failFmt("SRE", 2002048, kItemNotPositivePattern, "转让收入");
    if (MSSD_ < Amount())
        return failFmt("MSSD", 2002048, kNegative, "免税收入");
    if (SJYNSE_ < Amount())
        return failFmt("SJYNSE", 2002048, kNegative, kTaxToWithholdFigure);
    if (YNSE_ < Amount())
        return fail("YNSE", 1, kNegativeTaxText);
    if (ZZRQ_ < QSRQ_)
        return fail("QSRQ", 1, kPeriodOrderText);
    if (JMSE_ > YNSE_)
        return fail("JMSE", 1, kReliefOverTaxText);
    if (JMSE_ < Amount())
        return failFmt("JMSE", 2002048, kNegative, "减免税额");
    if (KCJJCXMHJ_ > kAmountLimit)
        return failFmt("KCJJCXMHJ", 2002049, kItemTooLargePattern, kDeductionsTotalFigure);
    return 0;
}

}  // namespace kwo

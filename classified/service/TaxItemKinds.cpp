#include "classified/service/TaxItemKinds.h"

#include <stdexcept>

#include "classified/service/FLSDKindInfo.h"
#include "declaring/rows/BusinessMonths.h"
#include "declaring/rows/FigureCaptions.h"
#include "declaring/rows/RowTexts.h"
#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/core/ItemAmounts.h"
#include "framework/core/TaxRounding.h"
#include "framework/core/TextCodec.h"
#include "framework/dictionaries/CodeDictAccess.h"
#include "framework/dictionaries/ItemRates.h"
#include "framework/module/Trace.h"

namespace kwo {

namespace {

constexpr int kMessage = 1;
constexpr int kNegative = 2002048;
constexpr int kTooLarge = 2002049;

// Percent: the whole of an income.
const Amount kHundred = Amount::FromYuan(100);
// The income item of the tax-deferred commercial pension, taxed at its own rate with a part exempt.
constexpr const char* kPensionItem = "0708";
// The months of shareholding "12个月以上".
constexpr int kMoreThanAYear = 13;
// The identity document kind of summary rows.
constexpr const char* kSummaryDocument = "50";

}  // namespace

// ---- property leasing

KWO_FIELD_CLASS_PROPS(TKWO_FLSD_TaxItemCCZL, TKWO_FLSD_TaxItem, KWO_FLSD_CCZL_FIELDS)

Amount TKWO_FLSD_TaxItemCCZL::ExpenseDeduction() {
    const Amount base = SREHS_ - YXKCSF_ - MSSD_;
    JCFY_ = GetZHCSCodeDict()->GetFYBySDYF(SDYF_, base);
    return JCFY_;
}

void TKWO_FLSD_TaxItemCCZL::ResetData() {
    TKWO_FLSD_TaxItem::ResetData();
    YXKCSF_ = Amount();
}

int TKWO_FLSD_TaxItemCCZL::DoVerify(std::string& field) {
    if (CheckDeductibleTaxes(field, YXKCSF_) < 0)
        return -1;
    if (const Amount rate = ItemRatePercent(RateItem(), SDYF_); SL_ != rate)
        return Fail(field, "SL", kMessage, RateMessage("税率只能为" + ShortestText(rate) + "%"));
    return 0;
}

// ---- the property-transfer kinds

KWO_FIELD_CLASS_PROPS(TKWO_FLSD_TaxItemCCZRBase, TKWO_FLSD_TaxItem, KWO_CCZR_FIELDS)

void TKWO_FLSD_TaxItemCCZRBase::ResetData() {
    TKWO_FLSD_TaxItem::ResetData();
    YXKCSF_ = Amount();
    CCYZ_ = Amount();
}

int TKWO_FLSD_TaxItemCCZRBase::DoVerify(std::string& field) {
    if (CheckDeductibleTaxes(field, YXKCSF_) < 0)
        return -1;
    if (CCYZ_ > kMaxItemAmount)
        return Fail(field, "CCYZ", kTooLarge, RangeMessage("财产原值"));
    if (CCYZ_ < Amount())
        return Fail(field, "CCYZ", kNegative, NegativeMessage("财产原值"));
    if (SQKCXMHJ_ > kMaxItemAmount)
        return Fail(field, "SQKCXMHJ", kTooLarge, RangeMessage(kPreTaxDeductionsFigure));
    return 0;
}

// ---- auction income

KWO_FIELD_CLASS_PROPS(TKWO_FLSD_TaxItemPMSD, TKWO_FLSD_TaxItemCCZRBase, KWO_PMSD_FIELDS)

int TKWO_FLSD_TaxItemPMSD::ApplyDependentRules() {
    if (SFTGCCYZPZ_ != 0 && SFTGCCYZPZ_ != 1)
        return 0;
    try {
        SL_ = AuctionRatesOf(RateItem(), SDYF_).AfterVoucherChoice(SFTGCCYZPZ_ == 1, SL_);
    } catch (const std::exception& e) {
        std::string field;
        return Fail(field, "SL", kMessage, e.what());
    }
    if (SFTGCCYZPZ_ == 0) {
        SetCCYZ(Amount());
        YXKCSF_ = Amount();
        QT_ = Amount();
    }
    return 0;
}

int TKWO_FLSD_TaxItemPMSD::DoVerify(std::string& field) {
    if (TKWO_FLSD_TaxItemCCZRBase::DoVerify(field) < 0)
        return -1;
    const AuctionRates rates = AuctionRatesOf(RateItem(), SDYF_);
    const bool voucher = SFTGCCYZPZ_ != 0;
    if (!rates.IsAllowed(SL_))
        return Fail(field, "SL", kMessage, RateMessage("税率只能为" + rates.AllowedText()));
    if (voucher && SL_ != rates.voucher)
        return Fail(field, "SL", kMessage, kVoucherRateText + rates.VoucherText());
    if (!voucher && CCYZ_ > Amount())
        return Fail(field, "CCYZ", kMessage, kNoVoucherOriginalValueText);
    if (!voucher && YXKCSF_ > Amount())
        return Fail(field, "YXKCSF", kMessage, kNoVoucherTaxesText);
    if (!voucher && !rates.IsDeemed(SL_))
        return Fail(field, "SL", kMessage, kNoVoucherRateText + rates.DeemedText());
    return 0;
}

// ---- equity transfer

KWO_FIELD_CLASS_PROPS(TKWO_FLSD_TaxItemGQZR, TKWO_FLSD_TaxItemCCZRBase, KWO_FLSD_GQZR_FIELDS)

std::optional<Amount> TKWO_FLSD_TaxItemGQZR::PreTaxDeductions() {
    QTHJ_ = QT_ + TZDK_;
    return CCYZ_ + YXKCSF_ + TZDK_ + QT_;
}

int TKWO_FLSD_TaxItemGQZR::DoVerify(std::string& field) {
    if (TKWO_FLSD_TaxItemCCZRBase::DoVerify(field) < 0)
        return -1;
    if (TZDK_ < Amount())
        return Fail(field, "TZDK", kMessage, kNegativeInvestmentDeductionText);
    return 0;
}

// ---- interest, dividends and bonuses

KWO_FIELD_CLASS_PROPS(TKWO_FLSD_TaxItemLGH, TKWO_FLSD_TaxItem, KWO_FLSD_LGH_FIELDS)

TKWO_FLSD_TaxItemLGH::TKWO_FLSD_TaxItemLGH(const FLSDKindInfo* kind, const PropList* shared)
    : Extends(kind, shared) {
    SL_ = NewRowItemRate(RateItem());
}

bool TKWO_FLSD_TaxItemLGH::IsPension() const {
    return EqualsNoCase(SDXM_, kPensionItem);
}

std::string TKWO_FLSD_TaxItemLGH::RateItem() const {
    // Every item of the kind but the pension is taxed at the rate of the kind's own item, whatever
    // the formulas give its exempt items: their exemption is entered as exempt income.
    return IsPension() || !Kind() ? SDXM_ : std::string(Kind()->sdxm);
}

void TKWO_FLSD_TaxItemLGH::SetSDXM(const std::string& value) {
    if (!EqualsNoCase(value, SDXM_))
        JJBL_ = kHundred;
    TKWO_FLSD_TaxItem::SetSDXM(value);
}

int TKWO_FLSD_TaxItemLGH::GetCGYFSList(std::string& list, int& defaultIndex) {
    TraceScope trace("TKWO_FLSD_TaxItemLGH.GetCGYFSList");
    list = "－请选择－";
    for (int months = 1; months <= 13; ++months)
        list += "\r\n" + MonthCountToText(months);
    defaultIndex = 0;
    return 0;
}

int TKWO_FLSD_TaxItemLGH::StrToMonthCount(const std::string& text) {
    return MonthCountFromText(text);
}

void TKWO_FLSD_TaxItemLGH::MonthCountToStr(int count, std::string& text) {
    text = MonthCountToText(count);
}

int TKWO_FLSD_TaxItemLGH::GetJJBLList(std::string& list, int& defaultIndex) {
    TraceScope trace("TKWO_FLSD_TaxItemLGH.GetJJBLList");
    list = "0\r\n50\r\n100";
    defaultIndex = 2;
    return 0;
}

void TKWO_FLSD_TaxItemLGH::ResetData() {
    TKWO_FLSD_TaxItem::ResetData();
    CGYFS_ = 0;
    NCXYS_ = false;
}

Amount TKWO_FLSD_TaxItemLGH::DonationBase() {
    return (SRE_ - MSSD_) * JJBL_ / 100;
}

void TKWO_FLSD_TaxItemLGH::CalcZYKCJZE() {
    TKWO_FLSD_TaxItem::CalcZYKCJZE();
    if (JZLX_ == GetYXLZJZECodeDict()->GetXEKCCode())
        ZYKCJZE_ = RoundTax(ZYKCJZE_);
}

bool TKWO_FLSD_TaxItemLGH::IsDividend() const {
    Ref<ISDXMCodeDict> items = GetSDXMCodeDict();
    return SDXM_ == items->GetLGHDM() || SDXM_ == items->GetSBSCGXHLDM();
}

std::optional<Amount> TKWO_FLSD_TaxItemLGH::HoldingShare(bool listedAgent) {
    if (!listedAgent || !IsDividend())
        return std::nullopt;
    // A company quoted on the NEEQ has its own documents and periods; a month or less is taxed whole
    // there in every period.
    const bool neeq = SDXM_ == GetSDXMCodeDict()->GetSBSCGXHLDM();
    const std::string key = neeq ? std::string("SBGXHLJSBL") : std::string("GXHLJSBL");
    if (CGYFS_ <= 1)
        return neeq ? std::nullopt : std::optional<Amount>(RequiredStandard(key + ".0", SDYF_));
    // A holding typed in months beyond the list's "12个月以上" (14, 24) is more than a year all the same.
    if (CGYFS_ >= 2 && CGYFS_ < kMoreThanAYear)
        return RequiredStandard(key + ".1", SDYF_);
    if (CGYFS_ >= kMoreThanAYear)
        return RequiredStandard(key + ".2", SDYF_);
    return std::nullopt;
}

int TKWO_FLSD_TaxItemLGH::CalcTax_HS(const std::string&) {
    SREHS_ = SRE_;
    if (IsPension())
        MSSD_ = Amount::Max(MSSD_, RoundTax(SRE_ * GetZHCSCodeDict()->GetZHCSBySDYF("SYYLLQMSBL", SDYF_)));
    Ref<ISDXMCodeDict> items = GetSDXMCodeDict();
    if (SDXM_ != items->GetLGHDM() && SDXM_ != items->GetSBSCGXHLDM())
        JJBL_ = kHundred;
    Ref<IKjywrInfo> agent = GetKjywrInfo();
    if (!agent || !agent->GetSFSS())
        CGYFS_ = 0;
    Ref<ISysConfig> config = GetSysConfig();
    const bool cooperative = NCXYS_ && config && config->GetNCXYSJB();
    const std::optional<Amount> share = cooperative
                                            ? std::optional<Amount>(RequiredStandard("NCXYSJSBL", SDYF_))
                                            : HoldingShare(agent && agent->GetSFSS());
    // A dividend the holding exempts is exempt income as a whole, so that the declaration and the
    // reports show why no tax is due. A listed agent's dividend whose holding no longer earns that (a
    // shorter holding, a month or less, or none given) has the exemption taken back: nothing else
    // exempts the whole of it.
    if (!cooperative && share && share->IsZero())
        MSSD_ = SRE_;
    else if (!cooperative && agent && agent->GetSFSS() && IsDividend() && MSSD_ == SRE_)
        MSSD_ = Amount();
    CalcZYKCJZE();
    MSXMHJ_ = MSSD_ + ZYKCJZE_;
    KCJJCXMHJ_ = ZYKCJZE_;
    const Amount taxed = RoundTax((SRE_ - MSSD_) * JJBL_ / 100);
    YNSSDE_ = Amount::Max(Amount(), taxed - KCJJCXMHJ_);
    if (share)
        YNSSDE_ = YNSSDE_ * *share;
    YNSSDE_ = RoundTax(YNSSDE_);
    SL_ = ItemRatePercent(RateItem(), SDYF_);
    YNSE_ = RoundTax(YNSSDE_ * (SL_ / 100));
    SettleTax();
    return 0;
}

int TKWO_FLSD_TaxItemLGH::FirstChecks(std::string& field) {
    if (IsPension() && EqualsNoCase(GetZZLX(), kSummaryDocument))
        return Fail(field, "ZZLX", kMessage,
                    "所得项目【" + GetSDXMCodeDict()->GetNameByCode(kPensionItem) + "】不可进行汇总申报。");
    return 0;
}

int TKWO_FLSD_TaxItemLGH::DoVerify(std::string& field) {
    if (JJBL_ > kHundred)
        return Fail(field, "JJBL", kMessage, "减按计税比例不能大于100%！");
    if (CGYFS_ < 0)
        return Fail(field, "CGYFS", kMessage, "持股月份数不能小于0！");
    if (CGYFS_ >= 1000)
        return Fail(field, "CGYFS", kMessage, "持股月份数超过有效范围[999]！");
    Ref<IKjywrInfo> agent = GetKjywrInfo();
    if ((!agent || !agent->GetSFSS()) && CGYFS_ != 0) {
        Fail(field, "CGYFS", kMessage, "提示：“持股月份数”仅适用于上市公司申报股息利息红利所得时填写。");
        return 1;
    }
    return 0;
}

}  // namespace kwo

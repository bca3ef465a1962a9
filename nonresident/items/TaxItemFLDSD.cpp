#include "nonresident/items/TaxItemFLDSD.h"

#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/core/ItemAmounts.h"
#include "framework/core/TaxRounding.h"
#include "framework/core/TextCodec.h"
#include "framework/core/TextLines.h"
#include "framework/dictionaries/CodeDictAccess.h"
#include "framework/dictionaries/ItemRates.h"
#include "framework/module/Trace.h"
#include "nonresident/NonresidentTexts.h"

namespace kwo {

namespace {

const Amount kNoTreaty = Amount::FromYuan(-1);

}  // namespace

// ---- interest, dividends and bonuses

const PropList& TKWO_FJM_TaxItemLGH::ClassProps() {
    using T = TKWO_FJM_TaxItemLGH;
    static const PropList list = PropListBuilder<T>(TKWO_FJM_TaxItem::ClassProps())
                                     .Field("XDSL", &T::XDSL_)
                                     .Property("NCXYS", &T::IsCreditCooperative, &T::SetNCXYS)
                                     .Field("JJBL", &T::JJBL_)
                                     .Build();
    return list;
}

TKWO_FJM_TaxItemLGH::TKWO_FJM_TaxItemLGH(const FJMKindInfo* kind, const PropList* shared)
    : Extends(kind, shared), XDSL_(kNoTreaty) {
    SL_ = NewRowItemRate(ItemOrKinds());
}

void TKWO_FJM_TaxItemLGH::SetSDXM(const std::string& value) {
    if (!EqualsNoCase(value, SDXM_))
        JJBL_ = Amount::FromYuan(100);
    TKWO_FJM_TaxItem::SetSDXM(value);
}

bool TKWO_FJM_TaxItemLGH::IsCreditCooperative() const {
    if (NCXYS_)
        return true;
    Ref<INsrItem> payee = HeldPayee();
    if (!payee)
        return false;
    Ref<IZZLXCodeDict> kinds = GetZZLXCodeDict();
    return payee->GetZZLX() == kinds->GetTSZJLXDM() && payee->GetZZHM() == kinds->GetNCXYSZZHM();
}

int TKWO_FJM_TaxItemLGH::GetJJBLList(std::string& list, int& defaultIndex) {
    list = "0\r\n50\r\n100";
    defaultIndex = 2;
    return 0;
}

int TKWO_FJM_TaxItemLGH::GetSLList(std::string& list, int& defaultIndex) {
    TraceScope trace("TKWO_FJM_TaxItemLGH.GetSLList");
    try {
        Ref<IXDSLCodeDict> treaties = GetXDSLCodeDict();
        const std::string rates = treaties->GetXDSLList(SDXM_, SDYF_);
        if (EqualsNoCase(list, "XDSL")) {
            list = rates.empty() ? "不享受" : "不享受\r\n" + rates;
            defaultIndex = 0;
        } else {
            list = rates;
            // The kind's own rate, the interest item's, is the default among the treaty rates.
            defaultIndex =
                treaties->IndexOfXDSL(ItemRateChoice(GetSDXMCodeDict()->GetLGHDM(), SDYF_), SDXM_, SDYF_);
        }
        return 0;
    } catch (const std::exception& e) {
        list.clear();
        trace.Error(e.what());
        return -1;
    }
}

void TKWO_FJM_TaxItemLGH::ClearCalcData() {
    TKWO_FJM_TaxItem::ClearCalcData();
    NCXYS_ = false;
}

Amount TKWO_FJM_TaxItemLGH::DonationBase() const {
    return (SRE_ - MSSD_) * JJBL_ / 100;
}

int TKWO_FJM_TaxItemLGH::CalcTax_HS(const std::string&) {
    Ref<ISDXMCodeDict> items = GetSDXMCodeDict();
    SREHS_ = SRE_;
    if (!EqualsNoCase(SDXM_, items->GetLGHDM()) && !EqualsNoCase(SDXM_, items->GetSBSCGXHLDM()))
        JJBL_ = Amount::FromYuan(100);
    CalcZYKCJZE();
    MSXMHJ_ = MSSD_ + ZYKCDJZE_;
    KCJJCXMHJ_ = ZYKCDJZE_;
    constexpr TaxUnits kPercent = TaxUnits(100) * Amount::kScale;
    const Amount taxed = RoundTaxUnits(TaxUnits((SRE_ - MSSD_).Units()) * JJBL_.Units(), kPercent);
    YNSSDE_ = Amount::Max(Amount(), taxed - KCJJCXMHJ_);
    if (IsCreditCooperative() && GetSysConfig()->GetNCXYSJB())
        YNSSDE_ = YNSSDE_ * RequiredStandard("NCXYSJSBL", SDYF_);
    YNSSDE_ = RoundTax(YNSSDE_);
    // Every item of the kind is taxed at the rate of the interest item; an exemption is exempt income.
    if (!ProportionalRate(items->GetLGHDM()))
        return -1;
    YNSE_ = TaxOfRate(YNSSDE_, SL_);
    JMSE_ = XDSL_ == kNoTreaty ? Amount() : TreatyRelief(YNSE_, YNSSDE_, XDSL_);
    SettleWithheld(true, false);
    return 0;
}

void TKWO_FJM_TaxItemLGH::DoVerify(const std::string& id) {
    TKWO_FJM_TaxItem::DoVerify(id);
    if (JJBL_ > Amount::FromYuan(100))
        AddError("JJBL", "减按计税比例不能大于100%。", id);
    CheckTreatyRate(XDSL_, id);
}

// ---- other property lease

TKWO_FJM_TaxItemCCZL::TKWO_FJM_TaxItemCCZL(const FJMKindInfo* kind, const PropList* shared)
    : Extends(kind, shared) {
    // A new row's expenses are those of a small payment until it is computed.
    JCFY_ = GetZHCSCodeDict()->GetZHCSBySDYF("DEJCFY", "");
}

int TKWO_FJM_TaxItemCCZL::GetSLList(std::string& list, int& defaultIndex) {
    return ItemRateList(ItemOrKinds(), list, defaultIndex);
}

void TKWO_FJM_TaxItemCCZL::ClearCalcData() {
    TKWO_FJM_TaxItem::ClearCalcData();
    JCFY_ = Amount();
}

int TKWO_FJM_TaxItemCCZL::CalcTax_HS(const std::string&) {
    if (!ProportionalRate(ItemOrKinds()))
        return -1;
    SREHS_ = SRE_;
    const Amount income = SREHS_ - MSSD_;
    JCFY_ = GetZHCSCodeDict()->GetFYBySDYF(SDYF_, income);
    return FlatRateTax(JCFY_);
}

void TKWO_FJM_TaxItemCCZL::DoVerify(const std::string& id) {
    TKWO_FJM_TaxItem::DoVerify(id);
    const std::optional<Amount> rate = GetJSGSCodeDict()->FindItemRate(ItemOrKinds(), SDYF_);
    if (rate && SL_ != *rate)
        AddError("SL", AllowedRatesText(GetSDXMCodeDict()->GetNameByCode(SDXM_), ShortestText(*rate) + "%"),
                 id);
}

// ---- incidental income

int TKWO_FJM_TaxItemORSD::GetSLList(std::string& list, int& defaultIndex) {
    return ItemRateList(GetSDXMCodeDict()->GetORSDDM(), list, defaultIndex);
}

int TKWO_FJM_TaxItemORSD::CalcTax_HS(const std::string&) {
    SREHS_ = SRE_;
    CalcZYKCJZE();
    MSXMHJ_ = MSSD_ + ZYKCDJZE_;
    YNSSDE_ = Amount::Max(Amount(), SREHS_ - MSXMHJ_);
    Amount tax, rate, quick;
    if (LookUpTax(GetSDXMCodeDict()->GetORSDDM(), YNSSDE_, tax, rate, quick)) {
        SL_ = rate * 100;
        YNSE_ = RoundTax(tax);
    }
    SettleWithheld(true, false);
    return 0;
}

}  // namespace kwo

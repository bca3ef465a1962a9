#include "nonresident/items/TaxItemCCZR.h"

#include "declaring/rows/FigureCaptions.h"
#include "declaring/rows/RowTexts.h"
#include "framework/core/ItemAmounts.h"
#include "framework/core/TaxRounding.h"
#include "framework/dictionaries/CodeDictAccess.h"
#include "framework/dictionaries/ItemRates.h"
#include "framework/module/Trace.h"
#include "nonresident/NonresidentTexts.h"

namespace kwo {

// ---- the property-transfer base

KWO_FIELD_CLASS_PROPS(TKWO_FJM_TaxItemCCZRBase, TKWO_FJM_TaxItem, KWO_CCZR_FIELDS)

int TKWO_FJM_TaxItemCCZRBase::GetSLList(std::string& list, int& defaultIndex) {
    return ItemRateList(ItemOrKinds(), list, defaultIndex);
}

void TKWO_FJM_TaxItemCCZRBase::ClearCalcData() {
    TKWO_FJM_TaxItem::ClearCalcData();
    YXKCSF_ = CCYZ_ = Amount();
}

void TKWO_FJM_TaxItemCCZRBase::TransferTax(Amount investment) {
    SREHS_ = SRE_;
    SQKCXMHJ_ = YXKCSF_ + CCYZ_ + investment + QT_;
    CalcZYKCJZE();
    MSXMHJ_ = CCYZ_ + YXKCSF_ + ZYKCDJZE_ + MSSD_ + investment + QT_;
    YNSSDE_ = Amount::Max(Amount(), SREHS_ - MSXMHJ_);
    Amount tax, rate, quick;
    if (LookUpTax(SDXM_, YNSSDE_, tax, rate, quick)) {
        SL_ = rate * 100;
        YNSE_ = RoundTax(tax);
    }
    SettleWithheld(true, false);
}

void TKWO_FJM_TaxItemCCZRBase::DoVerify(const std::string& id) {
    TKWO_FJM_TaxItem::DoVerify(id);
    if (YXKCSF_ > SREHS_)
        AddError("YXKCSF", "允许扣除的税费不能大于含税收入额", id);
    CheckNegative("YXKCSF", YXKCSF_, kAllowedTaxesCaption, id);
    CheckTooLarge("CCYZ", CCYZ_, "财产原值", id);
    CheckNegative("CCYZ", CCYZ_, "财产原值", id);
    CheckTooLarge("SQKCXMHJ", SQKCXMHJ_, kPreTaxDeductionsFigure, id);
}

// ---- auction income

KWO_FIELD_CLASS_PROPS(TKWO_FJM_TaxItemPMSD, TKWO_FJM_TaxItemCCZRBase, KWO_PMSD_FIELDS)

int TKWO_FJM_TaxItemPMSD::GetSLList(std::string& list, int& defaultIndex) {
    defaultIndex = 0;
    try {
        list = AuctionRatesOf(ItemOrKinds(), SDYF_).Choices();
        return 0;
    } catch (const std::exception& e) {
        list.clear();
        TraceError("[TKWO_FJM_TaxItemPMSD.GetSLList]" + std::string(e.what()));
        return -1;
    }
}

int TKWO_FJM_TaxItemPMSD::AdjustData() {
    if (SFTGCCYZPZ_ != 0 && SFTGCCYZPZ_ != 1)
        return 0;
    try {
        SL_ = AuctionRatesOf(ItemOrKinds(), SDYF_).AfterVoucherChoice(SFTGCCYZPZ_ == 1, SL_);
    } catch (const std::exception& e) {
        TraceError("[TKWO_FJM_TaxItemPMSD.AdjustData]" + std::string(e.what()));
        return -1;
    }
    if (SFTGCCYZPZ_ == 0)
        CCYZ_ = YXKCSF_ = QT_ = Amount();
    return 0;
}

int TKWO_FJM_TaxItemPMSD::CalcTax_HS(const std::string&) {
    SREHS_ = SRE_;
    SQKCXMHJ_ = CCYZ_ + YXKCSF_ + QT_;
    return FlatRateTax(SQKCXMHJ_);
}

void TKWO_FJM_TaxItemPMSD::DoVerify(const std::string& id) {
    TKWO_FJM_TaxItemCCZRBase::DoVerify(id);
    const AuctionRates rates = AuctionRatesOf(ItemOrKinds(), SDYF_);
    if (!rates.IsAllowed(SL_))
        AddError("SL", AllowedRatesText(GetSDXMCodeDict()->GetNameByCode(SDXM_), rates.AllowedText()), id);
    if (SFTGCCYZPZ_ == 0) {
        if (CCYZ_ > Amount())
            AddError("CCYZ", kNoVoucherOriginalValueText, id);
        if (YXKCSF_ > Amount())
            AddError("YXKCSF", kNoVoucherTaxesText, id);
        if (!rates.IsDeemed(SL_))
            AddError("SL", kNoVoucherRateText + rates.DeemedText(), id);
    } else if (SL_ != rates.voucher) {
        AddError("SL", kVoucherRateText + rates.VoucherText(), id);
    }
}

// ---- equity transfer

KWO_FIELD_CLASS_PROPS(TKWO_FJM_TaxItemGQZR, TKWO_FJM_TaxItemCCZRBase, KWO_FJM_GQZR_FIELDS)

int TKWO_FJM_TaxItemGQZR::CalcTax_HS(const std::string&) {
    QTHJ_ = QT_ + TZDK_;
    TransferTax(TZDK_);
    return 0;
}

void TKWO_FJM_TaxItemGQZR::DoVerify(const std::string& id) {
    TKWO_FJM_TaxItemCCZRBase::DoVerify(id);
    if (TZDK_ < Amount())
        AddError("TZDK", kNegativeInvestmentDeductionText, id);
}

// ---- other property transfer

int TKWO_FJM_TaxItemCCZR::CalcTax_HS(const std::string&) {
    TransferTax(Amount());
    return 0;
}

}  // namespace kwo

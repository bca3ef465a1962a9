#include "nonresident/items/TaxItemCCZR.h"

#include "framework/core/ItemAmounts.h"
#include "framework/core/TaxRounding.h"
#include "framework/dictionaries/CodeDictAccess.h"

namespace kwo {

namespace {

const Amount kTwenty = Amount::FromYuan(20);
const Amount kThree = Amount::FromYuan(3);
const Amount kTwo = Amount::FromYuan(2);

}  // namespace

// ---- the property-transfer base

KWO_FIELD_CLASS_PROPS(TKWO_FJM_TaxItemCCZRBase, TKWO_FJM_TaxItem, KWO_CCZR_FIELDS)

int TKWO_FJM_TaxItemCCZRBase::GetSLList(std::string& list, int& defaultIndex) {
    list = "20.00";
    defaultIndex = 0;
    return 0;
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
    CheckNegative("YXKCSF", YXKCSF_, "允许扣除的税费", id);
    CheckTooLarge("CCYZ", CCYZ_, "财产原值", id);
    CheckNegative("CCYZ", CCYZ_, "财产原值", id);
    CheckTooLarge("SQKCXMHJ", SQKCXMHJ_, "税前扣除项目合计", id);
}

// ---- auction income

KWO_FIELD_CLASS_PROPS(TKWO_FJM_TaxItemPMSD, TKWO_FJM_TaxItemCCZRBase, KWO_PMSD_FIELDS)

int TKWO_FJM_TaxItemPMSD::GetSLList(std::string& list, int& defaultIndex) {
    list = "3.00\r\n2.00\r\n20.00";
    defaultIndex = 0;
    return 0;
}

int TKWO_FJM_TaxItemPMSD::AdjustData() {
    if (SFTGCCYZPZ_ == 0) {
        CCYZ_ = YXKCSF_ = QT_ = Amount();
        if (SL_ == kTwenty)
            SL_ = kThree;
    } else if (SFTGCCYZPZ_ == 1) {
        SL_ = kTwenty;
    }
    return 0;
}

int TKWO_FJM_TaxItemPMSD::CalcTax_HS(const std::string&) {
    SREHS_ = SRE_;
    SQKCXMHJ_ = CCYZ_ + YXKCSF_ + QT_;
    CalcZYKCJZE();
    MSXMHJ_ = SQKCXMHJ_ + ZYKCDJZE_ + MSSD_;
    YNSSDE_ = Amount::Max(Amount(), SREHS_ - MSXMHJ_);
    YNSE_ = TaxOfRate(YNSSDE_, SL_);
    SettleWithheld(true, false);
    return 0;
}

void TKWO_FJM_TaxItemPMSD::DoVerify(const std::string& id) {
    TKWO_FJM_TaxItemCCZRBase::DoVerify(id);
    if (SL_ != kThree && SL_ != kTwo && SL_ != kTwenty)
        AddError("SL", "[" + GetSDXMCodeDict()->GetNameByCode(SDXM_) + "]税率只能为3%或者2%或者20%", id);
    if (SFTGCCYZPZ_ == 0) {
        if (CCYZ_ > Amount())
            AddError("CCYZ", "不提供财产原值凭证时不允许填写[财产原值]", id);
        if (YXKCSF_ > Amount())
            AddError("YXKCSF", "不提供财产原值凭证时不允许填写[允许扣除的税费]", id);
        if (SL_ != kTwo && SL_ != kThree)
            AddError("SL", "不提供财产原值凭证时[税率]只能为2%或者3%", id);
    } else if (SL_ != kTwenty) {
        AddError("SL", "提供财产原值凭证时[税率]只能为20%", id);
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
        AddError("TZDK", "[投资抵扣]不能小于零", id);
}

// ---- other property transfer

int TKWO_FJM_TaxItemCCZR::CalcTax_HS(const std::string&) {
    TransferTax(Amount());
    return 0;
}

}  // namespace kwo

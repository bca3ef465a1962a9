#include "nonresident/items/TaxItemLWBC.h"

#include "declaring/rows/FigureCaptions.h"
#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/core/ItemAmounts.h"
#include "framework/core/ParamText.h"
#include "framework/core/TaxRounding.h"
#include "framework/core/TextCodec.h"
#include "framework/dictionaries/CodeDictAccess.h"
#include "framework/dictionaries/ItemRates.h"
#include "framework/module/Trace.h"

namespace kwo {

// ---- what the three kinds share

template <class Self, class I>
Amount TFJMFeeItem<Self, I>::StandardShare(const char* key, Amount amount) const {
    return RateOf(amount, GetZHCSCodeDict()->GetZHCSBySDYF(key, this->SDYF_));
}

template <class Self, class I>
Amount TFJMFeeItem<Self, I>::StandardFee() const {
    return StandardShare("DLJCFYBL", this->SRE_);
}

template <class Self, class I>
void TFJMFeeItem<Self, I>::TaxOnMonthlyTable() {
    this->YNSSDE_ = Amount::Max(Amount(), this->SRE_ - FY_ - this->MSXMHJ_);
    GetJSGSCodeDict()->GetMonthSlSskcs(bkTaxableIncome, this->SDYF_, this->YNSSDE_, this->SL_, this->SSKCS_);
    this->YNSE_ = TaxOfRate(this->YNSSDE_, this->SL_) - this->SSKCS_;
}

template <class Self, class I>
void TFJMFeeItem<Self, I>::CheckExemptAfterFee(Amount fee, const std::string& id) {
    if (this->MSSD_ > this->SRE_ - fee)
        this->AddError("MSSD", "免税收入不能大于（收入-费用），请检查。", id);
}

template <class Self, class I>
int TFJMFeeItem<Self, I>::WageRateList(std::string& list, int& defaultIndex) {
    TraceScope trace(std::string(this->ClassName()) + ".GetSLList");
    try {
        list = TKWO_FJM_TaxItem::FormatSLList(
            GetJSGSCodeDict()->GetSLListText(GetSDXMCodeDict()->GetWJRYZCGZXJDM(), this->SDYF_));
        defaultIndex = 0;
        return 0;
    } catch (const std::exception& e) {
        trace.Error(e.what());
        return -1;
    }
}

// ---- labour remuneration

const PropList& TKWO_FJM_TaxItemLWBC::ClassProps() {
    using T = TKWO_FJM_TaxItemLWBC;
    static const PropList list = PropListBuilder<T>(TKWO_FJM_TaxItem::ClassProps())
                                     .Property("FY", &T::FYValue, &T::SetFYValue)
                                         KWO_FJM_LWBC_OWN_FIELDS(KWO_FIELD_PROPERTY)
                                     .Build();
    return list;
}

bool TKWO_FJM_TaxItemLWBC::IsCommission() const {
    Ref<ISDXMCodeDict> items = GetSDXMCodeDict();
    return !EqualsNoCase(SDXM_, items->GetYBLWBCDM()) && !EqualsNoCase(SDXM_, items->GetQTLWBCDM());
}

int TKWO_FJM_TaxItemLWBC::CalcTax_HS(const std::string&) {
    StartFee();
    if (IsCommission()) {
        ZYCB_ = StandardShare("ZYCBBL", SRE_ - FY_);
    } else {
        YXKCSF_ = Amount();
        ZYCB_ = Amount();
    }
    SQKCXMHJ_ = QT_ + YXKCSF_ + ZYCB_;
    CalcZYKCJZE();
    MSXMHJ_ = SQKCXMHJ_ + ZYKCDJZE_ + JCFY_ + MSSD_;
    TaxOnMonthlyTable();
    SettleWithheld(true, true);
    return 0;
}

void TKWO_FJM_TaxItemLWBC::DoVerify(const std::string& id) {
    TKWO_FJM_TaxItem::DoVerify(id);
    if (Ref<INsrItem> payee = Payee()) {
        Ref<ISDXMCodeDict> items = GetSDXMCodeDict();
        Ref<IRZSGCYLXCodeDict> types = GetRZSGCYLXCodeDict();
        const std::string type = std::to_string(payee->GetRZSGCYLX());
        auto refuse = [&](const std::string& code, const std::string& itemNames) {
            AddError("SDXM",
                     "任职受雇从业类型非【" + types->GetNameByCode(code) + "】不可填写" + itemNames + "。",
                     id);
        };
        if (EqualsNoCase(SDXM_, items->GetBXYXYDM()) && type != types->GetBXYXYCode())
            refuse(types->GetBXYXYCode(), items->GetBXYXYMC());
        else if (EqualsNoCase(SDXM_, items->GetZQJJRDM()) && type != types->GetZQJJRCode())
            refuse(types->GetZQJJRCode(), items->GetZQJJRMC());
        else if (!IsCommission() && type != types->GetQTCode())
            refuse(types->GetQTCode(), items->GetYBLWBCMC() + "、" + items->GetQTLWBCMC());
    }
    if (GetSysConfig()->GetCanEditLWBCYSBSE() && YKJSE_ > YNSE_ - JMSE_)
        AddError("YKJSE", "已扣缴税额不能大于应扣缴税额", id);
    CheckExemptAfterFee(StandardFee(), id);
    CheckNegative("ZYCB", ZYCB_, "展业成本", id);
    CheckTooLarge("ZYCB", ZYCB_, "展业成本", id);
    CheckNegative("YXKCSF", YXKCSF_, kAllowedTaxesCaption, id);
    CheckTooLarge("YXKCSF", YXKCSF_, kAllowedTaxesCaption, id);
}

// ---- author's remuneration

const PropList& TKWO_FJM_TaxItemGCSD::ClassProps() {
    using T = TKWO_FJM_TaxItemGCSD;
    static const PropList list = PropListBuilder<T>(TKWO_FJM_TaxItem::ClassProps())
                                     .Field("FY", static_cast<Amount T::*>(&T::FY_))
                                     .Build();
    return list;
}

int TKWO_FJM_TaxItemGCSD::CalcTax_HS(const std::string& params) {
    StartFee();
    const std::string changed = GetParamValue(params, "COL_USERCHANGE");
    const Amount afterFee = SRE_ - FY_;
    const Amount exempt = StandardShare("GCSDMSBL", afterFee);
    if (changed.rfind("SRE", 0) == 0 || MSSD_ > afterFee)
        MSSD_ = exempt;
    else
        MSSD_ = Amount::Max(MSSD_, exempt);
    CalcZYKCJZE();
    MSXMHJ_ = MSSD_ + ZYKCDJZE_ + JCFY_;
    TaxOnMonthlyTable();
    YNSE_ = TaxOfRate(YNSSDE_, SL_, SSKCS_);
    SettleWithheld(true, true);
    return 0;
}

void TKWO_FJM_TaxItemGCSD::DoVerify(const std::string& id) {
    TKWO_FJM_TaxItem::DoVerify(id);
    CheckNegative("YKJSE", YKJSE_, "累计已纳税额", id);
    if (YNSE_ < JMSE_)
        AddError("JMSE", "减免税额不能大于应纳税额", id);
    if (YKJSE_ > YNSE_ - JMSE_)
        AddError("YKJSE", "累计已纳税额不能大于应纳税额 - 减免税额", id);
    CheckExemptAfterFee(FY_, id);
}

// ---- royalties

const PropList& TKWO_FJM_TaxItemTXQSYFSD::ClassProps() {
    using T = TKWO_FJM_TaxItemTXQSYFSD;
    static const PropList list = PropListBuilder<T>(TKWO_FJM_TaxItem::ClassProps())
                                     .Field("FY", static_cast<Amount T::*>(&T::FY_))
                                     .Field("XDSL", &T::XDSL_)
                                     .Build();
    return list;
}

TKWO_FJM_TaxItemTXQSYFSD::TKWO_FJM_TaxItemTXQSYFSD(const FJMKindInfo* kind, const PropList* shared)
    : TFJMFeeItem(kind, shared), XDSL_(Amount::FromYuan(-1)) {
    SL_ = NewRowItemRate(ItemOrKinds());
}

int TKWO_FJM_TaxItemTXQSYFSD::CalcTax_HS(const std::string&) {
    StartFee();
    CalcZYKCJZE();
    MSXMHJ_ = ZYKCDJZE_ + JCFY_ + MSSD_;
    TaxOnMonthlyTable();
    YNSE_ = TaxOfRate(YNSSDE_, SL_, SSKCS_);
    JMSE_ = XDSL_ == Amount::FromYuan(-1) ? Amount() : TreatyRelief(YNSE_, YNSSDE_, XDSL_);
    SettleWithheld(true, true);
    return 0;
}

int TKWO_FJM_TaxItemTXQSYFSD::GetSLList(std::string& list, int& defaultIndex) {
    if (!EqualsNoCase(list, "XDSL"))
        return WageRateList(list, defaultIndex);
    TraceScope trace("TKWO_FJM_TaxItemTXQSYFSD.GetSLList");
    try {
        list = "不享受";
        const std::string rates = GetXDSLCodeDict()->GetXDSLList(SDXM_, SDYF_);
        if (!rates.empty())
            list += "\r\n" + rates;
        defaultIndex = 0;
        return 0;
    } catch (const std::exception& e) {
        list.clear();
        trace.Error(e.what());
        return -1;
    }
}

void TKWO_FJM_TaxItemTXQSYFSD::DoVerify(const std::string& id) {
    TKWO_FJM_TaxItem::DoVerify(id);
    CheckExemptAfterFee(FY_, id);
    CheckTreatyRate(XDSL_, id);
}

template class TFJMFeeItem<TKWO_FJM_TaxItemLWBC, IKWO_FJM_TaxItemLWBC>;
template class TFJMFeeItem<TKWO_FJM_TaxItemGCSD, IKWO_FJM_TaxItemGCSD>;
template class TFJMFeeItem<TKWO_FJM_TaxItemTXQSYFSD, IKWO_FJM_TaxItemTXQSYFSD>;

}  // namespace kwo

#include "withholding/items/TaxItemHZXM.h"

#include "declaring/rows/RowTexts.h"
#include "framework/core/ItemAmounts.h"
#include "withholding/items/ItemDicts.h"
#include "withholding/items/SummaryRates.h"

namespace kwo {

const PropList& TKWO_YKYJ_TaxItemHZXM::ClassProps() {
    static const PropList list = [] {
        using T = TKWO_YKYJ_TaxItemHZXM;
        PropListBuilder<T> b(TKWO_YKYJ_TaxItem::ClassProps());
        b KWO_YKYJ_HZXM_FIELDS_A(KWO_FIELD_PROPERTY);
        b.Property("SL", &T::SLValue, &T::SetSL);
        b KWO_YKYJ_HZXM_FIELDS_B(KWO_FIELD_PROPERTY);
        b.ReadOnly("LJZXFJKC", &T::LJZXFJKC_).ReadOnly("BQQTKC", &T::BQQTKC_).ReadOnly("BQZXKC", &T::BQZXKC_);
        return b.Build();
    }();
    return list;
}

TKWO_YKYJ_TaxItemHZXM::TKWO_YKYJ_TaxItemHZXM(const PropList* shared)
    : Extends(shared),
      LJZXFJKC_(new TKWO_YKYJ_BQZXFJKC),
      BQQTKC_(new TKWO_YKYJ_BQQTKC),
      BQZXKC_(new TKWO_YKYJ_BQZXKC) {
    BQQTKC_->SetTJJCFY(false);
    const Amount deduction = GetItemDicts()->GetYZSFYKCS();
    BQQTKC_->SetJCFY(deduction);
    YJCFY_ = deduction;
}

void TKWO_YKYJ_TaxItemHZXM::SetSL(Amount value) {
    if (value != SL_) {
        SL_ = value;
        KeyFieldChanged();
    }
}

std::string TKWO_YKYJ_TaxItemHZXM::ItemKey() const {
    return std::to_string(StoredKJYWRID()) + "_" + ShortestText(SL_) + "_" + StoredSDYF() + "_" +
           StoredSDXM();
}

void TKWO_YKYJ_TaxItemHZXM::Calc(const std::string&) {
    const SummaryRates rates = SummaryRatesOf(GetSDXM(), GetSDYF());
    if (rates.noQuickDeduction) {
        SSKCS_ = Amount();
    } else if (rates.known) {
        // A rate outside the item's table has no quick deduction.
        SSKCS_ = Amount();
        for (const auto& [rate, quick] : rates.bands)
            if (rate == SL_)
                SSKCS_ = quick;
    }
    YBTSE_ = Amount::Max(Amount(), YNSE_ - GetJMSE() - GetYKJSE());
}

void TKWO_YKYJ_TaxItemHZXM::ResetValues() {
    TKWO_YKYJ_TaxItem::ResetValues();
    BQQTKC_->ResetValues();
    BQZXKC_->ResetValues();
    LJZXFJKC_->ResetValues();
}

void TKWO_YKYJ_TaxItemHZXM::AssignFrom(IBusinessObject* source) {
    if (!source || source->GetObject() == GetObject())
        return;
    TKWO_YKYJ_TaxItem::AssignFrom(source);
    CopyPaths(source, {"BQZXKC.JBYLAOBXF", "BQZXKC.JBYLBXF", "BQZXKC.SYBXF", "BQZXKC.ZFGJJ",
                       "LJZXFJKC.ZNJYZC", "LJZXFJKC.DBYLZC", "LJZXFJKC.JXJYZC", "LJZXFJKC.SYLRZC",
                       "LJZXFJKC.ZFDKLXZC", "LJZXFJKC.ZFZJZC", "BQQTKC.NJ", "BQQTKC.SYJKBX", "BQQTKC.SYYLBX",
                       "BQQTKC.QT", "BQQTKC.JCFY", "BQQTKC.YXKCDSF"});
}

void TKWO_YKYJ_TaxItemHZXM::DoVerify(const std::string& id) {
    Ref<ITaxItemDicts> dicts = GetItemDicts();
    const bool wageLike =
        SdxmIs(dicts->GetZCGZXJDM()) || SdxmIs(dicts->GetBXYXYDM()) || SdxmIs(dicts->GetZQJJRDM());
    const bool commission = SdxmIs(dicts->GetBXYXYDM()) || SdxmIs(dicts->GetZQJJRDM());
    const Amount sre = GetSRE();
    const Amount mssd = GetMSSD();

    if ((wageLike || SdxmIs(dicts->GetGQJLDM())) && sre > kMaxItemAmount)
        AddError("SRE", RangeMessage("收入"), id);
    CheckIncomeAndExempt(*dicts, sre, mssd, id);
    CheckReliefAndWithheld(GetJMSE(), GetYKJSE(), id);
    if (YJCFY_ > Amount() && YJCFY_ > LJJCFY_)
        AddError("LJJCFY", "累计减除费用不能小于月减除费用。", id);
    if (LJJCFY_ > Amount()) {
        // Months of the month's basic deduction, in whole yuan.
        const int64_t yuan = LJJCFY_.Units() / Amount::kScale;
        const int64_t monthly = dicts->GetYZSFYKCSBySDYF(GetSDYF()).Units() / Amount::kScale;
        if (LJJCFY_.Units() % Amount::kScale != 0 || monthly <= 0 || yuan % monthly != 0)
            AddError("LJJCFY", "累计减除费用只能为0或" + std::to_string(monthly) + "的倍数。", id);
    }
    const Amount qt = BQQTKC_->GetQT();
    if (qt > Amount() && GetBZ().empty()) {
        // The business costs of commission earners (ZYCBBL of the income after the fee) may stand
        // without a kOtherDeductionRemarkText.
        const Amount base = Amount::Max(Amount(), sre - FY_);
        if (!commission || qt > base * dicts->GetZHCSBySDYF("ZYCBBL", GetSDYF()))
            AddError("BZ", kOtherDeductionRemarkText, id);
        else
            AddHint("BZ", kOtherDeductionRemarkText, id);
    }
    if (FY_ > sre)
        AddError("FY", "本期费用不能大于本期收入。", id);
    if (sre + LJSRE_ < FY_ + LJFY_)
        AddError("FY", "费用合计不能大于收入合计。", id);
    if (YNSSDE_ > sre + LJSRE_)
        AddError("YNSSDE", "应纳税所得额不能大于收入合计。", id);
    if (SL_.Format(2) == "0.00")
        AddError("SL", "税率/预扣率不能为空。", id);
    if (YNSE_ > YNSSDE_)
        AddError("YNSE", "应纳税额不能大于应纳税所得额。", id);
    if (GetYKJSE() > YNSE_)
        AddError("YKJSE", "已扣缴税额不能大于应纳税额。", id);
}

}  // namespace kwo

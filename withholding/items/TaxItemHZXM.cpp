#include "withholding/items/TaxItemHZXM.h"

#include <map>
#include <vector>

#include "framework/core/ItemAmounts.h"
#include "withholding/items/ItemDicts.h"

namespace kwo {

namespace {

struct RateGroup {
    std::vector<std::string> codes;
    // rate in percent -> quick deduction; empty: every rate has none
    std::map<int64_t, Amount> deductions;
    bool anyRateZero = false;
};

const std::vector<RateGroup>& RateGroups() {
    auto y = [](int64_t yuan) { return Amount::FromYuan(yuan); };
    static const std::vector<RateGroup> groups = {
        {{"0101", "0108", "0109", "0111", "0402", "0403"},
         {{3, y(0)},
          {10, y(2520)},
          {20, y(16920)},
          {25, y(31920)},
          {30, y(52920)},
          {35, y(85920)},
          {45, y(181920)}}},
        {{"0103", "0110"},
         {{3, y(0)},
          {10, y(210)},
          {20, y(1410)},
          {25, y(2660)},
          {30, y(4410)},
          {35, y(7160)},
          {45, y(15160)}}},
        {{"0401", "0499"}, {{20, y(0)}, {30, y(2000)}, {40, y(7000)}}},
        {{"0501", "0601"}, {}, true},
    };
    return groups;
}

}  // namespace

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
    for (const RateGroup& group : RateGroups()) {
        bool member = false;
        for (const std::string& code : group.codes)
            member = member || SdxmIs(code);
        if (!member)
            continue;
        if (group.anyRateZero) {
            SSKCS_ = Amount();
        } else {
            // Rates are whole percentages; any other rate has no quick deduction.
            auto it = SL_.Units() % Amount::kScale == 0 ? group.deductions.find(SL_.Units() / Amount::kScale)
                                                        : group.deductions.end();
            SSKCS_ = it == group.deductions.end() ? Amount() : it->second;
        }
        break;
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
    if (wageLike) {
        if (sre < Amount())
            AddError("SRE", "收入不能小于零，请检查。", id);
    } else if (sre <= Amount()) {
        AddError("SRE", "收入不能小于等于零，请检查。", id);
    }
    if (!SdxmIs(dicts->GetGQJLDM()) && mssd > sre)
        AddError("MSSD", "免税收入不能大于收入，请检查。", id);
    CheckRange("MSSD", mssd, "免税收入", id);
    CheckNegative("MSSD", mssd, "免税收入", id);
    CheckRange("JMSE", GetJMSE(), "减免税额", id);
    CheckNegative("JMSE", GetJMSE(), "减免税额", id);
    CheckRange("YKJSE", GetYKJSE(), "已扣缴税额", id);
    CheckNegative("YKJSE", GetYKJSE(), "已扣缴税额", id);
    if (YJCFY_ > Amount() && YJCFY_ > LJJCFY_)
        AddError("LJJCFY", "累计减除费用不能小于月减除费用。", id);
    if (LJJCFY_ > Amount()) {
        const int64_t yuan = LJJCFY_.Units() / Amount::kScale;
        if (LJJCFY_.Units() % Amount::kScale != 0 || yuan % 5000 != 0)
            AddError("LJJCFY", "累计减除费用只能为0或5000的倍数。", id);
    }
    const Amount qt = BQQTKC_->GetQT();
    if (qt > Amount() && GetBZ().empty()) {
        const char* remark = "根据政策要求，填写【其他】项，需在备注中写明具体扣除项目名称。";
        // A quarter of the income after the fee may stand without a remark for commission earners.
        const Amount base = Amount::Max(Amount(), sre - FY_);
        if (!commission || qt * 4 > base)
            AddError("BZ", remark, id);
        else
            AddHint("BZ", remark, id);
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

#include "nonresident/items/TaxItemZHSD.h"

#include "declaring/rows/BusinessMonths.h"
#include "declaring/rows/FigureCaptions.h"
#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/core/ItemAmounts.h"
#include "framework/core/TaxRounding.h"
#include "framework/dictionaries/CodeDictAccess.h"
#include "framework/dictionaries/IncomeNames.h"
#include "framework/module/Trace.h"
#include "framework/records/ServiceTexts.h"

namespace kwo {

namespace {

Amount Floored(Amount value) {
    return Amount::Max(Amount(), value);
}

}  // namespace

// ---- normal wages

TKWO_FJM_TaxItemWJRZCGZXJ::TKWO_FJM_TaxItemWJRZCGZXJ(const FJMKindInfo* kind, const PropList* shared)
    : Extends(kind, shared) {
    try {
        JCFY_ = GetZHCSCodeDict()->GetWZSFYKCS();
    } catch (const std::exception& e) {
        TraceError(std::string("[TKWO_FJM_TaxItemWJRZCGZXJ.Create]") + e.what());
    }
}

int TKWO_FJM_TaxItemWJRZCGZXJ::CalcTax_HS(const std::string&) {
    SREHS_ = SRE_;
    SQKCXMHJ_ = QT_;
    CalcZYKCJZE();
    MSXMHJ_ = MSSD_ + SQKCXMHJ_ + JCFY_ + ZYKCDJZE_;
    YNSSDE_ = Floored(SRE_ - MSXMHJ_);
    Amount tax, rate, quick;
    if (LookUpTax(SDXM_, YNSSDE_, tax, rate, quick)) {
        SL_ = rate * 100;
        SSKCS_ = quick;
        YNSE_ = tax;
    }
    SettleWithheld(false, true);
    return 0;
}

// ---- a bonus covering several months

const PropList& TKWO_FJM_TaxItemWJRYSYJJ::ClassProps() {
    using T = TKWO_FJM_TaxItemWJRYSYJJ;
    static const PropList list =
        PropListBuilder<T>(TKWO_FJM_TaxItem::ClassProps()).Field("YXKCSF", &T::YXKCSF_).Build();
    return list;
}

int TKWO_FJM_TaxItemWJRYSYJJ::CalcTax_HS(const std::string&) {
    SREHS_ = SRE_;
    SQKCXMHJ_ = YXKCSF_ + QT_;
    CalcZYKCJZE();
    MSXMHJ_ = ZYKCDJZE_ + MSSD_ + SQKCXMHJ_;
    YNSSDE_ = Floored(SRE_ - MSXMHJ_);
    Amount tax, rate, quick;
    if (LookUpTax(SDXM_, YNSSDE_ / 6, tax, rate, quick)) {
        SSKCS_ = quick;
        YNSE_ = SpreadTax(YNSSDE_, rate, quick, 6);
        SL_ = rate * 100;
    }
    SettleWithheld(true, true);
    return 0;
}

void TKWO_FJM_TaxItemWJRYSYJJ::DoVerify(const std::string& id) {
    TKWO_FJM_TaxItem::DoVerify(id);
    CheckNegative("YXKCSF", YXKCSF_, kAllowedTaxesCaption, id);
    CheckNegative("QT", QT_, "其他", id);
    std::string message;
    if (GetTagValue("SAVETYPE") == "INSERT" && CheckDataExist(message) != 0)
        AddError("XM", message, id);
}

int TKWO_FJM_TaxItemWJRYSYJJ::CheckDataExist(std::string& message) {
    TraceScope trace("TKWO_FJM_TaxItemWJRYSYJJ.CheckDataExist");
    message.clear();
    try {
        const std::string year = SDYF_.substr(0, 4);
        Ref<IDBMechanism> db = GetDBMechanism();
        Ref<IDBQuery> query = db ? db->NewQuery(0) : Ref<IDBQuery>();
        if (!query) {
            message = kDatabaseQueryFailedText;
            return -1;
        }
        query->SetSQL(std::string("SELECT 1, SDYF FROM ") + kFJM_LDSDB +
                      " WHERE KJYWRID=:KJYWRID AND NSRID=:NSRID AND SDYF<>:SDYF AND SDYF>=:SDYFQ AND "
                      "SDYF<=:SDYFZ AND SDXM=:SDXM");
        Ref<IDBParamList> params = query->GetParams();
        auto bind = [&](const char* name, const std::string& value) {
            if (Ref<IDBParam> p = params ? params->ParamByName(name) : Ref<IDBParam>())
                p->SetAsString(value);
        };
        Ref<IKjywrInfo> agent = GetKjywrInfo();
        if (Ref<IDBParam> p = params ? params->ParamByName("KJYWRID") : Ref<IDBParam>())
            p->SetAsInteger(agent ? agent->GetKJYWRID() : KJYWRID_);
        bind("NSRID", GetNSRID());
        bind("SDYF", SDYF_);
        bind("SDYFQ", year + "01");
        bind("SDYFZ", year + "12");
        bind("SDXM", SDXM_);
        if (!query->Open()) {
            TraceSQLError(query->GetSQL(), query->GetLastErrorText());
            message = kDatabaseQueryFailedText;
            return -1;
        }
        if (query->IsEof())
            return 0;
        query->First();
        const std::string found = query->GetFields()->FieldByName("SDYF")->AsString();
        message = "该人员在[" + year + "]年[" + found.substr(4, 2) + "]月已填写[" +
                  GetSDXMCodeDict()->GetNameByCode(SDXM_) + "]信息，一个人一个税款所属年度内只允许填写一次。";
        return -1;
    } catch (const std::exception& e) {
        trace.Error(e.what());
        return -1;
    }
}

// ---- compensation for ending a labour contract

const PropList& TKWO_FJM_TaxItemJCLDHTYCXBC::ClassProps() {
    using T = TKWO_FJM_TaxItemJCLDHTYCXBC;
    static const PropList list = PropListBuilder<T>(TKWO_FJM_TaxItem::ClassProps())
                                     .Field("SJGZNXS", &T::SJGZNXS_)
                                     .Field("XZQHDM", &T::XZQHDM_)
                                     .Build();
    return list;
}

TKWO_FJM_TaxItemJCLDHTYCXBC::TKWO_FJM_TaxItemJCLDHTYCXBC(const FJMKindInfo* kind, const PropList* shared)
    : Extends(kind, shared) {
    try {
        XZQHDM_ = GetStageBridge()->GetXZQHDM().substr(0, 2);
    } catch (const std::exception& e) {
        TraceError(std::string("[TKWO_FJM_TaxItemJCLDHTYCXBC.Create]") + e.what());
    }
    JCFY_ = Amount();
}

int TKWO_FJM_TaxItemJCLDHTYCXBC::GetSJGZNXSList(std::string& list) {
    list = "－请选择－";
    for (int halves = 1; halves <= 24; ++halves)
        list += "," + Amount::FromUnits(halves * Amount::kScale / 2).Format(2);
    return 0;
}

int TKWO_FJM_TaxItemJCLDHTYCXBC::CalcTax_HS(const std::string&) {
    if (!GetNsr())
        return -1;
    SREHS_ = SRE_;
    SQKCXMHJ_ = QT_;
    CalcZYKCJZE();
    MSXMHJ_ = MSSD_ + SQKCXMHJ_ + ZYKCDJZE_;
    const Amount taxable = Floored(SRE_ - MSXMHJ_);
    SL_ = SSKCS_ = Amount();
    Ref<IJSGSCodeDict> formulas = GetJSGSCodeDict();
    if (!formulas->GetYearSlSskcs(bkTaxableIncome, SDYF_, taxable, SL_, SSKCS_)) {
        // Before the annual table the compensation was spread over the years of service in the monthly
        // table (财税〔2001〕157号), which this row does not compute: such a month is refused by name.
        YNSSDE_ = taxable;
        RefuseRate("解除劳动合同一次性补偿收入：" + formulas->GetErrorInfo()->GetErrorMsg());
        SettleWithheld(true, true);
        return -1;
    }
    YNSE_ = TaxOfRate(taxable, SL_, SSKCS_);
    YNSSDE_ = taxable;
    SettleWithheld(true, true);
    return 0;
}

void TKWO_FJM_TaxItemJCLDHTYCXBC::DoVerify(const std::string& id) {
    TKWO_FJM_TaxItem::DoVerify(id);
    Ref<IZHCSCodeDict> standards = GetZHCSCodeDict();
    if (MSSD_ > standards->GetNPJGZ() * standards->GetZHCSBySDYF("JCBCMSBS", SDYF_))
        AddError("MSSD", "超出免税收入上限！", id);
}

// ---- equity incentive

KWO_FIELD_CLASS_PROPS(TKWO_FJM_TaxItemGPQQXQSR, TKWO_FJM_TaxItem, KWO_FJM_GPQQXQSR_FIELDS)

TKWO_FJM_TaxItemGPQQXQSR::TKWO_FJM_TaxItemGPQQXQSR(const FJMKindInfo* kind, const PropList* shared)
    : Extends(kind, shared) {
    checkDonationCap_ = false;
}

int TKWO_FJM_TaxItemGPQQXQSR::GetGDYFSList(std::string& list) {
    list = "－请选择－";
    for (int n = 1; n <= 13; ++n)
        list += "\r\n" + MonthCountToText(n);
    return 0;
}

int TKWO_FJM_TaxItemGPQQXQSR::GDYFSFromText(const std::string& text) {
    return MonthCountFromText(text);
}

void TKWO_FJM_TaxItemGPQQXQSR::GDYFSToText(int count, std::string& text) {
    text = MonthCountToText(count);
}

int TKWO_FJM_TaxItemGPQQXQSR::CalcTax_HS(const std::string&) {
    SQKCXMHJ_ = QT_;
    MSXMHJ_ = MSSD_ + ZYKCDJZE_ + SQKCXMHJ_;
    SREHS_ = SRE_;
    BCYNSSDE_ = SRE_;
    YNSSDE_ = Floored(SRE_ + LJXQSR_ - (ZYKCDJZE_ + MSSD_ + QT_));
    Amount tax, percent, quick;
    if (LookUpTax(SDXM_, YNSSDE_ / 6, tax, percent, quick, true)) {
        SL_ = percent;
        SSKCS_ = quick;
        YNSE_ = Amount::Max(Amount(), SpreadTax(YNSSDE_, percent / 100, quick, 6));
    }
    SettleWithheld(true, true);
    return 0;
}

void TKWO_FJM_TaxItemGPQQXQSR::DoVerify(const std::string& id) {
    TKWO_FJM_TaxItem::DoVerify(id);
    CheckNegative("LJXQSR", LJXQSR_, kYearExerciseIncomeCaption, id);
    if (MSSD_ > LJXQSR_ + SRE_)
        AddError(
            "MSSD",
            "本年累计免税收入不能大于" + GetSRECaption() + " + 本年累计股权激励收入（不含本月），请检查。",
            id);
    if (YNSE_ < JMSE_)
        AddError("JMSE", "本年累计减免税额不能大于应纳税额！", id);
    if (YINGKJSE_ < YKJSE_)
        AddError("YKJSE", "本年累计已扣缴税额不能大于应扣缴税额", id);
}

}  // namespace kwo

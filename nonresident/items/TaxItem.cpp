#include "nonresident/items/TaxItem.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "declaring/rows/FigureCaptions.h"
#include "declaring/rows/RowTexts.h"
#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/accessors/RowId.h"
#include "framework/core/ItemAmounts.h"
#include "framework/core/ParamText.h"
#include "framework/core/TaxRounding.h"
#include "framework/core/TextCodec.h"
#include "framework/core/TextLines.h"
#include "framework/dictionaries/CodeDictAccess.h"
#include "framework/dictionaries/ItemRates.h"
#include "framework/module/Trace.h"
#include "nonresident/items/FJMKindInfo.h"

namespace kwo {

namespace {

using Json = nlohmann::json;

// The error list as an array; a text that is no array starts a new one.
Json EntriesOf(const std::string& text) {
    if (text.empty())
        return Json::array();
    Json parsed = Json::parse(text, nullptr, false);
    return parsed.is_array() ? parsed : Json::array();
}

bool EntryIsOf(const Json& entry, const std::string& prop) {
    if (!entry.is_object())
        return false;
    auto it = entry.find("PropName");
    return it != entry.end() && it->is_string() && it->get<std::string>() == prop;
}

}  // namespace

const PropList& TKWO_FJM_TaxItem::ClassProps() {
    using T = TKWO_FJM_TaxItem;
    static const PropList list = PropListBuilder<T>(TBusinessObject::ClassProps())
                                     .Field("KJYWRID", &T::KJYWRID_)
                                     .Property("Nsr", &T::NsrValue, &T::SetNsrValue)
                                     .Property("GH", &T::MirroredGH, &T::SetGH)
                                     .Property("XM", &T::MirroredXM, &T::SetXM)
                                     .Property("ZZLX", &T::MirroredZZLX, &T::SetZZLX)
                                     .Property("ZZHM", &T::MirroredZZHM, &T::SetZZHM)
                                     .Property("GJ", &T::MirroredGJ)
                                     .Property("NSRID", &T::MirroredNSRID, &T::SetNSRID)
                                     .Property("SDXM", &T::SDXM_, &T::SetSDXM)
                                         KWO_FJM_ITEM_FIELDS(KWO_FIELD_PROPERTY)
                                     .Build();
    return list;
}

TKWO_FJM_TaxItem::TKWO_FJM_TaxItem(const FJMKindInfo* kind, const PropList* shared)
    : Extends(shared), WYID_(NewRowId()), kind_(kind) {}

const char* TKWO_FJM_TaxItem::ClassName() const {
    return kind_ ? kind_->className : "TKWO_FJM_TaxItem";
}

// ---- payee

Ref<INsrItem> TKWO_FJM_TaxItem::Payee() const {
    if (!payee_ && loader_ && !asked_) {
        payee_ = loader_(NSRID_);
        asked_ = true;
    }
    return payee_;
}

void TKWO_FJM_TaxItem::SetNsr(INsrItem* payee) {
    payee_ = Ref<INsrItem>(payee);
    if (!payee_)
        asked_ = false;
}

void TKWO_FJM_TaxItem::AssignFrom(IBusinessObject* source) {
    if (!source || source->GetObject() == GetObject())
        return;
    TBusinessObject::AssignFrom(source);
    if (Ref<IKWO_FJM_TaxItem> row = Query<IKWO_FJM_TaxItem>(source))
        SetNsr(row->GetNsr().get());
}

std::string TKWO_FJM_TaxItem::ItemKey() const {
    return std::to_string(KJYWRID_) + "_" + MirroredNSRID() + "_" + SDYF_ + "_" + SDXM_;
}

// ---- marks and messages

void TKWO_FJM_TaxItem::SetTagValue(const std::string& key, const std::string& value) {
    Tag_ = SetParamValue(Tag_, key, value);
}

std::string TKWO_FJM_TaxItem::GetTagValue(const std::string& key) {
    return GetParamValue(Tag_, key);
}

int TKWO_FJM_TaxItem::TagHasValue(const std::string& key) {
    return HasParam(Tag_, key) ? 1 : 0;
}

void TKWO_FJM_TaxItem::DeleteTagValue(const std::string& key) {
    Tag_ = DeleteParamValue(Tag_, key);
}

void TKWO_FJM_TaxItem::AddErrorMsg(const std::string& propName, const std::string& message,
                                   const std::string& rowId, bool isHint) {
    Json entries = EntriesOf(ErrorMsg_);
    auto found =
        std::find_if(entries.begin(), entries.end(), [&](const Json& e) { return EntryIsOf(e, propName); });
    if (found == entries.end())
        entries.push_back({{"PropName", propName},
                           {"RowId", rowId},
                           {"ErrorMsg", message},
                           {"Type", isHint ? "Hint" : "Error"}});
    else if (!isHint)
        (*found)["ErrorMsg"] = message;
    ErrorMsg_ = entries.dump();
}

std::string TKWO_FJM_TaxItem::GetFirstErrorMsg() {
    Json entries = EntriesOf(ErrorMsg_);
    if (entries.empty() || !entries[0].is_object())
        return {};
    auto it = entries[0].find("ErrorMsg");
    return it != entries[0].end() && it->is_string() ? it->get<std::string>() : std::string();
}

// ---- clearing and rate lists

void TKWO_FJM_TaxItem::ClearCalcData() {
    ErrorMsg_.clear();
    SDXM_.clear();
    SRE_ = SREHS_ = MSSD_ = SJJZE_ = ZYKCDJZE_ = ZYKCJZE_SX_ = KCJJCXMHJ_ = YNSSDE_ = SL_ = YNSE_ = JMSE_ =
        YINGKJSE_ = YKJSE_ = YBTSE_ = Amount();
    loader_ = nullptr;
}

std::string TKWO_FJM_TaxItem::FormatSLList(const std::string& lines) {
    std::string out;
    for (const std::string& line : NonEmptyLines(lines)) {
        const std::string text(Trim(line));
        std::optional<Amount> rate = Amount::Parse(text);
        if (!rate || text.empty())
            throw std::invalid_argument("'" + text + "' is not a valid floating point value");
        if (!out.empty())
            out += "\r\n";
        out += rate->Format(2);
    }
    return out;
}

int TKWO_FJM_TaxItem::GetSLList(std::string& list, int& defaultIndex) {
    TraceScope trace(std::string(ClassName()) + ".GetSLList");
    try {
        list = FormatSLList(GetJSGSCodeDict()->GetSLListText(SDXM_, SDYF_));
        defaultIndex = 0;
        return 0;
    } catch (const std::exception& e) {
        trace.Error(e.what());
        return -1;
    }
}

// ---- the calculation frame

int TKWO_FJM_TaxItem::CalcTax(const std::string& params) {
    if (!rateFault_.empty())
        rateFault_.clear();
    int result = -1;
    try {
        result = CalcTax_HS(params);
    } catch (const std::exception& e) {
        TraceError("[" + std::string(ClassName()) + ".CalcTax_HS]" + e.what());
        return -1;
    }
    return rateFault_.empty() ? result : -1;
}

int TKWO_FJM_TaxItem::CalcTax_HS(const std::string&) {
    return 0;
}

Amount TKWO_FJM_TaxItem::DonationBase() const {
    return SRE_ - (SQKCXMHJ_ + MSSD_ + JCFY_);
}

void TKWO_FJM_TaxItem::CalcZYKCJZE() {
    // Without a donation every method allows none, and nothing allowed stays so.
    if (SJJZE_.IsZero() && ZYKCDJZE_.IsZero())
        return;
    try {
        Ref<IYXLZJZECodeDict> methods = GetYXLZJZECodeDict();
        if (JZLX_ == methods->GetQEKCCode()) {
            ZYKCDJZE_ = SJJZE_;
        } else if (JZLX_ == methods->GetXEKCCode()) {
            const Amount base = DonationBase();
            if (SJJZE_ <= Amount() || base <= Amount())
                ZYKCDJZE_ = Amount();
            else
                ZYKCDJZE_ = Amount::Min(SJJZE_, RoundTax(base * methods->GetRatioOfMethod(JZLX_)));
        }
    } catch (const std::exception& e) {
        TraceError("[" + std::string(ClassName()) + ".CalcZYKCJZE]异常：" + e.what());
    }
}

bool TKWO_FJM_TaxItem::LookUpTax(const std::string& item, Amount amount, Amount& tax, Amount& rate,
                                 Amount& quick, bool percent) {
    static const std::string kFraction = "1", kPercent = "19", kNoParams;
    Ref<IJSGSCodeDict> formulas = GetJSGSCodeDict();
    if (formulas->GetSeSlSskcs(item, tax, amount, rate, quick, SDYF_, percent ? kPercent : kFraction,
                               kNoParams) == 0)
        return true;
    Ref<IErrorInfo> error = formulas->GetErrorInfo();
    const std::string reason = error ? error->GetErrorMsg() : std::string();
    SL_ = formulas->GetItemSL(item, SDYF_) * Amount::FromYuan(100);
    SSKCS_ = YNSE_ = tax = rate = quick = Amount();
    rateFault_ = "所得项目[" + item + "]取不到税率：" + reason;
    AddError("SL", rateFault_, "-1");
    return false;
}

void TKWO_FJM_TaxItem::RefuseRate(const std::string& reason) {
    SL_ = SSKCS_ = YNSE_ = Amount();
    rateFault_ = reason;
    AddError("SL", rateFault_, "-1");
}

bool TKWO_FJM_TaxItem::ProportionalRate(const std::string& item) {
    try {
        SL_ = ItemRatePercent(item, SDYF_);
        return true;
    } catch (const std::exception& e) {
        SL_ = Amount();
        rateFault_ = e.what();
        AddError("SL", rateFault_, "-1");
        return false;
    }
}

std::string TKWO_FJM_TaxItem::ItemOrKinds() const {
    return !SDXM_.empty() || !kind_ ? SDXM_ : std::string(kind_->sdxm);
}

void TKWO_FJM_TaxItem::SettleWithheld(bool floorWithheld, bool floorBalance) {
    YINGKJSE_ = YNSE_ - JMSE_;
    if (floorWithheld)
        YINGKJSE_ = Amount::Max(Amount(), YINGKJSE_);
    YBTSE_ = YNSE_ - JMSE_ - YKJSE_;
    if (floorBalance)
        YBTSE_ = Amount::Max(Amount(), YBTSE_);
    KCJJCXMHJ_ = MSXMHJ_ - MSSD_;
}

int TKWO_FJM_TaxItem::ItemRateList(const std::string& item, std::string& list, int& defaultIndex) {
    list = ItemRateChoice(item, SDYF_);
    defaultIndex = 0;
    return 0;
}

int TKWO_FJM_TaxItem::FlatRateTax(Amount deductions) {
    CalcZYKCJZE();
    MSXMHJ_ = deductions + ZYKCDJZE_ + MSSD_;
    YNSSDE_ = Amount::Max(Amount(), SREHS_ - MSXMHJ_);
    YNSE_ = TaxOfRate(YNSSDE_, SL_);
    SettleWithheld(true, false);
    return 0;
}

Amount TKWO_FJM_TaxItem::SpreadTax(Amount taxable, Amount rate, Amount quick, int64_t months) {
    return RoundTaxUnits(
        TaxUnits(taxable.Units()) * rate.Units() - TaxUnits(quick.Units()) * months * Amount::kScale,
        Amount::kScale);
}

Amount TKWO_FJM_TaxItem::TreatyRelief(Amount tax, Amount taxable, Amount treatyRate) {
    constexpr TaxUnits kDen = TaxUnits(100) * Amount::kScale;
    const TaxUnits above = TaxUnits(tax.Units()) * kDen - TaxUnits(taxable.Units()) * treatyRate.Units();
    return above > 0 ? RoundTaxUnits(above, kDen) : Amount();
}

// ---- checks

void TKWO_FJM_TaxItem::CheckTreatyRate(Amount treatyRate, const std::string& rowId) {
    std::string list = "XDSL";
    int defaultIndex = 0;
    if (GetSLList(list, defaultIndex) != 0) {
        AddError("XDSL", "加载协定税率列表异常。", rowId);
        return;
    }
    if (list.empty())
        return;
    for (size_t at; (at = list.find("不享受")) != std::string::npos;)
        list.replace(at, std::char_traits<char>::length("不享受"), "-1");
    for (const std::string& line : NonEmptyLines(list)) {
        std::optional<Amount> rate = Amount::Parse(Trim(line));
        if (rate.value_or(Amount()) == treatyRate)
            return;
    }
    AddError("XDSL", "【" + ShortestText(treatyRate) + "】不是有效的协定税率。", rowId);
}

bool TKWO_FJM_TaxItem::SdxmIs(const std::string& code) const {
    return SDXM_ == code;
}

void TKWO_FJM_TaxItem::CheckTooLarge(const std::string& prop, Amount value, const std::string& label,
                                     const std::string& rowId) {
    if (value > kMaxItemAmount)
        AddError(prop, RangeMessage(label), rowId);
}

void TKWO_FJM_TaxItem::CheckNegative(const std::string& prop, Amount value, const std::string& label,
                                     const std::string& rowId) {
    if (value < Amount())
        AddError(prop, NegativeMessage(label), rowId);
}

int TKWO_FJM_TaxItem::CheckJCFYBZ(const std::string& rowId) {
    TraceScope trace(std::string(ClassName()) + ".CheckJCFYBZ");
    try {
        Ref<ISDXMCodeDict> items = GetSDXMCodeDict();
        const bool tqtx = SdxmIs(items->GetCode0111());
        if (!tqtx && !SdxmIs(items->GetCode0107()))
            return 0;
        Ref<IZHCSCodeDict> params = GetZHCSCodeDict();
        const Amount domiciled = params->GetYZSFYKCS();
        const Amount nonDomiciled = params->GetWZSFYKCS();
        const bool newRules = GetJSGSCodeDict()->UsesYearTable(SDYF_);
        if (JCFY_ != domiciled && JCFY_ != nonDomiciled) {
            AddError("JCFY",
                     newRules ? "减除费用不符合规定(" + ShortestText(domiciled) + ")！"
                              : "减除费用不符合规定(" + ShortestText(domiciled) + "或者" +
                                    ShortestText(nonDomiciled) + ")！",
                     rowId);
            return -1;
        }
        Ref<INsrItem> payee = payee_;
        if (!payee || newRules)
            return 0;
        const std::string who = "姓名[" + payee->GetXM() + "] 证照类型[" +
                                GetZZLXCodeDict()->GetNameByCode(payee->GetZZLX()) + "] 证照号码[" +
                                payee->GetZZHM() + "] ";
        if (tqtx && payee->IsJWRY() && JCFY_ != nonDomiciled) {
            AddError("JCFY", who + "为境外人员 减除费用只能为 [" + ShortestText(nonDomiciled) + "]元。",
                     rowId);
            return -1;
        }
        if (!tqtx && JCFY_ != domiciled) {
            AddError("JCFY", who + "减除费用只能为 [" + ShortestText(domiciled) + "]元。", rowId);
            return -1;
        }
        return 0;
    } catch (const std::exception& e) {
        trace.Error(e.what());
        return -1;
    }
}

int TKWO_FJM_TaxItem::Verify(const std::string& rowId) {
    TraceScope trace(std::string(ClassName()) + ".Verify");
    ErrorMsg_.clear();
    const std::string id = rowId.empty() ? "-1" : rowId;
    try {
        DoVerify(id);
    } catch (const std::exception& e) {
        // A check that could not run is no pass.
        trace.Error(e.what());
        AddError("", std::string("数据检查异常：") + e.what(), id);
    }
    return EntriesOf(ErrorMsg_).empty() ? 0 : -1;
}

void TKWO_FJM_TaxItem::DoVerify(const std::string& id) {
    const bool cumulative = SdxmIs(GetSDXMCodeDict()->GetGQJLDM());
    const std::string year = cumulative ? "本年累计" : "";
    const std::string caption = GetSRECaption();
    CheckJCFYBZ(id);
    if (!payee_)
        AddError("XM", kPayeeIncompleteRowText, id);
    if (ZZRQ_ < QSRQ_)
        AddError("QSRQ", kPeriodOrderText, id);
    CheckTooLarge("SRE", SRE_, caption, id);
    if (!SdxmIs(GetSDXMCodeDict()->GetWJRYZCGZXJDM())) {
        if (SRE_ <= Amount())
            AddError("SRE", caption + "不能小于等于零，请检查。", id);
    } else if (SRE_ < Amount()) {
        AddError("SRE", caption + "不能小于零，请检查。", id);
    }
    if (!cumulative && MSSD_ > SRE_)
        AddError("MSSD", "免税收入不能大于" + caption + "，请检查。", id);
    else
        CheckTooLarge("MSSD", MSSD_, year + "免税收入", id);
    CheckNegative("MSSD", MSSD_, year + "免税收入", id);
    if (QT_ <= kMaxItemAmount) {
        if (QT_ > SRE_)
            AddError("QT", year + "其他不能大于" + caption, id);
        else if (QT_ > Amount() && BZ_.empty())
            AddError("BZ", "根据政策要求，填写【" + year + "其他】项，需在备注中写明具体扣除项目名称。", id);
    } else {
        AddError("QT", RangeMessage(year + "其他"), id);
    }
    CheckNegative("QT", QT_, year + "其他", id);
    CheckTooLarge("SJJZE", SJJZE_, kActualDonationFigure, id);
    CheckNegative("SJJZE", SJJZE_, kActualDonationFigure, id);
    if (checkDonationCap_ && ZYKCDJZE_ > SJJZE_)
        AddError("ZYKCDJZE", "准予扣除的捐赠额不能大于实际捐赠额", id);
    CheckNegative("ZYKCDJZE", ZYKCDJZE_, year + kAllowedDonationFigure, id);
    CheckNegative("YNSE", YNSE_, "应纳税额", id);
    if (JMSE_ <= kMaxItemAmount) {
        if (JMSE_ > YNSE_)
            AddError("JMSE", year + kReliefOverTaxText, id);
    } else {
        AddError("JMSE", RangeMessage(year + "减免税额"), id);
    }
    CheckNegative("JMSE", JMSE_, year + "减免税额", id);
    CheckNegative("YBTSE", YBTSE_, kTaxStillDueShortFigure, id);
    CheckTooLarge("KCJJCXMHJ", KCJJCXMHJ_, kDeductionsTotalFigure, id);
    CheckTooLarge("YKJSE", YKJSE_, year + kTaxWithheldFigure, id);
    CheckNegative("YKJSE", YKJSE_, year + kTaxWithheldFigure, id);
    if (!rateFault_.empty())
        AddError("SL", rateFault_, id);
}

}  // namespace kwo

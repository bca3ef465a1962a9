#include "withholding/items/TaxItem.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <optional>

#include "declaring/rows/FigureCaptions.h"
#include "declaring/rows/RowTexts.h"
#include "framework/core/HexText.h"
#include "framework/core/ItemAmounts.h"
#include "framework/core/ParamText.h"
#include "framework/core/TextCodec.h"
#include "framework/dictionaries/FormulaDictIntf.h"
#include "framework/dictionaries/IncomeNames.h"
#include "framework/module/Trace.h"
#include "withholding/items/CategoryAccess.h"
#include "withholding/items/DeductionStandards.h"
#include "withholding/items/ItemDicts.h"

namespace kwo {

namespace {

using Json = nlohmann::json;

// The row's messages as an array. Text that is not an array is kept as one error entry, so that
// nothing a caller wrote is lost.
Json MessagesOf(const std::string& text) {
    if (text.empty())
        return Json::array();
    Json parsed = Json::parse(text, nullptr, false);
    if (parsed.is_array())
        return parsed;
    return Json::array({{{"PropName", ""}, {"RowId", "-1"}, {"ErrorMsg", text}, {"Type", "Error"}}});
}

std::string TypeOf(const Json& entry) {
    if (!entry.is_object())
        return {};
    auto it = entry.find("Type");
    return it != entry.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// The object and property index a dotted path names; false when the path names no property.
bool ResolvePath(IBusinessObject* object, const std::string& path, Ref<IBusinessObject>& holder, int& index) {
    holder = Ref<IBusinessObject>(object);
    std::string rest = path;
    for (size_t dot; holder && (dot = rest.find('.')) != std::string::npos; rest = rest.substr(dot + 1)) {
        int inner = holder->IndexOfProp(rest.substr(0, dot));
        if (inner < 0)
            return false;
        PropValue value = holder->GetPropValue(inner);
        auto* ref = std::get_if<Ref<IInterface>>(&value);
        holder = ref ? Query<IBusinessObject>(*ref) : Ref<IBusinessObject>();
    }
    if (!holder)
        return false;
    index = holder->IndexOfProp(rest);
    return index >= 0;
}

// The value at a dotted path; false when the path names no property.
bool ReadPath(IBusinessObject* object, const std::string& path, PropValue& value) {
    Ref<IBusinessObject> holder;
    int index = -1;
    if (!ResolvePath(object, path, holder, index))
        return false;
    value = holder->GetPropValue(index);
    return true;
}

bool WritePath(IBusinessObject* object, const std::string& path, const PropValue& value) {
    Ref<IBusinessObject> holder;
    int index = -1;
    if (!ResolvePath(object, path, holder, index))
        return false;
    PropValue converted;
    if (!ConvertPropValue(holder->GetPropKind(index), value, converted))
        return false;
    return holder->SetPropValue(index, converted);
}

}  // namespace

const PropList& TKWO_YKYJ_TaxItem::ClassProps() {
    using T = TKWO_YKYJ_TaxItem;
    static const PropList list =
        PropListBuilder<T>(TBusinessObject::ClassProps()) KWO_YKYJ_ROW_FIELDS(KWO_YKYJ_ROW_PROPERTY).Build();
    return list;
}

TKWO_YKYJ_TaxItem::TKWO_YKYJ_TaxItem(const PropList* shared) : Extends(shared) {}

// ---- texts

namespace {

// The tags the managers' loads, saves and new rows leave on rows (declaring/rows/RowTags.h).
constexpr std::string_view kSharedTags[] = {
    "STATE=0;EDITSTATE=0;",
    "STATE=0;SAVERESULT=1;EDITSTATE=0;",
    "EDITSTATE=3;SAVETYPE=INSERT;",
    "SAVETYPE=INSERT;",
};

uint8_t SharedTagOf(std::string_view tag) {
    for (size_t i = 0; i < std::size(kSharedTags); ++i)
        if (kSharedTags[i] == tag)
            return static_cast<uint8_t>(i + 1);
    return 0;
}

// Digits 0-9 and A-F in pairs: the text is the bytes they stand for, written the same way again.
bool PacksAsBytes(std::string_view text) {
    return !text.empty() && text.size() % 2 == 0 && std::all_of(text.begin(), text.end(), [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F');
    });
}

std::string BytesOfDigits(std::string_view digits) {
    std::string bytes(digits.size() / 2, '\0');
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>(HexDigitValue(digits[2 * i]) * 16 + HexDigitValue(digits[2 * i + 1]));
    return bytes;
}

}  // namespace

std::string TKWO_YKYJ_TaxItem::T(RowText t) const {
    if (t == RowText::WYID && packedId_)
        return HexText(texts_.Get(static_cast<size_t>(t)));
    return std::string(View(t));
}

std::string_view TKWO_YKYJ_TaxItem::View(RowText t) const {
    if (t == RowText::Tag && sharedTag_ != 0)
        return kSharedTags[sharedTag_ - 1];
    return texts_.Get(static_cast<size_t>(t));
}

void TKWO_YKYJ_TaxItem::SetT(RowText t, std::string_view value) {
    const auto slot = static_cast<size_t>(t);
    if (t == RowText::Tag) {
        sharedTag_ = SharedTagOf(value);
        texts_.Set(slot, sharedTag_ != 0 ? std::string_view() : value);
    } else if (t == RowText::WYID) {
        packedId_ = PacksAsBytes(value);
        texts_.Set(slot, packedId_ ? std::string_view(BytesOfDigits(value)) : value);
    } else {
        texts_.Set(slot, value);
    }
}

// ---- payee

Ref<INsrItem> TKWO_YKYJ_TaxItem::Payee() const {
    if (!payee_ && finder_ && !lookedUp_) {
        payee_ = finder_(T(RowText::NSRID));
        lookedUp_ = true;
    }
    return payee_;
}

void TKWO_YKYJ_TaxItem::SetNsrItem(INsrItem* payee) {
    payee_ = Ref<INsrItem>(payee);
    if (!payee_)
        lookedUp_ = false;
    KeyFieldChanged();
}

void TKWO_YKYJ_TaxItem::SetNSRID(const std::string& value) {
    if (value == View(RowText::NSRID))
        return;
    SetT(RowText::NSRID, value);
    if (payee_ && !EqualsNoCase(payee_->GetNSRID(), value)) {
        payee_ = nullptr;
        lookedUp_ = false;
    }
    KeyFieldChanged();
}

// ---- key fields

void TKWO_YKYJ_TaxItem::SetKJYWRID(int value) {
    if (value != KJYWRID_) {
        KJYWRID_ = value;
        KeyFieldChanged();
    }
}

void TKWO_YKYJ_TaxItem::SetSDYF(const std::string& value) {
    if (value != View(RowText::SDYF)) {
        SetT(RowText::SDYF, value);
        KeyFieldChanged();
    }
}

void TKWO_YKYJ_TaxItem::SetSDXM(const std::string& value) {
    if (value != View(RowText::SDXM)) {
        SetT(RowText::SDXM, value);
        KeyFieldChanged();
    }
}

void TKWO_YKYJ_TaxItem::SetWYID(const std::string& value) {
    if (value != T(RowText::WYID)) {
        SetT(RowText::WYID, value);
        KeyFieldChanged();
    }
}

std::string TKWO_YKYJ_TaxItem::ItemKey() const {
    // Made for every row an import reads and a save writes: written in place.
    const std::string payee = MirroredNSRID();
    const std::string_view month = texts_.Get(static_cast<size_t>(RowText::SDYF)),
                           item = texts_.Get(static_cast<size_t>(RowText::SDXM));
    std::string key = std::to_string(KJYWRID_);
    key.reserve(key.size() + payee.size() + month.size() + item.size() + 3);
    key += '_';
    key += payee;
    key += '_';
    key += month;
    key += '_';
    key += item;
    return key;
}

void TKWO_YKYJ_TaxItem::KeyFieldChanged() noexcept {
    watchers_.ForEach([this](TaxItemKeyWatcher* watcher) { watcher->KeyChanged(this); });
}

void TKWO_YKYJ_TaxItem::Unwatch(TaxItemKeyWatcher* watcher) {
    watchers_.Remove(watcher);
}

// ---- values, options, copies

void TKWO_YKYJ_TaxItem::ResetValues() {
    SetT(RowText::ErrorMsg, {});
    SetSDXM("");
    SRE_ = MSSD_ = JMSE_ = YKJSE_ = Amount();
    finder_ = nullptr;
}

void TKWO_YKYJ_TaxItem::SetTagValue(const std::string& name, const std::string& value) {
    SetT(RowText::Tag, SetParamValue(T(RowText::Tag), name, value));
}

std::string TKWO_YKYJ_TaxItem::GetTagValue(const std::string& name) {
    return GetParamValue(T(RowText::Tag), name);
}

int TKWO_YKYJ_TaxItem::QueryTagValue(const std::string& name) {
    return HasParam(T(RowText::Tag), name) ? 1 : 0;
}

void TKWO_YKYJ_TaxItem::UpdateTagValue(const std::string& name) {
    SetT(RowText::Tag, DeleteParamValue(T(RowText::Tag), name));
}

void TKWO_YKYJ_TaxItem::AssignFrom(IBusinessObject* source) {
    if (!source || source->GetObject() == GetObject())
        return;
    TBusinessObject::AssignFrom(source);
    if (Ref<IKWO_YKYJ_TaxItem> row = Query<IKWO_YKYJ_TaxItem>(source)) {
        payee_ = row->GetNsrItem();
        KeyFieldChanged();
    }
}

void TKWO_YKYJ_TaxItem::CopyPaths(IBusinessObject* source, std::span<const char* const> paths) {
    for (const char* path : paths) {
        PropValue value;
        if (ReadPath(source, path, value))
            WritePath(this, path, value);
    }
}

// ---- messages and checks

void TKWO_YKYJ_TaxItem::AddErrorMsg(const std::string& propName, const std::string& message,
                                    const std::string& rowId, bool isHint) {
    Json messages = MessagesOf(T(RowText::ErrorMsg));
    messages.push_back({{"PropName", propName},
                        {"RowId", rowId},
                        {"ErrorMsg", message},
                        {"Type", isHint ? "Hint" : "Error"}});
    SetT(RowText::ErrorMsg, messages.dump());
}

bool TKWO_YKYJ_TaxItem::HasError() {
    if (View(RowText::ErrorMsg).empty())
        return false;
    Json messages = MessagesOf(T(RowText::ErrorMsg));
    return std::any_of(messages.begin(), messages.end(), [](const Json& e) { return TypeOf(e) == "Error"; });
}

int TKWO_YKYJ_TaxItem::ResultOfMessages() const {
    Json messages = MessagesOf(T(RowText::ErrorMsg));
    bool hint = false;
    for (const Json& e : messages) {
        std::string type = TypeOf(e);
        if (type == "Error")
            return -1;
        hint = hint || type == "Hint";
    }
    return hint ? 1 : 0;
}

int TKWO_YKYJ_TaxItem::Verify(const std::string& rowId) {
    // Every row of an import is checked: its traced name is made only when tracing is on.
    std::optional<TraceScope> trace;
    if (TraceEnabled())
        trace.emplace(std::string(ClassName()) + ".Verify");
    auto failed = [&](const char* reason) {
        TraceError("[" + std::string(ClassName()) + ".Verify]" + reason);
    };
    SetT(RowText::ErrorMsg, {});
    try {
        DoVerify(rowId.empty() ? "-1" : rowId);
    } catch (const std::exception& e) {
        failed(e.what());
    } catch (...) {
        failed("未知错误");
    }
    return ResultOfMessages();
}

bool TKWO_YKYJ_TaxItem::SdxmIs(const std::string& code) const {
    return !code.empty() && EqualsNoCase(T(RowText::SDXM), code);
}

void TKWO_YKYJ_TaxItem::CheckRange(std::string_view prop, Amount value, std::string_view label,
                                   const std::string& rowId) {
    if (value > kMaxItemAmount)
        AddError(std::string(prop), RangeMessage(std::string(label)), rowId);
}

void TKWO_YKYJ_TaxItem::CheckNegative(std::string_view prop, Amount value, std::string_view label,
                                      const std::string& rowId) {
    if (value < Amount())
        AddError(std::string(prop), NegativeMessage(std::string(label)), rowId);
}

void TKWO_YKYJ_TaxItem::CheckNotFilled(std::string_view prop, Amount value, std::string_view label,
                                       const std::string& rowId) {
    if (!value.IsZero())
        AddError(std::string(prop), NotFillableMessage(std::string(label)), rowId);
}

void TKWO_YKYJ_TaxItem::BaseChecks(const std::string& id) {
    Ref<ITaxItemDicts> dicts = GetItemDicts();
    if (!payee_)
        AddError("XM", kPayeeIncompleteRowText, id);
    if (ZZRQ_ < QSRQ_)
        AddError("QSRQ", kPeriodOrderText, id);
    CheckRange("SRE", SRE_, "收入", id);
    CheckIncomeAndExempt(*dicts, SRE_, MSSD_, id);
    CheckNegative("ZYKCDJZE", ZYKCDJZE_, kAllowedDonationFigure, id);
    CheckRange("ZYKCDJZE", ZYKCDJZE_, kAllowedDonationFigure, id);
    CheckReliefAndWithheld(JMSE_, YKJSE_, id);
}

void TKWO_YKYJ_TaxItem::CheckIncomeAndExempt(ITaxItemDicts& dicts, Amount income, Amount exempt,
                                             const std::string& id) {
    if (SdxmIs(dicts.GetZCGZXJDM()) || SdxmIs(dicts.GetBXYXYDM()) || SdxmIs(dicts.GetZQJJRDM())) {
        if (income < Amount())
            AddError("SRE", "收入不能小于零，请检查。", id);
    } else if (income <= Amount()) {
        AddError("SRE", "收入不能小于等于零，请检查。", id);
    }
    if (!SdxmIs(dicts.GetGQJLDM()) && exempt > income)
        AddError("MSSD", "免税收入不能大于收入，请检查。", id);
    CheckRange("MSSD", exempt, "免税收入", id);
    CheckNegative("MSSD", exempt, "免税收入", id);
}

void TKWO_YKYJ_TaxItem::CheckReliefAndWithheld(Amount relief, Amount withheld, const std::string& id) {
    CheckRange("JMSE", relief, "减免税额", id);
    CheckNegative("JMSE", relief, "减免税额", id);
    CheckRange("YKJSE", withheld, kTaxWithheldFigure, id);
    CheckNegative("YKJSE", withheld, kTaxWithheldFigure, id);
}

void TKWO_YKYJ_TaxItem::CheckOtherQT(IKWO_YKYJ_BQQTKC* qtkc, const std::string& id) {
    CheckNegative("BQQTKC.QT", qtkc->GetQT(), "其他", id);
    CheckRange("BQQTKC.QT", qtkc->GetQT(), "其他", id);
    if (qtkc->GetQT() > Amount() && View(RowText::BZ).empty())
        AddError("BZ", kOtherDeductionRemarkText, id);
}

void TKWO_YKYJ_TaxItem::CheckInsurancesNotFilled(IKWO_YKYJ_BQQTKC* qtkc, const std::string& id) {
    CheckNotFilled("BQQTKC.NJ", qtkc->GetNJ(), "年金", id);
    CheckNotFilled("BQQTKC.SYJKBX", qtkc->GetSYJKBX(), kHealthInsuranceFeeName, id);
    CheckNotFilled("BQQTKC.SYYLBX", qtkc->GetSYYLBX(), kDeferredPensionFeeName, id);
}

void TKWO_YKYJ_TaxItem::CheckTaxFeesNotFilled(IKWO_YKYJ_BQQTKC* qtkc, const std::string& id) {
    CheckNotFilled("BQQTKC.YXKCDSF", qtkc->GetYXKCDSF(), kAllowedTaxesCaption, id);
    CheckNotFilled("BQQTKC.ZYCB", qtkc->GetZYCB(), "展业成本", id);
}

void TKWO_YKYJ_TaxItem::CheckDeductionsNotAboveIncome(IKWO_YKYJ_BQQTKC* qtkc, const std::string& id) {
    if (SRE_ < qtkc->GetBQQTKCHJ())
        AddError("SRE", "本期其他扣除不能大于收入，请检查。", id);
}

void TKWO_YKYJ_TaxItem::CheckHealthInsuranceCap(IKWO_YKYJ_BQQTKC* qtkc, const std::string& id) {
    if (qtkc->GetSYJKBX() > kMaxItemAmount)
        AddError("BQQTKC.SYJKBX", RangeMessage(kHealthInsuranceFeeName), id);
    else
        HintHealthInsuranceAboveCap(qtkc, id);
}

void TKWO_YKYJ_TaxItem::HintHealthInsuranceAboveCap(IKWO_YKYJ_BQQTKC* qtkc, const std::string& id) {
    if (qtkc->GetSYJKBX() <= Amount())
        return;  // no cap is below 0
    const Amount cap = HealthInsuranceCap(GetItemDicts().get(), GetSDYF());
    if (qtkc->GetSYJKBX() > cap)
        AddHint("BQQTKC.SYJKBX",
                "填写的[商业健康保险费]超过上限[" + cap.Format(2) + "]元，请确认是否已正确填写？", id);
}

void TKWO_YKYJ_TaxItem::CheckPensionCap(IKWO_YKYJ_BQQTKC* qtkc, const std::string& id) {
    if (qtkc->GetSYYLBX() > kMaxItemAmount) {
        AddError("BQQTKC.SYYLBX", RangeMessage(kDeferredPensionFeeName), id);
        return;
    }
    if (qtkc->GetSYYLBX() <= Amount())
        return;  // no cap is below 0: most rows hold no such insurance
    // Without the pension schedule (a module that does not register it) the month's largest deduction
    // applies all the same.
    Ref<IKWO_YKYJ_SYYLBXManager> pension = GetKWO_YKYJ_CategoryManager()->GetSYYLBXManager();
    const Amount cap = pension ? pension->GetSyylbxSx(true, Amount(), Amount())
                               : PensionInsuranceCap(GetItemDicts().get(), GetSDYF());
    if (qtkc->GetSYYLBX() > cap)
        AddHint("BQQTKC.SYYLBX",
                "税延养老保险费每月最多允许扣除" + cap.Format(2) + "元，您填写的值已超上限，请注意。", id);
}

Amount TKWO_YKYJ_TaxItem::GetDefaultFY() {
    if (SRE_.IsZero())
        return {};
    Ref<ITaxItemDicts> dicts = GetItemDicts();
    if (SdxmIs(dicts->GetBXYXYDM()) || SdxmIs(dicts->GetZQJJRDM()))
        return RateOf(SRE_, dicts->GetZHCSBySDYF("DLJCFYBL", GetSDYF()));
    return PaymentExpense(*dicts, GetSDYF(), SRE_, 2);
}

}  // namespace kwo

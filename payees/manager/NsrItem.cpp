#include "payees/manager/NsrItem.h"

#include "framework/core/TextCodec.h"
#include "payees/manager/IdCardNumber.h"
#include "payees/manager/NsrRules.h"
#include "payees/manager/PayeeCodes.h"

namespace kwo {

namespace {

PropKind PropKindOf(NsrKind k) {
    switch (k) {
        case NsrKind::TEXT:
            return PropKind::String;
        case NsrKind::INT:
            return PropKind::Integer;
        case NsrKind::MONEY:
            return PropKind::Currency;
        case NsrKind::DATE:
            return PropKind::Date;
        case NsrKind::STAMP:
            return PropKind::DateTime;
    }
    return PropKind::String;
}

}  // namespace

const PropList& TNsrItem::ClassProps() {
    static const PropList list = [] {
        std::vector<PropInfo> props = TBusinessObject::ClassProps().Items();
        for (int i = 0; i < kNsrFieldCount; ++i) {
            PropInfo p;
            p.name = kNsrFields[i].name;
            p.kind = PropKindOf(kNsrFields[i].kind);
            p.get = [i](const TBusinessObject& o) { return static_cast<const TNsrItem&>(o).ValueOf(i); };
            p.set = [i](TBusinessObject& o, const PropValue& v) {
                static_cast<TNsrItem&>(o).StoreValue(i, v);
            };
            props.push_back(std::move(p));
        }
        return PropList(std::move(props));
    }();
    return list;
}

TNsrItem::TNsrItem() {
    const int64_t noDate = DateTime::NoDate().Millis();
    for (int i = 0; i < kNsrFieldCount; ++i) {
        const NsrKind k = kNsrFields[i].kind;
        if (k == NsrKind::DATE || k == NsrKind::STAMP)
            wides_[Slot(static_cast<NsrField>(i))] = noDate;
    }
}

PropValue TNsrItem::ValueOf(int field) const {
    const auto f = static_cast<NsrField>(field);
    switch (kNsrFields[field].kind) {
        case NsrKind::TEXT:
            return texts_.Str(Slot(f));
        case NsrKind::INT:
            return int64_t{ints_[Slot(f)]};
        case NsrKind::MONEY:
            return Amount::FromUnits(wides_[Slot(f)]);
        case NsrKind::DATE:
        case NsrKind::STAMP:
            return DateTime::FromMillis(wides_[Slot(f)]);
    }
    return {};
}

void TNsrItem::StoreValue(int field, const PropValue& value) {
    const auto f = static_cast<NsrField>(field);
    switch (kNsrFields[field].kind) {
        case NsrKind::TEXT:
            Write<NsrKind::TEXT>(f, std::get<std::string>(value));
            break;
        case NsrKind::INT:
            Write<NsrKind::INT>(f, static_cast<int>(std::get<int64_t>(value)));
            break;
        case NsrKind::MONEY:
            Write<NsrKind::MONEY>(f, std::get<Amount>(value));
            break;
        case NsrKind::DATE:
            Write<NsrKind::DATE>(f, std::get<DateTime>(value).DatePart());
            break;
        case NsrKind::STAMP:
            Write<NsrKind::STAMP>(f, std::get<DateTime>(value));
            break;
    }
}

void TNsrItem::CopyFields(const TNsrItem& source) {
    if (&source == this)
        return;
    bool keyChanged = false;
    for (NsrField key : {NsrField::NSRID, NsrField::ZZLX, NsrField::ZZHM, NsrField::GH, NsrField::ZZRDZDAH})
        keyChanged = keyChanged || Text(key) != source.Text(key);
    // The table as a whole: field by field would make the text block anew for every text.
    texts_ = source.texts_;
    ints_ = source.ints_;
    wides_ = source.wides_;
    monthStates_ = source.monthStates_;
    if (keyChanged)
        TellWatchers();
}

namespace {

// The record's fields as the rules read them.
class RuleFields final : public INsrRuleFields {
  public:
    explicit RuleFields(const TNsrItem& item) : item_(item) {}
    std::string_view Text(NsrField f) const override { return item_.Text(f); }
    int64_t Number(NsrField f) const override { return item_.Number(f); }
    DateTime Date(NsrField f) const override { return item_.Date(f); }

  private:
    const TNsrItem& item_;
};

}  // namespace

int TNsrItem::Verify(const std::string& params) {
    const NsrCheck check = VerifyNsrRecord(RuleFields(*this), GetCheckState(), params);
    if (check.result == -1 || !check.message.empty())
        SetError(check.prop, check.message);
    else
        SetError({}, {});
    return check.result;
}

TNsrItem::Rare& TNsrItem::Rarely() {
    if (!rare_)
        rare_ = std::make_unique<Rare>();
    return *rare_;
}

Ref<IErrorInfo> TNsrItem::GetErrorInfo() {
    Rare& rare = Rarely();
    if (!rare.errorInfo)
        rare.errorInfo = Ref<IErrorInfo>(new TErrorInfo);
    return rare.errorInfo;
}

void TNsrItem::SetError(const std::string& prop, const std::string& message) {
    if (prop.empty() && message.empty() && !rare_)
        return;
    Rarely().errorProp = prop;
    if (message.empty() && !rare_->errorInfo)
        return;
    GetErrorInfo()->Clear();
    if (!message.empty())
        rare_->errorInfo->SetErrorMsg(message);
}

void TNsrItem::SetMemo(const std::string& memo) {
    if (!memo.empty() || rare_)
        Rarely().memo = memo;
}

bool TNsrItem::DeriveFromProp(const std::string& prop) {
    if (!EqualsNoCase(prop, "ZZHM") || GetZZLX() != payee_codes::kSfzCode)
        return false;
    const std::string number(Trim(GetZZHM()));
    auto info = ReadIdCardNumber(number);
    // A special-case person's number may break the check character only: birth date and sex still
    // stand in their places.
    if (!info && GetTSRYBZ() == 1 && number.size() == 18)
        info = ReadIdCardNumber(number.substr(0, 17) + IdCardCheckChar(number.substr(0, 17)));
    if (!info)
        return false;
    SetXB(info->sex);
    SetCSNY(info->birthDate);
    return true;
}

void TNsrItem::AfterIdChanged() {
    DeriveFromProp("ZZHM");
    // A changed identity is no longer the one the bureau verified.
    SetRZZT(0);
}

int TNsrItem::CheckGJForZZLX(const std::string& zzlx, const std::string& gj) {
    return payee_codes::NationalityFits(zzlx, gj) ? 0 : -1;
}

std::string TNsrItem::GetExtValue(const std::string& name) {
    if (rare_)
        if (auto it = rare_->ext.find(name); it != rare_->ext.end())
            return it->second;
    if (EqualsNoCase(name, "sfbmd"))
        return GetSFBMD() != 0 ? "Y" : "";
    return {};
}

void TNsrItem::SetExtValue(const std::string& name, const std::string& value) {
    Rarely().ext[name] = value;
}

Ref<INsrMonthStates> TNsrItem::GetMonthStates() {
    return Ref<INsrMonthStates>(new TNsrMonthStates(monthStates_));
}

bool TNsrItem::IsJWRY() {
    return payee_codes::IsForeignKind(Text(NsrField::ZZLX));
}

TNsrItem* TNsrItem::From(IInterface* item) {
    Ref<INsrItemImpl> impl = Query<INsrItemImpl>(item);
    return impl ? impl->Impl() : nullptr;
}

}  // namespace kwo

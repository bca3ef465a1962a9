#include "withholding/calc/manager/RecordFields.h"

namespace kwo {

namespace {

PropValue ValueOf(IBusinessObject* record, const std::string& name) {
    const int index = record ? record->IndexOfProp(name) : -1;
    return index < 0 ? PropValue() : record->GetPropValue(index);
}

bool SetValue(IBusinessObject* record, const std::string& name, const PropValue& value) {
    const int index = record ? record->IndexOfProp(name) : -1;
    return index >= 0 && record->SetPropValue(index, value);
}

}  // namespace

Amount AmountOf(IBusinessObject* record, const std::string& name) {
    return AmountOf(ValueOf(record, name));
}

Amount AmountOf(const PropValue& v) {
    if (const Amount* a = std::get_if<Amount>(&v))
        return *a;
    PropValue converted;
    if (!std::holds_alternative<std::monostate>(v) && ConvertPropValue(PropKind::Currency, v, converted))
        if (const Amount* a = std::get_if<Amount>(&converted))
            return *a;
    return {};
}

int64_t IntegerOf(IBusinessObject* record, const std::string& name) {
    return IntegerOf(ValueOf(record, name));
}

int64_t IntegerOf(const PropValue& v) {
    if (const int64_t* i = std::get_if<int64_t>(&v))
        return *i;
    if (const bool* b = std::get_if<bool>(&v))
        return *b ? 1 : 0;
    return 0;
}

std::string TextOf(IBusinessObject* record, const std::string& name) {
    return TextOf(ValueOf(record, name));
}

std::string TextOf(const PropValue& v) {
    if (const std::string* s = std::get_if<std::string>(&v))
        return *s;
    return {};
}

bool SetAmount(IBusinessObject* record, const std::string& name, Amount value) {
    return SetValue(record, name, PropValue(value));
}

bool SetInteger(IBusinessObject* record, const std::string& name, int64_t value) {
    return SetValue(record, name, PropValue(value));
}

bool SetText(IBusinessObject* record, const std::string& name, const std::string& value) {
    return SetValue(record, name, PropValue(value));
}

void AddAmount(IBusinessObject* record, const std::string& name, Amount value) {
    SetAmount(record, name, AmountOf(record, name) + value);
}

}  // namespace kwo

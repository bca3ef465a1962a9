#include "framework/module/BusinessObject.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "framework/core/TextCodec.h"
#include "framework/records/ServiceTexts.h"

namespace kwo {

namespace {

std::string Upper(std::string_view s) {
    return AsciiUpper(s);
}

std::string FormatFloat2(double v) {
    // "#0.00": two decimals, half away from zero, no grouping, '.' whatever the locale.
    double r = std::round(v * 100.0) / 100.0;
    if (r == 0)
        r = 0;  // no "-0.00"
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.2f", r);
    return buf;
}

bool ParseInt(std::string_view t, int64_t& out) {
    t = Trim(t);
    if (t.empty())
        return false;
    std::string s(t);
    char* end = nullptr;
    errno = 0;
    long long v = std::strtoll(s.c_str(), &end, 10);
    if (errno != 0 || end != s.c_str() + s.size())
        return false;
    out = v;
    return true;
}

bool ParseFloat(std::string_view t, double& out) {
    std::string s;
    for (char c : Trim(t)) {
        if (c != ',')
            s += c;
    }
    if (s.empty())
        return false;
    char* end = nullptr;
    double v = std::strtod(s.c_str(), &end);
    if (end != s.c_str() + s.size() || !std::isfinite(v))
        return false;
    out = v;
    return true;
}

}  // namespace

PropList::PropList(std::vector<PropInfo> props) : props_(std::move(props)) {
    for (size_t i = 0; i < props_.size(); ++i) {
        index_.emplace(Upper(props_[i].name), static_cast<int>(i));
    }
}

int PropList::IndexOf(std::string_view name) const {
    if (name.empty())
        return -1;
    auto it = index_.find(Upper(name));
    return it == index_.end() ? -1 : it->second;
}

int TypeCodeOf(PropKind kind) {
    switch (kind) {
        case PropKind::Integer:
            return ptInteger;
        case PropKind::Int64:
            return ptInt64;
        case PropKind::Boolean:
            return ptEnumeration;
        case PropKind::Float:
            return ptFloat;
        case PropKind::Currency:
            return ptCurrency;
        case PropKind::Date:
            return ptDate;
        case PropKind::Time:
            return ptTime;
        case PropKind::DateTime:
            return ptDateTime;
        case PropKind::String:
            return ptString;
        case PropKind::Interface:
            return ptInterface;
    }
    return ptUnknown;
}

std::string PropValueToText(PropKind kind, const PropValue& v) {
    switch (kind) {
        case PropKind::Integer:
        case PropKind::Int64:
            return std::holds_alternative<int64_t>(v) ? std::to_string(std::get<int64_t>(v)) : "0";
        case PropKind::Boolean:
            return std::holds_alternative<bool>(v) && std::get<bool>(v) ? "1" : "0";
        case PropKind::Float:
            return FormatFloat2(std::holds_alternative<double>(v) ? std::get<double>(v) : 0.0);
        case PropKind::Currency:
            return std::holds_alternative<Amount>(v) ? std::get<Amount>(v).Format(2) : "0.00";
        case PropKind::Date:
        case PropKind::Time:
        case PropKind::DateTime: {
            DateTime d = std::holds_alternative<DateTime>(v) ? std::get<DateTime>(v) : DateTime();
            return kind == PropKind::Date   ? d.DateText()
                   : kind == PropKind::Time ? d.TimeText()
                                            : d.DateTimeText();
        }
        case PropKind::String:
            return std::holds_alternative<std::string>(v) ? std::get<std::string>(v) : "";
        case PropKind::Interface:
            return {};
    }
    return {};
}

bool PropValueFromText(PropKind kind, const std::string& text, PropValue& out, std::string& reason) {
    switch (kind) {
        case PropKind::Integer:
        case PropKind::Int64: {
            int64_t v = 0;
            if (Trim(text).empty()) {
                out = int64_t{0};
                return true;
            }
            if (!ParseInt(text, v) || (kind == PropKind::Integer && (v < INT32_MIN || v > INT32_MAX))) {
                reason = "\"" + text + kNotAnIntegerSuffix;
                return false;
            }
            out = v;
            return true;
        }
        case PropKind::Boolean: {
            std::string u = Upper(Trim(text));
            if (u == "1" || u == "TRUE" || u == "YES") {
                out = true;
            } else if (u == "0" || u == "FALSE" || u == "NO" || u.empty()) {
                out = false;
            } else {
                reason = "\"" + text + "\"不是有效的布尔值";
                return false;
            }
            return true;
        }
        case PropKind::Float: {
            double v = 0;
            if (Trim(text).empty()) {
                out = 0.0;
                return true;
            }
            if (!ParseFloat(text, v)) {
                reason = "\"" + text + "\"不是有效的数值";
                return false;
            }
            out = v;
            return true;
        }
        case PropKind::Currency: {
            if (Trim(text).empty()) {
                out = Amount();
                return true;
            }
            auto a = Amount::Parse(text);
            if (!a) {
                reason = "\"" + text + "\"不是有效的金额";
                return false;
            }
            out = *a;
            return true;
        }
        case PropKind::Date:
        case PropKind::Time:
        case PropKind::DateTime: {
            if (Trim(text).empty()) {
                out = DateTime::NoDate();
                return true;
            }
            auto d = DateTime::Parse(text);
            if (!d) {
                reason = "\"" + text + "\"不是有效的日期";
                return false;
            }
            out = kind == PropKind::Date ? d->DatePart() : *d;
            return true;
        }
        case PropKind::String:
            out = text;
            return true;
        case PropKind::Interface:
            reason = "接口属性不能以文本赋值";
            return false;
    }
    return false;
}

namespace {

// True when the value already has the representation of the kind (never for interfaces).
bool HoldsKind(PropKind kind, const PropValue& v) {
    switch (kind) {
        case PropKind::Integer:
        case PropKind::Int64:
            return std::holds_alternative<int64_t>(v);
        case PropKind::Boolean:
            return std::holds_alternative<bool>(v);
        case PropKind::Float:
            return std::holds_alternative<double>(v);
        case PropKind::Currency:
            return std::holds_alternative<Amount>(v);
        case PropKind::Date:
        case PropKind::Time:
        case PropKind::DateTime:
            return std::holds_alternative<DateTime>(v);
        case PropKind::String:
            return std::holds_alternative<std::string>(v);
        case PropKind::Interface:
            return false;
    }
    return false;
}

}  // namespace

bool ConvertPropValue(PropKind kind, const PropValue& in, PropValue& out) {
    if (std::holds_alternative<std::monostate>(in))
        return false;
    if (kind == PropKind::Interface) {
        if (!std::holds_alternative<Ref<IInterface>>(in))
            return false;
        out = in;
        return true;
    }
    if (std::holds_alternative<Ref<IInterface>>(in))
        return false;
    if (HoldsKind(kind, in)) {
        out = in;
        return true;
    }
    // Numbers between numeric kinds without a detour through text.
    if (kind == PropKind::Currency) {
        if (auto* i = std::get_if<int64_t>(&in))
            return out = Amount::FromYuan(*i), true;
        if (auto* d = std::get_if<double>(&in))
            return out = Amount::FromDouble(*d), true;
    }
    if (kind == PropKind::Float) {
        if (auto* i = std::get_if<int64_t>(&in))
            return out = static_cast<double>(*i), true;
        if (auto* a = std::get_if<Amount>(&in))
            return out = a->ToDouble(), true;
    }
    if (kind == PropKind::Integer || kind == PropKind::Int64) {
        if (auto* b = std::get_if<bool>(&in))
            return out = int64_t{*b ? 1 : 0}, true;
    }
    if (kind == PropKind::Boolean) {
        if (auto* i = std::get_if<int64_t>(&in))
            return out = (*i != 0), true;
    }
    // Otherwise through the text form of the source value.
    std::string text;
    if (auto* s = std::get_if<std::string>(&in)) {
        text = *s;
    } else if (auto* i = std::get_if<int64_t>(&in)) {
        text = std::to_string(*i);
    } else if (auto* b = std::get_if<bool>(&in)) {
        text = *b ? "1" : "0";
    } else if (auto* d = std::get_if<double>(&in)) {
        text = FormatFloat2(*d);
    } else if (auto* a = std::get_if<Amount>(&in)) {
        text = a->Format(4);
    } else if (auto* dt = std::get_if<DateTime>(&in)) {
        text = dt->DateTimeText();
    }
    std::string reason;
    return PropValueFromText(kind, text, out, reason);
}

const PropList& TBusinessObject::ClassProps() {
    static const PropList empty;
    return empty;
}

int TBusinessObject::GetPropDataType(int index) {
    return InRange(index) ? TypeCodeOf(List().At(index).kind) : ptUnknown;
}

std::string TBusinessObject::GetPropName(int index) {
    return InRange(index) ? List().At(index).name : std::string();
}

std::string TBusinessObject::PropTextOf(int index) {
    const PropInfo& p = List().At(index);
    return PropValueToText(p.kind, p.get(*this));
}

bool TBusinessObject::SetPropTextOf(int index, const std::string& text, std::string& reason) {
    const PropInfo& p = List().At(index);
    if (!p.set)
        return true;  // read-only properties keep their value
    PropValue v;
    if (!PropValueFromText(p.kind, text, v, reason))
        return false;
    p.set(*this, v);
    return true;
}

std::string TBusinessObject::GetPropText(int index) {
    if (!InRange(index))
        return {};
    return PropTextOf(index);
}

bool TBusinessObject::SetPropText(int index, const std::string& text, std::string* error) {
    if (!InRange(index)) {
        if (error)
            *error = NoSuchPropertyText(std::to_string(index));
        return false;
    }
    std::string reason;
    if (SetPropTextOf(index, text, reason))
        return true;
    if (error)
        *error = "给[" + List().At(index).name + "]属性赋值异常：" + reason;
    return false;
}

bool TBusinessObject::Resolve(const std::string& path, Ref<IBusinessObject>& holder, int& index) {
    if (path.empty())
        return false;
    Ref<IBusinessObject> current(this);
    size_t start = 0;
    while (true) {
        size_t dot = path.find('.', start);
        std::string name = path.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
        int i = current->IndexOfProp(name);
        if (i < 0)
            return false;
        if (dot == std::string::npos) {
            holder = current;
            index = i;
            return true;
        }
        // Walk into the object or interface held by this property; a nil one ends the walk.
        if (current->GetPropKind(i) != PropKind::Interface)
            return false;
        PropValue v = current->GetPropValue(i);
        auto* held = std::get_if<Ref<IInterface>>(&v);
        if (!held || !*held)
            return false;
        Ref<IBusinessObject> next = Query<IBusinessObject>(*held);
        if (!next)
            return false;
        current = next;
        start = dot + 1;
    }
}

int TBusinessObject::GetPropDataTypeByName(const std::string& path) {
    Ref<IBusinessObject> holder;
    int index = -1;
    if (!Resolve(path, holder, index))
        return ptNotFound;
    return holder->GetPropDataType(index);
}

std::string TBusinessObject::GetPropTextByName(const std::string& path) {
    Ref<IBusinessObject> holder;
    int index = -1;
    if (!Resolve(path, holder, index))
        return {};
    return holder->GetPropText(index);
}

bool TBusinessObject::SetPropTextByName(const std::string& path, const std::string& text,
                                        std::string* error) {
    Ref<IBusinessObject> holder;
    int index = -1;
    if (!Resolve(path, holder, index)) {
        if (error)
            *error = NoSuchPropertyText(path);
        return false;
    }
    return holder->SetPropText(index, text, error);
}

bool TBusinessObject::PropExists(const std::string& path) {
    Ref<IBusinessObject> holder;
    int index = -1;
    return Resolve(path, holder, index);
}

PropValue TBusinessObject::GetPropValue(int index) {
    if (!InRange(index))
        return {};
    return List().At(index).get(*this);
}

bool TBusinessObject::SetPropValue(int index, const PropValue& value, std::string* error) {
    if (!InRange(index)) {
        if (error)
            *error = NoSuchPropertyText(std::to_string(index));
        return false;
    }
    const PropInfo& p = List().At(index);
    if (!p.set)
        return true;
    // Loading sets every column of every row: a value of the right kind goes in without a copy.
    if (HoldsKind(p.kind, value)) {
        p.set(*this, value);
        return true;
    }
    PropValue converted;
    if (!ConvertPropValue(p.kind, value, converted)) {
        if (error)
            *error = "给[" + p.name + "]属性赋值异常：类型不符";
        return false;
    }
    p.set(*this, converted);
    return true;
}

PropKind TBusinessObject::GetPropKind(int index) {
    return InRange(index) ? List().At(index).kind : PropKind::String;
}

bool TBusinessObject::IsPropWritable(int index) {
    return InRange(index) && static_cast<bool>(List().At(index).set);
}

bool TBusinessObject::GetHeldPropValue(int index, int inner, std::string_view innerName, PropValue& value) {
    // Asked for every deduction column of every saved row: the list is looked up once.
    const PropList& list = List();
    if (index < 0 || index >= list.Count())
        return false;
    const PropInfo& p = list.At(index);
    if (!p.getHeld || inner < 0 || inner >= p.held->Count())
        return false;
    // The callers pass the name as the list spells it: compared as it stands before without case.
    if (const std::string& name = p.held->At(inner).name; name != innerName && !EqualsNoCase(name, innerName))
        return false;
    value = p.getHeld(*this, inner);
    return true;
}

bool TBusinessObject::GetHeldAmount(int index, int inner, std::string_view innerName, Amount& value) {
    const PropList& list = List();
    if (index < 0 || index >= list.Count())
        return false;
    const PropInfo& p = list.At(index);
    if (!p.getHeldAmount || inner < 0 || inner >= p.held->Count())
        return false;
    if (const std::string& name = p.held->At(inner).name; name != innerName && !EqualsNoCase(name, innerName))
        return false;
    return p.getHeldAmount(*this, inner, value);
}

void TBusinessObject::AssignFrom(IBusinessObject* source) {
    if (!source || source->GetObject() == GetObject())
        return;
    const PropList& props = List();
    for (int i = 0; i < props.Count(); ++i) {
        const PropInfo& p = props.At(i);
        if (!p.set || p.kind == PropKind::Interface)
            continue;
        int si = source->IndexOfProp(p.name);
        if (si < 0)
            continue;
        int code = source->GetPropDataType(si);
        if (code == ptClass || code == ptInterface)
            continue;
        PropValue v = source->GetPropValue(si);
        PropValue converted;
        if (ConvertPropValue(p.kind, v, converted))
            p.set(*this, converted);
    }
}

void TBusinessObject::Clear() {
    const PropList& props = List();
    for (int i = 0; i < props.Count(); ++i) {
        const PropInfo& p = props.At(i);
        if (!p.set)
            continue;
        switch (p.kind) {
            case PropKind::Integer:
            case PropKind::Int64:
                p.set(*this, int64_t{0});
                break;
            case PropKind::Boolean:
                p.set(*this, false);
                break;
            case PropKind::Float:
                p.set(*this, 0.0);
                break;
            case PropKind::Currency:
                p.set(*this, Amount());
                break;
            case PropKind::Date:
            case PropKind::Time:
            case PropKind::DateTime:
                p.set(*this, DateTime::NoDate());
                break;
            case PropKind::String:
                p.set(*this, std::string());
                break;
            case PropKind::Interface:
                break;  // held objects stay
        }
    }
}

}  // namespace kwo

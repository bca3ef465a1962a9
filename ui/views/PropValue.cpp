#include "ui/views/PropValue.h"

#include <strings.h>
#include <charconv>
#include <cmath>

#include "framework/core/TextCodec.h"

namespace kwo::ui {

namespace {

bool IsPath(const std::string& name) {
    return name.find('.') != std::string::npos;
}

bool IsNullOrEmptyText(const PropValue& v) {
    if (std::holds_alternative<std::monostate>(v))
        return true;
    const auto* s = std::get_if<std::string>(&v);
    return s && Trim(*s).empty();
}

bool FromText(PropKind kind, const std::string& text, PropValue& out) {
    std::string reason;
    return PropValueFromText(kind, text, out, reason);
}

// The variant converted to a property's kind; false when it does not convert.
bool ToKind(PropKind kind, const PropValue& value, PropValue& out) {
    const auto* text = std::get_if<std::string>(&value);
    switch (kind) {
        case PropKind::Integer:
        case PropKind::Int64:
        case PropKind::Boolean: {
            if (IsNullOrEmptyText(value)) {
                out = kind == PropKind::Boolean ? PropValue(false) : PropValue(int64_t{0});
                return true;
            }
            if (text)
                return FromText(kind, *text, out);
            int64_t n = 0;
            if (const auto* b = std::get_if<bool>(&value))
                n = *b ? 1 : 0;
            else if (auto d = PropNumber(value))
                n = static_cast<int64_t>(std::nearbyint(*d));
            else
                return false;
            out = kind == PropKind::Boolean ? PropValue(n != 0) : PropValue(n);
            return true;
        }
        case PropKind::Float:
        case PropKind::Currency: {
            if (IsNullOrEmptyText(value)) {
                out = kind == PropKind::Currency ? PropValue(Amount()) : PropValue(0.0);
                return true;
            }
            if (text)
                return FromText(kind, *text, out);
            if (const auto* a = std::get_if<Amount>(&value)) {
                out = kind == PropKind::Currency ? PropValue(*a) : PropValue(a->ToDouble());
                return true;
            }
            auto d = PropNumber(value);
            if (!d)
                return false;
            out = kind == PropKind::Currency ? PropValue(Amount::FromDouble(*d)) : PropValue(*d);
            return true;
        }
        case PropKind::Date:
        case PropKind::Time:
        case PropKind::DateTime: {
            if (IsNullOrEmptyText(value)) {
                out = DateTime::NoDate();
                return true;
            }
            if (text)
                return FromText(kind, *text, out);
            if (std::holds_alternative<DateTime>(value)) {
                out = value;
                return true;
            }
            auto d = PropNumber(value);
            if (!d)
                return false;
            out = DateTime::FromDayNumber(*d);
            return true;
        }
        case PropKind::String:
            out = PropText(value);
            return true;
        case PropKind::Interface:
            if (std::holds_alternative<std::monostate>(value)) {
                out = Ref<IInterface>();
                return true;
            }
            if (!std::holds_alternative<Ref<IInterface>>(value))
                return false;
            out = value;
            return true;
    }
    return false;
}

}  // namespace

int TPropValueObject::IndexOf(IBusinessObject& bo, const std::string& propName) {
    if (lastIndex_ >= 0 && propName == lastName_ &&
        strcasecmp(bo.GetPropName(lastIndex_).c_str(), propName.c_str()) == 0)
        return lastIndex_;
    const int index = bo.IndexOfProp(propName);
    lastName_ = propName;
    lastIndex_ = index;
    return index;
}

PropValue TPropValueObject::GetPropValue(IInterface* instance, const std::string& propName) {
    auto bo = Query<IBusinessObject>(instance);
    if (!bo || propName.empty())
        return {};
    if (IsPath(propName))
        return bo->PropExists(propName) ? PropValue(bo->GetPropTextByName(propName)) : PropValue();
    const int index = IndexOf(*bo, propName);
    return index < 0 ? PropValue() : ReadProp(*bo, index);
}

PropValue TPropValueObject::ReadProp(IBusinessObject& bo, int index) {
    PropValue v = bo.GetPropValue(index);
    switch (bo.GetPropKind(index)) {
        case PropKind::Boolean:
            if (const auto* b = std::get_if<bool>(&v))
                return int64_t{*b ? 1 : 0};
            return v;
        case PropKind::Date:
            // A date has no time of day, whatever the field holds.
            if (const auto* d = std::get_if<DateTime>(&v))
                return DateTime::FromDayNumber(std::floor(d->ToDayNumber()));
            return v;
        default:
            return v;
    }
}

bool TPropValueObject::SetPropValue(IInterface* instance, const std::string& propName,
                                    const PropValue& value) {
    auto bo = Query<IBusinessObject>(instance);
    if (!bo || propName.empty())
        return false;
    if (IsPath(propName))
        return bo->PropExists(propName) && bo->SetPropTextByName(propName, PropText(value));
    const int index = IndexOf(*bo, propName);
    if (index < 0 || !bo->IsPropWritable(index))
        return false;
    PropValue converted;
    return ToKind(bo->GetPropKind(index), value, converted) && bo->SetPropValue(index, converted);
}

PropValue TBusinessValueObject::GetPropValue(IInterface* instance, const std::string& propName) {
    auto bo = Query<IBusinessObject>(instance);
    if (!bo || !bo->PropExists(propName))
        return {};
    return bo->GetPropTextByName(propName);
}

bool TBusinessValueObject::SetPropValue(IInterface* instance, const std::string& propName,
                                        const PropValue& value) {
    auto bo = Query<IBusinessObject>(instance);
    return bo && bo->PropExists(propName) && bo->SetPropTextByName(propName, PropText(value));
}

std::optional<double> PropNumber(const PropValue& value) {
    struct Visitor {
        std::optional<double> operator()(std::monostate) const { return std::nullopt; }
        std::optional<double> operator()(int64_t v) const { return static_cast<double>(v); }
        std::optional<double> operator()(bool v) const { return v ? 1.0 : 0.0; }
        std::optional<double> operator()(double v) const { return v; }
        std::optional<double> operator()(const Amount& v) const { return v.ToDouble(); }
        std::optional<double> operator()(const DateTime& v) const { return v.ToDayNumber(); }
        std::optional<double> operator()(const std::string& v) const {
            std::string t;
            for (char c : v)
                if (c != ',' && c != ' ')
                    t += c;
            double d = 0;
            auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), d);
            if (ec != std::errc() || p != t.data() + t.size() || t.empty())
                return std::nullopt;
            return d;
        }
        std::optional<double> operator()(const Ref<IInterface>&) const { return std::nullopt; }
    };
    return std::visit(Visitor{}, value);
}

std::string PropText(const PropValue& value) {
    struct Visitor {
        std::string operator()(std::monostate) const { return {}; }
        std::string operator()(int64_t v) const { return std::to_string(v); }
        std::string operator()(bool v) const { return v ? "1" : "0"; }
        std::string operator()(double v) const { return PropValueToText(PropKind::Float, v); }
        std::string operator()(const Amount& v) const { return PropValueToText(PropKind::Currency, v); }
        std::string operator()(const DateTime& v) const {
            const double days = v.ToDayNumber();
            if (days >= 0 && days < 1 && days != 0)
                return v.TimeText();
            if (days == std::floor(days))
                return v.DateText();
            return v.DateTimeText();
        }
        std::string operator()(const std::string& v) const { return v; }
        std::string operator()(const Ref<IInterface>&) const { return {}; }
    };
    return std::visit(Visitor{}, value);
}

}  // namespace kwo::ui

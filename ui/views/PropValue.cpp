#include "ui/views/PropValue.h"

#include <charconv>

namespace kwo::ui {

namespace {

Ref<IBusinessObject> AsObject(IInterface* instance) {
    return Query<IBusinessObject>(instance);
}

bool IsPath(const std::string& name) {
    return name.find('.') != std::string::npos;
}

}  // namespace

PropValue TPropValueObject::GetPropValue(IInterface* instance, const std::string& propName) {
    auto bo = AsObject(instance);
    if (!bo || propName.empty())
        return {};
    if (IsPath(propName)) {
        if (!bo->PropExists(propName))
            return {};
        return bo->GetPropTextByName(propName);
    }
    int index = bo->IndexOfProp(propName);
    return index < 0 ? PropValue{} : bo->GetPropValue(index);
}

bool TPropValueObject::SetPropValue(IInterface* instance, const std::string& propName,
                                    const PropValue& value) {
    auto bo = AsObject(instance);
    if (!bo || propName.empty())
        return false;
    if (IsPath(propName))
        return bo->SetPropTextByName(propName, PropText(value));
    int index = bo->IndexOfProp(propName);
    if (index < 0 || !bo->IsPropWritable(index))
        return false;
    return bo->SetPropValue(index, value);
}

std::string TPropValueObject::GetPropText(IInterface* instance, const std::string& propName) {
    auto bo = AsObject(instance);
    if (!bo || propName.empty() || !bo->PropExists(propName))
        return {};
    return bo->GetPropTextByName(propName);
}

bool TPropValueObject::SetPropText(IInterface* instance, const std::string& propName,
                                   const std::string& text) {
    auto bo = AsObject(instance);
    if (!bo || propName.empty() || !bo->PropExists(propName))
        return false;
    return bo->SetPropTextByName(propName, text);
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
        std::string operator()(const DateTime& v) const { return PropValueToText(PropKind::DateTime, v); }
        std::string operator()(const std::string& v) const { return v; }
        std::string operator()(const Ref<IInterface>&) const { return {}; }
    };
    return std::visit(Visitor{}, value);
}

}  // namespace kwo::ui

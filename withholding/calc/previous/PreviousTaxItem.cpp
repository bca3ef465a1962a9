#include "withholding/calc/previous/PreviousTaxItem.h"

#include <strings.h>

namespace kwo {

const PropList& TYKYJPreviousTaxItem::ClassProps() {
    using T = TYKYJPreviousTaxItem;
    static const PropList list =
        PropListBuilder<T>(TYKYJCalcBase::ClassProps()) KWO_YKYJ_PREVIOUS_FIELDS(KWO_FIELD_PROPERTY).Build();
    return list;
}

namespace {

// Whether two values of a property have the same text, letter case ignored, found without writing the
// texts where the kind allows: an amount's text has two decimals and a number's is the number.
bool SameText(PropKind kind, const PropValue& a, const PropValue& b) {
    switch (kind) {
        case PropKind::Currency: {
            auto shown = [](const PropValue& v) {
                return std::holds_alternative<Amount>(v) ? std::get<Amount>(v).Round(2) : Amount();
            };
            return shown(a) == shown(b);
        }
        case PropKind::Integer:
        case PropKind::Int64: {
            auto number = [](const PropValue& v) {
                return std::holds_alternative<int64_t>(v) ? std::get<int64_t>(v) : int64_t{0};
            };
            return number(a) == number(b);
        }
        case PropKind::String: {
            auto text = [](const PropValue& v) {
                return std::holds_alternative<std::string>(v) ? std::get<std::string>(v).c_str() : "";
            };
            return strcasecmp(text(a), text(b)) == 0;
        }
        default:
            return strcasecmp(PropValueToText(kind, a).c_str(), PropValueToText(kind, b).c_str()) == 0;
    }
}

}  // namespace

bool TYKYJPreviousTaxItem::Equals(IYKYJPreviousTaxItem* other) {
    if (!other)
        return false;
    if (other->GetObject() == GetObject())
        return true;
    const int count = GetPropCount();
    if (other->GetPropCount() != count)
        return false;
    // A stored twin is compared with every record of an answer: the texts of some twenty properties
    // each time.
    for (int i = 0; i < count; ++i) {
        const PropKind kind = GetPropKind(i);
        const bool same = other->GetPropKind(i) == kind
                              ? SameText(kind, GetPropValue(i), other->GetPropValue(i))
                              : strcasecmp(GetPropText(i).c_str(), other->GetPropText(i).c_str()) == 0;
        if (!same)
            return false;
    }
    return true;
}

}  // namespace kwo

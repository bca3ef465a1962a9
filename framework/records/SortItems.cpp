#include "framework/records/SortItems.h"

#include <string_view>
#include <variant>

#include "framework/core/TextCodec.h"
#include "framework/module/ServiceLocator.h"
#include "framework/module/Trace.h"
#include "framework/services/BaseFuncsIntf.h"

namespace kwo {

namespace {

// Walks a dotted path through held records to the typed value of its last property.
bool ReadProp(IBusinessObject* object, std::string_view path, PropKind& kind, PropValue& value) {
    Ref<IBusinessObject> holder(object);
    while (holder) {
        size_t dot = path.find('.');
        int index = holder->IndexOfProp(std::string(path.substr(0, dot)));
        if (index < 0)
            return false;
        if (dot == std::string_view::npos) {
            kind = holder->GetPropKind(index);
            value = holder->GetPropValue(index);
            return true;
        }
        PropValue inner = holder->GetPropValue(index);
        const auto* held = std::get_if<Ref<IInterface>>(&inner);
        holder = held ? Query<IBusinessObject>(*held) : Ref<IBusinessObject>();
        path.remove_prefix(dot + 1);
    }
    return false;
}

template <class T>
int Order(const T& a, const T& b) {
    if (a < b)
        return -1;
    if (b < a)
        return 1;
    return a == b ? 0 : -2;
}

int Sign(int r) {
    return r < 0 ? -1 : (r > 0 ? 1 : 0);
}

// Job numbers order by the base functions' rule; without them, as plain texts.
Ref<IBaseFuncs> JobNumberComparer() {
    IServiceFactory* factory = GetServiceFactory();
    return factory ? factory->FindNamed<IBaseFuncs>("Default") : Ref<IBaseFuncs>();
}

int Compare(IBusinessObject* a, IBusinessObject* b, const std::string& prop, IBaseFuncs* jobNumbers) {
    TraceScope trace("CompareItem");
    PropKind kindA{}, kindB{};
    PropValue va, vb;
    if (!a || !b || !ReadProp(a, prop, kindA, va) || !ReadProp(b, prop, kindB, vb) || kindA != kindB)
        return -2;
    switch (kindA) {
        case PropKind::Integer:
        case PropKind::Int64:
            return Order(std::get<int64_t>(va), std::get<int64_t>(vb));
        case PropKind::Float: {
            double x = std::get<double>(va), y = std::get<double>(vb);
            return Order(x, y);
        }
        case PropKind::Currency:
            return Order(std::get<Amount>(va), std::get<Amount>(vb));
        case PropKind::Date:
        case PropKind::Time:
        case PropKind::DateTime:
            return Order(std::get<DateTime>(va), std::get<DateTime>(vb));
        case PropKind::String: {
            const auto& x = std::get<std::string>(va);
            const auto& y = std::get<std::string>(vb);
            if (jobNumbers && EqualsNoCase(prop, "GH"))
                return Sign(jobNumbers->CompareJobNumber(x, y));
            return Sign(AsciiLower(x).compare(AsciiLower(y)));
        }
        default:
            return -2;
    }
}

}  // namespace

int CompareItem(IBusinessObject* a, IBusinessObject* b, const std::string& prop) {
    Ref<IBaseFuncs> jobNumbers = JobNumberComparer();
    return Compare(a, b, prop, jobNumbers.get());
}

Ref<IBusinessObject> TSortItems::GetSortItem(int index) {
    return Query<IBusinessObject>(GetItem(index));
}

int TSortItems::SortBy(const std::string& prop1In, const std::string& prop2In, bool ascending1,
                       bool ascending2) {
    TraceScope trace("TSortItems.SortBy");
    const std::string prop1(Trim(prop1In));
    const std::string prop2(Trim(prop2In));
    if (prop1.empty() || GetCount() == 0)
        return -1;
    Ref<IBusinessObject> first = GetSortItem(0);
    if (!first) {
        TraceError("[TSortItems.SortBy]出现异常：列表中第1个元素不能被转变为可排序的对象");
        return -1;
    }
    if (!first->PropExists(prop1) || (!prop2.empty() && !first->PropExists(prop2))) {
        TraceError("要排序的属性不存在");
        return -1;
    }
    Ref<IBaseFuncs> jobNumbers = JobNumberComparer();
    const int count = GetCount();
    for (int i = 0; i < count; ++i) {
        for (int j = i + 1; j < count; ++j) {
            Ref<IBusinessObject> a = GetSortItem(i);
            Ref<IBusinessObject> b = GetSortItem(j);
            int r = Compare(a.get(), b.get(), prop1, jobNumbers.get());
            bool swap = ascending1 ? r == 1 : r == -1;
            if (r == 0 && !prop2.empty()) {
                int r2 = Compare(a.get(), b.get(), prop2, jobNumbers.get());
                swap = ascending2 ? r2 == 1 : r2 == -1;
            }
            if (swap)
                Exchange(i, j);
        }
    }
    return 0;
}

}  // namespace kwo

#pragma once
// The business-object base of every service and record: reference counted, with a per-class table of
// published properties (declaration order, base class first) from which text access, typed access,
// AssignFrom and Clear all work. No per-class copying code is written by hand.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

#include "framework/core/Amount.h"
#include "framework/core/DateTime.h"
#include "framework/core/Interface.h"

namespace kwo {

// Data-type codes that GetPropDataType reports.
enum PropTypeCode : int {
    ptInteger = 0,
    ptString = 1,
    ptFloat = 2,
    ptCurrency = 3,
    ptDate = 4,
    ptTime = 5,
    ptDateTime = 6,
    ptEnumeration = 8,  // Booleans report this code
    ptSet = 9,
    ptClass = 10,
    ptMethod = 11,
    ptArray = 12,
    ptVariant = 13,
    ptRecord = 14,
    ptInterface = 15,
    ptInt64 = 16,
    ptDynArray = 17,
    ptUnknown = 255,
    ptNotFound = -1,
};

// How a property's value is held.
enum class PropKind { Integer, Int64, Boolean, Float, Currency, Date, Time, DateTime, String, Interface };

// A property value as it crosses the interface. Interface-typed properties carry the held object.
using PropValue =
    std::variant<std::monostate, int64_t, bool, double, Amount, DateTime, std::string, Ref<IInterface>>;

class IBusinessObject : public virtual IInterface {
  public:
    KWO_INTERFACE("{925E9B5F-73A0-40C5-BA2A-36DFC8282801}");

    virtual intptr_t GetObjectTag() = 0;
    virtual int GetRefCount() = 0;
    virtual int GetPropDataType(int index) = 0;
    // A name or a dotted path ("BQQTKC.SYJKBX"); -1 when not found.
    virtual int GetPropDataTypeByName(const std::string& path) = 0;
    virtual int GetPropCount() = 0;
    virtual std::string GetPropName(int index) = 0;  // empty outside the list
    virtual std::string GetPropText(int index) = 0;
    // Empty when the path names no property.
    virtual std::string GetPropTextByName(const std::string& path) = 0;
    virtual void SetObjectTag(intptr_t tag) = 0;
    // False when the text does not convert, with "给[<name>]属性赋值异常：<reason>" in *error.
    // A read-only property is left as it is (true).
    virtual bool SetPropText(int index, const std::string& text, std::string* error = nullptr) = 0;
    virtual bool SetPropTextByName(const std::string& path, const std::string& text,
                                   std::string* error = nullptr) = 0;
    // Identity of the implementing object: two references to one object answer the same pointer.
    virtual const void* GetObject() = 0;
    // Copies, by name, every readable property of `source` that is neither class nor interface typed
    // into this object's writable property of the same name; others are left as they are.
    virtual void AssignFrom(IBusinessObject* source) = 0;
    // Every writable property to its empty value: 0, "", false, 0100-01-01 for dates and times.
    virtual void Clear() = 0;
    virtual bool PropExists(const std::string& path) = 0;  // false for an empty name
    virtual int IndexOfProp(const std::string& name) = 0;  // without regard to case; -1 when absent

    // Typed access (what AssignFrom and the column-driven loaders use, so that no value passes
    // through its two-decimal text form).
    virtual PropValue GetPropValue(int index) = 0;
    virtual bool SetPropValue(int index, const PropValue& value, std::string* error = nullptr) = 0;
    virtual PropKind GetPropKind(int index) = 0;
    virtual bool IsPropWritable(int index) = 0;
    // Property `inner` (named `innerName`) of the record that property `index` holds, as the record's
    // GetPropValue answers it, read without making the record; false when the class keeps no such
    // record there (see PropListBuilder::Record) or the record's property `inner` bears another name:
    // then read it through the held object.
    virtual bool GetHeldPropValue(int index, int inner, std::string_view innerName, PropValue& value) = 0;
    // The same for an amount, without a PropValue, for the callers that write many rows' amounts: false
    // where GetHeldPropValue would answer no amount or the class reads none this way (then ask it).
    virtual bool GetHeldAmount(int index, int inner, std::string_view innerName, Amount& value) = 0;
};

class TBusinessObject;
class PropList;

// One published property of a class.
struct PropInfo {
    std::string name;
    PropKind kind = PropKind::String;
    std::function<PropValue(const TBusinessObject&)> get;
    std::function<void(TBusinessObject&, const PropValue&)> set;  // empty: read-only
    // For a record the object keeps (PropListBuilder::Record): the record's properties, and its
    // property by index read without making the record. Empty for every other property.
    const PropList* held = nullptr;
    std::function<PropValue(const TBusinessObject&, int)> getHeld;
    // The record's amount by index the same way, false where it is none; may be empty.
    std::function<bool(const TBusinessObject&, int, Amount&)> getHeldAmount;
};

// The published properties of one class, in declaration order (base class first).
class PropList {
  public:
    PropList() = default;
    explicit PropList(std::vector<PropInfo> props);

    int Count() const { return static_cast<int>(props_.size()); }
    const PropInfo& At(int index) const { return props_[static_cast<size_t>(index)]; }
    // Without regard to case; -1 when absent.
    int IndexOf(std::string_view name) const;
    const std::vector<PropInfo>& Items() const { return props_; }

  private:
    std::vector<PropInfo> props_;
    std::unordered_map<std::string, int> index_;  // upper-cased name -> index
};

int TypeCodeOf(PropKind kind);

// The text forms of property values: Boolean "1"/"0"; date "yyyy-MM-dd"; time "hh:mm:ss";
// date-time "yyyy-MM-dd hh:mm:ss"; floats and amounts "#0.00".
std::string PropValueToText(PropKind kind, const PropValue& value);
// Converts a text to a value of the kind; false with the reason when it does not convert.
// Amounts accept "," and "￥" (an empty text is 0); Booleans YES/NO/1/0/TRUE/FALSE.
bool PropValueFromText(PropKind kind, const std::string& text, PropValue& out, std::string& reason);
// Converts a value of another kind (as AssignFrom and loaders meet it) to the kind.
bool ConvertPropValue(PropKind kind, const PropValue& in, PropValue& out);

// Builds the property list of class T on top of its base's list.
//
//   const kwo::PropList& TPayee::ClassProps() {
//       static const kwo::PropList list = kwo::PropListBuilder<TPayee>(TBusinessObject::ClassProps())
//           .Field("NSRID", &TPayee::nsrid_)
//           .Field("RZRQ", &TPayee::rzrq_, kwo::PropKind::Date)
//           .Property("XM", &TPayee::GetXM, &TPayee::SetXM)
//           .Build();
//       return list;
//   }
template <class T>
class PropListBuilder {
  public:
    explicit PropListBuilder(const PropList& base) : props_(base.Items()) {}

    template <class V>
    PropListBuilder& Field(const char* name, V T::*member) {
        return Field(name, member, DefaultKind<V>());
    }
    template <class V>
    PropListBuilder& Field(const char* name, V T::*member, PropKind kind) {
        PropInfo p;
        p.name = name;
        p.kind = kind;
        p.get = [member](const TBusinessObject& o) { return ToValue(static_cast<const T&>(o).*member); };
        p.set = [member](TBusinessObject& o, const PropValue& v) {
            FromValue(v, static_cast<T&>(o).*member);
        };
        props_.push_back(std::move(p));
        return *this;
    }
    // A read-only field.
    template <class V>
    PropListBuilder& ReadOnly(const char* name, V T::*member, PropKind kind = DefaultKind<V>()) {
        Field(name, member, kind);
        props_.back().set = nullptr;
        return *this;
    }
    // A property with a getter and (optionally) a setter member function.
    template <class G, class S = std::nullptr_t>
    PropListBuilder& Property(
        const char* name, G getter, S setter = nullptr,
        PropKind kind = DefaultKind<std::decay_t<std::invoke_result_t<G, const T&>>>()) {
        PropInfo p;
        p.name = name;
        p.kind = kind;
        p.get = [getter](const TBusinessObject& o) {
            return ToValue(std::invoke(getter, static_cast<const T&>(o)));
        };
        if constexpr (!std::is_same_v<S, std::nullptr_t>) {
            p.set = [setter](TBusinessObject& o, const PropValue& v) {
                using V = std::decay_t<std::invoke_result_t<G, const T&>>;
                V value{};
                FromValue(v, value);
                std::invoke(setter, static_cast<T&>(o), value);
            };
        }
        props_.push_back(std::move(p));
        return *this;
    }

    // A property holding a record of one class that the object keeps itself: `getter` makes the
    // record, as for Property; `reader(object, inner)` answers the record's property `inner` (of
    // `Held::ClassProps()`) without making it, for the callers that read many rows' records.
    template <class Held, class G, class R>
    PropListBuilder& Record(const char* name, G getter, R reader) {
        Property(name, getter);
        props_.back().held = &Held::ClassProps();
        props_.back().getHeld = [reader](const TBusinessObject& o, int inner) {
            return std::invoke(reader, static_cast<const T&>(o), inner);
        };
        return *this;
    }
    // The same with `amounts(object, inner, out)` answering an amount of the record without a PropValue
    // (false where the property is no amount).
    template <class Held, class G, class R, class A>
    PropListBuilder& Record(const char* name, G getter, R reader, A amounts) {
        Record<Held>(name, getter, reader);
        props_.back().getHeldAmount = [amounts](const TBusinessObject& o, int inner, Amount& out) {
            return std::invoke(amounts, static_cast<const T&>(o), inner, out);
        };
        return *this;
    }

    PropList Build() { return PropList(std::move(props_)); }

  private:
    template <class V>
    static constexpr PropKind DefaultKind() {
        if constexpr (std::is_same_v<V, bool>)
            return PropKind::Boolean;
        else if constexpr (std::is_same_v<V, int64_t>)
            return PropKind::Int64;
        else if constexpr (std::is_integral_v<V>)
            return PropKind::Integer;
        else if constexpr (std::is_floating_point_v<V>)
            return PropKind::Float;
        else if constexpr (std::is_same_v<V, Amount>)
            return PropKind::Currency;
        else if constexpr (std::is_same_v<V, DateTime>)
            return PropKind::DateTime;
        else if constexpr (std::is_same_v<V, std::string>)
            return PropKind::String;
        else
            return PropKind::Interface;
    }
    template <class V>
    static PropValue ToValue(const V& v) {
        if constexpr (std::is_same_v<V, bool>)
            return v;
        else if constexpr (std::is_integral_v<V>)
            return static_cast<int64_t>(v);
        else if constexpr (std::is_floating_point_v<V>)
            return static_cast<double>(v);
        else if constexpr (std::is_same_v<V, Amount> || std::is_same_v<V, DateTime> ||
                           std::is_same_v<V, std::string>)
            return v;
        else
            return Ref<IInterface>(Query<IInterface>(v));  // Ref<I> of some interface
    }
    template <class V>
    static void FromValue(const PropValue& pv, V& out) {
        if constexpr (std::is_same_v<V, bool>)
            out = std::get<bool>(pv);
        else if constexpr (std::is_integral_v<V>)
            out = static_cast<V>(std::get<int64_t>(pv));
        else if constexpr (std::is_floating_point_v<V>)
            out = static_cast<V>(std::get<double>(pv));
        else if constexpr (std::is_same_v<V, Amount> || std::is_same_v<V, DateTime> ||
                           std::is_same_v<V, std::string>)
            out = std::get<V>(pv);
        else {
            const auto& r = std::get<Ref<IInterface>>(pv);
            out = Query<typename RefTarget<V>::type>(r);
        }
    }
    template <class R>
    struct RefTarget;
    template <class I>
    struct RefTarget<Ref<I>> {
        using type = I;
    };

    std::vector<PropInfo> props_;
};

// Base class of every service and business object. A new object counts 0 references (it may be
// deleted directly); the last Release deletes it.
class TBusinessObject : public Implements<TBusinessObject, IBusinessObject> {
  public:
    TBusinessObject() = default;
    // Shares a property list that the caller read once for the class (the item managers make every
    // row this way); the list must outlive the object. A null list makes the object use its own class's.
    explicit TBusinessObject(const PropList* shared) : shared_(shared) {}
    ~TBusinessObject() override = default;

    static const PropList& ClassProps();
    // The list of the actual class; classes with published properties override it (KWO_PUBLISHED).
    virtual const PropList& Props() const { return ClassProps(); }

    intptr_t GetObjectTag() override { return tag_; }
    int GetRefCount() override { return RefCount(); }
    int GetPropDataType(int index) override;
    int GetPropDataTypeByName(const std::string& path) override;
    int GetPropCount() override { return List().Count(); }
    std::string GetPropName(int index) override;
    std::string GetPropText(int index) override;
    std::string GetPropTextByName(const std::string& path) override;
    void SetObjectTag(intptr_t tag) override { tag_ = tag; }
    bool SetPropText(int index, const std::string& text, std::string* error = nullptr) override;
    bool SetPropTextByName(const std::string& path, const std::string& text,
                           std::string* error = nullptr) override;
    const void* GetObject() override { return this; }
    void AssignFrom(IBusinessObject* source) override;
    void Clear() override;
    bool PropExists(const std::string& path) override;
    int IndexOfProp(const std::string& name) override { return List().IndexOf(name); }
    PropValue GetPropValue(int index) override;
    bool SetPropValue(int index, const PropValue& value, std::string* error = nullptr) override;
    PropKind GetPropKind(int index) override;
    bool IsPropWritable(int index) override;
    bool GetHeldPropValue(int index, int inner, std::string_view innerName, PropValue& value) override;
    bool GetHeldAmount(int index, int inner, std::string_view innerName, Amount& value) override;

  protected:
    // Hooks of the text accessors, for classes that read or write some property texts their own way.
    virtual std::string PropTextOf(int index);
    virtual bool SetPropTextOf(int index, const std::string& text, std::string& reason);

    const PropList& List() const { return shared_ ? *shared_ : Props(); }

  private:
    // Resolves a dotted path to the object holding the last name and that name's index there.
    bool Resolve(const std::string& path, Ref<IBusinessObject>& holder, int& index);
    bool InRange(int index) const { return index >= 0 && index < List().Count(); }

    const PropList* shared_ = nullptr;
    intptr_t tag_ = 0;
};

// Declares the published-property list of a business-object class.
#define KWO_PUBLISHED()                             \
  public:                                           \
    static const ::kwo::PropList& ClassProps();     \
    const ::kwo::PropList& Props() const override { \
        return ClassProps();                        \
    }                                               \
                                                    \
  private:

// A property set that the object does not have: "给[<name>]属性赋值异常：属性不存在".
inline std::string NoSuchPropertyText(const std::string& name) {
    return "给[" + name + "]属性赋值异常：属性不存在";
}

}  // namespace kwo

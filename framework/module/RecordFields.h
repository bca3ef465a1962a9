#pragma once
// One list of a record's fields, from which its interface, its record class, its property table and
// its column lists follow, so that a field is named once. A record family writes its fields as an
// X-macro of entries (NAME, KIND, ...), KIND one of FieldKind, in the order of its property table:
//
//   #define KWO_SBCB_FIELDS(X) X(KJYWRID, INT) X(SDYF, TEXT) X(SRE, MONEY)
//
//   interface   KWO_SBCB_FIELDS(KWO_FIELD_ABSTRACT)   pure virtual Get<NAME> and Set<NAME>
//   record      KWO_SBCB_FIELDS(KWO_FIELD_OVERRIDE)   Get<NAME> and Set<NAME> over the member NAME_
//               KWO_SBCB_FIELDS(KWO_FIELD_MEMBER)     the members NAME_ (a family whose members are laid
//                                                     out by hand declares them itself)
//   properties  PropListBuilder<T>(base) KWO_SBCB_FIELDS(KWO_FIELD_PROPERTY) .Build(), or in steps
//               b KWO_SBCB_FIELDS(KWO_FIELD_PROPERTY); on a builder b (T the record class)
//   columns     {KWO_SBCB_FIELDS(KWO_FIELD_NAME)}     the names as texts
//   kind        KWO_KIND_INTERFACE(IKind, IBase, "{…}", KWO_SBCB_FIELDS);   an interface of a kind with
//                                                     the list's accessors (the list may be left out)
//   head        KWO_KIND_INTERFACE_HEAD(IBase, "{…}", KWO_SBCB_FIELDS)   the same opening an interface
//                                                     that goes on with methods of its own
//   table       KWO_FIELD_CLASS_PROPS(TRecord, TBase, KWO_SBCB_FIELDS)   TRecord::ClassProps() over the
//                                                     base's table
//   class       KWO_FIELD_RECORD(TRecord, TBase, IRecord, KWO_SBCB_FIELDS, KWO_FIELD_OVERRIDE);   the
//                                                     record class with its accessors and members
//
// An entry may carry further arguments (the payee fields name their table); these macros ignore them.
//
// A family whose interface lets some fields only be read, or publishes and stores some without any
// accessor, writes its list with three entry macros, (X, R, P): X a field read and written, R one only
// read, P one only published. Each use then names what each kind of entry becomes:
//
//   interface   LIST(KWO_FIELD_ABSTRACT, KWO_FIELD_ABSTRACT_GET, KWO_FIELD_SKIP), or in a head
//               KWO_KIND_INTERFACE_HEAD(IBase, "{…}", LIST, KWO_FIELD_ABSTRACT_GET, KWO_FIELD_SKIP)
//   record      LIST(KWO_FIELD_OVERRIDE, KWO_FIELD_OVERRIDE_GET, KWO_FIELD_SKIP)
//               LIST(KWO_FIELD_MEMBER, KWO_FIELD_MEMBER, KWO_FIELD_MEMBER)
//   properties  LIST(KWO_FIELD_PROPERTY, KWO_FIELD_PROPERTY, KWO_FIELD_PROPERTY)

#include <cstddef>
#include <cstdint>
#include <string>
#include <tuple>
#include <type_traits>

#include "framework/core/Amount.h"
#include "framework/core/DateTime.h"
#include "framework/module/BusinessObject.h"

namespace kwo {

// TEXT a string, INT an integer, MONEY a four-decimal amount, DATE a day, STAMP a date and time, BOOL a
// flag, INT64 a wide integer, REAL a floating-point number, UINT a count or a set of bits kept unsigned.
enum class FieldKind { TEXT, INT, MONEY, DATE, STAMP, BOOL, INT64, REAL, UINT };

// The member type of each kind, in the order of FieldKind.
using FieldTypes = std::tuple<std::string, int, Amount, DateTime, DateTime, bool, int64_t, double, unsigned>;

template <FieldKind K>
using FieldType = std::tuple_element_t<static_cast<size_t>(K), FieldTypes>;

// How a setter takes a field: text by reference, the rest by value.
template <FieldKind K>
using FieldArg = std::conditional_t<K == FieldKind::TEXT, const std::string&, FieldType<K>>;

// The property kind a field publishes.
constexpr PropKind FieldPropKind(FieldKind k) {
    switch (k) {
        case FieldKind::TEXT:
            return PropKind::String;
        case FieldKind::INT:
            return PropKind::Integer;
        case FieldKind::MONEY:
            return PropKind::Currency;
        case FieldKind::DATE:
            return PropKind::Date;
        case FieldKind::STAMP:
            return PropKind::DateTime;
        case FieldKind::BOOL:
            return PropKind::Boolean;
        case FieldKind::INT64:
            return PropKind::Int64;
        case FieldKind::REAL:
            return PropKind::Float;
        case FieldKind::UINT:
            return PropKind::Integer;
    }
    return PropKind::String;
}

}  // namespace kwo

#define KWO_FIELD_ABSTRACT(NAME, KIND, ...)                           \
    virtual ::kwo::FieldType<::kwo::FieldKind::KIND> Get##NAME() = 0; \
    virtual void Set##NAME(::kwo::FieldArg<::kwo::FieldKind::KIND> value) = 0;

#define KWO_FIELD_ABSTRACT_GET(NAME, KIND, ...) \
    virtual ::kwo::FieldType<::kwo::FieldKind::KIND> Get##NAME() = 0;

#define KWO_FIELD_OVERRIDE_GET(NAME, KIND, ...)                     \
    ::kwo::FieldType<::kwo::FieldKind::KIND> Get##NAME() override { \
        return NAME##_;                                             \
    }

#define KWO_FIELD_SKIP(NAME, KIND, ...)

#define KWO_FIELD_OVERRIDE(NAME, KIND, ...)                                  \
    ::kwo::FieldType<::kwo::FieldKind::KIND> Get##NAME() override {          \
        return NAME##_;                                                      \
    }                                                                        \
    void Set##NAME(::kwo::FieldArg<::kwo::FieldKind::KIND> value) override { \
        NAME##_ = value;                                                     \
    }

#define KWO_FIELD_MEMBER(NAME, KIND, ...) ::kwo::FieldType<::kwo::FieldKind::KIND> NAME##_{};

#define KWO_FIELD_PROPERTY(NAME, KIND, ...) \
    .Field(#NAME, &T::NAME##_, ::kwo::FieldPropKind(::kwo::FieldKind::KIND))

#define KWO_FIELD_NAME(NAME, KIND, ...) #NAME,

// In the class body of an interface over BASE: the GUID text that names it, `Base`, and the pure
// accessors of the field list FIELDS when one is given (a list of three entry macros names the other two
// after it). The body goes on in public.
#define KWO_KIND_INTERFACE_HEAD(BASE, GUID, ...) \
  public:                                        \
    KWO_INTERFACE(GUID);                         \
    using Base = BASE;                           \
    __VA_OPT__(KWO_FIELD_ABSTRACT_LIST_(__VA_ARGS__))

#define KWO_FIELD_ABSTRACT_LIST_(FIELDS, ...) FIELDS(KWO_FIELD_ABSTRACT __VA_OPT__(, ) __VA_ARGS__)

// An interface NAME over BASE under the GUID text that names a kind of its base, with the accessors of
// the field list FIELDS when one is given.
#define KWO_KIND_INTERFACE(NAME, BASE, GUID, ...)                      \
    class NAME : public virtual BASE {                                 \
        KWO_KIND_INTERFACE_HEAD(BASE, GUID __VA_OPT__(, ) __VA_ARGS__) \
    }

// A record class over a field list: CLASS over BASE answering INTF, with the members NAME_ of the field
// list FIELDS and the accessors ACCESSORS makes of them (KWO_FIELD_OVERRIDE, or KWO_FIELD_SKIP where
// the interface reaches the fields by name only). The trailing arguments are the rest of its body,
// opening in public; the members close it, private.
#define KWO_FIELD_RECORD(CLASS, BASE, INTF, FIELDS, ACCESSORS, ...) \
    class CLASS : public ::kwo::Extends<CLASS, BASE, INTF> {        \
        KWO_PUBLISHED()                                             \
      public:                                                       \
        using Self = CLASS;                                         \
        FIELDS(ACCESSORS)                                           \
        __VA_ARGS__                                                 \
                                                                    \
      private:                                                      \
        FIELDS(KWO_FIELD_MEMBER)                                    \
    }

// Defines CLASS::ClassProps(): the property table of BASE followed by the fields of the list FIELDS. A
// list of three entry macros names the other two after it: (CLASS, BASE, FIELDS, KWO_FIELD_PROPERTY,
// KWO_FIELD_PROPERTY).
#define KWO_FIELD_CLASS_PROPS(CLASS, BASE, FIELDS, ...)              \
    const ::kwo::PropList& CLASS::ClassProps() {                     \
        static const ::kwo::PropList list = [] {                     \
            using T = Self;                                          \
            ::kwo::PropListBuilder<T> b(BASE::ClassProps());         \
            b FIELDS(KWO_FIELD_PROPERTY __VA_OPT__(, ) __VA_ARGS__); \
            return b.Build();                                        \
        }();                                                         \
        return list;                                                 \
    }

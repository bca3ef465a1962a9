#pragma once
// The deduction sub-records that a withholding row owns and publishes: special deductions (BQZXKC),
// special additional deductions of the period or of the year (BQZXFJKC, LJZXFJKC) and the other
// deductions with the basic deduction (BQQTKC). Table columns reach their amounts through dotted paths
// on the row ("BQQTKC.NJ"). Setters store what they get; the rows' checks judge the amounts.
//
// A record either keeps its amounts itself or is a view of the amounts a row keeps (and then holds the
// row): a manager holds a month's rows by the hundred thousand, and a row that kept four records of its
// own would cost four objects more. A row keeps the amounts of its records together in one
// DeductionStore, where an amount of 0 costs a bit: most of a row's two dozen amounts are 0.

#include <cstddef>
#include <cstdint>
#include <iterator>

#include "framework/core/Amount.h"
#include "framework/core/CompactNumbers.h"
#include "framework/module/BusinessObject.h"
#include "framework/module/RecordFields.h"

// The amounts of each record (framework/module/RecordFields.h) in the order of its properties; its
// total, published after them, adds them up and ResetValues empties them.
#define KWO_YKYJ_BQZXKC_FIELDS(X) X(JBYLAOBXF, MONEY) X(JBYLBXF, MONEY) X(SYBXF, MONEY) X(ZFGJJ, MONEY)
// Serious illness (DBYLZC) is deducted only in the annual reconciliation: the record keeps what a row
// holds, its total leaves it out of the month's deductions.
#define KWO_YKYJ_BQZXFJKC_FIELDS(X) \
    X(ZNJYZC, MONEY)                \
    X(DBYLZC, MONEY, ANNUAL_ONLY) X(JXJYZC, MONEY) X(SYLRZC, MONEY) X(ZFDKLXZC, MONEY) X(ZFZJZC, MONEY)
// The other deductions publish the basic deduction JCFY after the first four and their total after
// JCFY, then the flag TJJCFY that makes JCFY count, then the last two. ResetValues keeps JCFY and
// TJJCFY.
#define KWO_YKYJ_BQQTKC_HEAD(X) X(NJ, MONEY) X(SYJKBX, MONEY) X(SYYLBX, MONEY) X(QT, MONEY)
#define KWO_YKYJ_BQQTKC_TAIL(X) X(YXKCDSF, MONEY) X(ZYCB, MONEY)
#define KWO_YKYJ_BQQTKC_BASIC(X) X(JCFY, MONEY) X(TJJCFY, BOOL)
// The entries that add a list's amounts up (an amount marked ANNUAL_ONLY counts nothing) and that
// empty them.
#define KWO_YKYJ_DEDUCTION_PLUS(NAME, KIND, ...) \
    +::kwo::MonthlyPart(a.NAME##_ __VA_OPT__(, ::kwo::__VA_ARGS__))
#define KWO_YKYJ_DEDUCTION_CLEAR(NAME, KIND, ...) a.NAME##_ = {};
// The entries that count a list's amounts and move them to and from a DeductionStore, in the list's
// order from the record's first slot.
#define KWO_YKYJ_DEDUCTION_ONE(NAME, KIND, ...) +1
#define KWO_YKYJ_DEDUCTION_SLOT(NAME, KIND, ...) k##NAME##Slot,
#define KWO_YKYJ_DEDUCTION_LOAD(NAME, KIND, ...) ::kwo::FromStoredUnits(store.Get(at++), a.NAME##_);
#define KWO_YKYJ_DEDUCTION_STORE(NAME, KIND, ...) store.Set(at++, ::kwo::StoredUnits(a.NAME##_));
// A record's accessors and published properties over the amounts it reaches.
#define KWO_YKYJ_DEDUCTION_OVERRIDE(NAME, KIND, ...)                         \
    ::kwo::FieldType<::kwo::FieldKind::KIND> Get##NAME() override {          \
        return Read().NAME##_;                                               \
    }                                                                        \
    void Set##NAME(::kwo::FieldArg<::kwo::FieldKind::KIND> value) override { \
        Amounts a = Read();                                                  \
        a.NAME##_ = value;                                                   \
        Write(a);                                                            \
    }
#define KWO_YKYJ_DEDUCTION_PROPERTY(NAME, KIND, ...)               \
    .Property(                                                     \
        #NAME, [](const T& r) { return r.Read().NAME##_; },        \
        [](T& r, ::kwo::FieldType<::kwo::FieldKind::KIND> value) { \
            Amounts a = r.Read();                                  \
            a.NAME##_ = value;                                     \
            r.Write(a);                                            \
        },                                                         \
        ::kwo::FieldPropKind(::kwo::FieldKind::KIND))
// What a record of amounts over FIELDS (in the order of its properties) has beside its accessors:
// the count of its amounts, their moves to and from a store, and where it reads and writes them.
#define KWO_YKYJ_DEDUCTION_STORAGE(FIELDS)                                    \
    static constexpr size_t kAmounts = 0 FIELDS(KWO_YKYJ_DEDUCTION_ONE);      \
    /* Each amount's slot from the record's first. */                         \
    enum Slot : size_t { FIELDS(KWO_YKYJ_DEDUCTION_SLOT) };                   \
    static Amounts LoadOf(const DeductionStore& store, size_t at) {           \
        Amounts a;                                                            \
        FIELDS(KWO_YKYJ_DEDUCTION_LOAD)                                       \
        return a;                                                             \
    }                                                                         \
    static void StoreOf(const Amounts& a, DeductionStore& store, size_t at) { \
        FIELDS(KWO_YKYJ_DEDUCTION_STORE)                                      \
    }                                                                         \
                                                                              \
  private:                                                                    \
    Amounts Read() const {                                                    \
        return store_ ? LoadOf(*store_, first_) : own_;                       \
    }                                                                         \
    void Write(const Amounts& a) {                                            \
        if (store_)                                                           \
            StoreOf(a, *store_, first_);                                      \
        else                                                                  \
            own_ = a;                                                         \
    }                                                                         \
                                                                              \
    Amounts own_;                                                             \
    Ref<IInterface> holder_;                                                  \
    DeductionStore* store_ = nullptr;                                         \
    size_t first_ = 0;                                                        \
                                                                              \
  public:

namespace kwo {

// A row's deduction amounts, each record's from its first slot, as whole units (0 or 1 for a flag).
using DeductionStore = CompactNumbers<64>;
inline int64_t StoredUnits(Amount amount) {
    return amount.Units();
}
inline int64_t StoredUnits(bool flag) {
    return flag ? 1 : 0;
}
inline void FromStoredUnits(int64_t units, Amount& amount) {
    amount = Amount::FromUnits(units);
}
inline void FromStoredUnits(int64_t units, bool& flag) {
    flag = units != 0;
}
// A stored value as an amount, where it is one.
inline bool AsAmount(Amount amount, Amount& out) {
    out = amount;
    return true;
}
inline bool AsAmount(bool, Amount&) {
    return false;
}

// An amount of a deduction record as it counts in the month's total.
struct AnnualOnly {};
inline constexpr AnnualOnly ANNUAL_ONLY{};
inline Amount MonthlyPart(Amount amount) {
    return amount;
}
inline Amount MonthlyPart(Amount, AnnualOnly) {
    return Amount();
}

// A record of amounts that only add up: the interface IKWO_YKYJ_<NAME> under GUID, the amounts
// TKWO_YKYJ_<NAME>::Amounts of FIELDS and the record TKWO_YKYJ_<NAME> over them, with their total
// Get<TOTAL> and ResetValues emptying them.
#define KWO_YKYJ_SUM_RECORD(NAME, FIELDS, TOTAL, GUID)                                               \
    class IKWO_YKYJ_##NAME : public virtual IBusinessObject {                                        \
      public:                                                                                        \
        KWO_INTERFACE(GUID);                                                                         \
        using Base = IBusinessObject;                                                                \
        FIELDS(KWO_FIELD_ABSTRACT)                                                                   \
        virtual Amount Get##TOTAL() = 0;                                                             \
        virtual void ResetValues() = 0;                                                              \
    };                                                                                               \
    class TKWO_YKYJ_##NAME : public Extends<TKWO_YKYJ_##NAME, TBusinessObject, IKWO_YKYJ_##NAME> {   \
        KWO_PUBLISHED()                                                                              \
      public:                                                                                        \
        using Self = TKWO_YKYJ_##NAME;                                                               \
        struct Amounts {                                                                             \
            FIELDS(KWO_FIELD_MEMBER)                                                                 \
        };                                                                                           \
        TKWO_YKYJ_##NAME() = default;                                                                \
        /* A view of the amounts that `holder` keeps in `store` from slot `first`; the view holds    \
           `holder`. */                                                                              \
        TKWO_YKYJ_##NAME(IInterface* holder, DeductionStore& store, size_t first)                    \
            : holder_(holder), store_(&store), first_(first) {}                                      \
        FIELDS(KWO_YKYJ_DEDUCTION_OVERRIDE)                                                          \
        Amount Get##TOTAL() override { return Total(); }                                             \
        void ResetValues() override {                                                                \
            Amounts a = Read();                                                                      \
            ResetOf(a);                                                                              \
            Write(a);                                                                                \
        }                                                                                            \
        static void ResetOf(Amounts& a) { FIELDS(KWO_YKYJ_DEDUCTION_CLEAR) }                         \
        static Amount TotalOf(const Amounts& a) { return Amount() FIELDS(KWO_YKYJ_DEDUCTION_PLUS); } \
        /* Property `inner` of a view of the amounts kept in `store` from slot `at`, as the view     \
           answers it, without one: an amount is read from its own slot alone. */                    \
        static PropValue ValueIn(const DeductionStore& store, size_t at, int inner);                 \
        /* The same for an amount into `out`; false where the property is none. */                   \
        static bool AmountIn(const DeductionStore& store, size_t at, int inner, Amount& out);        \
        KWO_YKYJ_DEDUCTION_STORAGE(FIELDS)                                                           \
                                                                                                     \
      private:                                                                                       \
        Amount Total() const { return TotalOf(Read()); }                                             \
    };

// Readers of a record's amounts in the order of its properties, for ValueIn: each amount as its
// property reads it (from its slot alone), the total (from them all), and the property at index
// `inner` counted from the record's base. A save reads every deduction column of every row this way.
#define KWO_YKYJ_DEDUCTION_VALUE(NAME, KIND, ...)                       \
    [](const DeductionStore& kept, size_t first) {                      \
        decltype(Amounts::NAME##_) value{};                             \
        ::kwo::FromStoredUnits(kept.Get(first + k##NAME##Slot), value); \
        return PropValue(value);                                        \
    },
#define KWO_YKYJ_DEDUCTION_TOTAL \
    [](const DeductionStore& kept, size_t first) { return PropValue(TotalOf(LoadOf(kept, first))); },
#define KWO_YKYJ_DEDUCTION_VALUE_AT(READERS)                                                      \
    const int index = inner - TBusinessObject::ClassProps().Count();                              \
    return index >= 0 && index < static_cast<int>(std::size(READERS)) ? READERS[index](store, at) \
                                                                      : PropValue();
// The same readers answering an amount without a PropValue, for AmountIn: a flag is none (false).
#define KWO_YKYJ_DEDUCTION_AMOUNT(NAME, KIND, ...)                      \
    [](const DeductionStore& kept, size_t first, Amount& amount) {      \
        decltype(Amounts::NAME##_) value{};                             \
        ::kwo::FromStoredUnits(kept.Get(first + k##NAME##Slot), value); \
        return ::kwo::AsAmount(value, amount);                          \
    },
#define KWO_YKYJ_DEDUCTION_TOTAL_AMOUNT                            \
    [](const DeductionStore& kept, size_t first, Amount& amount) { \
        amount = TotalOf(LoadOf(kept, first));                     \
        return true;                                               \
    },
#define KWO_YKYJ_DEDUCTION_AMOUNT_AT(READERS)                        \
    const int index = inner - TBusinessObject::ClassProps().Count(); \
    return index >= 0 && index < static_cast<int>(std::size(READERS)) && READERS[index](store, at, out);

// TKWO_YKYJ_<NAME>::ClassProps(): the amounts, then the total under its name; ValueIn in that order.
#define KWO_YKYJ_SUM_RECORD_PROPS(NAME, FIELDS, TOTAL)                                                    \
    const PropList& TKWO_YKYJ_##NAME::ClassProps() {                                                      \
        using T = Self;                                                                                   \
        static const PropList list = PropListBuilder<T>(TBusinessObject::ClassProps())                    \
                                         FIELDS(KWO_YKYJ_DEDUCTION_PROPERTY)                              \
                                             .Property(#TOTAL, &T::Total)                                 \
                                             .Build();                                                    \
        return list;                                                                                      \
    }                                                                                                     \
    PropValue TKWO_YKYJ_##NAME::ValueIn(const DeductionStore& store, size_t at, int inner) {              \
        static constexpr PropValue (*readers[])(                                                          \
            const DeductionStore&, size_t) = {FIELDS(KWO_YKYJ_DEDUCTION_VALUE) KWO_YKYJ_DEDUCTION_TOTAL}; \
        KWO_YKYJ_DEDUCTION_VALUE_AT(readers)                                                              \
    }                                                                                                     \
    bool TKWO_YKYJ_##NAME::AmountIn(const DeductionStore& store, size_t at, int inner, Amount& out) {     \
        static constexpr bool (*readers[])(const DeductionStore&, size_t, Amount&) = {                    \
            FIELDS(KWO_YKYJ_DEDUCTION_AMOUNT) KWO_YKYJ_DEDUCTION_TOTAL_AMOUNT};                           \
        KWO_YKYJ_DEDUCTION_AMOUNT_AT(readers)                                                             \
    }

KWO_YKYJ_SUM_RECORD(BQZXKC, KWO_YKYJ_BQZXKC_FIELDS, BQZXKCHJ, "{3BC36A65-C5CB-46E1-B9FA-5F4B8D71FD04}")
KWO_YKYJ_SUM_RECORD(BQZXFJKC, KWO_YKYJ_BQZXFJKC_FIELDS, BQZXFJKCHJ, "{0270CD89-81C9-410F-AF26-77F1772B904A}")

class IKWO_YKYJ_BQQTKC : public virtual IBusinessObject {
  public:
    KWO_INTERFACE("{FBC871F7-2384-4EDD-B480-1FCC711469D2}");
    using Base = IBusinessObject;
    KWO_YKYJ_BQQTKC_HEAD(KWO_FIELD_ABSTRACT)
    KWO_YKYJ_BQQTKC_BASIC(KWO_FIELD_ABSTRACT)
    KWO_YKYJ_BQQTKC_TAIL(KWO_FIELD_ABSTRACT)
    virtual Amount GetBQQTKCHJ() = 0;
    // Every amount but JCFY to 0; JCFY and TJJCFY keep their values.
    virtual void ResetValues() = 0;
};

class TKWO_YKYJ_BQQTKC : public Extends<TKWO_YKYJ_BQQTKC, TBusinessObject, IKWO_YKYJ_BQQTKC> {
    KWO_PUBLISHED()
  public:
    using Self = TKWO_YKYJ_BQQTKC;
    struct Amounts {
        KWO_YKYJ_BQQTKC_HEAD(KWO_FIELD_MEMBER)
        KWO_YKYJ_BQQTKC_BASIC(KWO_FIELD_MEMBER)
        KWO_YKYJ_BQQTKC_TAIL(KWO_FIELD_MEMBER)
    };
    TKWO_YKYJ_BQQTKC() = default;
    // A view of the amounts that `holder` keeps in `store` from slot `first`; the view holds `holder`.
    TKWO_YKYJ_BQQTKC(IInterface* holder, DeductionStore& store, size_t first)
        : holder_(holder), store_(&store), first_(first) {}
    KWO_YKYJ_BQQTKC_HEAD(KWO_YKYJ_DEDUCTION_OVERRIDE)
    KWO_YKYJ_BQQTKC_BASIC(KWO_YKYJ_DEDUCTION_OVERRIDE)
    KWO_YKYJ_BQQTKC_TAIL(KWO_YKYJ_DEDUCTION_OVERRIDE)
    Amount GetBQQTKCHJ() override { return Total(); }
    void ResetValues() override {
        Amounts a = Read();
        ResetOf(a);
        Write(a);
    }
    // Every amount but JCFY and TJJCFY emptied.
    static void ResetOf(Amounts& a) {
        KWO_YKYJ_BQQTKC_HEAD(KWO_YKYJ_DEDUCTION_CLEAR) KWO_YKYJ_BQQTKC_TAIL(KWO_YKYJ_DEDUCTION_CLEAR)
    }
    static Amount TotalOf(const Amounts& a) {
        Amount sum = Amount() KWO_YKYJ_BQQTKC_HEAD(KWO_YKYJ_DEDUCTION_PLUS)
            KWO_YKYJ_BQQTKC_TAIL(KWO_YKYJ_DEDUCTION_PLUS);
        return a.TJJCFY_ ? sum + a.JCFY_ : sum;
    }
    // Property `inner` of a view of the amounts kept in `store` from slot `at`, as the view answers
    // it, without one: an amount is read from its own slot alone.
    static PropValue ValueIn(const DeductionStore& store, size_t at, int inner);
    // The same for an amount into `out`; false where the property is none (the flag).
    static bool AmountIn(const DeductionStore& store, size_t at, int inner, Amount& out);
#define KWO_YKYJ_BQQTKC_AMOUNTS(X) KWO_YKYJ_BQQTKC_HEAD(X) KWO_YKYJ_BQQTKC_BASIC(X) KWO_YKYJ_BQQTKC_TAIL(X)
    KWO_YKYJ_DEDUCTION_STORAGE(KWO_YKYJ_BQQTKC_AMOUNTS)
#undef KWO_YKYJ_BQQTKC_AMOUNTS

  private:
    Amount Total() const {
        return TotalOf(Read());
    }
};

}  // namespace kwo

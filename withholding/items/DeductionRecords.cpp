#include "withholding/items/DeductionRecords.h"

namespace kwo {

KWO_YKYJ_SUM_RECORD_PROPS(BQZXKC, KWO_YKYJ_BQZXKC_FIELDS, BQZXKCHJ)
KWO_YKYJ_SUM_RECORD_PROPS(BQZXFJKC, KWO_YKYJ_BQZXFJKC_FIELDS, BQZXFJKCHJ)

const PropList& TKWO_YKYJ_BQQTKC::ClassProps() {
    static const PropList list = [] {
        using T = Self;
        PropListBuilder<T> b(TBusinessObject::ClassProps());
        b KWO_YKYJ_BQQTKC_HEAD(KWO_YKYJ_DEDUCTION_PROPERTY) KWO_YKYJ_DEDUCTION_PROPERTY(JCFY, MONEY);
        b.Property("BQQTKCHJ", &T::Total) KWO_YKYJ_DEDUCTION_PROPERTY(TJJCFY, BOOL);
        b KWO_YKYJ_BQQTKC_TAIL(KWO_YKYJ_DEDUCTION_PROPERTY);
        return b.Build();
    }();
    return list;
}

PropValue TKWO_YKYJ_BQQTKC::ValueIn(const DeductionStore& store, size_t at, int inner) {
    // The order of ClassProps.
    static constexpr PropValue (*readers[])(const DeductionStore&, size_t) = {
        KWO_YKYJ_BQQTKC_HEAD(KWO_YKYJ_DEDUCTION_VALUE) KWO_YKYJ_DEDUCTION_VALUE(JCFY, MONEY)
            KWO_YKYJ_DEDUCTION_TOTAL KWO_YKYJ_DEDUCTION_VALUE(TJJCFY, BOOL)
                KWO_YKYJ_BQQTKC_TAIL(KWO_YKYJ_DEDUCTION_VALUE)};
    KWO_YKYJ_DEDUCTION_VALUE_AT(readers)
}

bool TKWO_YKYJ_BQQTKC::AmountIn(const DeductionStore& store, size_t at, int inner, Amount& out) {
    // The order of ClassProps.
    static constexpr bool (*readers[])(const DeductionStore&, size_t, Amount&) = {
        KWO_YKYJ_BQQTKC_HEAD(KWO_YKYJ_DEDUCTION_AMOUNT) KWO_YKYJ_DEDUCTION_AMOUNT(JCFY, MONEY)
            KWO_YKYJ_DEDUCTION_TOTAL_AMOUNT KWO_YKYJ_DEDUCTION_AMOUNT(TJJCFY, BOOL)
                KWO_YKYJ_BQQTKC_TAIL(KWO_YKYJ_DEDUCTION_AMOUNT)};
    KWO_YKYJ_DEDUCTION_AMOUNT_AT(readers)
}

}  // namespace kwo

#pragma once
// The description of a non-resident income kind: what a kind's rows read of it (their class name)
// and what the table of the kinds (FJMKinds.h) says of each. The row classes need only this much; the
// table itself names the classes.

#include "framework/records/KindRecord.h"
#include "nonresident/items/TaxItemIntf.h"

namespace kwo {

enum class TFJMKind {
    WJRZCGZXJ,    // normal wages
    WJRYSYJJ,     // a bonus covering several months
    JCLDHTYCXBC,  // compensation for ending a labour contract
    GPQQXQSR,     // equity incentive
    LWBC,         // labour remuneration
    GCSD,         // author's remuneration
    TXQSYFSD,     // royalties
    QNJ,          // whole-year one-off bonus
    LGH,          // interest, dividends and bonuses
    CCZL,         // other property lease
    PMSD,         // auction income
    GQZR,         // equity transfer
    CCZR,         // other property transfer
    ORSD,         // incidental income
};

struct FJMKindInfo : KindInfo<TFJMKind, IKWO_FJM_TaxItem, FJMKindInfo> {
    bool ldsd;  // a comprehensive-income kind
};

}  // namespace kwo

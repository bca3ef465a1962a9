#pragma once
// The description of a non-resident income kind: what a kind's rows read of it (their class name)
// and what the table of the kinds (FJMKinds.h) says of each. The row classes need only this much; the
// table itself names the classes.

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

struct FJMKindInfo {
    TFJMKind kind;
    const char* name;       // "WJRZCGZXJ"
    const char* sdxm;       // the default income item, "0102"
    const char* className;  // "TKWO_FJM_TaxItemWJRZCGZXJ"
    Guid iid;               // the kind's own interface
    bool ldsd;              // a comprehensive-income kind
    // A new row of the kind described by `kind`, sharing `shared` (the class's property list, or null).
    Ref<IKWO_FJM_TaxItem> (*make)(const FJMKindInfo* kind, const PropList* shared);
    // The published properties of the class, base first.
    const PropList& (*props)();
};

}  // namespace kwo

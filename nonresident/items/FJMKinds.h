#pragma once
// The fourteen non-resident income kinds, each described once: its name, its default income item,
// its class and interface, whether it is a comprehensive-income kind, and how to make its row. The
// managers make their rows through this table; the list in FJMKinds.cpp is the only place that names
// the classes.

#include <span>
#include <string>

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
    // A new row of the kind, sharing `shared` (the class's property list, or null).
    Ref<IKWO_FJM_TaxItem> (*make)(const PropList* shared);
    // The published properties of the class, base first.
    const PropList& (*props)();
};

// In the order of TFJMKind.
std::span<const FJMKindInfo> FJMKinds();
const FJMKindInfo& FJMKindOf(TFJMKind kind);
// The kind of a name or of a default income item (letters of any case); null when none.
const FJMKindInfo* FindFJMKind(const std::string& nameOrSdxm);

// A new row of the kind with its default income item.
Ref<IKWO_FJM_TaxItem> NewFJMTaxItem(TFJMKind kind);

}  // namespace kwo

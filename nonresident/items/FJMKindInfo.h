#pragma once
// The description of a non-resident income kind, one row of the table of the kinds (FJMKindTable.h):
// what a kind's rows read of it (their class name, whether it is a comprehensive-income kind) and what
// its manager is made of. The row classes need only this much; the table itself names the classes.

#include "declaring/KindServices.h"
#include "framework/records/KindRecord.h"
#include "nonresident/items/FJMKindTable.h"
#include "nonresident/items/TaxItemIntf.h"

namespace kwo {

#define KWO_FJM_KIND_NAME(NAME, ...) NAME,
enum class TFJMKind { KWO_FJM_KIND_TABLE(KWO_FJM_KIND_NAME) };
#undef KWO_FJM_KIND_NAME

struct FJMKindInfo : KindInfo<TFJMKind, IKWO_FJM_TaxItem, FJMKindInfo> {
    bool ldsd;  // a comprehensive-income kind
};

// What the kind's manager is made of.
using FJMKindNames = TKindNames;

}  // namespace kwo

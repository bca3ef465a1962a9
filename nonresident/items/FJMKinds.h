#pragma once
// The non-resident income kinds' rows, made of the kinds' table (FJMKindTable.h): each kind's name,
// its default income item, its class and interface, whether it is a comprehensive-income kind, and how
// to make its row. The managers make their rows through this table.

#include <span>
#include <string>

#include "nonresident/items/FJMKindInfo.h"

namespace kwo {

// In the order of TFJMKind, the table's.
std::span<const FJMKindInfo> FJMKinds();
const FJMKindInfo& FJMKindOf(TFJMKind kind);
// The kind of a name or of a default income item (letters of any case); null when none.
const FJMKindInfo* FindFJMKind(const std::string& nameOrSdxm);

// A new row of the kind with its default income item.
Ref<IKWO_FJM_TaxItem> NewFJMTaxItem(TFJMKind kind);

}  // namespace kwo

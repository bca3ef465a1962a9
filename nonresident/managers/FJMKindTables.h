#pragma once
// The stored form of the fourteen non-resident income kinds: the comprehensive-income kinds write
// KWO_FJM_LDSDB, the classified-income kinds KWO_FJM_FLDSDB, each with its own columns and keys. The
// description is the withholding kinds' own, so the same statements and column ways save both.

#include <string>

#include "declaring/rows/KindTable.h"
#include "nonresident/items/FJMKinds.h"

namespace kwo {

inline constexpr const char* kFJM_FLDSDB = "KWO_FJM_FLDSDB";

// The kind's table. Labour remuneration keys its rows by the income item: ordinary and other labour
// remuneration ("0401", "0499") are updated and deleted with their WYID, the two commissions by the
// period; `sdxm` matters for that kind only. Throws std::out_of_range for a kind without a stored form.
const KindTable& FJMKindTable(TFJMKind kind, const std::string& sdxm = "");

}  // namespace kwo

#pragma once
// A non-resident kind's row of the managers' table: the kind and its entry of the kit
// (declaring/KindServices.h): its manager's interface, service and offer. The table (KindManagers.h) is made
// of the kinds' table (nonresident/items/FJMKindTable.h).

#include "declaring/KindServices.h"
#include "nonresident/items/FJMKindInfo.h"

namespace kwo {

struct FJMKindEntry : TKindEntry {
    TFJMKind kind;
};

}  // namespace kwo

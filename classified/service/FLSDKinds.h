#pragma once
// The eight classified income kinds, each described once: its name, the income item its manager
// starts with, its row class and interfaces, the manager's interface, its rate rule and its rate
// choices. The managers make their rows through this table; FLSDKinds.cpp is the only place that
// names the classes.

#include <span>
#include <string>

#include "classified/service/FLSDKindInfo.h"

namespace kwo {

// In the order of TFLSDKind.
std::span<const FLSDKindInfo> FLSDKinds();
const FLSDKindInfo& FLSDKindOf(TFLSDKind kind);
// The kind of a name (letters of any case) or of its manager's interface; null when none.
const FLSDKindInfo* FindFLSDKind(const std::string& name);
const FLSDKindInfo* FindFLSDKindByManager(const Guid& managerIid);

// A new row of the kind with the income item its manager starts with.
Ref<IKWO_FLSD_TaxItem> NewFLSDTaxItem(TFLSDKind kind);

}  // namespace kwo

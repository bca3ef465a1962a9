#pragma once
// The eight classified income kinds, each described once: its name, the income item its manager
// starts with, its row class and interfaces, the manager's interface, its rate rule and its rate
// choices. The managers make their rows through this table; FLSDKinds.cpp is the only place that
// names the classes.

#include <span>
#include <string>

#include "classified/service/TaxItemIntf.h"

namespace kwo {

enum class TFLSDKind { LGH, CCZL, PMSD, GQZR, CCZR, ORSD, QTSD, SYYL };

// How the frame of TKWO_FLSD_TaxItem comes to the rate and the tax of the taxable income.
enum class FLSDRate {
    Fixed,           // the description's rate, whatever was entered
    Chosen,          // the rate the user chose from the choices
    Formula,         // the calculation-formula dictionary under the row's own income item
    IncidentalItem,  // the calculation-formula dictionary under the incidental-income item "1001"
    Own,             // the kind computes it itself (interest)
};

struct FLSDKindInfo {
    TFLSDKind kind;
    const char* name;       // "LGH"
    const char* sdxm;       // the income item the manager starts with, "0701"
    const char* className;  // "TKWO_FLSD_TaxItemLGH"
    Guid iid;               // the row's kind interface
    Guid managerIid;        // the kind manager's interface
    FLSDRate rate;
    int fixedRate;       // percent, for FLSDRate::Fixed
    bool storesProduct;  // the tax of a rate is stored to four decimals before it is rounded to cents
    const char* slList;  // the rate choices, CR LF between
    // A new row of the kind described by `kind`, sharing `shared` (the class's property list, or null).
    Ref<IKWO_FLSD_TaxItem> (*make)(const FLSDKindInfo* kind, const PropList* shared);
    // The published properties of the class, base first.
    const PropList& (*props)();
};

// In the order of TFLSDKind.
std::span<const FLSDKindInfo> FLSDKinds();
const FLSDKindInfo& FLSDKindOf(TFLSDKind kind);
// The kind of a name (letters of any case) or of its manager's interface; null when none.
const FLSDKindInfo* FindFLSDKind(const std::string& name);
const FLSDKindInfo* FindFLSDKindByManager(const Guid& managerIid);

// A new row of the kind with the income item its manager starts with.
Ref<IKWO_FLSD_TaxItem> NewFLSDTaxItem(TFLSDKind kind);

}  // namespace kwo

#pragma once
// The description of a classified income kind: what a kind's rows read of it (the rate rule, the rate
// choices) and what the table of the kinds (FLSDKinds.h) says of each. The row classes need only this
// much; the table itself names the classes.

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

}  // namespace kwo

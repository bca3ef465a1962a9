#pragma once
// The description of a classified income kind: what a kind's rows read of it (the rate rule, the rate
// choices) and what the table of the kinds (FLSDKinds.h) says of each. The row classes need only this
// much; the table itself names the classes.

#include "classified/service/TaxItemIntf.h"
#include "framework/records/KindRecord.h"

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

// Its income item is the one the manager starts with.
struct FLSDKindInfo : KindInfo<TFLSDKind, IKWO_FLSD_TaxItem, FLSDKindInfo> {
    Guid managerIid;  // the kind manager's interface
    FLSDRate rate;
    int fixedRate;       // percent, for FLSDRate::Fixed
    bool storesProduct;  // the tax of a rate is stored to four decimals before it is rounded to cents
    const char* slList;  // the rate choices, CR LF between
};

}  // namespace kwo

#pragma once
// The description of a classified income kind, one row of the table of the kinds (FLSDKinds.h): what
// a kind's rows read of it (the rate rule, the rate choices), what its manager is made of (names,
// layout, income items) and registered under, and what the category configuration, the menu and the
// screens offer of it. The row classes need only this much; the table itself names the classes.

#include "classified/service/FLSDKindTable.h"
#include "classified/service/TaxItemIntf.h"
#include "declaring/KindServices.h"
#include "framework/records/KindRecord.h"

namespace kwo {

#define KWO_FLSD_KIND_NAME(NAME, ...) NAME,
enum class TFLSDKind { KWO_FLSD_KIND_TABLE(KWO_FLSD_KIND_NAME) };
#undef KWO_FLSD_KIND_NAME

// How the frame of TKWO_FLSD_TaxItem comes to the rate and the tax of the taxable income.
enum class FLSDRate {
    Fixed,           // the formula's rate of the row's income item and month, whatever was entered
    Chosen,          // the rate the user chose from the choices (the auction's, AuctionRates)
    Formula,         // the calculation-formula dictionary under the row's own income item
    IncidentalItem,  // the calculation-formula dictionary under the incidental-income item "1001"
    Own,             // the kind computes it itself (interest)
};

// What the kind's manager is made of (its title is the report's and the menu entry's caption).
using FLSDKindNames = TKindNames;

// Where the kind is offered.
using FLSDKindOffer = TKindOffer;

// Its income item is the one the manager starts with; its entry (declaring/KindServices.h) holds its
// manager's interface, what the manager is made of, its service and offer.
struct FLSDKindInfo : KindInfo<TFLSDKind, IKWO_FLSD_TaxItem, FLSDKindInfo>, TKindEntry {
    FLSDRate rate;
    bool storesProduct;  // the tax of a rate is stored to four decimals before it is rounded to cents
};

}  // namespace kwo

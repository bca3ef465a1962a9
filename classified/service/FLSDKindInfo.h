#pragma once
// The description of a classified income kind, one row of the table of the kinds (FLSDKinds.h): what
// a kind's rows read of it (the rate rule, the rate choices), what its manager is made of (names,
// layout, income items) and registered under, and what the category configuration, the menu and the
// screens offer of it. The row classes need only this much; the table itself names the classes.

#include "classified/service/FLSDKindTable.h"
#include "classified/service/TaxItemIntf.h"
#include "framework/module/ModuleAbi.h"
#include "framework/records/KindRecord.h"

namespace kwo {

#define KWO_FLSD_KIND_NAME(NAME, ...) NAME,
enum class TFLSDKind { KWO_FLSD_KIND_TABLE(KWO_FLSD_KIND_NAME) };
#undef KWO_FLSD_KIND_NAME

// How the frame of TKWO_FLSD_TaxItem comes to the rate and the tax of the taxable income.
enum class FLSDRate {
    Fixed,           // the description's rate, whatever was entered
    Chosen,          // the rate the user chose from the choices
    Formula,         // the calculation-formula dictionary under the row's own income item
    IncidentalItem,  // the calculation-formula dictionary under the incidental-income item "1001"
    Own,             // the kind computes it itself (interest)
};

// What the kind's manager is made of: its further income items (space
// between; the interest and incidental kinds serve their whole groups), the kind in messages (empty: the
// income-item dictionary's name of its item), its title (the report's and the menu entry's caption, the
// import template's name), its column layout (without ".dat"), its accessor's failure text and its class
// name in traces.
struct FLSDKindNames {
    const char* furtherItems = "";
    const char* itemName = "";
    const char* caption;
    const char* layout;
    const char* accessFailure;
    const char* managerClass = "";  // "TKWO_FLSD_TaxItemManagerLGH"; the kind table sets it
};

// Where the kind is offered: its report in the category configuration (in the category it belongs to)
// and its list, whose function code the menu entry and the report open.
struct FLSDKindOffer {
    const char* categoryCode;     // "CCZR"
    const char* categoryCaption;  // "财产转让所得"
    const char* funcCode;         // "05-02-04-00"; the menu key and the report's NbFuncCode add "300-"
    const char* opener;           // traced name of the list's opener, "ShowGQZRList"
    const char* screenFailure;    // the list's text when the manager cannot be had
};

struct FLSDKindInfo;

// The kind's manager class as the service factory makes it, its cached manager and the forgetting of
// that cache.
struct FLSDKindService {
    KwoServiceCreator creator;
    Ref<IBusinessObject> (*get)(const FLSDKindInfo& kind);
    void (*forget)();
};

// Its income item is the one the manager starts with.
struct FLSDKindInfo : KindInfo<TFLSDKind, IKWO_FLSD_TaxItem, FLSDKindInfo> {
    Guid managerIid;  // the kind manager's interface
    FLSDRate rate;
    int fixedRate;       // percent, for FLSDRate::Fixed
    bool storesProduct;  // the tax of a rate is stored to four decimals before it is rounded to cents
    const char* slList;  // the rate choices, CR LF between
    FLSDKindNames names;
    FLSDKindOffer offer;
    FLSDKindService service;
};

}  // namespace kwo

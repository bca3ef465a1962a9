#pragma once
// The non-resident declaration sub-table KWO_FJM_SBCB: per agent, income month and income item one
// summary row of the month's declared persons, person-times, income, tax-free income and tax. Its
// statements are the declaring kit's (declaring/SubTableStatements.h); its rows go into the month's
// backup around an amendment.
//
// Results as declaring/SubTableIntf.h says.

#include <array>

#include "declaring/SubTableManager.h"
#include "framework/module/RecordFields.h"

// The fields of a sub-table row (framework/module/RecordFields.h), in the order of its properties;
// KJYWRID, SDYF and SDXM are its key.
// clang-format off
#define KWO_FJM_SBCB_FIELDS(X) \
    X(KJYWRID, INT)            \
    X(SDYF, TEXT)              \
    X(KJYF, TEXT)              \
    X(SDXM, TEXT)              \
    X(SBRS, INT)               \
    X(SBRC, INT)               \
    X(YBTSE, MONEY)            \
    X(YNSE, MONEY)             \
    X(SRE, MONEY)              \
    X(YINGKJSE, MONEY)         \
    X(YKJSE, MONEY)            \
    X(MSSD, MONEY)
// clang-format on

namespace kwo {

// CopyFrom copies KJYWRID, SDYF, SDXM, YNSE, SRE, YBTSE, SBRS, SBRC, KJYF, YINGKJSE and YKJSE; MSSD stays.
KWO_SUBTABLE_INTERFACES(FJM, "{1EE578E7-57C2-482B-93A7-EF806588C91C}",
                        "{60CFA0F0-46BC-4B50-A266-F125E62C20BD}", "{46507939-4908-44CD-81FA-142604B5BD04}")

class TKWO_FJM_SBCBItem;

struct FJMSubTable {
    using Manager = IKWO_FJM_SBCBManager;
    using ItemClass = TKWO_FJM_SBCBItem;
    static constexpr std::array<const char*, 1> kKeptOnCopy{"MSSD"};
    static TSubTableLayout Layout() {
        return {"KWO_FJM_SBCB", SubTableValues({KWO_FJM_SBCB_FIELDS(KWO_FIELD_NAME)}), "KWO_FJM_SBCBManager"};
    }
    // A month's row that was never stored is the zero row.
    static void StartZero(IKWO_FJM_SBCBItem*) {}
};

KWO_SUBTABLE_RECORDS(FJM, FJMSubTable)

// The module's sub-table manager, got or created through the service factory; null (traced) when it
// cannot be had.
Ref<IKWO_FJM_SBCBManager> GetKWO_FJM_SBCBManager() noexcept;

}  // namespace kwo

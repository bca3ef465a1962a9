#pragma once
// The sub-table rows of KWO_YKYJ_SBCB in memory, their list and the service that reads and writes them.

#include <array>

#include "declaring/SubTableManager.h"
#include "withholding/declare/SBCBManagerIntf.h"

namespace kwo {

class TKWO_YKYJ_SBCBItem;

struct YKYJSubTable {
    using Manager = IKWO_YKYJ_SBCBManager;
    using ItemClass = TKWO_YKYJ_SBCBItem;
    static constexpr std::array<const char*, 2> kKeptOnCopy{"KCJJCHJ", "MSSD"};
    static TSubTableLayout Layout() {
        return {"KWO_YKYJ_SBCB", SubTableValues({KWO_YKYJ_SBCB_FIELDS(KWO_FIELD_NAME)}),
                "KWO_YKYJ_SBCBManager"};
    }
    // A month's row that was never stored is still to be counted.
    static void StartZero(IKWO_YKYJ_SBCBItem* row) { row->SetGXBZ(1); }
};

KWO_SUBTABLE_RECORDS(YKYJ, YKYJSubTable)

}  // namespace kwo

#pragma once
// The ten income kinds of the month's withholding report as the screens know them: which manager holds
// each kind's rows, which summary-declaration codes count with it, and which fill list opens it. The
// choice screen, the fill list and its editor are each one piece that reads this table.

#include <string>
#include <vector>

#include "withholding/items/CategoryManager.h"
#include "withholding/managers/ItemManagerIntf.h"

namespace kwo::ykyjscreens {

struct IncomeKind {
    std::string sdxm;        // the income-item code the fill list is opened with
    std::string nameSuffix;  // after the manager's caption on the choice screen
    std::vector<std::string> summaryCodes;
    std::string fillCode;  // the function code of the fill list
    Ref<IKWO_YKYJ_TaxItemManagerEx> (*manager)(IKWO_YKYJ_CategoryManager&);
    // Step 2: the code its calculation rows are loaded with ("0100" the whole wage group), the column
    // layout of its list and the load parameter that chooses a part of labour remuneration.
    std::string calcCode;
    std::string calcLayout;
    std::string calcParam;
    // Step 4: the row name of the report tree, its place among the rows, and the keys under which the
    // per-kind checks report the kind's failures (none: no check clears it).
    std::string declareName;
    int declareOrder = 0;
    std::vector<std::string> checkKeys;
};

// In the order the choice screen lists them.
const std::vector<IncomeKind>& IncomeKinds();

// The kind of a fill list from "SDXM" and "NbFuncCode": labour remuneration is the cumulative kind only
// with "06-02-06-00". Without an item, the kind whose fill list the function code is (the navigation
// opens one by its code alone). Null for a code no kind has.
const IncomeKind* FindIncomeKind(const std::string& sdxm, const std::string& fillCode);

}  // namespace kwo::ykyjscreens

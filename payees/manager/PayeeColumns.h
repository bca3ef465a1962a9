#pragma once
// The manager's columns: what the import template holds, what the grid and the export show. Captions
// are the headings of the import template and of exported files.

#include <string>
#include <vector>

#include "framework/records/ColumnInfos.h"

namespace kwo {

struct PayeeColumn {
    const char* caption;
    const char* prop;
    bool must;      // an import needs it
    bool imported;  // the template has it
};

const std::vector<PayeeColumn>& PayeeColumnTable();
// A new column list of the table; every column visible, exported, and imported where the template has it.
Ref<IColumnInfos> NewPayeeColumns();
// The caption of the column holding a row's refusal in an error export.
inline constexpr const char* kErrorColumnCaption = "错误信息";

}  // namespace kwo

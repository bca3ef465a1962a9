#pragma once
// The manager's columns: what the import template holds, what the grid and the export show. They are
// the payee lists' layouts, "NSRJCXXB_WJR.dat" (payees from outside the mainland, every column) and
// "NSRJCXXB_ZGJ.dat" (domestic payees), in the resources' column-layout folder. Captions are the
// headings of the import template and of exported files; IsMust and IsImport say what an import needs
// and reads.

#include <string>

#include "framework/records/ColumnInfos.h"

namespace kwo {

inline constexpr const char* kDomesticLayout = "NSRJCXXB_ZGJ";
inline constexpr const char* kForeignLayout = "NSRJCXXB_WJR";

// The columns of both layouts (the foreign list's order, then any column only the domestic list has);
// null with the reason when a layout cannot be read.
Ref<IColumnInfos> NewPayeeColumns(const std::string& resourceFolder, std::string& error);
// The caption of the column holding a row's refusal in an error export.
inline constexpr const char* kErrorColumnCaption = "错误信息";

}  // namespace kwo

#include "framework/records/ExportInfo.h"

namespace kwo {

KWO_FIELD_CLASS_PROPS(TExportInfo, TBusinessObject, KWO_EXPORT_INFO_FIELDS)

void TExportInfo::ClearExportInfo() {
    FileName_.clear();
    FileType_ = 0;
    ExportMode_ = -1;
    if (items_)
        items_->Clear();
    ExportText_.clear();
}

}  // namespace kwo

#include "framework/records/OutputInfo.h"

namespace kwo {

KWO_FIELD_CLASS_PROPS(TExportInfo, TBusinessObject, KWO_EXPORT_INFO_FIELDS)
KWO_FIELD_CLASS_PROPS(TPrintInfo, TBusinessObject, KWO_PRINT_INFO_FIELDS)

void TExportInfo::ClearExportInfo() {
    FileName_.clear();
    FileType_ = 0;
    ExportMode_ = -1;
    if (attached_)
        attached_->Clear();
    ExportText_.clear();
}

void TPrintInfo::ClearPrintInfo() {
    PrintMode_ = -1;
    attached_ = nullptr;
    PrintText_.clear();
}

}  // namespace kwo

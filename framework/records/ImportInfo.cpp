#include "framework/records/ImportInfo.h"

namespace kwo {

KWO_FIELD_CLASS_PROPS(TImportInfo, TBusinessObject, KWO_IMPORT_INFO_FIELDS)

void TImportInfo::ClearImportInfo() {
    FileName_.clear();
    FileType_ = 0;
    TemplateName_.clear();
    ResultText_.clear();
}

}  // namespace kwo

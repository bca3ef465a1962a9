#pragma once
// What an import reads: the file, its kind, the template it follows, and the text of its result.

#include <string>

#include "framework/module/BusinessObject.h"
#include "framework/module/RecordFields.h"

namespace kwo {

// The fields in published order.
#define KWO_IMPORT_INFO_FIELDS(X) \
    X(FileName, TEXT)             \
    X(FileType, INT)              \
    X(TemplateName, TEXT)         \
    X(ResultText, TEXT)

class IImportInfo : public virtual IBusinessObject {
    KWO_KIND_INTERFACE_HEAD(IBusinessObject, "{56B7423F-4B0F-4D90-98AF-FC5B2749739E}", KWO_IMPORT_INFO_FIELDS)
    // Empty texts and file type 0.
    virtual void ClearImportInfo() = 0;
};

// clang-format off
KWO_FIELD_RECORD(TImportInfo, TBusinessObject, IImportInfo, KWO_IMPORT_INFO_FIELDS, KWO_FIELD_OVERRIDE,
                 TImportInfo() { TImportInfo::ClearImportInfo(); }
                 void ClearImportInfo() override;);
// clang-format on

}  // namespace kwo

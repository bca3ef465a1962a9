#pragma once
// What an export writes: the target file, its kind (1 = spreadsheet, the only kind the exporters
// take), the export mode and text, and the records to write.

#include <string>

#include "framework/module/BusinessObject.h"
#include "framework/module/RecordFields.h"
#include "framework/records/Items.h"

namespace kwo {

// The fields in published order.
#define KWO_EXPORT_INFO_FIELDS(X) \
    X(FileName, TEXT)             \
    X(FileType, INT)              \
    X(ExportMode, INT)            \
    X(ExportText, TEXT)

class IExportInfo : public virtual IBusinessObject {
    KWO_KIND_INTERFACE_HEAD(IBusinessObject, "{06DAD754-41BD-4A19-B6E8-EBA7A050950F}", KWO_EXPORT_INFO_FIELDS)
    // Null until a list is attached.
    virtual Ref<IItems> GetItems() = 0;
    virtual void SetItems(IItems* items) = 0;
    // Empty texts, file type 0, export mode -1, and the attached list emptied (for every holder of it).
    virtual void ClearExportInfo() = 0;
};

// clang-format off
KWO_FIELD_RECORD(TExportInfo, TBusinessObject, IExportInfo, KWO_EXPORT_INFO_FIELDS, KWO_FIELD_OVERRIDE,
                 Ref<IItems> GetItems() override { return items_; }
                 void SetItems(IItems* items) override { items_ = items; }
                 void ClearExportInfo() override;

               private:
                 Ref<IItems> items_;);
// clang-format on

}  // namespace kwo

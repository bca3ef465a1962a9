#pragma once
// One column of a business-object list as a grid, an import and an export see it.

#include <string>

#include "framework/module/BusinessObject.h"
#include "framework/module/RecordFields.h"

namespace kwo {

// The values InitColumn stores at once, in the order the layout loader reads them.
struct ColumnDef {
    std::string caption{};
    bool visible = false;
    bool fix = false;
    bool isMust = false;
    bool isImport = false;
    bool isExport = false;
    int columnType = 0;
    std::string propName{};
    std::string fieldName{};
    int fieldType = 0;
    std::string fieldDef{};
    int fieldWidth = 0;
    bool fieldKey = false;
    int width = 0;
    bool enable = false;
    std::string tag{};
};

// Sort direction of a column.
enum ColumnSort : int { csNone = 0, csAscending = 1, csDescending = 2 };

// The attributes of a column (framework/module/RecordFields.h), in the order of its properties.
// ColumnType: 0 text, 1 integer, 2 and 3 amount, 10 percentage, 11 yes/no; other values only the grids
// tell apart. PropName is a property name or a dotted path; Sort a ColumnSort.
// clang-format off
#define KWO_COLUMN_INFO_FIELDS(X) \
    X(Caption, TEXT)              \
    X(Visible, BOOL)              \
    X(Fix, BOOL)                  \
    X(Width, INT)                 \
    X(IsMust, BOOL)               \
    X(IsImport, BOOL)             \
    X(IsExport, BOOL)             \
    X(Enable, BOOL)               \
    X(ColumnType, INT)            \
    X(PropName, TEXT)             \
    X(FieldName, TEXT)            \
    X(FieldType, INT)             \
    X(FieldDef, TEXT)             \
    X(FieldWidth, INT)            \
    X(FieldKey, BOOL)             \
    X(Tag, TEXT)                  \
    X(Editable, BOOL)             \
    X(Sort, INT)
// clang-format on

class IColumnInfo : public virtual IBusinessObject {
    KWO_KIND_INTERFACE_HEAD(IBusinessObject, "{E45E6A27-9287-45FC-9842-7AF0528BBF49}")
    // The column's property path below, beside the business object's property names by index.
    using IBusinessObject::GetPropName;

    KWO_COLUMN_INFO_FIELDS(KWO_FIELD_ABSTRACT)

    // Copies every attribute of the source column.
    virtual void Assign(IColumnInfo* source) = 0;
    // IBusinessObject::Clear restores the defaults: width 100, enabled, everything else empty or off.
    // Stores all values at once, caption, property and field name trimmed; Editable and Sort are kept.
    // Answers the column itself (no new reference).
    virtual IColumnInfo* InitColumn(const ColumnDef& def) = 0;
};

class TColumnInfo : public Extends<TColumnInfo, TBusinessObject, IColumnInfo> {
    KWO_PUBLISHED()
  public:
    using TBusinessObject::GetPropName;

    // Width 100 and enabled; everything else empty or off.
    TColumnInfo() { ResetDefaults(); }

    KWO_COLUMN_INFO_FIELDS(KWO_FIELD_OVERRIDE)

    void Assign(IColumnInfo* source) override { AssignFrom(source); }
    void Clear() override;
    IColumnInfo* InitColumn(const ColumnDef& def) override;

  private:
    void ResetDefaults() {
        Width_ = 100;
        Enable_ = true;
    }

    KWO_COLUMN_INFO_FIELDS(KWO_FIELD_MEMBER)
};

}  // namespace kwo

/*
 * Publishes a column's properties, generated from the same field list that declares its members,
 * and fills or resets a column in one call.
 */
#include "framework/records/ColumnInfo.h"

#include "framework/core/TextCodec.h"

namespace kwo {

const PropList& TColumnInfo::ClassProps() {
    using T = TColumnInfo;
    static const PropList list =
        PropListBuilder<T>(TBusinessObject::ClassProps()) KWO_COLUMN_INFO_FIELDS(KWO_FIELD_PROPERTY).Build();
    return list;
}

void TColumnInfo::Clear() {
    // The base goes first; ResetDefaults then sets only the two defaults that are not empty or
    // off.
    TBusinessObject::Clear();
    ResetDefaults();
}

IColumnInfo* TColumnInfo::InitColumn(const ColumnDef& def) {
    Caption_ = Trim(def.caption);
    Visible_ = def.visible;
    Fix_ = def.fix;
    IsMust_ = def.isMust;
    IsImport_ = def.isImport;
    IsExport_ = def.isExport;
    ColumnType_ = def.columnType;
    PropName_ = Trim(def.propName);
    FieldName_ = Trim(def.fieldName);
    FieldType_ = def.fieldType;
    // FieldDef and Tag are stored untrimmed, unlike the other texts.
    FieldDef_ = def.fieldDef;
    FieldWidth_ = def.fieldWidth;
    FieldKey_ = def.fieldKey;
    Width_ = def.width;
    Enable_ = def.enable;
    Tag_ = def.tag;
    return this;
}

}  // namespace kwo

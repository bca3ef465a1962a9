#include "framework/records/ColumnInfo.h"

#include "framework/core/TextCodec.h"

namespace kwo {

const PropList& TColumnInfo::ClassProps() {
    static const PropList list = PropListBuilder<TColumnInfo>(TBusinessObject::ClassProps())
                                     .Field("Caption", &TColumnInfo::caption_)
                                     .Field("Visible", &TColumnInfo::visible_)
                                     .Field("Fix", &TColumnInfo::fix_)
                                     .Field("Width", &TColumnInfo::width_)
                                     .Field("IsMust", &TColumnInfo::isMust_)
                                     .Field("IsImport", &TColumnInfo::isImport_)
                                     .Field("IsExport", &TColumnInfo::isExport_)
                                     .Field("Enable", &TColumnInfo::enable_)
                                     .Field("ColumnType", &TColumnInfo::columnType_)
                                     .Field("PropName", &TColumnInfo::propName_)
                                     .Field("FieldName", &TColumnInfo::fieldName_)
                                     .Field("FieldType", &TColumnInfo::fieldType_)
                                     .Field("FieldDef", &TColumnInfo::fieldDef_)
                                     .Field("FieldWidth", &TColumnInfo::fieldWidth_)
                                     .Field("FieldKey", &TColumnInfo::fieldKey_)
                                     .Field("Tag", &TColumnInfo::tag_)
                                     .Field("Editable", &TColumnInfo::editable_)
                                     .Field("Sort", &TColumnInfo::sort_)
                                     .Build();
    return list;
}

void TColumnInfo::Clear() {
    TBusinessObject::Clear();
    width_ = 100;
    enable_ = true;
}

IColumnInfo* TColumnInfo::InitColumn(const ColumnDef& def) {
    caption_ = Trim(def.caption);
    visible_ = def.visible;
    fix_ = def.fix;
    isMust_ = def.isMust;
    isImport_ = def.isImport;
    isExport_ = def.isExport;
    columnType_ = def.columnType;
    propName_ = Trim(def.propName);
    fieldName_ = Trim(def.fieldName);
    fieldType_ = def.fieldType;
    fieldDef_ = def.fieldDef;
    fieldWidth_ = def.fieldWidth;
    fieldKey_ = def.fieldKey;
    width_ = def.width;
    enable_ = def.enable;
    tag_ = def.tag;
    return this;
}

}  // namespace kwo

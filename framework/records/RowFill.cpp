#include "framework/records/RowFill.h"

namespace kwo {

PropValue StoredValue(PropKind kind, IDBValue* field) {
    switch (kind) {
        case PropKind::Integer:
        case PropKind::Int64:
            return field->AsInt64();
        case PropKind::Boolean:
            return field->AsInteger() != 0;
        case PropKind::Float:
            return field->AsFloat();
        case PropKind::Currency:
            return field->AsCurrency();
        case PropKind::Date:
        case PropKind::Time:
        case PropKind::DateTime:
            return field->AsDateTime();
        case PropKind::String:
            return field->AsString();
        case PropKind::Interface:
            break;
    }
    return {};
}

void FillFromRow(IBusinessObject* record, IDBFields* fields) {
    for (int i = 0; i < fields->GetCount(); ++i) {
        Ref<IDBValue> field = fields->GetField(i);
        const int index = record->IndexOfProp(field->GetFieldName());
        if (index < 0 || field->IsNull() || !record->IsPropWritable(index))
            continue;
        const PropKind kind = record->GetPropKind(index);
        if (kind != PropKind::Interface)
            record->SetPropValue(index, StoredValue(kind, field.get()));
    }
}

}  // namespace kwo

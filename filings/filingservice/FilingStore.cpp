#include "filings/filingservice/FilingStore.h"

#include "framework/module/Trace.h"
#include "framework/records/RowFill.h"

namespace kwo {

std::vector<int> FilingStore::Columns(const FilingTable& table, IBusinessObject* record) {
    std::vector<int> columns;
    for (int i = 0; i < record->GetPropCount(); ++i) {
        if (record->GetPropKind(i) != PropKind::Interface && record->IsPropWritable(i) &&
            db_->FieldExists(table.name, record->GetPropName(i)))
            columns.push_back(i);
    }
    return columns;
}

void FilingStore::Bind(IDBParam* param, PropKind kind, const PropValue& value) {
    switch (kind) {
        case PropKind::Integer:
        case PropKind::Int64:
            param->SetAsInt64(std::get<int64_t>(value));
            break;
        case PropKind::Boolean:
            param->SetAsInteger(std::get<bool>(value) ? 1 : 0);
            break;
        case PropKind::Float:
            param->SetAsFloat(std::get<double>(value));
            break;
        case PropKind::Currency:
            param->SetAsCurrency(std::get<Amount>(value));
            break;
        case PropKind::Date:
        case PropKind::Time:
        case PropKind::DateTime: {
            // A date never entered is stored as no value, not as the calendar's day zero.
            const DateTime d = std::get<DateTime>(value);
            if (d.IsEmptyDate())
                param->SetNull();
            else
                param->SetAsString(PropValueToText(kind, value));
            break;
        }
        case PropKind::String:
            param->SetAsString(std::get<std::string>(value));
            break;
        case PropKind::Interface:
            param->SetNull();
            break;
    }
}

void WhereGiven(FilingWhere& where, const char* column, const std::string& value) {
    if (!value.empty())
        where.emplace_back(column, value);
}

std::string FilingStore::Conditions(const FilingWhere& where) {
    std::string text;
    for (const auto& [column, value] : where)
        text += (text.empty() ? " WHERE " : " AND ") + column + " = :W_" + column;
    return text;
}

void FilingStore::BindWhere(IDBParamList* params, const FilingWhere& where) {
    for (const auto& [column, value] : where) {
        Ref<IDBParam> p = params->ParamByName("W_" + column);
        if (std::holds_alternative<int64_t>(value))
            p->SetAsInt64(std::get<int64_t>(value));
        else if (std::holds_alternative<std::string>(value))
            p->SetAsString(std::get<std::string>(value));
    }
}

bool FilingStore::Fail(const std::string& text) {
    error_ = text;
    TraceError("[FilingStore]" + text);
    return false;
}

bool FilingStore::Insert(const FilingTable& table, IBusinessObject* record) {
    const std::vector<int> columns = Columns(table, record);
    std::string names, values;
    for (int i : columns) {
        const std::string n = record->GetPropName(i);
        names += (names.empty() ? "" : ", ") + n;
        values += (values.empty() ? ":" : ", :") + n;
    }
    Ref<IDBCommand> cmd = db_->NewCommand();
    cmd->SetSQL(std::string("INSERT INTO ") + table.name + " (" + names + ") VALUES (" + values + ")");
    for (int i : columns)
        Bind(cmd->GetParams()->ParamByName(record->GetPropName(i)).get(), record->GetPropKind(i),
             record->GetPropValue(i));
    return cmd->Execute() || Fail("保存" + std::string(table.name) + "出错：" + cmd->GetLastErrorText());
}

bool FilingStore::Update(const FilingTable& table, IBusinessObject* record) {
    const std::vector<int> columns = Columns(table, record);
    std::string sets;
    for (int i : columns) {
        const std::string n = record->GetPropName(i);
        if (n != table.key)
            sets += (sets.empty() ? "" : ", ") + n + " = :" + n;
    }
    Ref<IDBCommand> cmd = db_->NewCommand();
    cmd->SetSQL(std::string("UPDATE ") + table.name + " SET " + sets + " WHERE " + table.key +
                " = :" + table.key);
    for (int i : columns)
        Bind(cmd->GetParams()->ParamByName(record->GetPropName(i)).get(), record->GetPropKind(i),
             record->GetPropValue(i));
    if (!cmd->Execute())
        return Fail("修改" + std::string(table.name) + "出错：" + cmd->GetLastErrorText());
    return cmd->GetRowsAffected() == 1 || Fail("要修改的记录已不存在。");
}

bool FilingStore::UpdateAll(const FilingTable& table, const std::vector<IBusinessObject*>& records) {
    db_->BeginTrans();
    for (IBusinessObject* record : records)
        if (!Update(table, record)) {
            db_->RollbackTrans();
            return false;
        }
    return db_->CommitTrans() || Fail(db_->GetLastErrorText());
}

bool FilingStore::Delete(const FilingTable& table, const FilingWhere& where) {
    Ref<IDBCommand> cmd = db_->NewCommand();
    cmd->SetSQL(std::string("DELETE FROM ") + table.name + Conditions(where));
    BindWhere(cmd->GetParams().get(), where);
    return cmd->Execute() || Fail("删除" + std::string(table.name) + "出错：" + cmd->GetLastErrorText());
}

bool FilingStore::CountOthers(const FilingTable& table, const FilingWhere& where, const std::string& key,
                              int64_t& count) {
    const std::string conditions = Conditions(where);
    Ref<IDBQuery> q = db_->NewQuery();
    q->SetSQL(std::string("SELECT COUNT(*) FROM ") + table.name + conditions +
              (conditions.empty() ? " WHERE " : " AND ") + table.key + " <> :OtherKey");
    BindWhere(q->GetParams().get(), where);
    q->GetParams()->ParamByName("OtherKey")->SetAsString(key);
    if (!q->Open())
        return Fail("读取" + std::string(table.name) + "出错：" + q->GetLastErrorText());
    count = q->IsEof() ? 0 : q->GetFields()->GetField(0)->AsInteger();
    return true;
}

bool FilingStore::Load(const FilingTable& table, const FilingWhere& where, const std::string& orderBy,
                       const std::function<Ref<IBusinessObject>(IDBFields*)>& make,
                       const std::function<void(IBusinessObject*)>& add) {
    Ref<IDBQuery> q = db_->NewQuery();
    q->SetSQL(std::string("SELECT * FROM ") + table.name + Conditions(where) +
              (orderBy.empty() ? "" : " ORDER BY " + orderBy));
    BindWhere(q->GetParams().get(), where);
    if (!q->Open())
        return Fail("读取" + std::string(table.name) + "出错：" + q->GetLastErrorText());
    for (q->First(); !q->IsEof(); q->Next()) {
        Ref<IDBFields> fields = q->GetFields();
        Ref<IBusinessObject> record = make(fields.get());
        if (!record)
            continue;
        FillFromRow(record.get(), fields.get());
        add(record.get());
    }
    return true;
}

}  // namespace kwo

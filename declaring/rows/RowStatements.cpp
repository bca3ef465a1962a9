#include "declaring/rows/RowStatements.h"

#include <charconv>

#include "framework/accessors/GlobalVarsAccess.h"

namespace kwo {

namespace {

std::string Join(const std::vector<std::string>& names, const char* between, bool assign) {
    std::string out;
    for (const std::string& n : names) {
        if (!out.empty())
            out += between;
        out += assign ? n + "=:" + n : n;
    }
    return out;
}

// A default text as the column's format stores it; a text that is no such value is written as text.
PropValue FallbackValue(const TableColumn& column) {
    const std::string& text = column.fallback;
    switch (column.format) {
        case ColumnFormat::Integer: {
            int64_t value = 0;
            const auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), value);
            if (failure == std::errc() && end == text.data() + text.size())
                return PropValue(value);
            return PropValue(text);
        }
        case ColumnFormat::Amount:
        case ColumnFormat::Decimal:
            if (std::optional<Amount> a = Amount::Parse(text))
                return PropValue(*a);
            return PropValue(text);
        case ColumnFormat::Date:
            if (std::optional<DateTime> d = DateTime::Parse(text))
                return PropValue(*d);
            return PropValue(text);
        case ColumnFormat::Text:
            break;
    }
    return PropValue(text);
}

void Bind(IDBParam* param, ColumnFormat format, const PropValue& value, std::optional<DateTime>& lastDate,
          std::string& lastText) {
    switch (format) {
        case ColumnFormat::Integer:
            if (auto* b = std::get_if<bool>(&value))
                param->SetAsInteger(*b ? 1 : 0);
            else if (auto* i = std::get_if<int64_t>(&value))
                param->SetAsInt64(*i);
            else
                param->SetAsInteger(0);
            return;
        case ColumnFormat::Text:
            if (auto* s = std::get_if<std::string>(&value))
                param->SetAsString(*s);
            else
                param->SetAsString({});
            return;
        case ColumnFormat::Date: {
            // A month's rows mostly share their dates: the text is made again only when the date changes.
            const auto* d = std::get_if<DateTime>(&value);
            const DateTime date = d ? *d : DateTime::NoDate();
            if (lastDate != date) {
                lastDate = date;
                lastText = date.DateText();
            }
            param->SetAsString(lastText);
            return;
        }
        case ColumnFormat::Amount:
            if (auto* a = std::get_if<Amount>(&value))
                param->SetAsCurrency(a->Round(2));
            else if (auto* f = std::get_if<double>(&value))
                param->SetAsCurrency(Amount::FromDouble(*f).Round(2));
            else
                param->SetAsCurrency(Amount());
            return;
        case ColumnFormat::Decimal:
            if (auto* a = std::get_if<Amount>(&value))
                param->SetAsCurrency(*a);
            else if (auto* f = std::get_if<double>(&value))
                param->SetAsFloat(*f);
            else
                param->SetAsFloat(0);
            return;
    }
}

}  // namespace

// A stored value as the table column's format reads it.
PropValue FieldValue(ColumnFormat format, IDBValue* field) {
    switch (format) {
        case ColumnFormat::Integer:
            return field->AsInt64();
        case ColumnFormat::Text:
            return field->AsString();
        case ColumnFormat::Date:
            return field->AsDateTime();
        case ColumnFormat::Amount:
            return field->AsCurrency();
        case ColumnFormat::Decimal:
            return field->AsFloat();
    }
    return {};
}

std::string InsertSQL(const KindTable& t) {
    std::vector<std::string> names;
    std::string values;
    for (const TableColumn& c : t.columns) {
        names.push_back(c.name);
        values += (values.empty() ? ":" : ",:") + c.name;
    }
    return "INSERT INTO " + t.table + " (" + Join(names, ",", false) + ") VALUES(" + values + ")";
}

std::string UpdateSQL(const KindTable& t) {
    return "UPDATE " + t.table + " SET " + Join(t.updateColumns, ", ", true) + " WHERE " +
           Join(t.updateKey, " AND ", true);
}

std::string DeleteSQL(const KindTable& t) {
    return "DELETE FROM " + t.table + " WHERE " + Join(t.deleteKey, " AND ", true);
}

RowStatements::Prepared RowStatements::Prepare(const std::string& sql) {
    Prepared p;
    p.command = db_->NewCommand();
    p.command->SetSQL(sql);
    Ref<IDBParamList> params = p.command->GetParams();
    for (int i = 0; params && i < params->GetCount(); ++i) {
        p.params.push_back(params->GetParam(i));
        p.columns.push_back(columns_.IndexOf(p.params.back()->GetName()));
    }
    p.lastDates.resize(p.params.size());
    p.lastDateTexts.resize(p.params.size());
    return p;
}

RowStatements::Prepared& RowStatements::Statement(const std::string& saveType) {
    const KindTable& t = columns_.Table();
    if (saveType == "INSERT") {
        if (!insert_.command)
            insert_ = Prepare(InsertSQL(t));
        return insert_;
    }
    if (saveType == "UPDATE") {
        if (!update_.command)
            update_ = Prepare(UpdateSQL(t));
        return update_;
    }
    if (!delete_.command)
        delete_ = Prepare(DeleteSQL(t));
    return delete_;
}

namespace {

// An unknown save type runs nothing and is refused.
bool KnownSaveType(const std::string& saveType, std::string& error) {
    if (saveType == "INSERT" || saveType == "UPDATE" || saveType == "DELETE")
        return true;
    error = "不支持的保存类型[" + saveType + "]";
    return false;
}

}  // namespace

bool RowStatements::Begin(const std::string& saveType, std::string& rowId, std::string& error) {
    if (!KnownSaveType(saveType, error))
        return false;
    if (saveType == "INSERT" && columns_.Table().newRowIdOnInsert) {
        // Made a batch at a time: the key behind the ids is read once per batch, not once per row.
        if (rowIds_.empty())
            rowIds_ = GetBaseFuncs()->MakeRowIds(kRowIdBatch);
        if (rowIds_.empty()) {
            error = "生成数据唯一标识失败。";
            return false;
        }
        rowId = rowIds_.back();
        rowIds_.pop_back();
    }
    return true;
}

bool RowStatements::Execute(const std::string& saveType, IBusinessObject* row, std::string& error) {
    if (!KnownSaveType(saveType, error))
        return false;
    if (saveType == "INSERT" && columns_.Table().newRowIdOnInsert) {
        error = "生成数据唯一标识失败。";
        return false;
    }
    return Run(saveType, row, error);
}

bool RowStatements::Run(const std::string& saveType, IBusinessObject* row, std::string& error) {
    Prepared& p = Statement(saveType);
    columns_.Bind(row, values_);
    for (size_t i = 0; i < p.columns.size(); ++i) {
        const int column = p.columns[i];
        if (column < 0) {
            p.params[i]->SetNull();
            continue;
        }
        const TableColumn& c = columns_.Table().columns[column];
        if (!values_.Has(column) && !c.fallback.empty()) {
            // A default that is no value of the column's format is written as it stands.
            const PropValue fallback = FallbackValue(c);
            if (const auto* text = std::get_if<std::string>(&fallback))
                p.params[i]->SetAsString(*text);
            else
                Bind(p.params[i].get(), c.format, fallback, p.lastDates[i], p.lastDateTexts[i]);
            continue;
        }
        // Bound as Bind binds an amount.
        if (Amount amount; (c.format == ColumnFormat::Amount || c.format == ColumnFormat::Decimal) &&
                           values_.GetAmount(column, amount)) {
            p.params[i]->SetAsCurrency(c.format == ColumnFormat::Amount ? amount.Round(2) : amount);
            continue;
        }
        Bind(p.params[i].get(), c.format, values_.Get(column), p.lastDates[i], p.lastDateTexts[i]);
    }
    if (!p.command->Execute()) {
        error = p.command->GetLastErrorText();
        return false;
    }
    // An update whose key reaches no stored row would report a change that never happened.
    if (saveType == "UPDATE" && p.command->GetRowsAffected() == 0) {
        error = "没有找到要修改的已保存数据，未做任何修改。";
        return false;
    }
    return true;
}

}  // namespace kwo

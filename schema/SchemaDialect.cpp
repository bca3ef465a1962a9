#include "schema/SchemaDialect.h"

#include "framework/core/TextCodec.h"

namespace kwo {

DBKind DBKindOf(std::string_view typeText) {
    const std::string t = AsciiUpper(Trim(typeText));
    if (t == "MSACCESS" || t == "ACCESS")
        return DBKind::Access;
    if (t == "MSSQLSERVER" || t == "MSSQL" || t == "SQLSERVER")
        return DBKind::SQLServer;
    if (t == "MYSQL")
        return DBKind::MySQL;
    if (t == "ORACLE")
        return DBKind::Oracle;
    if (t.find("SQLITE") != std::string::npos)
        return DBKind::SQLite;
    return DBKind::Unknown;
}

DataTypeGroup GroupOf(std::string_view datatype) {
    const std::string word = "|" + AsciiLower(Trim(datatype)) + "|";
    auto in = [&](std::string_view list) { return list.find(word) != std::string_view::npos; };
    if (in("|autoinc|"))
        return DataTypeGroup::AutoInc;
    if (in("|money|currency|"))
        return DataTypeGroup::Money;
    if (in("|int|integer|"))
        return DataTypeGroup::Integer;
    if (in("|date|time|datetime|"))
        return DataTypeGroup::DateTime;
    if (in("|string|text|varchar|char|"))
        return DataTypeGroup::Text;
    if (in("|blob|"))
        return DataTypeGroup::Blob;
    return DataTypeGroup::None;
}

std::string MapFieldType(DBKind kind, std::string_view datatype, int length) {
    const DataTypeGroup group = GroupOf(datatype);
    const std::string len = std::to_string(length);
    switch (kind) {
        case DBKind::Access:
            switch (group) {
                case DataTypeGroup::AutoInc:
                    return "counter";
                case DataTypeGroup::Money:
                    return "currency";
                case DataTypeGroup::Integer:
                    return "int";
                case DataTypeGroup::DateTime:
                    return "datetime";
                case DataTypeGroup::Text:
                    return "text(" + len + ")";
                default:
                    return {};
            }
        case DBKind::SQLServer:
            switch (group) {
                case DataTypeGroup::AutoInc:
                    return "numeric identity";
                case DataTypeGroup::Money:
                    return "money";
                case DataTypeGroup::Integer:
                    return "int";
                case DataTypeGroup::DateTime:
                    return "datetime";
                case DataTypeGroup::Text:
                    return "varchar(" + len + ")";
                case DataTypeGroup::Blob:
                    return "BLOB";
                default:
                    return {};
            }
        case DBKind::SQLite:
            switch (group) {
                case DataTypeGroup::AutoInc:
                    return "counter";
                case DataTypeGroup::Money:
                    return "CURRENCY";
                case DataTypeGroup::Integer:
                    return "INTEGER";
                case DataTypeGroup::DateTime:
                    return "DATETIME";
                case DataTypeGroup::Text:
                    return "VARCHAR(" + len + ")";
                case DataTypeGroup::Blob:
                    return "BLOB";
                default:
                    return {};
            }
        default:
            return {};
    }
}

std::string FormatDefaultValue(DBKind kind, std::string_view datatype, std::string_view value) {
    if (datatype.empty())
        return {};
    const DataTypeGroup group = GroupOf(datatype);
    switch (kind) {
        case DBKind::Access:
        case DBKind::SQLite:
            // Written as given: a text default that needs quotes carries them in the file.
            if (group == DataTypeGroup::Money || group == DataTypeGroup::Integer ||
                group == DataTypeGroup::Text)
                return std::string(value);
            return {};
        case DBKind::SQLServer:
            if (group == DataTypeGroup::Money || group == DataTypeGroup::Integer)
                return std::string(value);
            if (group == DataTypeGroup::Text) {
                std::string quoted = "'";
                for (char c : value) {
                    quoted += c;
                    if (c == '\'')
                        quoted += '\'';
                }
                return quoted + "'";
            }
            return {};
        default:
            return {};
    }
}

std::string ReserveText(DBKind kind, std::string_view text) {
    return kind == DBKind::SQLite ? AsciiUpper(text) : std::string(text);
}

}  // namespace kwo

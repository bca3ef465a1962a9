#include "schema/SchemaDialect.h"

#include <array>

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

namespace {

// A database kind's column type of each group, in the order of DataTypeGroup (None first); the text type
// takes its length in brackets, an empty name is no column type.
struct FieldTypes {
    DBKind kind;
    std::array<const char*, 7> byGroup;
};

constexpr FieldTypes kFieldTypes[] = {
    {DBKind::Access, {"", "counter", "currency", "int", "datetime", "text", ""}},
    {DBKind::SQLServer, {"", "numeric identity", "money", "int", "datetime", "varchar", "BLOB"}},
    {DBKind::SQLite, {"", "counter", "CURRENCY", "INTEGER", "DATETIME", "VARCHAR", "BLOB"}},
};

}  // namespace

std::string MapFieldType(DBKind kind, std::string_view datatype, int length) {
    const DataTypeGroup group = GroupOf(datatype);
    for (const FieldTypes& t : kFieldTypes) {
        if (t.kind != kind)
            continue;
        const std::string name = t.byGroup[static_cast<size_t>(group)];
        if (name.empty() || group != DataTypeGroup::Text)
            return name;
        return name + "(" + std::to_string(length) + ")";
    }
    return {};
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

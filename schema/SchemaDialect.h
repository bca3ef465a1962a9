#pragma once
// How the abstract column types of an upgrade file become SQL for each kind of database.

#include <cstdint>
#include <string>
#include <string_view>

namespace kwo {

enum class DBKind : uint8_t { Unknown = 0, Access = 1, SQLServer = 2, Oracle = 3, MySQL = 4, SQLite = 5 };

// From the type text a connection reports (trimmed, without regard to case).
DBKind DBKindOf(std::string_view typeText);

enum class DataTypeGroup { None, AutoInc, Money, Integer, DateTime, Text, Blob };

// The datatype word, trimmed and lower-cased, looked up in the group lists.
DataTypeGroup GroupOf(std::string_view datatype);

// The column type; empty when the kind has none for the group.
std::string MapFieldType(DBKind kind, std::string_view datatype, int length);
// The text after "DEFAULT "; empty when the group has no default form for the kind.
std::string FormatDefaultValue(DBKind kind, std::string_view datatype, std::string_view value);
// Extra column-definition text as the kind writes it.
std::string ReserveText(DBKind kind, std::string_view text);

}  // namespace kwo

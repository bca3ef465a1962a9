#include <gtest/gtest.h>

#include "schema/SchemaDialect.h"
#include "schema/SchemaVersion.h"

namespace {

using kwo::DataTypeGroup;
using kwo::DBKind;

TEST(SchemaDialect, KindFromTypeText) {
    const std::vector<std::pair<std::string, DBKind>> cases = {
        {"MSACCESS", DBKind::Access}, {" access ", DBKind::Access},
        {"MSSQL", DBKind::SQLServer}, {"sqlserver", DBKind::SQLServer},
        {"MySQL", DBKind::MySQL},     {"ORACLE", DBKind::Oracle},
        {"SQLITE", DBKind::SQLite},   {"wxsqlite3", DBKind::SQLite},
        {"DB2", DBKind::Unknown},     {"", DBKind::Unknown},
    };
    for (const auto& [text, kind] : cases)
        EXPECT_EQ(kwo::DBKindOf(text), kind) << text;
}

TEST(SchemaDialect, DatatypeGroups) {
    const std::vector<std::pair<std::string, DataTypeGroup>> cases = {
        {"autoinc", DataTypeGroup::AutoInc},   {"MONEY ", DataTypeGroup::Money},
        {"Currency", DataTypeGroup::Money},    {"int", DataTypeGroup::Integer},
        {"INTEGER", DataTypeGroup::Integer},   {"date", DataTypeGroup::DateTime},
        {"DateTime", DataTypeGroup::DateTime}, {"varchar", DataTypeGroup::Text},
        {" char", DataTypeGroup::Text},        {"blob", DataTypeGroup::Blob},
        {"float", DataTypeGroup::None},        {"", DataTypeGroup::None},
        {"money|int", DataTypeGroup::None},
    };
    for (const auto& [word, group] : cases)
        EXPECT_EQ(kwo::GroupOf(word), group) << word;
}

TEST(SchemaDialect, ColumnTypesAndDefaults) {
    EXPECT_EQ(kwo::MapFieldType(DBKind::SQLite, "money", 0), "CURRENCY");
    EXPECT_EQ(kwo::MapFieldType(DBKind::SQLite, "string", 20), "VARCHAR(20)");
    EXPECT_EQ(kwo::MapFieldType(DBKind::SQLite, "datetime", 0), "DATETIME");
    EXPECT_EQ(kwo::MapFieldType(DBKind::Access, "text", 8), "text(8)");
    EXPECT_EQ(kwo::MapFieldType(DBKind::Access, "blob", 0), "");
    EXPECT_EQ(kwo::MapFieldType(DBKind::SQLServer, "autoinc", 0), "numeric identity");
    EXPECT_EQ(kwo::MapFieldType(DBKind::Oracle, "int", 0), "");
    EXPECT_EQ(kwo::MapFieldType(DBKind::SQLite, "float", 0), "");

    EXPECT_EQ(kwo::FormatDefaultValue(DBKind::SQLite, "money", "0"), "0");
    EXPECT_EQ(kwo::FormatDefaultValue(DBKind::SQLite, "string", "'a'"), "'a'");
    EXPECT_EQ(kwo::FormatDefaultValue(DBKind::SQLite, "datetime", "x"), "");
    EXPECT_EQ(kwo::FormatDefaultValue(DBKind::SQLServer, "string", "abc"), "'abc'");
    EXPECT_EQ(kwo::FormatDefaultValue(DBKind::SQLServer, "string", "a'b"), "'a''b'");
    EXPECT_EQ(kwo::FormatDefaultValue(DBKind::SQLServer, "int", "5"), "5");
    EXPECT_EQ(kwo::FormatDefaultValue(DBKind::MySQL, "int", "5"), "");
    EXPECT_EQ(kwo::FormatDefaultValue(DBKind::SQLite, "", "5"), "");

    EXPECT_EQ(kwo::ReserveText(DBKind::SQLite, " unique"), " UNIQUE");
    EXPECT_EQ(kwo::ReserveText(DBKind::SQLServer, " unique"), " unique");
}

TEST(SchemaVersion, Order) {
    struct Case {
        const char* a;
        const char* b;
        int order;
    };
    const Case cases[] = {
        {"1.9", "1.10", -1},   {"1.10", "1.9", 1},
        {"2.0", "2.0.0", 0},   {"2.0.1", "2.0.2", -1},
        {"2.1.0", "2.0.9", 1}, {"0", "0.1", -1},
        {"010", "9", 1},       {"1.02", "1.2", 0},
        {"1.a", "1.b", -1},    {"12345678901234567890", "12345678901234567891", -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(kwo::CompareVersions(c.a, c.b), c.order) << c.a << " vs " << c.b;
}

TEST(SchemaVersion, StripAndNewer) {
    EXPECT_EQ(kwo::StripVersion("V2.0.1"), "2.0.1");
    EXPECT_EQ(kwo::StripVersion("v1"), "1");
    EXPECT_EQ(kwo::StripVersion("12V"), "2V");  // the first character goes, wherever the V is
    EXPECT_EQ(kwo::StripVersion("2.0"), "2.0");
    EXPECT_TRUE(kwo::IsNewerVersion("1.10", "1.9"));
    EXPECT_FALSE(kwo::IsNewerVersion("1.9", "1.9"));
    EXPECT_FALSE(kwo::IsNewerVersion("", "0"));
    EXPECT_FALSE(kwo::IsNewerVersion(" ", "0"));
}

}  // namespace

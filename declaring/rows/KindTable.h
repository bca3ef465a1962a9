#pragma once
// The stored form of an income kind: its table, the columns its statements write (in statement order,
// each with the format it is written in), the columns an update sets and the key columns of updates and
// deletions. A load reads back every column that a kind writes, so that an update of a loaded row keeps
// what the table held. Each income module describes its own kinds with it.

#include <string>
#include <vector>

namespace kwo {

// Amount: written to the cent. Decimal: an amount with its four decimals, or a float as it is (a price
// of six decimals).
enum class ColumnFormat { Integer, Text, Date, Amount, Decimal };

struct TableColumn {
    std::string name;
    ColumnFormat format;
    std::string property;  // the row property it holds, when its name differs from the column's
    // What a row without that property writes into the column (the layout's default value); empty:
    // the format's empty value.
    std::string fallback = {};
};

struct KindTable {
    std::string table;
    std::vector<TableColumn> columns;        // INSERT columns, in order
    std::vector<std::string> updateColumns;  // SET columns, in order
    std::vector<std::string> updateKey;
    std::vector<std::string> deleteKey;
    // WYID is a new system-made row id at every insert (the wage and the summary tables).
    bool newRowIdOnInsert = false;
    // The key columns of the save filter: the stored keys of the month that turn inserts into updates.
    std::vector<std::string> filterKey = {"KJYWRID", "NSRID", "SDYF", "SDXM"};
    // The table keys rows by their period too (QSRQ, ZZRQ): a payee may hold a row for each part of a
    // month, and only a row of the same period is the stored row an insert turns into an update.
    bool periodInKey = false;

    const TableColumn* Find(const std::string& name) const;
};

}  // namespace kwo

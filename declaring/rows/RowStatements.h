#pragma once
// The INSERT, UPDATE and DELETE of one row of a kind, prepared once per save with bound parameters and
// run for each row by its SAVETYPE. Amounts are written to the cent (Decimal columns as they are), dates
// as "yyyy-MM-dd".

#include <optional>
#include <string>
#include <vector>

#include "declaring/rows/RowColumns.h"
#include "framework/services/TesseraIntf.h"

namespace kwo {

// A stored value as the table column's format reads it.
PropValue FieldValue(ColumnFormat format, IDBValue* field);

std::string InsertSQL(const KindTable& table);
std::string UpdateSQL(const KindTable& table);
std::string DeleteSQL(const KindTable& table);

class RowStatements {
  public:
    RowStatements(const KindTable& table, IDBMechanism* db) : columns_(table), db_(db) {}

    // Runs the row's statement; false with the connection's reason in `error` (an unknown save type
    // runs nothing and is refused too, and so is an update that reaches no stored row). Where the table
    // makes a new row id at every insert, the row takes it before the insert runs.
    template <class Row>
    requires requires(Row* r, const std::string& id) { r->SetWYID(id); }
    bool Execute(const std::string& saveType, Row* row, std::string& error) {
        std::string rowId;
        if (!Begin(saveType, rowId, error))
            return false;
        if (!rowId.empty())
            row->SetWYID(rowId);
        return Run(saveType, row, error);
    }
    // The same for a row of any class whose table makes no row id at insert.
    bool Execute(const std::string& saveType, IBusinessObject* row, std::string& error);

  private:
    struct Prepared {
        Ref<IDBCommand> command;
        std::vector<Ref<IDBParam>> params;
        std::vector<int> columns;                        // the table column of each parameter
        std::vector<std::optional<DateTime>> lastDates;  // per parameter, the last date bound
        std::vector<std::string> lastDateTexts;          // and its text
    };
    Prepared& Statement(const std::string& saveType);
    // Refuses an unknown save type; an insert into a table that makes row ids gets the next one in
    // `rowId` (refused when none could be made).
    bool Begin(const std::string& saveType, std::string& rowId, std::string& error);
    bool Run(const std::string& saveType, IBusinessObject* row, std::string& error);
    Prepared Prepare(const std::string& sql);

    static constexpr int kRowIdBatch = 256;

    RowColumns columns_;
    std::vector<std::string> rowIds_;  // made, not yet given to a row
    RowColumns::Row values_;           // reused from row to row
    IDBMechanism* db_;
    Prepared insert_, update_, delete_;
};

}  // namespace kwo

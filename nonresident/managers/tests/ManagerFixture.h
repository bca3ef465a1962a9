#pragma once
// The row fixture over the shipped schema, with the stored-row helpers the manager tests share: a
// row written by its kind's statements and the kind's rows read back from the table.

#include "declaring/rows/RowStatements.h"
#include "nonresident/items/TaxItems.h"
#include "nonresident/items/tests/FJMFixture.h"
#include "nonresident/managers/FJMKindTables.h"
#include "nonresident/managers/WageRows.h"

namespace fjm_test {

class StoredRowsTest : public FJMTest {
  protected:
    // Runs the row's statement of `saveType` with its kind's table.
    void Store(const kwo::KindTable& table, const char* saveType, kwo::IKWO_FJM_TaxItem* row) {
        kwo::RowStatements statements(table, db_.get());
        std::string error;
        ASSERT_TRUE(statements.Execute(saveType, static_cast<kwo::IBusinessObject*>(row), error)) << error;
    }

    // The rows of the table matching `where` (bound values only), read as rows of the kind.
    Ref<kwo::IKWO_FJM_TaxItems> Stored(const kwo::KindTable& table, kwo::TFJMKind kind,
                                       const std::string& where = "1=1") {
        std::string columns;
        for (const kwo::TableColumn& c : table.columns)
            columns += (columns.empty() ? "" : ",") + c.name;
        Ref<kwo::IDBQuery> query = db_->NewQuery(0);
        query->SetSQL("SELECT " + columns + " FROM " + table.table + " WHERE " + where + " ORDER BY WYID");
        Ref<kwo::IKWO_FJM_TaxItems> rows(new kwo::TKWO_FJM_TaxItems);
        EXPECT_TRUE(query->Open()) << query->GetLastErrorText();
        kwo::ReadFJMRows(query.get(), table, kind, rows.get());
        return rows;
    }
};

}  // namespace fjm_test

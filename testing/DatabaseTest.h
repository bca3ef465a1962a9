#pragma once
// A test over the client's database: statements run and values read back by the test itself, a failed
// statement failing the test with the database's message and the statement. The fixture opens `db_`.

#include <gtest/gtest.h>

#include <string>

#include "framework/services/TesseraIntf.h"

namespace kwo_test {

// Every row of a statement over `db`, columns joined by "|", each row ended by "\n"; a statement that
// fails fails the test with the database's message and the statement.
inline std::string QueryRows(kwo::IDBMechanism* db, const std::string& sql) {
    kwo::Ref<kwo::IDBQuery> q = db->NewQuery();
    EXPECT_TRUE(q->OpenSQL(sql)) << q->GetLastErrorText() << "\n" << sql;
    std::string out;
    for (q->First(); !q->IsEof(); q->Next()) {
        kwo::Ref<kwo::IDBFields> f = q->GetFields();
        for (int i = 0; i < f->GetCount(); ++i)
            out += (i ? "|" : "") + f->GetField(i)->AsString();
        out += "\n";
    }
    return out;
}

class DatabaseTest : public ::testing::Test {
  protected:
    void Exec(const std::string& sql) {
        kwo::Ref<kwo::IDBCommand> cmd = db_->NewCommand();
        ASSERT_TRUE(cmd->ExecSQL(sql)) << cmd->GetLastErrorText() << "\n" << sql;
    }
    // The first column of the first row as text; empty when there is no row.
    std::string Scalar(const std::string& sql) {
        kwo::Ref<kwo::IDBQuery> q = db_->NewQuery();
        EXPECT_TRUE(q->OpenSQL(sql)) << q->GetLastErrorText() << "\n" << sql;
        return q->IsEof() ? std::string() : q->GetFields()->GetField(0)->AsString();
    }
    int Count(const std::string& table, const std::string& where = "") {
        return std::stoi(Scalar("SELECT count(*) FROM " + table + (where.empty() ? "" : " WHERE " + where)));
    }

    kwo::Ref<kwo::IDBMechanism> db_;
};

}  // namespace kwo_test

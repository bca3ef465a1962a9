/*
 * Checks how values travel from parameters through SQLite's column types and back out of result
 * fields, and how a query walks its rows. Many tests write through a command and read through the
 * fixture's Query or a query of their own. Fields are views on the current row of one result: they
 * move with Next, read as null at the end and go dead once the query opens another text. The last
 * test covers forward-only reading, where rows arrive in windows and the record count is complete
 * only at the end.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "outside/tessera/tests/TesseraFixture.h"

namespace tessera_test {
namespace {

using kwo::Amount;
using kwo::DateTime;
using ::testing::HasSubstr;

class QueryTest : public TesseraTest {};

// The result of FromParts is dereferenced unchecked, so the parts must form a real date and time.
DateTime At(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
    return *DateTime::FromParts(y, mo, d, h, mi, s);
}

TEST_F(QueryTest, EveryKindOfValueComesBackAsWritten) {
    // The declared column types matter: SQLite itself stores only a few kinds of value, and the
    // field types checked at the end of this test follow these declarations.
    Exec(
        "CREATE TABLE V(S TEXT, I INTEGER, B BIGINT, F REAL, M DECIMAL(16,2), D DATETIME, R DATE, L BLOB, "
        "N TEXT)");
    auto cmd = db_->NewCommand();
    cmd->SetSQL("INSERT INTO V VALUES(:S, :I, :B, :F, :M, :D, :R, :L, :N)");
    auto p = cmd->GetParams();
    // The parameters are known from the text as soon as SetSQL returns, before anything is
    // executed.
    ASSERT_EQ(p->GetCount(), 9);
    p->ParamByName("S")->SetAsString("纳税人 O'Neil");
    p->ParamByName("I")->SetAsInteger(-42);
    p->ParamByName("B")->SetAsInt64(9'000'000'000'000LL);
    p->ParamByName("F")->SetAsFloat(0.1);
    // SQLite does not enforce the scale of DECIMAL(16,2), so all four decimals have to come back.
    p->ParamByName("M")->SetAsCurrency(*Amount::Parse("12345.6789"));
    p->ParamByName("D")->SetAsDateTime(At(2024, 2, 29, 23, 59, 58));
    // The type is set before the value so that the time of day is dropped: 10:00 on 1 March 2024
    // is stored and read as "2024-03-01".
    p->ParamByName("R")->SetDataType(kwo::fdtDate);
    p->ParamByName("R")->SetAsDateTime(At(2024, 3, 1, 10, 0, 0));
    // The explicit length keeps the zero byte and the "b" after it; a string built from the
    // literal alone would end at "a".
    p->ParamByName("L")->SetAsBlob(std::string("a\0b", 3));
    p->ParamByName("N")->SetNull();
    ASSERT_TRUE(cmd->Execute()) << cmd->GetLastErrorText();

    auto q = Query("SELECT * FROM V");
    auto f = q->GetFields();
    EXPECT_EQ(f->FieldByName("S")->AsString(), "纳税人 O'Neil");
    EXPECT_EQ(f->FieldByName("I")->AsInteger(), -42);
    EXPECT_EQ(f->FieldByName("I")->AsString(), "-42");
    EXPECT_EQ(f->FieldByName("B")->AsInt64(), 9'000'000'000'000LL);
    EXPECT_DOUBLE_EQ(f->FieldByName("F")->AsFloat(), 0.1);
    // The text must be the short form, not the long digits of the nearest binary fraction.
    EXPECT_EQ(f->FieldByName("F")->AsString(), "0.1");
    EXPECT_EQ(f->FieldByName("M")->AsCurrency(), *Amount::Parse("12345.6789"));
    EXPECT_EQ(f->FieldByName("D")->AsString(), "2024-02-29 23:59:58");
    EXPECT_EQ(f->FieldByName("D")->AsDateTime(), At(2024, 2, 29, 23, 59, 58));
    EXPECT_EQ(f->FieldByName("R")->AsString(), "2024-03-01");
    EXPECT_EQ(f->FieldByName("L")->AsString(), std::string("a\0b", 3));
    // A null reads as the empty or zero value of whichever type is asked for, so IsNull is the
    // only way to tell it from a stored zero or empty text.
    auto n = f->FieldByName("N");
    EXPECT_TRUE(n->IsNull());
    EXPECT_EQ(n->AsString(), "");
    EXPECT_EQ(n->AsVariant(), "");
    EXPECT_EQ(n->AsInteger(), 0);
    EXPECT_EQ(n->AsCurrency(), Amount());
    EXPECT_TRUE(n->AsDateTime().IsZero());
    EXPECT_FALSE(f->FieldByName("S")->IsNull());

    auto r = q->GetRecord();
    ASSERT_EQ(r->GetCount(), 9);
    // In column order. N holds a null and still reports a string, so its type comes from the
    // declaration and not from the value.
    const int types[] = {kwo::fdtString, kwo::fdtInteger,  kwo::fdtInteger64,
                         kwo::fdtFloat,  kwo::fdtCurrency, kwo::fdtDateTime,
                         kwo::fdtDate,   kwo::fdtBlob,     kwo::fdtString};
    const char* names[] = {"S", "I", "B", "F", "M", "D", "R", "L", "N"};
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(r->GetField(i)->GetFieldName(), names[i]);
        EXPECT_EQ(r->GetField(i)->GetDataType(), types[i]) << names[i];
        EXPECT_EQ(r->IndexOfField(names[i]), i);
    }
}

TEST_F(QueryTest, AmountsRoundTripExactlyAndSumInSql) {
    Exec("CREATE TABLE A(ID INTEGER PRIMARY KEY, SRE DECIMAL(16,2))");
    // Picked for the edges of a four-decimal amount kept as a binary fraction: the smallest step,
    // fractions with no exact binary form, and eleven whole digits with four decimals.
    const char* texts[] = {"0.0001", "0.005",       "-0.0049",          "1234.5678",
                           "0.1",    "0.7",         "99999999999.9999", "-99999999999.9999",
                           "3",      "1000000.0001"};
    auto cmd = db_->NewCommand();
    cmd->SetSQL("INSERT INTO A(SRE) VALUES(:SRE)");
    Amount total;
    for (const char* t : texts) {
        Amount a = *Amount::Parse(t);
        total += a;
        // One command serves all rows: only the parameter changes between the calls of Execute.
        cmd->GetParams()->GetParam(0)->SetAsCurrency(a);
        ASSERT_TRUE(cmd->Execute()) << cmd->GetLastErrorText();
    }
    auto q = Query("SELECT SRE FROM A ORDER BY ID");
    ASSERT_EQ(q->GetRecordCount(), 10);
    for (const char* t : texts) {
        EXPECT_EQ(q->GetFields()->GetField(0)->AsCurrency(), *Amount::Parse(t)) << t;
        q->Next();
    }
    // The two large amounts cancel and the rest add up to 1001238.3681. A floating-point sum may
    // be off in its last bits, so the reading as an amount has to round it back to four decimals.
    EXPECT_EQ(Query("SELECT SUM(SRE) AS S FROM A")->GetFields()->FieldByName("S")->AsCurrency(), total);
    // A whole amount in a DECIMAL column is stored as an integer and still reads as yuan.
    EXPECT_EQ(Query("SELECT SRE, typeof(SRE) AS K FROM A WHERE ID = 9")->GetFields()->GetField(1)->AsString(),
              "integer");
    // The row with ID 9 is the ninth text, "3". SQLite turns it into an integer in this column,
    // and it has to read as 3 yuan and not as a count of some smaller unit.
    EXPECT_EQ(Query("SELECT SRE FROM A WHERE ID = 9")->GetFields()->GetField(0)->AsCurrency(),
              Amount::FromYuan(3));
}

TEST_F(QueryTest, ManySmallAmountsSumToTheExactTotal) {
    Exec("CREATE TABLE A(SRE REAL)");
    // One transaction around the 10000 inserts saves a commit to disk for each of them.
    ASSERT_TRUE(db_->BeginTrans());
    auto cmd = db_->NewCommand();
    cmd->SetSQL("INSERT INTO A VALUES(:SRE)");
    for (int i = 0; i < 10000; ++i) {
        cmd->GetParams()->GetParam(0)->SetAsCurrency(*Amount::Parse("0.1"));
        ASSERT_TRUE(cmd->Execute());
    }
    ASSERT_TRUE(db_->CommitTrans());
    // The fraction 0.1 has no exact binary form, so stored values and sum carry tiny errors. They
    // stay far below 0.0001, and the total reads as exactly 1000.
    EXPECT_EQ(Query("SELECT SUM(SRE) FROM A")->GetFields()->GetField(0)->AsCurrency(),
              Amount::FromYuan(1000));
}

TEST_F(QueryTest, StoredTextsReadAsDatesAndNumbers) {
    struct Case {
        std::string stored;
        DateTime date;
    } cases[] = {
        {"2024-01-05", At(2024, 1, 5)},
        {"2024-01-05 08:30:15", At(2024, 1, 5, 8, 30, 15)},
        {"2024-01-05 08:30", At(2024, 1, 5, 8, 30)},
        {"not a date", DateTime()},
        {"", DateTime()},
    };
    for (const auto& c : cases) {
        auto q = db_->NewQuery();
        // A bare parameter as a column has no declared type, so the text is turned into a date
        // only when the field is read.
        q->SetSQL("SELECT :T AS T");
        q->GetParams()->GetParam(0)->SetAsString(c.stored);
        ASSERT_TRUE(q->Open()) << q->GetLastErrorText();
        EXPECT_EQ(q->GetFields()->FieldByName("T")->AsDateTime(), c.date) << c.stored;
    }
    // Conversion is lenient: blanks around a number and commas between thousands are skipped, and
    // text without a number gives 0. The real 7.9 is cut to 7, not rounded to 8.
    auto f = Query("SELECT ' 12 ' AS I, '1,234.50' AS M, '2.5' AS F, 'x' AS X, 7.9 AS R")->GetFields();
    EXPECT_EQ(f->FieldByName("I")->AsInteger(), 12);
    EXPECT_EQ(f->FieldByName("M")->AsCurrency(), *Amount::Parse("1234.5"));
    EXPECT_DOUBLE_EQ(f->FieldByName("F")->AsFloat(), 2.5);
    EXPECT_EQ(f->FieldByName("X")->AsInteger(), 0);
    EXPECT_EQ(f->FieldByName("R")->AsInteger(), 7);
    EXPECT_EQ(f->FieldByName("R")->GetDataType(), kwo::fdtFloat);
}

TEST_F(QueryTest, RowsAreCountedBeforeReadingAndWalkedInOrder) {
    Exec(
        "CREATE TABLE T(X INTEGER); INSERT INTO T VALUES(3); INSERT INTO T VALUES(1); INSERT INTO T "
        "VALUES(2)");
    auto q = db_->NewQuery();
    ASSERT_TRUE(q->OpenSQL("SELECT X FROM T ORDER BY X"));
    EXPECT_TRUE(q->IsActive());
    // The count is already complete although Next has not been called yet. A forward-only query
    // does not promise this.
    EXPECT_EQ(q->GetRecordCount(), 3);
    EXPECT_EQ(q->GetFieldCount(), 1);
    std::string seen;
    for (; !q->IsEof(); q->Next())
        seen += q->GetFields()->FieldByIndex(0)->AsString();
    EXPECT_EQ(seen, "123");
    // Next at the end does nothing, and a field read there is null rather than the last row's
    // value.
    q->Next();
    EXPECT_TRUE(q->IsEof());
    EXPECT_TRUE(q->GetFields()->GetValue(0)->IsNull());
    // First goes back to the start of the same result, even from beyond the end.
    q->First();
    EXPECT_EQ(q->GetFields()->GetField(0)->AsInteger(), 1);

    // Skipping two of three rows leaves one, so LIMIT 2 cannot be filled and the count is 1.
    ASSERT_TRUE(q->OpenSQL("SELECT X FROM T ORDER BY X LIMIT 2 OFFSET 2"));
    EXPECT_EQ(q->GetRecordCount(), 1);
    EXPECT_EQ(q->GetSQL(), "SELECT X FROM T ORDER BY X LIMIT 2 OFFSET 2");

    ASSERT_TRUE(q->OpenSQL("SELECT * FROM T WHERE 1=0 "));
    EXPECT_TRUE(q->IsEof());
    EXPECT_EQ(q->GetRecordCount(), 0);
    // A result without rows still describes its columns, so a caller can learn the names from a
    // query that matches nothing.
    ASSERT_EQ(q->GetRecord()->GetCount(), 1);
    EXPECT_EQ(q->GetRecord()->GetField(0)->GetFieldName(), "X");

    q->Close();
    EXPECT_FALSE(q->IsActive());
    EXPECT_TRUE(q->IsEof());
    EXPECT_EQ(q->GetRecordCount(), 0);
}

TEST_F(QueryTest, FieldsFollowTheCurrentRowAndEndWithTheirResult) {
    Exec("CREATE TABLE T(Name TEXT); INSERT INTO T VALUES('a'); INSERT INTO T VALUES('b')");
    auto q = Query("SELECT Name AS XM FROM T ORDER BY Name");
    auto v = q->GetFields()->FieldByName("xm");  // names match without regard to case
    EXPECT_EQ(v->GetFieldName(), "XM");
    EXPECT_EQ(v->AsString(), "a");
    // v was fetched once, before the move, and now shows the second row. Code that needs the old
    // value must copy it first.
    q->Next();
    EXPECT_EQ(v->AsString(), "b");

    // An unknown name gives an object that reads as null, never a null pointer. IndexOfField with
    // its -1 is how to tell a missing column from an empty value.
    auto missing = q->GetFields()->FieldByName("NOPE");
    ASSERT_TRUE(missing);
    EXPECT_TRUE(missing->IsNull());
    EXPECT_EQ(q->GetFields()->IndexOfField("NOPE"), -1);
    // The result has one column, and an index beyond it is answered in the same way.
    EXPECT_TRUE(q->GetFields()->GetField(5)->IsNull());

    // The new result also has a column XM, but v stays tied to the old one. Fields have to be
    // fetched again after each OpenSQL.
    ASSERT_TRUE(q->OpenSQL("SELECT 'other' AS XM"));
    EXPECT_TRUE(v->IsNull());  // the earlier result is gone
    EXPECT_EQ(q->GetFields()->FieldByName("XM")->AsString(), "other");
}

TEST_F(QueryTest, AStatementErrorGivesItsText) {
    auto q = db_->NewQuery();
    EXPECT_FALSE(q->OpenSQL("SELECT * FROM NOPE"));
    EXPECT_THAT(q->GetLastErrorText(), HasSubstr("no such table: NOPE"));
    // The reason is recorded on the connection as well as on the query, so it can be read from
    // either.
    EXPECT_THAT(db_->GetLastErrorText(), HasSubstr("no such table: NOPE"));
    EXPECT_FALSE(q->IsActive());
    EXPECT_TRUE(q->IsEof());

    EXPECT_FALSE(q->OpenSQL("SELEC 1"));
    EXPECT_THAT(q->GetLastErrorText(), HasSubstr("syntax error"));
    // A text holding nothing but blanks and separators is refused as an error, not taken as a
    // success with no rows.
    EXPECT_FALSE(q->OpenSQL("  ; "));
    EXPECT_FALSE(q->GetLastErrorText().empty());
}

TEST_F(QueryTest, AStatementWithoutRowsRunsThroughOpen) {
    Exec("CREATE TABLE T(ID INTEGER PRIMARY KEY, X TEXT)");
    auto q = db_->NewQuery();
    // The insert really runs, and the query is left with an empty result instead of failing.
    ASSERT_TRUE(q->OpenSQL("INSERT INTO T(X) VALUES('a')"));
    EXPECT_EQ(q->GetRecordCount(), 0);
    // The key column left out is given its value by the database.
    EXPECT_EQ(Query("SELECT ID FROM T")->GetFields()->GetField(0)->AsInteger(), 1);
}

TEST_F(QueryTest, QueriesAndCommandsKeepTheirConnectionWhenTheCallerLetsItGo) {
    Exec("CREATE TABLE T(ID INTEGER PRIMARY KEY, X TEXT)");
    // Both objects must exist before the connection's reference is dropped, because from then on
    // they alone keep it open.
    auto cmd = db_->NewCommand();
    auto q = db_->NewQuery();
    db_ = nullptr;  // the caller's last reference to the connection
    ASSERT_TRUE(cmd->ExecSQL("INSERT INTO T(X) VALUES('a')")) << cmd->GetLastErrorText();
    ASSERT_TRUE(q->OpenSQL("SELECT X FROM T")) << q->GetLastErrorText();
    ASSERT_EQ(q->GetRecordCount(), 1);
    EXPECT_EQ(q->GetFields()->GetField(0)->AsString(), "a");
    // A statement that fails still records its reason through the connection it keeps.
    EXPECT_FALSE(cmd->ExecSQL("INSERT INTO NOPE VALUES(1)"));
    EXPECT_THAT(cmd->GetLastErrorText(), HasSubstr("no such table: NOPE"));
}

TEST_F(QueryTest, AForwardOnlyQueryReadsEveryRowInWindowsWithFieldsThatFollow) {
    // More rows than a window holds, and texts long enough to need more than one text block per window.
    constexpr int kRows = 9000;
    Exec("CREATE TABLE T(ID INTEGER PRIMARY KEY, NAME TEXT, N NUMERIC)");
    ASSERT_TRUE(db_->BeginTrans());
    auto insert = db_->NewCommand();
    insert->SetSQL("INSERT INTO T(ID, NAME, N) VALUES(:ID, :NAME, :N)");
    for (int i = 1; i <= kRows; ++i) {
        insert->GetParams()->ParamByName("ID")->SetAsInteger(i);
        // The length runs from one character to just over 700, and the number at the end makes
        // each text unique: row 701 holds "a701". Together the names come to about 3 MB, and a row
        // taken from the wrong place would show.
        insert->GetParams()->ParamByName("NAME")->SetAsString(std::string(i % 700, 'a') + std::to_string(i));
        insert->GetParams()->ParamByName("N")->SetAsInteger(i * 2);
        ASSERT_TRUE(insert->Execute()) << insert->GetLastErrorText();
    }
    ASSERT_TRUE(db_->CommitTrans());

    // The second text has a statement in front of its query. First runs the whole text again, and
    // IF NOT EXISTS is what lets that statement succeed a second time.
    for (const char* sql :
         {"SELECT ID, NAME, N * 1 AS TWICE FROM T ORDER BY ID",
          "CREATE TEMP TABLE IF NOT EXISTS Seen(X); SELECT ID, NAME, N * 1 AS TWICE FROM T ORDER BY ID"}) {
        SCOPED_TRACE(sql);
        auto q = db_->NewQuery();
        // Set before the text is opened, since it decides how the rows are read.
        q->SetForwardOnly(true);
        ASSERT_TRUE(q->OpenSQL(sql)) << q->GetLastErrorText();
        // Fetched once for all 9000 rows: the three objects have to stay valid while one window of
        // rows replaces another.
        auto id = q->GetFields()->FieldByName("ID");
        auto name = q->GetFields()->FieldByName("NAME");
        auto twice = q->GetFields()->FieldByName("TWICE");
        // N * 1 has no declared type to go by, so its type has to come from the values.
        EXPECT_EQ(twice->GetDataType(), kwo::fdtInteger64) << "a computed column's type from the first rows";
        int expected = 1;
        for (; !q->IsEof(); q->Next(), ++expected) {
            ASSERT_EQ(id->AsInteger(), expected);
            ASSERT_EQ(name->AsString(), std::string(expected % 700, 'a') + std::to_string(expected));
            ASSERT_EQ(twice->AsInt64(), expected * 2);
            // During the walk the count may cover only the rows read so far, so it is merely
            // bounded here. It must equal the total once the end is reached.
            ASSERT_LE(q->GetRecordCount(), kRows);
        }
        // The counter starts at 1 and rises once for each row, so 9000 rows leave it at 9001. A
        // lost or repeated row would already have failed the ID check.
        EXPECT_EQ(expected, kRows + 1);
        EXPECT_EQ(q->GetRecordCount(), kRows);
        EXPECT_EQ(q->GetLastErrorText(), "");
        // Rows already passed are not kept, so going back means running the text again. That makes
        // a new result, and fields of the old one read as 0 until they are fetched anew.
        q->First();
        EXPECT_EQ(id->AsInteger(), 0) << "the fields of the result read before are gone";
        EXPECT_EQ(q->GetFields()->FieldByName("ID")->AsInteger(), 1) << "First reads the text anew";
        q->Close();  // a result still being read holds its statement: the schema changes after it
        Exec("DROP TABLE IF EXISTS temp.Seen");
    }

    // The statements after a query in the same text run at Open, and a query that is left half read
    // keeps no lock: the table can be written at once.
    auto q = db_->NewQuery();
    q->SetForwardOnly(true);
    ASSERT_TRUE(q->OpenSQL("SELECT ID FROM T ORDER BY ID; UPDATE T SET N = 0 WHERE ID = 1"));
    // Row 1 was written with N = 2. The 0 shows that the UPDATE after the query ran during
    // OpenSQL, with no call of Next.
    EXPECT_EQ(Query("SELECT N FROM T WHERE ID = 1")->GetFields()->GetField(0)->AsInteger(), 0);
    ASSERT_TRUE(q->OpenSQL("SELECT ID FROM T ORDER BY ID"));
    q->Next();
    // Two of 9000 rows have been visited when the query is closed. The DELETE that follows would
    // fail if the unfinished read still held the table.
    q->Close();
    EXPECT_TRUE(q->IsEof());
    Exec("DELETE FROM T");
    EXPECT_EQ(Query("SELECT count(*) FROM T")->GetFields()->GetField(0)->AsInteger(), 0);
}

}  // namespace
}  // namespace tessera_test

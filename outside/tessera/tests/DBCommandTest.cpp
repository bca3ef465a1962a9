#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "outside/tessera/tests/TesseraFixture.h"

namespace tessera_test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

class CommandTest : public TesseraTest {
  protected:
    std::vector<std::string> ParamNames(const std::string& sql) {
        auto cmd = db_->NewCommand();
        cmd->SetSQL(sql);
        std::vector<std::string> names;
        auto params = cmd->GetParams();
        for (int i = 0; i < params->GetCount(); ++i)
            names.push_back(params->GetParam(i)->GetName());
        return names;
    }
};

TEST_F(CommandTest, BoundValuesStayData) {
    Exec("CREATE TABLE T(XM TEXT, ZJHM TEXT)");
    const std::string hostile = "O'Brien\"; DROP TABLE T; --";
    auto cmd = db_->NewCommand();
    cmd->SetSQL("INSERT INTO T(XM, ZJHM) VALUES(:sXM, :sZJHM)");
    cmd->GetParams()->ParamByName("sXM")->SetValue(hostile);
    cmd->GetParams()->ParamByName("sZJHM")->SetValue("'); DELETE FROM T; --");
    ASSERT_TRUE(cmd->Execute()) << cmd->GetLastErrorText();

    ASSERT_TRUE(db_->TableExists("T"));
    auto q = db_->NewQuery();
    q->SetSQL("SELECT ZJHM FROM T WHERE XM = :XM");
    q->GetParams()->ParamByName("XM")->SetAsString(hostile);
    ASSERT_TRUE(q->Open()) << q->GetLastErrorText();
    ASSERT_EQ(q->GetRecordCount(), 1);
    EXPECT_EQ(q->GetFields()->GetField(0)->AsString(), "'); DELETE FROM T; --");
}

TEST_F(CommandTest, ParametersAreListedOnceInOrderOutsideLiteralsAndComments) {
    EXPECT_THAT(ParamNames("UPDATE T SET A=:iA, B=':no', C=\":no\" /* :no */ WHERE K=:sK AND A<>:iA -- :no\n"
                           "AND D=:dD"),
                ElementsAre("iA", "sK", "dD"));
    EXPECT_THAT(ParamNames("SELECT 'it''s :no', :名称"), ElementsAre("名称"));
    EXPECT_THAT(ParamNames("SELECT 1"), ElementsAre());

    auto cmd = db_->NewCommand();
    cmd->SetSQL("SELECT :sXM");
    EXPECT_TRUE(cmd->GetParams()->ParamByName("sxm"));
    EXPECT_EQ(cmd->GetParams()->IndexOfParam("SXM"), 0);
    EXPECT_FALSE(cmd->GetParams()->ParamByName("XM"));
    EXPECT_FALSE(cmd->GetParams()->GetParam(1));
}

TEST_F(CommandTest, TextValuesConvertByTheirDataType) {
    Exec("CREATE TABLE T(V)");  // no affinity: what is bound is what is stored
    struct Case {
        int type;
        std::string text;
        std::string storedType, storedText;
    } cases[] = {
        {kwo::fdtInteger, " 42 ", "integer", "42"},
        {kwo::fdtAutoInc, "7", "integer", "7"},
        {kwo::fdtInteger, "abc", "text", "abc"},  // kept as given, nothing lost
        {kwo::fdtInteger, "", "text", ""},
        {kwo::fdtFloat, "2.5", "real", "2.5"},
        {kwo::fdtCurrency, "1,234.5", "real", "1234.5"},
        {kwo::fdtCurrency, "12.3x", "text", "12.3x"},
        {kwo::fdtBoolean, "True", "integer", "1"},
        {kwo::fdtString, "0012", "text", "0012"},
        {kwo::fdtDateTime, "2024-01-05", "text", "2024-01-05"},
        {kwo::fdtBlob, "raw", "blob", "raw"},
        {kwo::fdtUnknown, "x", "text", "x"},
    };
    auto cmd = db_->NewCommand();
    cmd->SetSQL("INSERT INTO T VALUES(:V)");
    for (const auto& c : cases) {
        Exec("DELETE FROM T");
        auto p = cmd->GetParams()->GetParam(0);
        p->SetDataType(c.type);
        p->SetValue(c.text);
        EXPECT_EQ(p->GetDataType(), c.type);
        ASSERT_TRUE(cmd->Execute()) << cmd->GetLastErrorText();
        auto f = Query("SELECT typeof(V), V FROM T")->GetFields();
        EXPECT_EQ(f->GetField(0)->AsString(), c.storedType) << c.type << " " << c.text;
        EXPECT_EQ(f->GetField(1)->AsString(), c.storedText) << c.type << " " << c.text;
    }
}

TEST_F(CommandTest, SeveralStatementsRunInOrderAndTheFirstFailureStops) {
    auto cmd = db_->NewCommand();
    ASSERT_TRUE(cmd->ExecSQL("CREATE TABLE A(X INTEGER); INSERT INTO A VALUES(1); INSERT INTO A VALUES(2);"))
        << cmd->GetLastErrorText();
    EXPECT_EQ(Count("A"), 2);

    EXPECT_FALSE(
        cmd->ExecSQL("INSERT INTO A VALUES(3); INSERT INTO NOPE VALUES(1); INSERT INTO A VALUES(4)"));
    EXPECT_THAT(cmd->GetLastErrorText(), HasSubstr("no such table: NOPE"));
    EXPECT_THAT(db_->GetLastErrorText(), HasSubstr("no such table: NOPE"));
    EXPECT_EQ(Query("SELECT group_concat(X) FROM A")->GetFields()->GetField(0)->AsString(), "1,2,3");

    EXPECT_FALSE(cmd->ExecSQL("INSERT INTO A VALUES(5); INSERT INTO A VALUES(;"));
    EXPECT_THAT(cmd->GetLastErrorText(), HasSubstr("syntax error"));
    EXPECT_FALSE(cmd->ExecSQL(""));
}

TEST_F(CommandTest, APreparedTextRunsAgainWithNewValues) {
    Exec("CREATE TABLE T(ID INTEGER, XM TEXT)");
    auto cmd = db_->NewCommand();
    cmd->SetParamCheck(true);
    cmd->SetSQL("INSERT INTO T VALUES(:iID, :sXM)");
    auto params = cmd->GetParams();
    for (int i = 1; i <= 3; ++i) {
        params->GetParam(0)->SetAsInteger(i);
        params->GetParam(1)->SetValue("n" + std::to_string(i));
        ASSERT_TRUE(cmd->Execute()) << cmd->GetLastErrorText();
        EXPECT_EQ(cmd->GetRowsAffected(), 1);
    }
    cmd->Reset();
    EXPECT_TRUE(params->GetParam(0)->IsNull());
    ASSERT_TRUE(cmd->Execute());  // values not given are null
    cmd->SetParamCheck(false);
    EXPECT_FALSE(cmd->GetParamCheck());

    EXPECT_EQ(Query("SELECT group_concat(ifnull(XM, '-')) FROM T")->GetFields()->GetField(0)->AsString(),
              "n1,n2,n3,-");
    EXPECT_EQ(cmd->GetSQL(), "INSERT INTO T VALUES(:iID, :sXM)");

    ASSERT_TRUE(cmd->ExecSQL("UPDATE T SET XM = 'x' WHERE ID >= 2"));
    EXPECT_EQ(cmd->GetRowsAffected(), 2);
}

// A statement run again keeps what it bound; every kind of change is bound at the next run, also for a
// parameter that two statements of one text share.
TEST_F(CommandTest, ARunAgainStoresEveryChangedValueAndKeepsTheOthers) {
    Exec("CREATE TABLE T(A, B, C)");
    auto cmd = db_->NewCommand();
    cmd->SetSQL("INSERT INTO T VALUES(:A, :B, :C); INSERT INTO T VALUES(:C, NULL, NULL)");
    auto params = cmd->GetParams();
    auto a = params->ParamByName("A"), b = params->ParamByName("B"), c = params->ParamByName("C");
    const struct {
        const char* name;
        std::function<void()> change;
    } runs[] = {
        {"first values", [&] { a->SetAsString("x"), b->SetAsInteger(1), c->SetAsString("k"); }},
        {"the same text, another integer", [&] { a->SetAsString("x"), b->SetAsInteger(2); }},
        {"a text becomes an integer", [&] { a->SetAsInteger(5); }},
        {"a null", [&] { a->SetNull(); }},
        {"a text taken as an integer", [&] { a->SetAsString("3"), a->SetDataType(kwo::fdtInteger); }},
        {"the shared one changes", [&] { c->SetValue("m"); }},
        {"a date, a wider integer",
         [&] { c->SetAsDateTime(*kwo::DateTime::FromParts(2019, 3, 1)), b->SetAsInt64(1LL << 40); }},
        {"nothing changes", [] {}},
        {"all values cleared", [&] { cmd->Reset(); }},
    };
    for (const auto& run : runs) {
        SCOPED_TRACE(run.name);
        run.change();
        ASSERT_TRUE(cmd->Execute()) << cmd->GetLastErrorText();
    }
    std::vector<std::string> stored;
    for (auto q =
             Query("SELECT typeof(A) || ':' || ifnull(A, '') || ',' || typeof(B) || ':' || ifnull(B, '') || "
                   "',' || typeof(C) || ':' || ifnull(C, '') FROM T ORDER BY rowid");
         !q->IsEof(); q->Next())
        stored.push_back(q->GetFields()->GetField(0)->AsString());
    const std::string date = "text:2019-03-01 00:00:00";
    EXPECT_THAT(stored, ElementsAre("text:x,integer:1,text:k", "text:k,null:,null:",     //
                                    "text:x,integer:2,text:k", "text:k,null:,null:",     //
                                    "integer:5,integer:2,text:k", "text:k,null:,null:",  //
                                    "null:,integer:2,text:k", "text:k,null:,null:",      //
                                    "integer:3,integer:2,text:k", "text:k,null:,null:",  //
                                    "integer:3,integer:2,text:m", "text:m,null:,null:",  //
                                    "integer:3,integer:1099511627776," + date,
                                    date + ",null:,null:", "integer:3,integer:1099511627776," + date,
                                    date + ",null:,null:", "null:,null:,null:", "null:,null:,null:"));
}

TEST_F(CommandTest, ATextCanCreateATableAndFillItWithParameters) {
    auto cmd = db_->NewCommand();
    cmd->SetSQL("CREATE TABLE N(V TEXT); INSERT INTO N VALUES(:V); INSERT INTO N SELECT V || '!' FROM N");
    cmd->GetParams()->ParamByName("V")->SetValue("a");
    ASSERT_TRUE(cmd->Execute()) << cmd->GetLastErrorText();
    EXPECT_EQ(Query("SELECT group_concat(V) FROM N")->GetFields()->GetField(0)->AsString(), "a,a!");
}

TEST_F(CommandTest, OtherParameterFormsAreRefused) {
    Exec("CREATE TABLE T(X)");
    auto cmd = db_->NewCommand();
    EXPECT_FALSE(cmd->ExecSQL("INSERT INTO T VALUES(?)"));
    EXPECT_THAT(cmd->GetLastErrorText(), HasSubstr(":NAME"));
    EXPECT_EQ(Count("T"), 0);
}

}  // namespace
}  // namespace tessera_test

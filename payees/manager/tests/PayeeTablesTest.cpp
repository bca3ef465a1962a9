#include <gtest/gtest.h>

#include "payees/intf/PayeeTables.h"
#include "payees/manager/tests/PayeeFixture.h"

namespace payee_test {
namespace {

namespace tables = kwo::payee_tables;
using kwo::Ref;

class PayeeTablesTest : public PayeeTest {
  protected:
    void SetUp() override {
        PayeeTest::SetUp();
        zhang_ = Payee("张三", IdNumber("19900307", 1), "A001");
        li_ = Payee("李四", IdNumber("19850101", 2), "A002");
        Save({zhang_, li_});
        // One row of another agent, which no statement of agent 1 may touch.
        Exec(
            "INSERT INTO NSRJCXXZB (KJYWRID, NSRID, XM, ZZLX, ZZHM, ZZRDJXH, SBZT) VALUES "
            "(2, 'OTHER', '王五', '201', '110105199001010011', 'R2', 1)");
    }

    // Runs a statement with its named parameters bound as texts (KJYWRID as a number).
    void Run(const std::string& sql, const std::vector<std::pair<std::string, std::string>>& values) {
        Ref<kwo::IDBCommand> c = db_->NewCommand();
        c->SetSQL(sql);
        for (const auto& [name, value] : values) {
            if (name == "KJYWRID")
                c->GetParams()->ParamByName(name)->SetAsInteger(std::stoi(value));
            else
                c->GetParams()->ParamByName(name)->SetAsString(value);
        }
        ASSERT_TRUE(c->Execute()) << sql << "\n" << c->GetLastErrorText();
    }
    std::string Select(const std::string& sql,
                       const std::vector<std::pair<std::string, std::string>>& values) {
        Ref<kwo::IDBQuery> q = db_->NewQuery();
        q->SetSQL(sql);
        // A statement without one of the parameters leaves it out.
        for (const auto& [name, value] : values)
            if (Ref<kwo::IDBParam> param = q->GetParams()->ParamByName(name))
                param->SetAsString(value);
        EXPECT_TRUE(q->Open()) << sql << "\n" << q->GetLastErrorText();
        std::string out;
        for (q->First(); !q->IsEof(); q->Next())
            out += q->GetFields()->GetField(0)->AsString() + "\n";
        return out;
    }

    Ref<kwo::INsrItem> zhang_, li_;
};

TEST_F(PayeeTablesTest, TheUnreportedAmongTheGivenPayeesAreFound) {
    Exec("UPDATE NSRJCXXZB SET ZZRDJXH = 'R1' WHERE NSRID = '" + zhang_->GetNSRID() + "'");
    const std::string ids = "SELECT '" + zhang_->GetNSRID() + "' UNION SELECT '" + li_->GetNSRID() + "'";
    EXPECT_EQ(Select(tables::UnreportedAmongSQL(ids), {}), li_->GetNSRID() + "\n");
}

TEST_F(PayeeTablesTest, ForgettingReportsClearsTheAgentsPayeesOnly) {
    Exec("UPDATE NSRJCXXZB SET ZZRDJXH = 'R', ZZRDZDAH = 'F', SBZT = 1, RZZT = 1 WHERE KJYWRID = 1");
    Run(tables::ForgetReportsSQL(), {{"KJYWRID", "1"}});
    EXPECT_EQ(Rows("SELECT KJYWRID, ZZRDJXH, ZZRDZDAH, SBZT, RZZT FROM NSRJCXXZB ORDER BY KJYWRID, GH"),
              "1|||0|0\n1|||0|0\n2|R2||1|0\n");
}

TEST_F(PayeeTablesTest, TheWhiteListMarksTheResidentCardOnly) {
    Exec("UPDATE NSRJCXXZB SET ZZLX = '10' WHERE NSRID = '" + zhang_->GetNSRID() + "'");
    Run(tables::WhiteListSQL(), {{"ZZHM", zhang_->GetZZHM()}});
    Run(tables::WhiteListSQL(), {{"ZZHM", li_->GetZZHM()}});
    EXPECT_EQ(Rows("SELECT XM, SFBMD FROM NSRJCXXZB WHERE KJYWRID = 1 ORDER BY GH"), "张三|1\n李四|0\n");
}

TEST_F(PayeeTablesTest, RowsJoinTheirPayeesAndFindTheirIdsByDocument) {
    Exec("CREATE TABLE ROWS_T (KJYWRID INTEGER, NSRID TEXT, ZZLX TEXT, ZZHM TEXT)");
    Exec("INSERT INTO ROWS_T VALUES (1, '', '" + li_->GetZZLX() + "', '" + li_->GetZZHM() + "')");
    Exec("INSERT INTO ROWS_T VALUES (1, 'GONE', '201', 'nobody')");
    Run("UPDATE ROWS_T SET NSRID = " + tables::IdByDocumentSQL("ROWS_T") + " WHERE NSRID = ''", {});
    EXPECT_EQ(Rows("SELECT NSRID FROM ROWS_T ORDER BY ROWID"), li_->GetNSRID() + "\nGONE\n");
    EXPECT_EQ(Rows("SELECT t.NSRID, n.XM FROM ROWS_T t" + tables::JoinRowsToPayees() + " ORDER BY t.ROWID"),
              li_->GetNSRID() + "|李四\nGONE|\n");
    EXPECT_EQ(Rows("SELECT P.XM FROM ROWS_T S" + tables::JoinMain("JOIN", "S", "P")), "李四\n");
}

TEST_F(PayeeTablesTest, EmployedPayeesAreThoseInTheNormalStateOfTheMonth) {
    const std::vector<std::pair<std::string, std::string>> month = {{"A", "1"}, {"G", "10"}, {"M", "202406"}};
    EXPECT_EQ(Select(tables::EmployedPayeesSQL() + " ORDER BY zb.GH", month),
              zhang_->GetNSRID() + "\n" + li_->GetNSRID() + "\n");
    Exec("UPDATE NSRJCXXBDB SET NSRZT = 1 WHERE NSRID = '" + li_->GetNSRID() + "'");
    EXPECT_EQ(Select(tables::EmployedPayeesSQL(), month), zhang_->GetNSRID() + "\n");
    EXPECT_EQ(Select("SELECT NSRID FROM NSRJCXXZB t WHERE " + tables::EmployedInMonthSQL("t"), month),
              zhang_->GetNSRID() + "\n");
    EXPECT_EQ(Select(tables::EmployedPayeesSQL(), {{"A", "1"}, {"G", "10"}, {"M", "201812"}}), "");
}

TEST_F(PayeeTablesTest, CleaningDropsPayeesWithoutANormalOpenMonthState) {
    Exec("UPDATE NSRJCXXBDB SET NSRZT = 1 WHERE NSRID = '" + li_->GetNSRID() + "'");
    for (const std::string& sql : tables::DropOrphansSQL())
        Run(sql, sql.find(":BDYF") == std::string::npos
                     ? std::vector<std::pair<std::string, std::string>>{}
                     : std::vector<std::pair<std::string, std::string>>{{"BDYF", "999999"}});
    EXPECT_EQ(Rows("SELECT XM FROM NSRJCXXZB"), "张三\n");
    EXPECT_EQ(Rows("SELECT NSRID FROM NSRJCXXBDB"), zhang_->GetNSRID() + "\n");
    EXPECT_EQ(Rows("SELECT NSRID FROM NSRJCXXFB"), zhang_->GetNSRID() + "\n");
}

}  // namespace
}  // namespace payee_test

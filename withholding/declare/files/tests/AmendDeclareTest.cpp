// The amendment backup over a real database: every month table of the declaration filled with rows of
// the month, of another month and of another agent; backed up, amended, restored and compared row by row.

#include <map>

#include "FilesFixture.h"
#include "withholding/declare/YKYJDeclareInfo.h"
#include "withholding/declare/files/AmendDeclare.h"

namespace ykyj_files_test {
namespace {

class AmendDeclareTest : public FilesTest {
  protected:
    struct Column {
        std::string name;
        std::string type;
    };
    std::vector<Column> Columns(const std::string& table) {
        std::vector<Column> columns;
        Ref<kwo::IDBQuery> q = db_->NewQuery();
        EXPECT_TRUE(q->OpenSQL("PRAGMA table_info(" + table + ")")) << q->GetLastErrorText();
        for (; !q->IsEof(); q->Next())
            columns.push_back({q->GetFields()->FieldByName("name")->AsString(),
                               kwo::AsciiUpper(q->GetFields()->FieldByName("type")->AsString())});
        return columns;
    }
    // A row of the agent and month whose every other value depends on `n`.
    void InsertRow(const std::string& table, int kjywrid, const std::string& sdyf, int n) {
        std::string names, values;
        for (const Column& c : Columns(table)) {
            std::string v;
            if (c.name == "KJYWRID")
                v = std::to_string(kjywrid);
            else if (c.name == "SDYF")
                v = "'" + sdyf + "'";
            else if (c.type.find("INT") != std::string::npos)
                v = std::to_string(n);
            else if (c.type.find("CHAR") != std::string::npos || c.type.find("TEXT") != std::string::npos)
                v = "'" + c.name + "-" + std::to_string(n) + "'";
            else
                v = std::to_string(n) + ".25";
            names += (names.empty() ? "" : ", ") + c.name;
            values += (values.empty() ? "" : ", ") + v;
        }
        Exec("INSERT INTO " + table + " (" + names + ") VALUES (" + values + ")");
    }
    std::vector<std::string> Rows(const std::string& table) {
        std::string order;
        for (const Column& c : Columns(table))
            order += (order.empty() ? "" : ", ") + c.name;
        std::vector<std::string> rows;
        Ref<kwo::IDBQuery> q = db_->NewQuery();
        EXPECT_TRUE(q->OpenSQL("SELECT * FROM " + table + " ORDER BY " + order)) << q->GetLastErrorText();
        for (; !q->IsEof(); q->Next()) {
            std::string row;
            for (int i = 0; i < q->GetFieldCount(); ++i)
                row += q->GetFields()->GetField(i)->AsString() + "|";
            rows.push_back(row);
        }
        return rows;
    }
    Ref<kwo::TYKYJDeclareInfo> Month() {
        return Ref<kwo::TYKYJDeclareInfo>(new kwo::TYKYJDeclareInfo({kMonth, "202407", kAgent, "A007"}));
    }
    void FillEveryTable(const kwo::TYKYJAmendDeclare& amend) {
        int n = 0;
        for (const kwo::TAmendTable& t : amend.GetTableList()) {
            for (int i = 0; i < 3; ++i)
                InsertRow(t.table, kAgent, kMonth, ++n);
            InsertRow(t.table, kAgent, "202405", ++n);
            InsertRow(t.table, 8, kMonth, ++n);
        }
    }
};

TEST_F(AmendDeclareTest, ListsEveryMonthTableAndItsBackupHasTheSameColumns) {
    kwo::TYKYJAmendDeclare amend;
    std::vector<std::string> tables;
    for (const kwo::TAmendTable& t : amend.GetTableList()) {
        tables.push_back(t.table);
        std::vector<std::string> main, backup;
        for (const Column& c : Columns(t.table))
            main.push_back(c.name);
        for (const Column& c : Columns(t.backup))
            backup.push_back(c.name);
        EXPECT_FALSE(main.empty()) << t.table;
        EXPECT_EQ(main, backup) << t.table << " / " << t.backup;
    }
    const std::vector<std::string> expected = {
        "KWO_YKYJ_GZXJB",        "KWO_YKYJ_FGZXJB",         "KWO_YKYJ_GZXJJSB",    "KWO_YKYJ_GZXJFCB",
        "KWO_YKYJ_FGZXJJSB",     "KWO_YKYJ_SBCB",           "KWO_YKYJ_NJLQJSB",    "KWO_YKYJ_NJLQMXB",
        "KWO_YKYJ_GRGQJLSRMXB",  "KWO_YKYJ_GRGQJLSRJSB",    "KWO_YKYJ_TQTXMXB",    "KWO_YKYJ_TQTXJSB",
        "KWO_YKYJ_JCLDHTYCXBCB", "KWO_YKYJ_JCLDHTYCXBCJSB", "KWO_YKYJ_FGZXJLJJSB", "KWO_YKYJ_HZSJMXB",
        "KWO_YKYJ_QNJMXB",       "KWO_YKYJ_QNJMXJSB",       "KWO_YKYJ_JMMXB",      "KWO_YKYJ_SYJKBXMXB",
        "KWO_YKYJ_SYYLBXMXB",    "KWO_YKYJ_WYLJB"};
    EXPECT_EQ(tables, expected);
}

TEST_F(AmendDeclareTest, RevokeLeavesTheMonthExactlyAsBeforeTheStart) {
    kwo::TYKYJAmendDeclare amend;
    FillEveryTable(amend);
    std::map<std::string, std::vector<std::string>> before;
    for (const kwo::TAmendTable& t : amend.GetTableList())
        before[t.table] = Rows(t.table);

    ASSERT_TRUE(amend.DoStartAmendDeclare(Month().get(), nullptr)) << amend.GetErrorInfo()->GetErrorMsg();
    for (const kwo::TAmendTable& t : amend.GetTableList())
        EXPECT_EQ(Count(t.backup, "KJYWRID = 7 AND SDYF = '202406'"), 3) << t.backup;
    EXPECT_EQ(Count("RZB", "CZNR = '所得月份[202406]报表类别[综合所得预扣预缴]：启动更正。'"), 1);

    // The amendment changes, removes and adds rows of the month in every table.
    int n = 1000;
    for (const kwo::TAmendTable& t : amend.GetTableList()) {
        Exec("DELETE FROM " + t.table +
             " WHERE KJYWRID = 7 AND SDYF = '202406' AND ROWID = (SELECT MIN(ROWID) FROM " + t.table +
             " WHERE KJYWRID = 7 AND SDYF = '202406')");
        InsertRow(t.table, kAgent, kMonth, ++n);
    }
    Exec("UPDATE KWO_YKYJ_GZXJB SET SRE = 99999 WHERE KJYWRID = 7 AND SDYF = '202406'");

    Ref<kwo::TYKYJDeclareInfo> record = Month();
    ASSERT_TRUE(amend.DoRevokeAmend(record.get(), nullptr)) << amend.GetErrorInfo()->GetErrorMsg();
    for (const kwo::TAmendTable& t : amend.GetTableList()) {
        EXPECT_EQ(Rows(t.table), before[t.table]) << t.table;
        EXPECT_EQ(Count(t.backup, "KJYWRID = 7 AND SDYF = '202406'"), 0) << t.backup;
    }
}

TEST_F(AmendDeclareTest, AStartedTwiceBackupHoldsTheLatestRows) {
    kwo::TYKYJAmendDeclare amend;
    FillEveryTable(amend);
    ASSERT_TRUE(amend.DoStartAmendDeclare(Month().get(), nullptr));
    InsertRow("KWO_YKYJ_JMMXB", kAgent, kMonth, 777);
    ASSERT_TRUE(amend.DoStartAmendDeclare(Month().get(), nullptr));
    EXPECT_EQ(Count("KWO_YKYJ_JMMXBBG", "KJYWRID = 7 AND SDYF = '202406'"), 4);
    EXPECT_EQ(Count("KWO_YKYJ_JMMXBBG", "SDYF = '202405' OR KJYWRID = 8"), 0);
}

TEST_F(AmendDeclareTest, AFailingTableUndoesTheWholeStep) {
    kwo::TYKYJAmendDeclare amend;
    FillEveryTable(amend);
    Exec("DROP TABLE KWO_YKYJ_WYLJBBG");
    EXPECT_FALSE(amend.DoStartAmendDeclare(Month().get(), nullptr));
    EXPECT_EQ(amend.GetErrorInfo()->GetErrorCode(), 1);
    EXPECT_EQ(amend.GetErrorInfo()->GetErrorMsg(), "执行数据库操作失败，请联系服务商。");
    for (const kwo::TAmendTable& t : amend.GetTableList())
        if (t.backup != "KWO_YKYJ_WYLJBBG") {
            EXPECT_EQ(Count(t.backup), 0) << t.backup;
        }
    EXPECT_EQ(Count("RZB", "CZNR LIKE '%启动更正%'"), 0);
    EXPECT_FALSE(db_->InTransaction());
}

}  // namespace
}  // namespace ykyj_files_test

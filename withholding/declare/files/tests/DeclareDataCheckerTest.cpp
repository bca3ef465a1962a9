// The declaration checks over a real database and the module's item managers: every check with a month
// that fails it, and a month that passes them all.

#include <map>

#include "FilesFixture.h"
#include "framework/dictionaries/CodeDictAccess.h"
#include "withholding/declare/files/DeclareDataChecker.h"

namespace ykyj_files_test {
namespace {

using Check = bool (kwo::TYKYJDeclareDataChecker::*)();
using C = kwo::TYKYJDeclareDataChecker;

// The checker reads the rows and payees a test stores, so a test arranges its month first and runs
// a check afterwards. Row writes the item rows with plain SQL, without the item managers. The
// other helpers translate a kind's code into the code its rows carry, the payee it accepts and
// that payee's name.
class DeclareDataCheckerTest : public FilesTest {
  protected:
    // The agent id 7 is kAgent, so the row belongs to the current agent. With no wyid the row gets
    // "W1", "W2" and so on from a counter that runs on through the whole process, which keeps ids
    // distinct. Tests that expect the row id check to pass give an id from MakeRowId instead.
    void Row(const std::string& table, const std::string& nsrid, const std::string& sdxm, int gxbz,
             const std::string& wyid = "", const std::string& sdyf = kMonth) {
        static int n = 0;
        const std::string id = wyid.empty() ? "W" + std::to_string(++n) : wyid;
        // The column list depends on the table: where QSRQ exists, QSRQ and ZZRQ are both filled.
        // Their dates stay in June 2024 even when sdyf names another month.
        const bool dated = db_->FieldExists(table, "QSRQ");
        Exec("INSERT INTO " + table + " (KJYWRID, NSRID, SDYF, SDXM, GXBZ, WYID" +
             (dated ? ", QSRQ, ZZRQ" : "") + ") VALUES (7, '" + nsrid + "', '" + sdyf + "', '" + sdxm +
             "', " + std::to_string(gxbz) + ", '" + id + "'" + (dated ? ", '2024-06-01', '2024-06-30'" : "") +
             ")");
    }
    // The code rows of the kind carry: the manager's own for the kinds of one code.
    static std::string RowCode(const std::string& sdxm) {
        Ref<kwo::IKWO_YKYJ_CategoryManager> c = kwo::GetKWO_YKYJ_CategoryManager();
        const std::map<std::string, std::string> own = {
            {"0500", c->GetTaxItemManagerGCSD()->GetSDXM()},
            {"0600", c->GetTaxItemManagerTXQSYFSD()->GetSDXM()},
            {"0103", c->GetTaxItemManagerQNJ()->GetSDXM()},
            {"0110", c->GetTaxItemManagerNJLQ()->GetSDXM()},
            {"0111", c->GetTaxItemManagerTQTX()->GetSDXM()},
            {"0108", c->GetTaxItemManagerJCLDHTYCXBC()->GetSDXM()},
            {"0109", c->GetTaxItemManagerGQJL()->GetSDXM()}};
        // A code without an entry goes into the row unchanged, as "0101" and the labour codes
        // "0401", "0499" and "0402" do.
        auto it = own.find(sdxm);
        return it == own.end() ? sdxm : it->second;
    }
    // The payee whose employment type the kind accepts: general labour "29", insurance agents "21",
    // employees "10" for the rest.
    static std::string PayeeOf(const std::string& sdxm) {
        return sdxm == "0401" || sdxm == "0499" ? "P4" : sdxm == "0402" ? "P2" : "P1";
    }
    void AddPayees(bool reported = true) {
        AddPayee("P1", "张三", 10, 0, reported);
        AddPayee("P2", "李四", 21, 0, reported);
        AddPayee("P4", "赵六", 29, 0, reported);
    }
    // Covers just the payees of AddPayees: an id other than P1 and P2 gets the name of P4.
    static std::string NameOf(const std::string& nsrid) {
        return nsrid == "P1" ? "张三" : nsrid == "P2" ? "李四" : "赵六";
    }
    // Expects the check to fail and returns the text it left in the checker. The expectation is
    // not fatal, so a check that passes by mistake still yields its message for the comparisons
    // that follow.
    std::string Message(Check check) {
        EXPECT_FALSE((checker_.get()->*check)());
        return checker_->GetErrorInfo()->GetErrorMsg();
    }
    Ref<kwo::TYKYJDeclareDataChecker> checker_{new kwo::TYKYJDeclareDataChecker};
};

// sdxm is the key of the kind, and the stored code can differ from it, so rows are written with
// RowCode(sdxm).
struct Kind {
    const char* table;
    const char* sdxm;
    Check check;
};

// Five entries share KWO_YKYJ_FGZXJB, and "0401" and "0499" also share CheckLabor. A test that
// goes through the kinds one by one must therefore empty the table between them, or rows of one
// kind would show up in the check of the next.
const Kind kKinds[] = {
    {"KWO_YKYJ_GZXJB", "0101", &C::CheckWage},       {"KWO_YKYJ_FGZXJB", "0401", &C::CheckLabor},
    {"KWO_YKYJ_FGZXJB", "0499", &C::CheckLabor},     {"KWO_YKYJ_FGZXJB", "0402", &C::CheckLaborAccu},
    {"KWO_YKYJ_FGZXJB", "0500", &C::CheckRoyalty},   {"KWO_YKYJ_FGZXJB", "0600", &C::CheckFranchise},
    {"KWO_YKYJ_QNJMXB", "0103", &C::CheckQNJ},       {"KWO_YKYJ_NJLQMXB", "0110", &C::CheckNJLQ},
    {"KWO_YKYJ_TQTXMXB", "0111", &C::CheckTQTX},     {"KWO_YKYJ_JCLDHTYCXBCB", "0108", &C::CheckJCHT},
    {"KWO_YKYJ_GRGQJLSRMXB", "0109", &C::CheckGQJL},
};

TEST_F(DeclareDataCheckerTest, AnEmptyMonthAndACalculatedReportedMonthPass) {
    EXPECT_TRUE(checker_->CheckAll()) << checker_->GetErrorInfo()->GetErrorMsg();
    AddPayees();
    // All kinds are stored together, each with flag 0, a payee that fits and a generated row id,
    // so that CheckAll finds nothing to report in a full month.
    for (const Kind& k : kKinds)
        Row(k.table, PayeeOf(k.sdxm), RowCode(k.sdxm), 0, kwo::GetBaseFuncs()->MakeRowId());
    EXPECT_TRUE(checker_->CheckAll()) << checker_->GetErrorInfo()->GetErrorMsg();
    EXPECT_TRUE(checker_->DOcheckNSRDjxh());
}

TEST_F(DeclareDataCheckerTest, EveryKindFailsOnAnUncalculatedRow) {
    AddPayees();
    for (const Kind& k : kKinds) {
        SCOPED_TRACE(k.sdxm);
        Exec(std::string("DELETE FROM ") + k.table);
        const std::string nsrid = PayeeOf(k.sdxm);
        // GXBZ 1 marks the row as not calculated. The payee is registered and of the right type,
        // so this flag is what makes the check fail.
        Row(k.table, nsrid, RowCode(k.sdxm), 1);
        const std::string message = Message(k.check);
        EXPECT_NE(message.find("未计算税款：\r\n姓名【" + NameOf(nsrid) + "】"), std::string::npos)
            << message;
        EXPECT_EQ(checker_->GetErrorInfo()->GetErrorCode(), 1);
        // Each kind is checked once in the whole run.
        EXPECT_FALSE(checker_->CheckAll());
        const std::string all = checker_->GetErrorInfo()->GetErrorMsg();
        // The first and last occurrence coincide, so the heading is not repeated. For "0401" this
        // shows that the check it shares with "0499" does not report the same row twice.
        EXPECT_EQ(all.find("未计算税款"), all.rfind("未计算税款")) << all;
        Exec(std::string("DELETE FROM ") + k.table);
    }
}

TEST_F(DeclareDataCheckerTest, EveryKindFailsOnAnUnreportedPayeeListedOnce) {
    AddPayees(false);
    for (const Kind& k : kKinds) {
        SCOPED_TRACE(k.sdxm);
        const std::string nsrid = PayeeOf(k.sdxm);
        Row(k.table, nsrid, RowCode(k.sdxm), 0);
        // The same payee in May, outside the declared month 202406, must not add a second mention
        // of the name.
        Row(k.table, nsrid, RowCode(k.sdxm), 0, "", "202405");
        // A second row of the payee in the month: wages by another wage item, the rest by another row id.
        if (std::string(k.table) == "KWO_YKYJ_GZXJB")
            Row(k.table, nsrid, "0104", 0);
        else if (std::string(k.table) == "KWO_YKYJ_FGZXJB")
            Row(k.table, nsrid, k.sdxm, 0);
        // DoCalcCheck takes the code of a group of items: wages are asked for as "0100", and
        // "0499" goes through "0401". The other kinds use their own code.
        ASSERT_TRUE(checker_->DoCalcCheck(std::string(k.sdxm) == "0499"   ? "0401"
                                          : std::string(k.sdxm) == "0101" ? "0100"
                                                                          : k.sdxm) == false);
        const std::string message = checker_->GetErrorInfo()->GetErrorMsg();
        EXPECT_NE(message.find("以下人员未报送，无法申报【"), std::string::npos) << message;
        EXPECT_NE(message.find(NameOf(nsrid)), std::string::npos) << message;
        EXPECT_EQ(message.find(NameOf(nsrid)), message.rfind(NameOf(nsrid))) << message;
        Exec(std::string("DELETE FROM ") + k.table);
    }
    // The deletes above have no month condition, so the May rows are gone too. The payees are
    // still unregistered, yet the check passes because no row refers to them; one row of P1 is
    // enough to make it fail.
    EXPECT_TRUE(checker_->DOcheckNSRDjxh());
    Row("KWO_YKYJ_QNJMXB", "P1", RowCode("0103"), 0);
    EXPECT_FALSE(checker_->DOcheckNSRDjxh());
    EXPECT_EQ(
        checker_->GetErrorInfo()->GetErrorMsg(),
        "存在人员信息采集后，从未报送成功过的人员，请从【人员信息采集】菜单进行【报送】和【获取反馈】。");
}

TEST_F(DeclareDataCheckerTest, UncalculatedRowsAreReportedBeforeMissingRegistrations) {
    AddPayee("P3", "王五", 10, 0, false);
    Row("KWO_YKYJ_GZXJB", "P3", "0101", 1);
    // No payee has the id GONE, so the check has no name to show and must report the id itself.
    // Both findings are expected in one message: the missing payee does not hide the uncalculated
    // rows.
    Row("KWO_YKYJ_GZXJB", "GONE", "0104", 1);
    const std::string message = Message(&C::CheckWage);
    EXPECT_NE(message.find("未计算税款"), std::string::npos) << message;
    EXPECT_NE(message.find("【GONE】无效的纳税人ID"), std::string::npos) << message;
}

TEST_F(DeclareDataCheckerTest, AbnormalPayeesFailTheirKindEachOnce) {
    AddPayee("P1", "张三", 10, 1);
    AddPayee("P2", "李四", 21, 1);
    // The two rows of P2 are stored around the row of P1, so listing P2 once cannot rest on its
    // rows being stored next to each other.
    Row("KWO_YKYJ_GZXJB", "P2", "0101", 0);
    Row("KWO_YKYJ_GZXJB", "P1", "0101", 0);
    Row("KWO_YKYJ_GZXJB", "P2", "0104", 0);
    const std::string message = Message(&C::CheckWage);
    EXPECT_NE(message.find("存在以下状态异常人员记录：\r\n姓名【"), std::string::npos) << message;
    EXPECT_NE(message.find("人员状态为：非正常"), std::string::npos) << message;
    EXPECT_NE(message.find("姓名【张三】"), std::string::npos) << message;
    EXPECT_NE(message.find("姓名【李四】"), std::string::npos) << message;
    EXPECT_EQ(message.find("姓名【李四】"), message.rfind("姓名【李四】")) << message;
}

TEST_F(DeclareDataCheckerTest, EmploymentTypeMustFitTheLabourItem) {
    // Type 22 does not fit item "0402", which takes 21. The returned payee is kept so that its
    // type can be changed below.
    Ref<kwo::INsrItem> p = AddPayee("P1", "张三", 22);
    Row("KWO_YKYJ_FGZXJB", "P1", "0402", 0);
    const std::string message = Message(&C::CheckLaborAccu);
    EXPECT_NE(message.find("任职受雇从业类型与所得项目不匹配记录：\r\n姓名[张三]"), std::string::npos)
        << message;
    EXPECT_NE(message.find("任职受雇从业类型为[" + kwo::GetRZSGCYLXCodeDict()->GetNameByCode("22") + "]"),
              std::string::npos)
        << message;
    // The test changes the payee object and leaves the row alone. The same checker then passes, so
    // it goes by the payee's present type and not by its earlier result.
    p->SetSFGY(21);
    EXPECT_TRUE(checker_->CheckLaborAccu()) << checker_->GetErrorInfo()->GetErrorMsg();
}

TEST_F(DeclareDataCheckerTest, EveryWageRowIdIsVerified) {
    AddPayee("P1", "张三");
    // Gives sixty rows the codes "0110" to "0169", each with its own generated id. The forged row
    // comes last with "0199", outside that range, so the check must look beyond many good rows to
    // find it.
    for (int i = 0; i < 60; ++i)
        Row("KWO_YKYJ_GZXJB", "P1", "01" + std::to_string(10 + i), 0, kwo::GetBaseFuncs()->MakeRowId());
    EXPECT_TRUE(checker_->DoCheckWYID()) << checker_->GetErrorInfo()->GetErrorMsg();
    Row("KWO_YKYJ_GZXJB", "P1", "0199", 0, "FORGED0000000000");
    EXPECT_EQ(Message(&C::DoCheckWYID), "数据非法修改，不能申报！");
}

// The wage check reads the rows' ids for the row id check; what it read stands only while nothing was
// written since.
TEST_F(DeclareDataCheckerTest, TheRowIdsTheWageCheckReadServeOnlyTheUnchangedMonth) {
    AddPayee("P1", "张三");
    Row("KWO_YKYJ_GZXJB", "P1", "0101", 0, kwo::GetBaseFuncs()->MakeRowId());
    // The first wage check reads a month whose one id is good. The forged row is written after
    // that, so an answer from the ids read earlier would wrongly pass.
    EXPECT_TRUE(checker_->CheckWage()) << checker_->GetErrorInfo()->GetErrorMsg();
    Row("KWO_YKYJ_GZXJB", "P1", "0104", 0, "FORGED0000000000");
    EXPECT_EQ(Message(&C::DoCheckWYID), "数据非法修改，不能申报！");

    // The wage check itself does not judge row ids and passes with the forged row present. The ids
    // it has now read must still make the row id check fail.
    EXPECT_TRUE(checker_->CheckWage()) << checker_->GetErrorInfo()->GetErrorMsg();
    EXPECT_EQ(Message(&C::DoCheckWYID), "数据非法修改，不能申报！");
    // A delete counts as a write too: the ids read before it include the forged one and must be
    // read again.
    Exec("DELETE FROM KWO_YKYJ_GZXJB WHERE SDXM = '0104'");
    EXPECT_TRUE(checker_->DoCheckWYID()) << checker_->GetErrorInfo()->GetErrorMsg();
}

TEST_F(DeclareDataCheckerTest, UnknownItemCodeIsRefused) {
    // The refusal names the code it was given, and the expected text ends with a space.
    EXPECT_FALSE(checker_->DoCalcCheck("0999"));
    EXPECT_EQ(checker_->GetErrorInfo()->GetErrorMsg(), "参数异常：【0999】不是有效的综合所得填写类型。 ");
}

}  // namespace
}  // namespace ykyj_files_test

// The non-resident month's declaration on the declaring road against the local bureau peer over HTTPS
// and an encrypted database: totals, check, declaring, feedback (accepted, refused, with tax to pay,
// still processing, unknown to the bureau), status, invalidation, amendment, and the ways it can break.

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "FJMDeclaringFixture.h"
#include "declaring/DeclareStatus.h"
#include "declaring/testing/DeclaringTesting.h"
#include "framework/module/ServiceRegistry.h"
#include "nonresident/managers/KindManagers.h"
#include "outside/ravelin/Ravelin.h"

namespace fjm_declaring_test {
namespace {

using kwo::localbureau::DeclarationVerdict;
using kwo::localbureau::Fault;
using kwo::localbureau::PackageFault;

// Adds a status target of its own to the declaring fixture, and helpers that compare a record with
// the expected state and with its stored row.
class FJMRoadTest : public FJMDeclaringTest {
  protected:
    void SetUp() override {
        FJMDeclaringTest::SetUp();
        // A failed ASSERT in the base SetUp returns only from that function, so without this check
        // the code below would use a manager that may not exist.
        if (HasFatalFailure())
            return;
        auto* manager = dynamic_cast<kwo::TFJMDeclareManager*>(Manager().get());
        ASSERT_TRUE(manager);
        status_ = (dir_ / "dkdjinfo.ini").string();
        // The status file lies in the test's own directory and the event name carries the process
        // id, which keeps test processes running side by side from signalling each other.
        manager->SetStatusTarget(
            {status_, std::string(kwo::kDeclareStatusEvent) + ".fjm." + std::to_string(::getpid())});
    }
    // Leaves the month sent but without feedback, the starting point for tests about the bureau's
    // answer. A verdict that should apply has to be set on the peer beforehand or before the
    // feedback.
    Ref<kwo::IFJMDeclareInfo> Sent() {
        SummarizedMonth();
        Ref<kwo::IFJMDeclareInfo> record = Current();
        EXPECT_TRUE(record);
        if (record) {
            EXPECT_EQ(Manager()->Declare(record.get(), nullptr), 0) << ErrorText();
        }
        return record;
    }
    // The numbers are SBBZ, SBFKBZ, KKFKBZ and ZFBZ. In these tests 2, 5, 0, -2 is a month sent
    // and waiting for feedback, 2, 3 one that was accepted, and 0, 0 one that can be declared
    // again. ZFBZ leaves -2 when an invalidation is sent.
    static void ExpectState(kwo::IKWO_DeclareInfo* r, int sbbz, int sbfkbz, int kkfkbz, int zfbz) {
        kwo_declaring_test::ExpectDeclareState(r, sbbz, sbfkbz, kkfkbz, zfbz);
    }
    // Loads the month afresh and compares it with the record in memory, so a change that was made
    // on the object but never saved is caught. Stored() reads kMonth, so this suits only tests
    // that stay in that month.
    void ExpectStoredAs(kwo::IKWO_DeclareInfo* r) { kwo_declaring_test::ExpectSameValues(Stored().get(), r); }
    std::vector<std::string> StatusEntries() const {
        return kwo_declaring_test::StatusFileEntries(ReadText(status_));
    }
    std::string status_;
};

// Takes one record through the whole cycle, each step starting from the state the one before left:
// summarize, declare, feedback, amend, revoke, invalidate, feedback.
TEST_F(FJMRoadTest, AMonthIsTotalledDeclaredAmendedAndInvalidated) {
    SummarizedMonth();
    Ref<kwo::IFJMDeclareInfo> record = Current();
    ASSERT_TRUE(record);
    // Payee A has rows in both tables: two persons, three rows.
    EXPECT_EQ(record->GetSBRS(), 2);
    EXPECT_EQ(record->GetSBRC(), 3);
    EXPECT_EQ(record->GetSRE(), A("45000"));
    EXPECT_EQ(record->GetYINGKJSE(), A("8390"));
    EXPECT_EQ(record->GetBBLB(), "SB0703");
    EXPECT_EQ(Scalar("SELECT MARK FROM KWO_FJM_SBZB WHERE SDYF = '202406'"), "0");
    EXPECT_TRUE(Manager()->CanDeclare()) << ErrorText();
    // "{}" is the error text when there is nothing to report.
    EXPECT_EQ(ErrorText(), "{}");

    ASSERT_EQ(Manager()->Declare(record.get(), nullptr), 0) << ErrorText();
    // Copied now because the successful invalidation further down gives the record another number.
    const std::string first = record->GetWYSBH();  // the number it went out with
    EXPECT_EQ(first.rfind("SB0703_91350200XXXX_", 0), 0u) << first;
    ExpectState(record.get(), 2, 5, 0, -2);
    ExpectStoredAs(record.get());
    const auto received = host_.Peer().Declarations().Received();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].wysbh, first);
    EXPECT_EQ(received[0].bblb, "SB0703");
    EXPECT_EQ(received[0].agent, kAgentCode);
    // SetUp lists four document names for this report, but this month's package carries just the
    // first.
    EXPECT_EQ(received[0].documents, std::vector<std::string>{"TaxMLBd_A061005020.xml"});
    // Sending alone writes no status entry; the single entry appears with the feedback.
    EXPECT_TRUE(StatusEntries().empty());

    ASSERT_EQ(Manager()->FeedBack(record.get(), nullptr), 0) << ErrorText();
    const std::string report = Report();
    EXPECT_NE(report.find("非居民代扣代缴报表申报"), std::string::npos) << report;
    EXPECT_NE(report.find("申报反馈信息：申报成功"), std::string::npos) << report;
    ExpectState(record.get(), 2, 3, 0, -2);
    ExpectStoredAs(record.get());
    ASSERT_EQ(StatusEntries().size(), 1u);
    const nlohmann::json status = nlohmann::json::parse(StatusEntries()[0]);
    EXPECT_EQ(status["bblb"], "3");
    // The entry must name the number the declaration went out with, since that is what ties it to
    // the bureau's answer.
    EXPECT_EQ(status["batchNumber"], first);
    EXPECT_EQ(Count("RZB", "CZNR LIKE '%报表类别[综合所得非居民代扣代缴]：发送申报。'"), 1);

    // The amendment backs the month up and revokes it back.
    ASSERT_EQ(Manager()->StartAmend(record.get(), nullptr), 0) << ErrorText();
    EXPECT_EQ(record->GetSBCS(), 2);
    // The last two parts of the number are the kind and the count of the declaration: 1 for an
    // amendment and 02 for the second one.
    EXPECT_TRUE(record->GetWYSBH().ends_with("_1_02")) << record->GetWYSBH();
    // The backup tables hold copies of the two LDSDB rows and the one FLDSDB row, and KWO_SBBFBJ
    // holds the marker that a backup exists.
    EXPECT_EQ(Count("KWO_FJM_LDSDBBG", "SDYF = '202406'"), 2);
    EXPECT_EQ(Count("KWO_FJM_FLDSDBBG", "SDYF = '202406'"), 1);
    EXPECT_EQ(Count("KWO_SBBFBJ", "BBLB = 'SB0703' AND SDYF = '202406'"), 1);
    // With the live rows gone, the one row counted after the revoke can only have come from the
    // backup.
    Exec("DELETE FROM KWO_FJM_FLDSDB");
    ASSERT_EQ(Manager()->RevokeAmend(record.get(), nullptr), 0) << ErrorText();
    EXPECT_EQ(record->GetSBCS(), 1);
    EXPECT_EQ(Count("KWO_FJM_FLDSDB"), 1);
    EXPECT_EQ(Count("KWO_FJM_LDSDBBG"), 0);
    // The revoke also clears the backup and its marker, so a second revoke would find nothing to
    // restore.
    EXPECT_EQ(Count("KWO_SBBFBJ"), 0);
    // Back to the accepted state the month had before the amendment started.
    ExpectState(record.get(), 2, 3, 0, -2);

    // Invalidation: sent, then decided by feedback; the month is declarable again.
    ASSERT_EQ(Manager()->InvalidDeclare(record.get(), nullptr), 0) << ErrorText();
    // ZFBZ 2 means the request is out but undecided; the declaration itself changes only with the
    // next feedback.
    EXPECT_EQ(record->GetZFBZ(), 2);
    EXPECT_NE(record->GetZFSJ(), kwo::DateTime());
    ASSERT_EQ(Manager()->FeedBack(record.get(), nullptr), 0) << ErrorText();
    EXPECT_NE(Report().find("作废反馈信息：作废成功"), std::string::npos);
    // An accepted invalidation resets ZFBZ to -2 along with the other states, and the new number
    // keeps the next declaration apart from the invalidated one.
    ExpectState(record.get(), 0, 0, 0, -2);
    EXPECT_NE(record->GetWYSBH(), first);
    ExpectStoredAs(record.get());
    // The withholding declaration's table is not touched.
    EXPECT_EQ(Count("KWO_YKYJ_SBZB"), 0);
}

// Each feedback result of the bureau as the record takes it.
TEST_F(FJMRoadTest, TheBureausResultsAreAppliedToTheRecord) {
    // Pairs a bureau verdict with the three states it should lead to, whether the record gets a
    // new number and whether it may be declared again.
    struct Case {
        const char* name;
        DeclarationVerdict verdict;
        int sbbz, sbfkbz, kkfkbz;
        bool newNumber;
        bool declarable;
    };
    DeclarationVerdict refused;
    refused.sfcg = 0;
    refused.fkxx = "申报数据有误";
    DeclarationVerdict processing;
    processing.sfcg = 2;
    processing.fkxx = "申报处理中";
    DeclarationVerdict toPay;
    toPay.payment = true;
    toPay.kkSfcg = 1;
    toPay.ykkhj = "8390.00";
    // Paid 0.50 against 8390.00 due: the payment result is there, yet the tax still counts as
    // unpaid.
    toPay.ykje = "0.50";
    DeclarationVerdict nothingToPay;
    nothingToPay.sfcg = 3;
    // The expected columns are SBBZ, SBFKBZ, KKFKBZ, new number, declarable. Only the refusal
    // gives a new number and opens the month; a verdict still in processing leaves the waiting
    // state 2, 5.
    const Case cases[] = {
        {"refused", refused, 1, 4, 0, true, true},
        {"processing", processing, 2, 5, 0, false, false},
        {"tax to pay", toPay, 2, 3, 1, false, false},
        {"nothing to pay", nothingToPay, 2, 3, 3, false, false},
    };
    // The rows of 202406 serve as the template that each case copies; that month itself is not
    // declared here.
    SummarizedMonth();
    int month = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A month of its own for each case: the peer keeps the periods it accepted.
        const std::string sdyf = "20230" + std::to_string(++month);
        // The rows go through a temporary table so that month and row id can be changed before
        // they return. Appending the month to WYID keeps the copies from sharing an id with the
        // originals.
        for (const char* table : {"KWO_FJM_LDSDB", "KWO_FJM_FLDSDB"}) {
            Exec(std::string("CREATE TEMP TABLE T AS SELECT * FROM ") + table + " WHERE SDYF = '202406'");
            Exec("UPDATE T SET SDYF = '" + sdyf + "', WYID = WYID || '" + sdyf + "'");
            Exec(std::string("INSERT INTO ") + table + " SELECT * FROM T");
            Exec("DROP TABLE T");
        }
        // Moves the manager to the case's month, so the Current() that follows returns that
        // month's record and not the one before.
        Manager()->SetSDYF(sdyf);
        Ref<kwo::IFJMDeclareInfo> record = Current();
        ASSERT_TRUE(record) << ErrorText();
        EXPECT_EQ(record->GetSDYF(), sdyf);
        Ref<kwo::IErrorInfo> error = kwo::NewErrorInfo();
        // The month is new to the manager and has only copied rows, so its totals have to be built
        // before it is declared.
        ASSERT_TRUE(kwo::Summarize(record.get(), error.get(), nullptr)) << error->GetErrorMsg();
        EXPECT_EQ(record->GetSBRS(), 2);
        host_.Peer().Declarations().SetVerdict(c.verdict);
        ASSERT_EQ(Manager()->Declare(record.get(), nullptr), 0) << ErrorText();
        // Taken between declaring and feedback, so the comparison below sees only a change made by
        // the feedback.
        const std::string number = record->GetWYSBH();
        ASSERT_EQ(Manager()->FeedBack(record.get(), nullptr), 0) << ErrorText();
        ExpectState(record.get(), c.sbbz, c.sbfkbz, c.kkfkbz, -2);
        EXPECT_EQ(record->GetWYSBH() != number, c.newNumber);
        EXPECT_EQ(record->GetEnabledActions().Contains(kwo::daDeclare), c.declarable);
        // Loads by sdyf rather than with Stored(), which would read 202406.
        kwo_declaring_test::ExpectSameValues(Manager()->LoadData(sdyf).get(), record.get());
        if (c.verdict.payment) {
            EXPECT_EQ(record->GetYKJSE(), Amount());  // 0.50 paid counts as nothing paid
            EXPECT_EQ(record->GetYBTSE(), A("8390"));
        }
    }
}

// Depends on Show1YMZ=1 in the fixture's configuration. The tax of 0.80 stays on the record as it
// is; only KKFKBZ becomes 3, the same value as for the bureau's own "nothing to pay".
TEST_F(FJMRoadTest, ATaxOfAtMostOneYuanIsNothingToPayWhenTheInstallationSaysSo) {
    AddPayee("PA");
    IncomeRow("KWO_FJM_FLDSDB", "PA", "0601", "4", "0.80");
    Ref<kwo::IFJMDeclareInfo> record = Current();
    Ref<kwo::IErrorInfo> error = kwo::NewErrorInfo();
    ASSERT_TRUE(kwo::Summarize(record.get(), error.get(), nullptr)) << error->GetErrorMsg();
    EXPECT_EQ(record->GetYINGKJSE(), A("0.80"));
    ASSERT_EQ(Manager()->Declare(record.get(), nullptr), 0) << ErrorText();
    ASSERT_EQ(Manager()->FeedBack(record.get(), nullptr), 0) << ErrorText();
    ExpectState(record.get(), 2, 3, 3, -2);
    EXPECT_TRUE(record->GetEnabledActions().Contains(kwo::daStartAmend));
}

TEST_F(FJMRoadTest, ADeclarationTheBureauDoesNotKnowIsDeclaredAgainUnderANewNumber) {
    SummarizedMonth();
    // The connection breaks before the peer takes the declaration, so nothing is received.
    host_.Peer().SetFault("/sbzs/6012", Fault::DropConnection);
    Ref<kwo::IFJMDeclareInfo> record = Current();
    // Declare fails, but the record still goes to 2, 5: the sender cannot tell a lost request from
    // a lost answer, and only feedback can settle it.
    EXPECT_EQ(Manager()->Declare(record.get(), nullptr), -1);
    const std::string number = record->GetWYSBH();  // the number it went out with
    ExpectState(record.get(), 2, 5, 0, -2);
    host_.Peer().ClearFaults();
    // Result 6: the bureau never received it.
    ASSERT_EQ(Manager()->FeedBack(record.get(), nullptr), 0) << ErrorText();
    EXPECT_NE(Report().find("税务机关未收到该申报，请重新申报。"), std::string::npos);
    ExpectState(record.get(), 0, 0, 0, -2);
    // The new number belongs to the second attempt; the lost one is not used again.
    EXPECT_NE(record->GetWYSBH(), number);
    ExpectStoredAs(record.get());
    // The same record object can be declared at once, without summarizing or loading it again.
    ASSERT_EQ(Manager()->Declare(record.get(), nullptr), 0) << ErrorText();
    ASSERT_EQ(Manager()->FeedBack(record.get(), nullptr), 0) << ErrorText();
    ExpectState(record.get(), 2, 3, 0, -2);
}

TEST_F(FJMRoadTest, ATimeOutAfterReceiptKeepsTheMonthWaitingAndNoSecondDeclarationGoesOut) {
    SummarizedMonth();
    // Here the peer does take the declaration and only the answer is lost, the opposite of
    // DropConnection.
    host_.Peer().SetFault("/sbzs/6012", Fault::DropAfterReceipt);
    Ref<kwo::IFJMDeclareInfo> record = Current();
    EXPECT_EQ(Manager()->Declare(record.get(), nullptr), -1);
    EXPECT_NE(ErrorText().find("未能确认税务机关是否已收到本次申报"), std::string::npos) << ErrorText();
    ExpectState(record.get(), 2, 5, 0, -2);
    host_.Peer().ClearFaults();
    // The network works again, so this refusal comes from the record's state alone. If it were
    // sent, the bureau would hold two declarations for one month.
    EXPECT_EQ(Manager()->Declare(record.get(), nullptr), -1);
    EXPECT_EQ(ErrorText(), "当前申报记录不可执行申报操作。");
    ASSERT_EQ(Manager()->FeedBack(record.get(), nullptr), 0) << ErrorText();
    ExpectState(record.get(), 2, 3, 0, -2);
    // One declaration in all, although Declare was called twice.
    EXPECT_EQ(host_.Peer().Declarations().Received().size(), 1u);
}

// A child process sends the declaration and is killed before it gets an answer, so what the parent
// finds afterwards is only what had been stored before the send.
TEST_F(FJMRoadTest, TheProgramStoppedAfterTheSendLeavesAMonthThatTheNextFeedbackDecides) {
    SummarizedMonth();
    Ref<kwo::IFJMDeclareInfo> record = Current();
    host_.Peer().SetFault("/sbzs/6012", Fault::TimeoutAfterReceipt);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        Manager()->Declare(record.get(), nullptr);
        // Leaves without destructors or exit handlers, so the child does not run the rest of the
        // test or the fixture's teardown.
        _exit(0);
    }
    // Waiting for the receipt puts the kill after the send; killed earlier, the child might have
    // sent nothing.
    const bool taken = host_.Peer().Declarations().WaitForDeclarations(1, 20000);
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    // Asserted only after the child was killed and reaped, so a failure here leaves no process
    // behind.
    ASSERT_TRUE(taken);
    host_.Peer().ClearFaults();
    const std::string number = host_.Peer().Declarations().Received().at(0).wysbh;  // as it went out
    // The child worked on its own copy of memory, so the parent's record knows nothing of the
    // send. Clearing it makes Current() read the row the child stored.
    Manager()->ClearCurrentDeclareInfo();
    Ref<kwo::IFJMDeclareInfo> again = Current();
    ExpectState(again.get(), 2, 5, 0, -2);
    // The number must have been saved before sending, or the feedback could not ask for the
    // declaration the bureau holds.
    EXPECT_EQ(again->GetWYSBH(), number);
    EXPECT_EQ(Manager()->Declare(again.get(), nullptr), -1);
    ASSERT_EQ(Manager()->FeedBack(again.get(), nullptr), 0) << ErrorText();
    ExpectState(again.get(), 2, 3, 0, -2);
    EXPECT_EQ(host_.Peer().Declarations().Received().size(), 1u);
}

// Each faulty package is tried on the same record, so a change made by one would show in the next
// round as well.
TEST_F(FJMRoadTest, APackageThatDoesNotBelongOrDoesNotReadChangesNothing) {
    Ref<kwo::IFJMDeclareInfo> record = Sent();
    ASSERT_TRUE(record);
    for (PackageFault fault :
         {PackageFault::Broken, PackageFault::WrongDigest, PackageFault::OtherDeclaration}) {
        SCOPED_TRACE(static_cast<int>(fault));
        host_.Peer().Declarations().SetPackageFault(fault);
        EXPECT_EQ(Manager()->FeedBack(record.get(), nullptr), -1);
        // Code 2 accompanies the failure too: the message still names a report file.
        EXPECT_EQ(Manager()->GetErrorInfo()->GetErrorCode(), 2);
        ExpectState(record.get(), 2, 5, 0, -2);
        ExpectStoredAs(record.get());
    }
    // The same record then takes a proper answer, which shows that the failed attempts did not use
    // up the feedback.
    host_.Peer().Declarations().SetPackageFault(PackageFault::None);
    ASSERT_EQ(Manager()->FeedBack(record.get(), nullptr), 0) << ErrorText();
    ExpectState(record.get(), 2, 3, 0, -2);
}

TEST_F(FJMRoadTest, AResultCodeThatIsNoNumberIsRefusedAndTheMonthStaysWaiting) {
    // Read as 0 it would fail a declaration the bureau may hold and open the month for a second one.
    DeclarationVerdict unreadable;
    // Puts text where the result code belongs, so the answer arrives intact but the code does not
    // parse as a number.
    unreadable.sfcgText = "成功";
    host_.Peer().Declarations().SetVerdict(unreadable);
    Ref<kwo::IFJMDeclareInfo> record = Sent();
    ASSERT_TRUE(record);
    const std::string number = record->GetWYSBH();
    EXPECT_EQ(Manager()->FeedBack(record.get(), nullptr), -1);
    EXPECT_NE(Report().find("反馈结果代码【成功】不是有效的数字"), std::string::npos);
    ExpectState(record.get(), 2, 5, 0, -2);
    // A refusal by the bureau would have changed the number; here it must stay, since the bureau
    // may hold a declaration under it.
    EXPECT_EQ(record->GetWYSBH(), number);
    ExpectStoredAs(record.get());
}

TEST_F(FJMRoadTest, ARefusedInvalidationLeavesTheDeclarationAsItWas) {
    DeclarationVerdict refusing;
    // Affects only the invalidation request; the declaration's own feedback before it still
    // succeeds.
    refusing.zfRefusal = "已开具完税证明，不能作废。";
    host_.Peer().Declarations().SetVerdict(refusing);
    Ref<kwo::IFJMDeclareInfo> record = Sent();
    ASSERT_TRUE(record);
    ASSERT_EQ(Manager()->FeedBack(record.get(), nullptr), 0) << ErrorText();
    EXPECT_EQ(Manager()->InvalidDeclare(record.get(), nullptr), -1);
    EXPECT_NE(ErrorText().find("已开具完税证明，不能作废。"), std::string::npos) << ErrorText();
    // ZFBZ is still -2, so no invalidation is left pending for a later feedback to decide.
    ExpectState(record.get(), 2, 3, 0, -2);
    ExpectStoredAs(record.get());
}

// A lost request is first recorded as pending, then as failed once the feedback shows that the
// bureau never had it.
TEST_F(FJMRoadTest, AnInvalidationTheBureauDidNotAnswerIsRecordedAsNotReceived) {
    Ref<kwo::IFJMDeclareInfo> record = Sent();
    ASSERT_TRUE(record);
    ASSERT_EQ(Manager()->FeedBack(record.get(), nullptr), 0) << ErrorText();
    // The request was lost on its way: the peer never saw it.
    host_.Peer().SetFault("/sbzs/6047", Fault::DropConnection);
    EXPECT_EQ(Manager()->InvalidDeclare(record.get(), nullptr), -1);
    // Set although the call returned -1, for the same reason a declaration waits after a broken
    // connection: the request may have arrived.
    EXPECT_EQ(record->GetZFBZ(), 2);
    host_.Peer().ClearFaults();
    EXPECT_EQ(Manager()->FeedBack(record.get(), nullptr), 0) << ErrorText();
    EXPECT_NE(Report().find("由于网络原因，税局尚未收到您的作废请求，本次作废失败。"), std::string::npos);
    // -1 marks the failed invalidation and differs from -2, the value where none was asked for.
    // The declaration stays accepted at 2, 3.
    EXPECT_EQ(record->GetZFBZ(), -1);
    ExpectState(record.get(), 2, 3, 0, -1);
    ExpectStoredAs(record.get());
}

TEST_F(FJMRoadTest, ARevokeWithoutBackupIsRefusedAndChangesNothing) {
    SummarizedMonth();
    Ref<kwo::IFJMDeclareInfo> record = Current();
    // An amendment record whose month was never backed up (stored before the marker existed, or by hand).
    Ref<kwo::IFJMDeclareInfo> amendment = Manager()->NewDeclareInfo();
    // Copies the month's record, then makes it a second, undeclared amendment. StartAmend is left
    // out on purpose, since it would create the backup this test must do without.
    amendment->AssignFrom(record.get());
    amendment->SetSBCS(2);
    amendment->SetSBLX(1);
    amendment->SetSBBZ(0);
    ASSERT_EQ(Manager()->SaveDeclareInfo(amendment.get()), 0) << ErrorText();
    EXPECT_EQ(Manager()->RevokeAmend(amendment.get(), nullptr), -1);
    EXPECT_EQ(ErrorText(), "当前所得月份没有启动更正时备份的数据，不能撤销更正。");
    // The refusal must come before a row is deleted: both income tables and the amendment record
    // are still complete.
    EXPECT_EQ(Count("KWO_FJM_LDSDB"), 2);
    EXPECT_EQ(Count("KWO_FJM_FLDSDB"), 1);
    EXPECT_EQ(Count("KWO_FJM_SBZB", "SBCS = 2"), 1);
}

TEST_F(FJMRoadTest, AnUnreportedPayeeStopsTheCheck) {
    SummarizedMonth();
    // The payee is stored with registered set to false, and the income row brings that payee into
    // the month.
    AddPayee("PC", "", false);
    IncomeRow("KWO_FJM_FLDSDB", "PC", "0601", "100", "20");
    EXPECT_FALSE(Manager()->CanDeclare());
    EXPECT_EQ(
        ErrorText(),
        "存在人员信息采集后，从未报送成功过的人员，请从【人员信息采集】菜单进行【报送】和【获取反馈】。");
}

TEST_F(FJMRoadTest, AMonthOfTwoRecordsAtItsHighestCountIsReportedNotOverwritten) {
    // Loading the current record stores the month's first row, which is then doubled below.
    Ref<kwo::IFJMDeclareInfo> record = Current();
    ASSERT_TRUE(record);
    // A table without the unique key (an old file) may hold two rows of the highest count.
    Exec("DROP INDEX IF EXISTS PK_KWO_FJM_SBZB");
    // CREATE TABLE AS carries over columns and rows but no keys, so the rebuilt table accepts the
    // same row twice.
    Exec("CREATE TABLE SBZB_COPY AS SELECT * FROM KWO_FJM_SBZB");
    Exec("DROP TABLE KWO_FJM_SBZB");
    Exec("CREATE TABLE KWO_FJM_SBZB AS SELECT * FROM SBZB_COPY");
    Exec("INSERT INTO KWO_FJM_SBZB SELECT * FROM SBZB_COPY");
    // Without this the manager could answer from the record it already holds and not read the
    // table.
    Manager()->ClearCurrentDeclareInfo();
    EXPECT_FALSE(Manager()->GetCurrentDeclareInfo());
    EXPECT_EQ(ErrorText(), "加载当前所得月份申报记录异常，请联系服务提供商。");
    // Still two rows: the failed load neither added a fresh record nor removed one.
    EXPECT_EQ(Count("KWO_FJM_SBZB"), 2);
}

// Without a kind manager to name the income tables the month holds no income to count: the totals are
// nothing, not a statement over an empty list of tables.
// Unlike the other modules' months, a non-resident month that was sent still takes its rows' totals.
TEST_F(FJMRoadTest, ASentMonthStillTakesTheTotalsOfItsRows) {
    AddPayee("PA");
    IncomeRow("KWO_FJM_FLDSDB", "PA", "0601", "100", "20");
    Ref<kwo::IFJMDeclareInfo> record = Current();
    Ref<kwo::IErrorInfo> error = kwo::NewErrorInfo();
    ASSERT_TRUE(kwo::Summarize(record.get(), error.get(), nullptr)) << error->GetErrorMsg();
    ASSERT_EQ(Manager()->Declare(record.get(), nullptr), 0) << ErrorText();
    ASSERT_EQ(Manager()->FeedBack(record.get(), nullptr), 0) << ErrorText();
    // Makes sure the month really is past declaring; otherwise the second Summarize would prove
    // nothing about a sent month.
    ASSERT_FALSE(record->GetEnabledActions().Contains(kwo::daDeclare));
    AddPayee("PB");
    IncomeRow("KWO_FJM_FLDSDB", "PB", "0601", "50", "10");
    ASSERT_TRUE(kwo::Summarize(record.get(), error.get(), nullptr)) << error->GetErrorMsg();
    EXPECT_EQ(record->GetSBRS(), 2);
    EXPECT_EQ(record->GetSRE(), A("150"));
    // 100 + 50 = 150, on the record and in its stored row.
    EXPECT_EQ(Stored()->GetSRE(), A("150"));
}

// The month's record is loaded first, while the managers are still registered, so only Summarize
// runs without them.
TEST_F(FJMRoadTest, AMonthWithoutKindManagersSumsToNothing) {
    Ref<kwo::IFJMDeclareInfo> record = Current();
    ASSERT_TRUE(record) << ErrorText();
    // Uses the registration walk to visit every kind manager's id, ignoring the creator and
    // unregistering the id instead.
    kwo::RegisterFJMManagers([](const kwo::Guid& iid, KwoServiceCreator) {
        RavelinUnregisterServiceClass(iid.ToString().c_str());
    });
    // Unregistering stops new instances; those already held have to be let go as well.
    kwo::ReleaseFJMManagers();
    Ref<kwo::IErrorInfo> error = kwo::NewErrorInfo();
    ASSERT_TRUE(kwo::Summarize(record.get(), error.get(), nullptr)) << error->GetErrorMsg();
    EXPECT_EQ(record->GetSBRS(), 0);
    EXPECT_EQ(record->GetSRE(), A("0"));
}

}  // namespace
}  // namespace fjm_declaring_test

// The main road of a month's declaration against the local bureau peer over HTTPS and an encrypted
// database: calculation, checks, declaring, feedback, status, amendment and invalidation; then the
// ways it can break half-way.

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "bureau/testing/TestCertificates.h"
#include "declaring/DeclareStatus.h"
#include "declaring/FeedbackPackage.h"
#include "declaring/testing/DeclaringTesting.h"
#include "declaring/testing/HubEnvironment.h"
#include "framework/core/TextCodec.h"
#include "framework/oslayer/NamedEvent.h"
#include "transport/BureauScheme.h"
#include "withholding/declare/DeclareManager.h"
#include "withholding/declare/documents/YKYJReportFileGenerator.h"
#include "withholding/declare/files/AmendDeclare.h"
#include "withholding/declare/testing/DeclaringFixture.h"

namespace ykyj_declaring_test {
namespace {

using kwo::localbureau::DeclarationVerdict;
using kwo::localbureau::Fault;
using kwo::localbureau::PackageFault;

class RoadTest : public DeclaringTest {
  protected:
    void SetUp() override {
        DeclaringTest::SetUp();
        if (HasFatalFailure())
            return;
        // The event is shared by every process of the user: parallel tests would set and reset each
        // other's. This process publishes under its own name; the default name is checked apart.
        EXPECT_EQ(kwo::DeclareStatusTarget().event, "DS_SB_STATUS_CHANGED_2019");
        const std::string eventName =
            std::string(kwo::kDeclareStatusEvent) + "." + std::to_string(::getpid());
        auto* manager = dynamic_cast<kwo::TYKYJDeclareManager*>(Manager().get());
        ASSERT_TRUE(manager);
        manager->SetStatusTarget({kwo::DeclareStatusTarget().file, eventName});
        ASSERT_TRUE(event_.Open(eventName, true, false, eventError_)) << eventError_;
        event_.Reset();
    }
    void TearDown() override {
        event_.Close();
        DeclaringTest::TearDown();
    }
    // The peer's verdict of a declaration accepted and its tax paid.
    static DeclarationVerdict Paid() {
        DeclarationVerdict paid;
        paid.payment = true;
        paid.ykkhj = "12345.67";
        paid.ykje = "12345.67";
        return paid;
    }
    // The peer refuses the declarations it receives from now on (their feedback says so).
    void RefuseDeclarations() {
        DeclarationVerdict refused;
        refused.sfcg = 0;
        refused.fkxx = "扣缴义务人登记信息与税务机关不一致";
        peer_->Declarations().SetVerdict(refused);
    }
    // The month's record sent: calculated, declared and taken by the peer.
    Ref<kwo::IYKYJDeclareInfo> Sent() {
        CalculatedMonth();
        Ref<kwo::IYKYJDeclareInfo> record = Current();
        EXPECT_TRUE(record);
        if (!record)
            return record;
        EXPECT_EQ(Manager()->Declare(record.get(), nullptr), 0) << ErrorText();
        return record;
    }
    static void ExpectState(kwo::IKWO_DeclareInfo* r, int sbbz, int sbfkbz, int kkfkbz, int zfbz) {
        kwo_declaring_test::ExpectDeclareState(r, sbbz, sbfkbz, kkfkbz, zfbz);
    }
    // Memory and database agree on the record.
    void ExpectStoredAs(kwo::IKWO_DeclareInfo* r) { kwo_declaring_test::ExpectSameValues(Stored().get(), r); }

    // A copy of the record's values as they are now.
    Ref<kwo::IYKYJDeclareInfo> Copy(kwo::IYKYJDeclareInfo* r) {
        Ref<kwo::IYKYJDeclareInfo> copy = Manager()->NewDeclareInfo();
        copy->AssignFrom(r);
        return copy;
    }
    static void ExpectSameValues(kwo::IKWO_DeclareInfo* r, kwo::IKWO_DeclareInfo* expected) {
        kwo_declaring_test::ExpectSameValues(r, expected);
    }
    // The agent's rows of the month in every table that holds months (besides the declaration records
    // and the amendment's backups), each table's rows as texts.
    std::map<std::string, std::multiset<std::string>> MonthRows() {
        std::set<std::string> skipped = {"KWO_YKYJ_SBZB"};
        const kwo::TYKYJAmendDeclare backup;
        for (const kwo::TAmendTable& t : backup.GetTableList())
            skipped.insert(t.backup);
        std::map<std::string, std::multiset<std::string>> out;
        Ref<kwo::IDBQuery> tables = db_->NewQuery();
        EXPECT_TRUE(tables->OpenSQL("SELECT name FROM sqlite_master WHERE type = 'table'"));
        for (; !tables->IsEof(); tables->Next()) {
            const std::string table = tables->GetFields()->GetField(0)->AsString();
            Ref<kwo::IDBQuery> rows = db_->NewQuery();
            if (skipped.count(table) ||
                !rows->OpenSQL("SELECT * FROM " + table + " WHERE KJYWRID = 7 AND SDYF = '202406'"))
                continue;  // no month rows in it
            for (; !rows->IsEof(); rows->Next()) {
                std::string row;
                for (int i = 0; i < rows->GetFieldCount(); ++i)
                    row += rows->GetFields()->GetField(i)->AsString() + "|";
                out[table].insert(row);
            }
        }
        return out;
    }

    // The month's rows are those of `rows` again, table by table.
    void ExpectRowsAsBefore(const std::map<std::string, std::multiset<std::string>>& rows) {
        const auto now = MonthRows();
        for (const auto& [table, tableRows] : rows)
            EXPECT_EQ(now.count(table) ? now.at(table) : std::multiset<std::string>(), tableRows) << table;
        for (const auto& [table, tableRows] : now)
            EXPECT_TRUE(rows.count(table)) << table << " has rows only afterwards";
    }
    // An amendment of the record started, the month's income changed and calculated again.
    void AmendedIncome(kwo::IYKYJDeclareInfo* record) {
        ASSERT_EQ(Manager()->StartAmend(record, nullptr), 0) << ErrorText();
        Exec("UPDATE KWO_YKYJ_GZXJB SET SRE = 40000, GXBZ = 1 WHERE NSRID = 'P1' AND SDXM = '0101'");
        Exec("DELETE FROM KWO_YKYJ_FGZXJB WHERE WYID = 'L2'");
        LabourRow("P3", "0401", "L3", "2000");
        Ref<kwo::IYKYJTaxCalcManager> calc = kwo::GetYKYJTaxCalcManager();
        ASSERT_EQ(calc->CalcTax(static_cast<kwo::IProgressView*>(nullptr)), 0)
            << calc->GetErrorInfo()->GetErrorMsg();
        ASSERT_TRUE(calc->Summarize(nullptr)) << calc->GetErrorInfo()->GetErrorMsg();
    }

    kwo::os::TNamedEvent event_;
    std::string eventError_;
};

// The withholding documents, the first of them spoilt when `spoil` says so: the bureau cannot read it.
class TSpoilingGenerator : public kwo::TYKYJReportFileGenerator {
  public:
    explicit TSpoilingGenerator(std::shared_ptr<bool> spoil) : spoil_(std::move(spoil)) {}

  protected:
    bool GenerateBusinessReportFile(kwo::IProgressView* progress) override {
        if (!TYKYJReportFileGenerator::GenerateBusinessReportFile(progress))
            return false;
        if (*spoil_ && !GetFileList().empty())
            std::ofstream(GetFileList().front(), std::ios::binary | std::ios::trunc) << "申报表内容损坏";
        return true;
    }
    std::string GetMacAddressList() override { return "AA-AA-AA-AA-AA-01\n"; }
    bool IsAppVerTypeNot10() override { return false; }

  private:
    std::shared_ptr<bool> spoil_;
};

TEST_F(RoadTest, AMonthIsDeclaredPaidAndAmendedAndTheAmendmentCannotVoidIt) {
    peer_->Declarations().SetVerdict(Paid());
    CalculatedMonth();

    // The checks: every kind passes; the whole-staff list names the employees without wages.
    EXPECT_TRUE(Manager()->CanDeclare()) << ErrorText();
    EXPECT_EQ(ErrorText(), "{}");
    ASSERT_EQ(Manager()->CanDeclare(nullptr, "Check=wholeclerk;"), 1) << ErrorText();
    const std::string staff = ReadText(ErrorText());
    EXPECT_NE(staff.find("以下3名人员未填写正常工资薪金所得，"), std::string::npos) << staff;
    EXPECT_EQ(staff.find("张P1"), std::string::npos);

    Ref<kwo::IYKYJDeclareInfo> record = Current();
    ASSERT_TRUE(record);
    EXPECT_GT(record->GetYINGKJSE(), Amount());
    ASSERT_EQ(Manager()->Declare(record.get(), nullptr), 0) << ErrorText();
    const std::string first = record->GetWYSBH();  // the number it went out with
    ExpectState(record.get(), 2, 5, 0, -2);
    EXPECT_EQ(record->GetStatusText(), "申报处理中");
    ExpectStoredAs(record.get());
    const auto received = peer_->Declarations().Received();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].wysbh, first);
    EXPECT_EQ(received[0].qsrq, "20240601");
    EXPECT_EQ(received[0].sblxDm, "0");
    EXPECT_FALSE(received[0].documents.empty());
    EXPECT_TRUE(StatusEntries().empty());

    // Feedback: accepted and paid; published once, after the commit.
    ASSERT_EQ(Manager()->FeedBack(record.get(), nullptr), 0) << ErrorText();
    const std::string report = Report();
    EXPECT_NE(report.find("“获取反馈”操作完成。"), std::string::npos) << report;
    EXPECT_NE(report.find("申报反馈信息：申报成功"), std::string::npos) << report;
    EXPECT_NE(report.find("扣款反馈信息如下："), std::string::npos) << report;
    ExpectState(record.get(), 2, 3, 1, -2);
    EXPECT_EQ(record->GetStatusText(), "申报成功,扣款成功");
    EXPECT_EQ(record->GetYBTSE(), A("12345.67"));
    EXPECT_EQ(record->GetMD5BM().size(), 32u);
    ExpectStoredAs(record.get());
    EXPECT_EQ(Current()->GetSBFKBZ(), 3);
    const std::vector<std::string> entries = StatusEntries();
    ASSERT_EQ(entries.size(), 1u);
    const nlohmann::json status = nlohmann::json::parse(entries[0]);
    EXPECT_EQ(status["nsrsbh"], kAgentCode);
    EXPECT_EQ(status["sdyf"], kMonth);
    EXPECT_EQ(status["batchNumber"], first);
    EXPECT_EQ(status["sbzt"], "申报成功,扣款成功");
    EXPECT_EQ(status["bblb"], "1");
    EXPECT_EQ(status["sblx"], "0");
    EXPECT_EQ(status["sbsj"], record->GetSBSJ().Format("yyyy-MM-dd hh:nn:ss"));
    EXPECT_TRUE(event_.Wait(0));
    EXPECT_EQ(
        fs::status(fs::path(kwo::DeclareStatusTarget().file).parent_path()).permissions() & fs::perms::all,
        fs::perms::owner_all);
    // Paid: no second declaration, no invalidation.
    EXPECT_EQ(Manager()->Declare(record.get(), nullptr), -1);
    EXPECT_EQ(ErrorText(), "当前申报记录不可执行申报操作。");
    EXPECT_EQ(Manager()->InvalidDeclare(record.get(), nullptr), -1);
    EXPECT_TRUE(ErrorText().starts_with("当前申报记录不可执行作废操作。")) << ErrorText();
    EXPECT_NE(ErrorText().find("税款已缴纳"), std::string::npos) << ErrorText();

    // Amendment: a new record of the month, declared and accepted without payment.
    peer_->Declarations().SetVerdict(DeclarationVerdict{});
    ASSERT_EQ(Manager()->StartAmend(record.get(), nullptr), 0) << ErrorText();
    EXPECT_EQ(record->GetSBCS(), 2);
    EXPECT_EQ(record->GetSBLX(), 1);
    EXPECT_TRUE(record->GetWYSBH().ends_with("_1_02")) << record->GetWYSBH();
    ExpectState(record.get(), 0, 0, 0, -2);
    EXPECT_EQ(Count("KWO_YKYJ_SBZB", "SDYF = '202406'"), 2);
    ASSERT_EQ(Manager()->Declare(record.get(), nullptr), 0) << ErrorText();
    ASSERT_EQ(Manager()->FeedBack(record.get(), nullptr), 0) << ErrorText();
    ExpectState(record.get(), 2, 3, 0, -2);
    EXPECT_EQ(peer_->Declarations().Received().back().sblxDm, "1");
    ASSERT_EQ(StatusEntries().size(), 2u);
    EXPECT_EQ(nlohmann::json::parse(StatusEntries()[1])["sblx"], "1");

    // Voiding the amendment would void the paid month with it: refused, nothing sent; the screens
    // learn it before they ask the clerk.
    Ref<kwo::IYKYJDeclareInfo> amendment = Copy(record.get());
    EXPECT_FALSE(Manager()->MayInvalidate(record.get()));
    EXPECT_TRUE(ErrorText().starts_with("当前申报记录不可执行作废操作。")) << ErrorText();
    EXPECT_NE(ErrorText().find("税款已缴纳"), std::string::npos) << ErrorText();
    EXPECT_EQ(Manager()->InvalidDeclare(record.get(), nullptr), -1);
    EXPECT_TRUE(ErrorText().starts_with("当前申报记录不可执行作废操作。")) << ErrorText();
    EXPECT_NE(ErrorText().find("税款已缴纳"), std::string::npos) << ErrorText();
    EXPECT_TRUE(peer_->Declarations().Received().back().zfpch.empty());
    ExpectSameValues(record.get(), amendment.get());
    ExpectStoredAs(record.get());
}

// The amendment of a month not paid can be voided: sent, then decided by feedback. The bureau then
// holds the declaration it amended again, and so does the client: the month goes back to that record,
// declared as it was, and to its rows, instead of reading undeclared.
TEST_F(RoadTest, AVoidedAmendmentPutsTheMonthBackToTheDeclarationItAmended) {
    Ref<kwo::IYKYJDeclareInfo> record = Sent();
    ASSERT_TRUE(record);
    ASSERT_EQ(Manager()->FeedBack(record.get(), nullptr), 0) << ErrorText();
    ASSERT_NE(record->GetKKFKBZ(), 1);
    Ref<kwo::IYKYJDeclareInfo> before = Copy(record.get());
    const auto rows = MonthRows();
    ASSERT_NO_FATAL_FAILURE(AmendedIncome(record.get()));
    ASSERT_NE(MonthRows(), rows);
    ASSERT_EQ(Manager()->Declare(record.get(), nullptr), 0) << ErrorText();
    ASSERT_EQ(Manager()->FeedBack(record.get(), nullptr), 0) << ErrorText();
    ExpectState(record.get(), 2, 3, record->GetKKFKBZ(), -2);
    EXPECT_TRUE(Manager()->MayInvalidate(record.get())) << ErrorText();
    ExpectStoredAs(record.get());
    ASSERT_EQ(Manager()->InvalidDeclare(record.get(), nullptr), 0) << ErrorText();
    EXPECT_EQ(record->GetZFBZ(), 2);
    EXPECT_FALSE(record->GetZFPCH().empty());
    EXPECT_EQ(record->GetStatusText(), "作废处理中");
    ExpectStoredAs(record.get());
    ASSERT_EQ(Manager()->FeedBack(record.get(), nullptr), 0) << ErrorText();
    EXPECT_NE(Report().find("作废反馈信息：作废成功"), std::string::npos);
    ExpectSameValues(record.get(), before.get());
    ExpectStoredAs(record.get());
    ExpectSameValues(Current().get(), before.get());
    EXPECT_EQ(Count("KWO_YKYJ_SBZB", "SDYF = '202406'"), 1);
    ExpectRowsAsBefore(rows);
    EXPECT_EQ(record->GetStatusText(), "申报成功,未扣款");
    EXPECT_FALSE(record->GetEnabledActions().Contains(kwo::daDeclare));
    // What the bureau holds of the month is that declaration.
    const auto received = peer_->Declarations().Received();
    ASSERT_EQ(received.size(), 2u);
    const auto standing = peer_->Declarations().Standing(received[0].djxh, "202406", "202406");
    ASSERT_EQ(standing.size(), 1u);
    EXPECT_EQ(standing[0].wysbh, before->GetWYSBH());
}

// The month paid in the payment module while a screen still holds the record it read before: the
// record's actions follow the stored row, so the paid declaration is not voided nor declared again.
TEST_F(RoadTest, AMonthPaidAfterItsRecordWasReadCannotBeVoidedThroughThatRecord) {
    Ref<kwo::IYKYJDeclareInfo> record = Sent();
    ASSERT_TRUE(record);
    ASSERT_EQ(Manager()->FeedBack(record.get(), nullptr), 0) << ErrorText();
    ExpectState(record.get(), 2, 3, 0, -2);
    ASSERT_TRUE(record->GetEnabledActions().Contains(kwo::daCancel));
    Ref<kwo::IYKYJDeclareInfo> stale = Copy(record.get());

    // What the payment module writes once the bureau debited the tax.
    peer_->Declarations().RecordPayment(record->GetWYSBH(), 1, "345.60", "扣款成功");
    Exec(
        "UPDATE KWO_YKYJ_SBZB SET KKFKBZ = 1, KKFKXX = '缴款成功，扣款金额[345.60]！' WHERE KJYWRID = 7 AND "
        "SDYF = '202406'");
    Ref<kwo::IYKYJDeclareInfo> paid = Stored();

    EXPECT_EQ(Manager()->InvalidDeclare(stale.get(), nullptr), -1);
    EXPECT_TRUE(ErrorText().starts_with("当前申报记录不可执行作废操作。")) << ErrorText();
    EXPECT_NE(ErrorText().find("税款已缴纳"), std::string::npos) << ErrorText();
    EXPECT_TRUE(peer_->Declarations().Received().back().zfpch.empty());
    ExpectSameValues(Stored().get(), paid.get());
    ExpectSameValues(stale.get(), paid.get());

    Ref<kwo::IYKYJDeclareInfo> again = Copy(record.get());
    EXPECT_EQ(Manager()->Declare(again.get(), nullptr), -1);
    EXPECT_EQ(ErrorText(), "当前申报记录不可执行申报操作。");
    EXPECT_EQ(peer_->Declarations().Received().size(), 1u);
    ExpectSameValues(Stored().get(), paid.get());
}

TEST_F(RoadTest, ARefusedDeclarationCanBeDeclaredAgain) {
    RefuseDeclarations();
    Ref<kwo::IYKYJDeclareInfo> record = Sent();
    ASSERT_TRUE(record);
    const std::string number = record->GetWYSBH();
    ASSERT_EQ(Manager()->FeedBack(record.get(), nullptr), 0) << ErrorText();
    EXPECT_NE(Report().find("申报反馈信息：扣缴义务人登记信息与税务机关不一致"), std::string::npos);
    ExpectState(record.get(), 1, 4, 0, -2);
    EXPECT_EQ(record->GetStatusText(), "申报失败");
    EXPECT_NE(record->GetWYSBH(), number);
    ExpectStoredAs(record.get());
    EXPECT_TRUE(StatusEntries().empty());

    peer_->Declarations().SetVerdict(DeclarationVerdict{});
    ASSERT_EQ(Manager()->Declare(record.get(), nullptr), 0) << ErrorText();
    ASSERT_EQ(Manager()->FeedBack(record.get(), nullptr), 0) << ErrorText();
    ExpectState(record.get(), 2, 3, 0, -2);
}

// The month's record, and the number it is given, are made when its declaration step is first shown,
// which may be days before the clerk sends it, ahead-made files or not: a bureau that refuses a number
// made days ago takes it, as each send stamps the number anew.
TEST_F(RoadTest, ARecordMadeDaysBeforeItIsSentIsTakenByAGuardedBureau) {
    kwo::localbureau::AgentRecord agent;
    agent.fields["djxh"] = hub_->GetKjywrInfo()->GetDJXH();
    peer_->Accounts().AddAgent("91310000MA1FL0XY1G", agent);
    peer_->GuardRequests();
    CalculatedMonth();
    Ref<kwo::IYKYJDeclareInfo> record = Current();
    ASSERT_TRUE(record);
    RefuseDeclarations();
    size_t received = 0;
    for (const bool ahead : {false, true}) {
        SCOPED_TRACE(ahead ? "files made ahead" : "files made by the send");
        const std::string aged = kwo::ReplaceStamp(record->GetWYSBH(), "20250101080000000");
        record->SetWYSBH(aged);
        if (ahead) {
            std::vector<std::string> files;
            ASSERT_EQ(Manager()->MakeDeclareFiles(record.get(), files, nullptr), 0) << ErrorText();
        }
        ASSERT_EQ(Manager()->Declare(record.get(), nullptr), 0) << ErrorText();
        ASSERT_EQ(peer_->Declarations().Received().size(), ++received);
        EXPECT_NE(record->GetWYSBH(), aged);
        ExpectStoredAs(record.get());
        ASSERT_EQ(Manager()->FeedBack(record.get(), nullptr), 0) << ErrorText();
        ExpectState(record.get(), 1, 4, 0, -2);
    }
}

// A declaration sealed with the declaration password's kind is taken by a bureau that keeps the agent's
// password only after that password was checked, once per check; a refused one leaves the month to be
// declared again.
TEST_F(RoadTest, TheBureauTakesAPasswordSealedDeclarationOnlyAfterThePasswordWasChecked) {
    const std::string djxh = hub_->GetKjywrInfo()->GetDJXH();
    peer_->SetDeclarationPassword(djxh, kwo::bureau::Md5Hex("Decl#2024"));
    CalculatedMonth();
    Ref<kwo::IYKYJDeclareInfo> record = Current();
    ASSERT_TRUE(record);
    EXPECT_EQ(Manager()->Declare(record.get(), nullptr), -1);
    EXPECT_EQ(ErrorText(), "申报密码未经校验，申报未被受理。");
    ExpectState(record.get(), 1, 0, 0, -2);
    EXPECT_TRUE(peer_->Declarations().Received().empty());

    std::string message;
    Ref<kwo::ICAManager> ca = hub_->GetCAManager();
    ASSERT_NE(ca->VerifySbmm("Wrong#999", message), 0);
    EXPECT_EQ(Manager()->Declare(record.get(), nullptr), -1) << "a wrong password proves nothing";
    ASSERT_EQ(ca->VerifySbmm("Decl#2024", message), 0) << message;
    ASSERT_EQ(Manager()->Declare(record.get(), nullptr), 0) << ErrorText();
    ASSERT_EQ(peer_->Declarations().Received().size(), 1u);
    std::string seal;
    for (const kwo::localbureau::SeenRequest& r : peer_->Seen())
        if (r.path.ends_with("/6012"))
            seal = r.fields.at("SJJMFS");
    EXPECT_EQ(seal, "0006");
}

// The withholding documents, counting how often they are made.
class TCountingGenerator : public kwo_declaring_test::TBridgeFreeGenerator<kwo::TYKYJReportFileGenerator> {
  public:
    explicit TCountingGenerator(std::shared_ptr<int> made) : made_(std::move(made)) {}

  protected:
    bool GenerateBusinessReportFile(kwo::IProgressView* progress) override {
        ++*made_;
        return TBridgeFreeGenerator::GenerateBusinessReportFile(progress);
    }

  private:
    std::shared_ptr<int> made_;
};

// The files made ahead of a declaration are the ones it sends, unless what they were made from changed
// in between: then the declaration makes its own. The bureau refuses each one, so that the month can
// be declared again for the next case.
TEST_F(RoadTest, TheFilesMadeAheadAreSentUnlessTheirMonthChangedSince) {
    struct Case {
        const char* change;
        std::function<void(kwo::IYKYJDeclareInfo*, const std::vector<std::string>&)> make;
        int made;  // generations of the files for the declaration, the ahead one included
    };
    const Case cases[] = {
        {"nothing", [](kwo::IYKYJDeclareInfo*, const std::vector<std::string>&) {}, 1},
        {"a wage row",
         [this](kwo::IYKYJDeclareInfo*, const std::vector<std::string>&) {
             Exec("UPDATE KWO_YKYJ_GZXJB SET SRE = SRE + 1 WHERE KJYWRID = 7 AND NSRID = 'P1'");
         },
         2},
        {"the record", [](kwo::IYKYJDeclareInfo* r, const std::vector<std::string>&) { r->SetSBFKXX("改"); },
         2},
        {"a made file",
         [](kwo::IYKYJDeclareInfo*, const std::vector<std::string>& files) {
             std::ofstream(files.front(), std::ios::binary | std::ios::app) << " ";
         },
         2},
    };
    CalculatedMonth();
    auto made = std::make_shared<int>(0);
    kwo::TYKYJDeclareManager::SetReportGeneratorFactory(
        [made] { return std::make_unique<TCountingGenerator>(made); });
    RefuseDeclarations();
    Ref<kwo::IYKYJDeclareInfo> record = Current();
    ASSERT_TRUE(record);
    size_t received = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        *made = 0;
        std::vector<std::string> files;
        ASSERT_EQ(Manager()->MakeDeclareFiles(record.get(), files, nullptr), 0) << ErrorText();
        ASSERT_FALSE(files.empty());
        c.make(record.get(), files);
        ASSERT_EQ(Manager()->Declare(record.get(), nullptr), 0) << ErrorText();
        EXPECT_EQ(*made, c.made);
        EXPECT_EQ(peer_->Declarations().Received().size(), ++received);
        ASSERT_EQ(Manager()->FeedBack(record.get(), nullptr), 0) << ErrorText();
        ExpectState(record.get(), 1, 4, 0, -2);
    }
}

// No answer after the bureau took the declaration (the client's wait ended, or the line broke).
TEST_F(RoadTest, NoAnswerAfterThePeerTookTheDeclarationKeepsItWaitingForFeedback) {
    CalculatedMonth();
    peer_->SetFault("/sbzs/6012", Fault::DropAfterReceipt);
    Ref<kwo::IYKYJDeclareInfo> record = Current();
    ASSERT_TRUE(record);
    EXPECT_EQ(Manager()->Declare(record.get(), nullptr), -1);
    EXPECT_NE(ErrorText().find("未能确认税务机关是否已收到本次申报"), std::string::npos) << ErrorText();
    ExpectState(record.get(), 2, 5, 0, -2);
    ExpectStoredAs(record.get());
    peer_->ClearFaults();
    // No second declaration while the first may stand at the bureau.
    EXPECT_EQ(Manager()->Declare(record.get(), nullptr), -1);
    EXPECT_EQ(ErrorText(), "当前申报记录不可执行申报操作。");
    ASSERT_EQ(Manager()->FeedBack(record.get(), nullptr), 0) << ErrorText();
    ExpectState(record.get(), 2, 3, 0, -2);
    EXPECT_EQ(peer_->Declarations().Received().size(), 1u);
}

TEST_F(RoadTest, NoAnswerBeforeThePeerTookTheDeclarationIsResolvedByFeedback) {
    CalculatedMonth();
    peer_->SetFault("/sbzs/6012", Fault::DropConnection);
    Ref<kwo::IYKYJDeclareInfo> record = Current();
    ASSERT_TRUE(record);
    EXPECT_EQ(Manager()->Declare(record.get(), nullptr), -1);
    const std::string number = record->GetWYSBH();  // the number it went out with
    ExpectState(record.get(), 2, 5, 0, -2);
    peer_->ClearFaults();
    // The bureau does not know the declaration: the month is to be declared again, under a new number.
    ASSERT_EQ(Manager()->FeedBack(record.get(), nullptr), 0) << ErrorText();
    EXPECT_NE(Report().find("税务机关未收到该申报，请重新申报。"), std::string::npos);
    ExpectState(record.get(), 0, 0, 0, -2);
    EXPECT_NE(record->GetWYSBH(), number);
    ExpectStoredAs(record.get());
    ASSERT_EQ(Manager()->Declare(record.get(), nullptr), 0) << ErrorText();
    ASSERT_EQ(Manager()->FeedBack(record.get(), nullptr), 0) << ErrorText();
    ExpectState(record.get(), 2, 3, 0, -2);
    EXPECT_EQ(peer_->Declarations().Received().size(), 1u);
}

TEST_F(RoadTest, TheProgramStoppedAfterTheSendLeavesAMonthThatTheNextFeedbackDecides) {
    CalculatedMonth();
    Ref<kwo::IYKYJDeclareInfo> record = Current();
    ASSERT_TRUE(record);
    peer_->SetFault("/sbzs/6012", Fault::TimeoutAfterReceipt);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The program: declares and is stopped while it waits for the answer.
        Manager()->Declare(record.get(), nullptr);
        _exit(0);
    }
    const bool taken = peer_->Declarations().WaitForDeclarations(1, 20000);
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(taken);
    ASSERT_TRUE(WIFSIGNALED(status));
    peer_->ClearFaults();
    const std::string number = peer_->Declarations().Received().at(0).wysbh;  // as it went out

    // The next start of the program: a new manager reads the month as stored.
    Manager()->ClearCurrentDeclareInfo();
    Ref<kwo::IYKYJDeclareInfo> again = Current();
    ExpectState(again.get(), 2, 5, 0, -2);
    EXPECT_EQ(again->GetWYSBH(), number);
    EXPECT_EQ(Manager()->Declare(again.get(), nullptr), -1);
    ASSERT_EQ(Manager()->FeedBack(again.get(), nullptr), 0) << ErrorText();
    ExpectState(again.get(), 2, 3, 0, -2);
    EXPECT_EQ(peer_->Declarations().Received().size(), 1u);
}

// A package that cannot be applied changes nothing and is reported as a failure.
TEST_F(RoadTest, APackageThatDoesNotBelongOrDoesNotReadChangesNothing) {
    Ref<kwo::IYKYJDeclareInfo> record = Sent();
    ASSERT_TRUE(record);
    struct Case {
        PackageFault fault;
        const char* text;
    };
    for (const Case& c : {Case{PackageFault::OtherDeclaration,
                               "本地校验信息：局端反馈信息与本次申报信息不符，请联系服务商！"},
                          Case{PackageFault::WrongDigest, "反馈文件校验码与文件内容不符"},
                          Case{PackageFault::Broken, "解析反馈文件失败。原因：解压缩失败。"}}) {
        SCOPED_TRACE(c.text);
        peer_->Declarations().SetPackageFault(c.fault);
        EXPECT_EQ(Manager()->FeedBack(record.get(), nullptr), -1);
        EXPECT_NE(Report().find(c.text), std::string::npos);
        ExpectState(record.get(), 2, 5, 0, -2);
        ExpectStoredAs(record.get());
        EXPECT_TRUE(record->GetMD5BM().empty());
    }
}

TEST_F(RoadTest, AFeedbackTransactionThatFailsLeavesDatabaseAndMemoryAsTheyWere) {
    DeclarationVerdict paid;
    paid.payment = true;
    paid.ykkhj = "100.00";
    paid.ykje = "100.00";
    peer_->Declarations().SetVerdict(paid);
    Ref<kwo::IYKYJDeclareInfo> record = Sent();
    ASSERT_TRUE(record);
    // The payment part of the package fails after the declaration part was written.
    Exec(
        "CREATE TRIGGER refuse_payment BEFORE INSERT ON KWO_YKYJ_SBZB WHEN NEW.KKFKBZ = 1 "
        "BEGIN SELECT RAISE(ABORT, 'payment refused'); END");
    EXPECT_EQ(Manager()->FeedBack(record.get(), nullptr), -1);
    ExpectState(record.get(), 2, 5, 0, -2);
    ExpectStoredAs(record.get());
    ExpectState(Current().get(), 2, 5, 0, -2);
    // Nothing was published of the rolled-back success.
    EXPECT_TRUE(StatusEntries().empty());

    Exec("DROP TRIGGER refuse_payment");
    ASSERT_EQ(Manager()->FeedBack(record.get(), nullptr), 0) << ErrorText();
    ExpectState(record.get(), 2, 3, 1, -2);
    ExpectStoredAs(record.get());
    EXPECT_EQ(StatusEntries().size(), 1u);
}

// A bureau whose certificate the communication file's root certificate does not vouch for: the TLS
// handshake fails, nothing goes out, so the month stays declarable and the clerk reads why instead of a
// warning not to declare again.
TEST_F(RoadTest, ABureauWhoseCertificateIsNotTrustedLeavesTheMonthAsItWasAndSaysWhy) {
    CalculatedMonth();
    Ref<kwo::IYKYJDeclareInfo> record = Current();
    ASSERT_TRUE(record);
    kwo_test::WritePeerCommunications(configs_, peer_->Port(),
                                      kwo::localbureau::ProgramCertificates().selfSignedCert);
    EXPECT_EQ(Manager()->Declare(record.get(), nullptr), -1);
    EXPECT_NE(ErrorText().find("服务器证书不受信任"), std::string::npos) << ErrorText();
    EXPECT_NE(ErrorText().find("请检查通讯配置中的根证书"), std::string::npos) << ErrorText();
    EXPECT_EQ(ErrorText().find("申报处理中"), std::string::npos) << ErrorText();
    ExpectState(record.get(), 1, 0, 0, -2);
    ExpectStoredAs(record.get());
    EXPECT_TRUE(peer_->Declarations().Received().empty());

    WriteCommunications(10);
    ASSERT_EQ(Manager()->Declare(record.get(), nullptr), 0) << ErrorText();
    EXPECT_EQ(peer_->Declarations().Received().size(), 1u);
}

// Whatever makes the bureau's certificate one the client does not take (signed by a CA it was not told
// to trust, even one of the same names; made for another host; signed by nobody), the handshake fails,
// nothing goes out, the month stays declarable and the clerk reads that the certificate is the cause.
TEST_F(RoadTest, EveryCertificateTheClientDoesNotTrustIsNamedAsTheCauseAndSendsNothing) {
    CalculatedMonth();
    Ref<kwo::IYKYJDeclareInfo> record = Current();
    ASSERT_TRUE(record);
    fs::create_directories(dir_ / "other-ca");
    const kwo::localbureau::CertFiles other =
        kwo::localbureau::MakeCertificateSet((dir_ / "other-ca").string());
    const std::string trusted = kwo::localbureau::ProgramCertificates().caCert;
    const struct {
        const char* what;
        const kwo::localbureau::CertFiles& certs;
        BureauPeer::Identity identity;
    } cases[] = {
        {"another CA", other, BureauPeer::Identity::Trusted},
        {"another host", kwo::localbureau::ProgramCertificates(), BureauPeer::Identity::OtherHost},
        {"self-signed", kwo::localbureau::ProgramCertificates(), BureauPeer::Identity::SelfSigned},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        BureauPeer stranger(c.certs, c.identity);
        stranger.EnableDeclarations();
        kwo_test::WritePeerCommunications(configs_, stranger.Port(), trusted);
        EXPECT_EQ(Manager()->Declare(record.get(), nullptr), -1);
        EXPECT_EQ(ErrorText(), "服务器证书不受信任或已过期，未能建立安全连接，请检查通讯配置中的根证书。");
        ExpectState(record.get(), 1, 0, 0, -2);
        ExpectStoredAs(record.get());
        EXPECT_TRUE(stranger.Declarations().Received().empty());
    }
    WriteCommunications(10);
    ASSERT_EQ(Manager()->Declare(record.get(), nullptr), 0) << ErrorText();
    EXPECT_EQ(peer_->Declarations().Received().size(), 1u);
}

// An answer to a declaration sent gzip-encoded that would inflate past the client's limit is not
// unpacked: the clerk reads the limit as the reason, and since the bureau may hold the declaration the
// month waits for feedback.
TEST_F(RoadTest, ADeclarationsAnswerPastTheDecompressionLimitIsNamedAndTheMonthWaitsForFeedback) {
    CalculatedMonth();
    Ref<kwo::IYKYJDeclareInfo> record = Current();
    ASSERT_TRUE(record);
    // The declaration's server below the peer's path whose answer the test writes (sent gzip-encoded).
    std::ofstream(configs_ / "MainCommunication.ncc")
        << "<?xml version=\"1.0\" encoding=\"UTF-8\"?><CONFIG><COMMUNICATIONS><COMMUNICATION><NAME>SBZS"
           "</NAME><TIMEOUT>10</TIMEOUT><ROOTCERT>"
        << kwo::localbureau::ProgramCertificates().caCert
        << "</ROOTCERT><SERVERS><SERVER><SERVERIP>https://127.0.0.1</SERVERIP><PORT>" << peer_->Port()
        << "</PORT><SERVERACTION>dkdj/inflated</SERVERACTION></SERVER></SERVERS></COMMUNICATION>"
           "</COMMUNICATIONS></CONFIG>";
    peer_->SetRawJsonAnswer("/dkdj/inflated/6012", "<root><RESULT>0</RESULT>" +
                                                       std::string((size_t{64} << 20) + 1, ' ') + "</root>");
    EXPECT_EQ(Manager()->Declare(record.get(), nullptr), -1);
    EXPECT_NE(ErrorText().find("（服务器的应答解压失败：内容解压后超过了67108864字节的限制，已拒绝。）"),
              std::string::npos)
        << ErrorText();
    EXPECT_EQ(ErrorText().find("root"), std::string::npos) << ErrorText();
    ExpectState(record.get(), 2, 5, 0, -2);
    ExpectStoredAs(record.get());
    EXPECT_EQ(peer_->CountSeen("POST", "/dkdj/inflated/6012"), 1u);
}

// An answer the client cannot read is told in the clerk's words: one that is no bureau answer at all
// names its fault and no internal name, one that reads as taken but brings no package gives no "accepted"
// as the reason for doubt, and a feedback cut after its status line is told as cut. The month waits for
// feedback whenever the bureau may hold the declaration.
TEST_F(RoadTest, AnAnswerTheClientCannotReadIsToldInPlainWords) {
    CalculatedMonth();
    Ref<kwo::IYKYJDeclareInfo> record = Current();
    ASSERT_TRUE(record);
    // The declaration's server below the peer's path whose answer the test writes.
    const auto rawServer = [this] {
        std::ofstream(configs_ / "MainCommunication.ncc", std::ios::trunc)
            << "<?xml version=\"1.0\" encoding=\"UTF-8\"?><CONFIG><COMMUNICATIONS><COMMUNICATION><NAME>SBZS"
               "</NAME><TIMEOUT>10</TIMEOUT><ROOTCERT>"
            << kwo::localbureau::ProgramCertificates().caCert
            << "</ROOTCERT><SERVERS><SERVER><SERVERIP>https://127.0.0.1</SERVERIP><PORT>" << peer_->Port()
            << "</PORT><SERVERACTION>dkdj/raw</SERVERACTION></SERVER></SERVERS></COMMUNICATION>"
               "</COMMUNICATIONS></CONFIG>";
    };
    const struct {
        const char* answer;
        const char* said;
    } cases[] = {
        {"garbage", "未能确认税务机关是否已收到本次申报（税务机关的应答格式不正确：未找到[root]节点。）"},
        {"<root><RESULT>0</RESULT><MESSAGE>受理成功</MESSAGE></root>",
         "未能确认税务机关是否已收到本次申报（税务机关的应答不完整：应答中没有数据包。）"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        rawServer();
        peer_->SetRawJsonAnswer("/dkdj/raw/6012", c.answer);
        EXPECT_EQ(Manager()->Declare(record.get(), nullptr), -1);
        EXPECT_EQ(ErrorText().rfind(c.said, 0), 0u) << ErrorText();
        EXPECT_EQ(ErrorText().find("TIdHttpObj"), std::string::npos);
        EXPECT_EQ(ErrorText().find("受理成功"), std::string::npos);
        ExpectState(record.get(), 2, 5, 0, -2);
        // Taken up again as a month the bureau never received, to be declared anew.
        WriteCommunications(10);
        ASSERT_EQ(Manager()->FeedBack(record.get(), nullptr), 0) << ErrorText();
        ExpectState(record.get(), 0, 0, 0, -2);
    }
    ASSERT_EQ(Manager()->Declare(record.get(), nullptr), 0) << ErrorText();
    peer_->SetFault("/sbzs/6022", Fault::DropAfterReceipt);
    EXPECT_EQ(Manager()->FeedBack(record.get(), nullptr), -1);
    EXPECT_NE(ErrorText().find("税务机关的应答未完整接收：连接在应答传送途中断开。"), std::string::npos)
        << ErrorText();
    EXPECT_EQ(ErrorText().find("Http错误码"), std::string::npos) << ErrorText();
    peer_->ClearFaults();
    ASSERT_EQ(Manager()->FeedBack(record.get(), nullptr), 0) << ErrorText();
    ExpectState(record.get(), 2, 3, 0, -2);
}

// The documents a send carries hold the payees' data: once the bureau answered the declaration and the
// feedback request, neither the declaration's envelope, the zip of its documents nor the feedback request
// is left in the temporary folder.
TEST_F(RoadTest, NoRequestDocumentStaysInTheTemporaryFolderOnceTheSendIsAnswered) {
    CalculatedMonth();
    Ref<kwo::IYKYJDeclareInfo> record = Current();
    ASSERT_TRUE(record);
    ASSERT_EQ(Manager()->Declare(record.get(), nullptr), 0) << ErrorText();
    ASSERT_EQ(Manager()->FeedBack(record.get(), nullptr), 0) << ErrorText();
    std::vector<std::string> left;
    std::error_code ec;
    for (const auto& entry : fs::recursive_directory_iterator(hub_->GetSubAppInfo()->GetTempPath(), ec)) {
        const std::string name = entry.path().filename().string();
        if (entry.is_regular_file() && (name.starts_with("Request_") || name.starts_with("technic_file_") ||
                                        name.ends_with("_YKYJ.zip")))
            left.push_back(entry.path().string());
    }
    EXPECT_EQ(left, std::vector<std::string>{});
}

// The client gives up after the configured time-out while the peer, which took the declaration, hangs.
TEST_F(RoadTest, ATimeOutAfterThePeerTookTheDeclarationKeepsItWaitingForFeedback) {
    CalculatedMonth();
    Ref<kwo::IYKYJDeclareInfo> record = Current();
    ASSERT_TRUE(record);
    WriteCommunications(1);
    peer_->SetFault("/sbzs/6012", Fault::TimeoutAfterReceipt);
    EXPECT_EQ(Manager()->Declare(record.get(), nullptr), -1);
    EXPECT_NE(ErrorText().find("未能确认税务机关是否已收到本次申报（数据通讯中断"), std::string::npos)
        << ErrorText();
    EXPECT_EQ(peer_->Declarations().Received().size(), 1u);
    ExpectState(record.get(), 2, 5, 0, -2);
    ExpectStoredAs(record.get());
    peer_->ClearFaults();
    WriteCommunications(10);

    EXPECT_EQ(Manager()->Declare(record.get(), nullptr), -1);
    EXPECT_EQ(ErrorText(), "当前申报记录不可执行申报操作。");
    ASSERT_EQ(Manager()->FeedBack(record.get(), nullptr), 0) << ErrorText();
    ExpectState(record.get(), 2, 3, 0, -2);
    ExpectStoredAs(record.get());
    EXPECT_EQ(peer_->Declarations().Received().size(), 1u);
}

TEST_F(RoadTest, ADeclarationThePeerCannotReadIsRefusedAndTheMonthIsDeclarableAgain) {
    CalculatedMonth();
    auto spoil = std::make_shared<bool>(true);
    kwo::TYKYJDeclareManager::SetReportGeneratorFactory(
        [spoil] { return std::make_unique<TSpoilingGenerator>(spoil); });
    Ref<kwo::IYKYJDeclareInfo> record = Current();
    ASSERT_TRUE(record);
    EXPECT_EQ(Manager()->Declare(record.get(), nullptr), -1);
    EXPECT_TRUE(ErrorText().starts_with("申报表") && ErrorText().ends_with("格式错误。")) << ErrorText();
    EXPECT_TRUE(peer_->Declarations().Received().empty());
    ExpectState(record.get(), 1, 0, 0, -2);
    EXPECT_TRUE(record->GetSBSJ().IsNoDate());
    ExpectStoredAs(record.get());
    EXPECT_TRUE(StatusEntries().empty());

    *spoil = false;
    ASSERT_EQ(Manager()->Declare(record.get(), nullptr), 0) << ErrorText();
    ASSERT_EQ(Manager()->FeedBack(record.get(), nullptr), 0) << ErrorText();
    ExpectState(record.get(), 2, 3, 0, -2);
}

TEST_F(RoadTest, ARefusedInvalidationLeavesTheDeclarationAsItWas) {
    DeclarationVerdict kept;
    kept.zfRefusal = "该申报已开具完税证明，不允许作废。";
    peer_->Declarations().SetVerdict(kept);
    Ref<kwo::IYKYJDeclareInfo> record = Sent();
    ASSERT_TRUE(record);
    ASSERT_EQ(Manager()->FeedBack(record.get(), nullptr), 0) << ErrorText();
    Ref<kwo::IYKYJDeclareInfo> before = Copy(record.get());
    const size_t published = StatusEntries().size();

    EXPECT_EQ(Manager()->InvalidDeclare(record.get(), nullptr), -1);
    EXPECT_EQ(ErrorText(), "该申报已开具完税证明，不允许作废。");
    ExpectSameValues(record.get(), before.get());
    ExpectStoredAs(record.get());
    EXPECT_TRUE(record->GetEnabledActions().Contains(kwo::daCancel));
    EXPECT_EQ(StatusEntries().size(), published);
}

TEST_F(RoadTest, ARevokedAmendmentRestoresTheMonthExactlyAsItWasBefore) {
    Ref<kwo::IYKYJDeclareInfo> record = Sent();
    ASSERT_TRUE(record);
    ASSERT_EQ(Manager()->FeedBack(record.get(), nullptr), 0) << ErrorText();
    Ref<kwo::IYKYJDeclareInfo> before = Copy(record.get());
    const auto rows = MonthRows();
    ASSERT_FALSE(rows.empty());

    ASSERT_NO_FATAL_FAILURE(AmendedIncome(record.get()));
    const auto amended = MonthRows();
    ASSERT_NE(amended, rows);
    EXPECT_EQ(record->GetSBCS(), 2);

    // A revocation that fails half-way (the amendment row cannot go) restores nothing.
    Exec(
        "CREATE TRIGGER keep_amendment BEFORE DELETE ON KWO_YKYJ_SBZB "
        "BEGIN SELECT RAISE(ABORT, 'kept'); END");
    EXPECT_EQ(Manager()->RevokeAmend(record.get(), nullptr), -1);
    EXPECT_EQ(ErrorText(), "执行数据库操作失败，请联系服务商。");
    EXPECT_EQ(MonthRows(), amended);
    EXPECT_EQ(record->GetSBCS(), 2);
    ExpectStoredAs(record.get());
    Exec("DROP TRIGGER keep_amendment");

    ASSERT_EQ(Manager()->RevokeAmend(record.get(), nullptr), 0) << ErrorText();
    ExpectRowsAsBefore(rows);
    ExpectSameValues(record.get(), before.get());
    ExpectStoredAs(record.get());
    EXPECT_EQ(Count("KWO_YKYJ_SBZB", "SDYF = '202406'"), 1);
    EXPECT_TRUE(record->GetEnabledActions().Contains(kwo::daStartAmend));
    // Nothing is left to revoke.
    EXPECT_EQ(Manager()->RevokeAmend(record.get(), nullptr), -1);
    EXPECT_EQ(ErrorText(), "当前所得月份申报数据不可执行撤销更正操作。");
}

}  // namespace
}  // namespace ykyj_declaring_test

namespace ykyj_declaring_test {
namespace {

TEST_F(RoadTest, EverythingAMonthWritesIsTheUsersAlone) {
    // Names and full identity numbers are in the database, the result files and the documents.
    peer_->Declarations().SetVerdict(Paid());
    CalculatedMonth();
    ASSERT_EQ(Manager()->CanDeclare(nullptr, "Check=wholeclerk;"), 1) << ErrorText();
    Ref<kwo::IYKYJDeclareInfo> record = Current();
    ASSERT_TRUE(record);
    ASSERT_EQ(Manager()->Declare(record.get(), nullptr), 0) << ErrorText();
    ASSERT_EQ(Manager()->FeedBack(record.get(), nullptr), 0) << ErrorText();

    std::vector<std::string> open;
    size_t files = 0;
    for (const auto& e : fs::recursive_directory_iterator(dir_ / "data")) {
        const fs::perms mode = e.symlink_status().permissions() & fs::perms::all;
        const bool folder = e.is_directory();
        files += folder ? 0 : 1;
        if (mode != (folder ? fs::perms::owner_all : fs::perms::owner_read | fs::perms::owner_write))
            open.push_back(fs::relative(e.path(), dir_).string() + " " +
                           std::to_string(static_cast<unsigned>(mode)));
    }
    EXPECT_GT(files, 3u);
    EXPECT_EQ(open, std::vector<std::string>{});
    EXPECT_EQ(fs::status(dir_ / "data").permissions() & fs::perms::all, fs::perms::owner_all);
}

}  // namespace
}  // namespace ykyj_declaring_test

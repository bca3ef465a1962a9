// The bureau exchanges of the payee manager against the local bureau peer: the payees' states, verify
// results and names land in the payee tables, and a failed exchange leaves every payee as it was.

#include <gmock/gmock.h>

#include <fstream>
#include <iterator>

#include "framework/services/TesseraIntf.h"
#include "hub/netmanagers/tests/NetTestFixture.h"
#include "payees/manager/IdCardNumber.h"
#include "payees/manager/PayeeCodes.h"
#include "payees/manager/TaxNsrManager.h"
#include "schema/SchemaLift.h"
#include "testing/DatabaseTest.h"

namespace {

namespace fs = std::filesystem;
using kwo::Ref;
using kwo::localbureau::PersonAnswer;
using ::testing::HasSubstr;

constexpr int kAgent = 7;  // the fixture's current agent

// Joins six region digits, the birth date as YYYYMMDD, a three-digit sequence and the check
// character worked out over those 17 characters. IdNumber("19900307", 2) starts from
// 11010519900307002. birth must have eight digits, or the number gets the wrong length. The
// remainder keeps the sequence at three digits, so 1001 gives the same number as 1.
std::string IdNumber(const std::string& birth, int seq) {
    char tail[8];
    std::snprintf(tail, sizeof tail, "%03d", seq % 1000);
    const std::string first17 = "110105" + birth + tail;
    return first17 + kwo::IdCardCheckChar(first17);
}

// Gives each test its own payee database and a manager on it, while NetTest brings the peer and
// the working folder. A test sets the peer's answers, calls the manager, then compares the table,
// the payees in memory and the message.
class PayeeExchangeTest : public NetTest {
  protected:
    void SetUp() override {
        // The base goes first because dir_ belongs to it. The schema is lifted before the manager
        // is made, so Init meets finished tables. A failed ASSERT in SetUp skips the test body but
        // not TearDown, which must therefore cope with an empty manager_ or db_.
        NetTest::SetUp();
        std::string error;
        db_ = kwo::OpenDBMechanism((dir_ / "payees.db").string(), "exchange-test-key", error);
        ASSERT_TRUE(db_) << error;
        Ref<kwo::ISchemaLift> lift(new kwo::TSchemaLift);
        ASSERT_EQ(lift->Execute(std::string(KWO_STAGE_DIR) + "/resources/Configs/DBUpgrade.xml", db_.get(),
                                nullptr),
                  0)
            << lift->GetErrorMsg();
        manager_ = NewManager();
    }
    void TearDown() override {
        // Released in the reverse order of SetUp: the manager was handed db_ as a bare pointer, so
        // it goes before the database, and the base fixture cleans up last.
        manager_ = nullptr;
        db_ = nullptr;
        NetTest::TearDown();
    }

    // A new manager on the same database knows only what the tables hold. Tests use it to prove
    // that a value was stored, and to pick up rows that SQL changed behind the current manager. A
    // failing Init is recorded by EXPECT and the manager is still returned.
    Ref<kwo::TTaxNsrManager> NewManager() {
        Ref<kwo::TTaxNsrManager> m(new kwo::TTaxNsrManager);
        m->SetResourceFolder(std::string(KWO_STAGE_DIR) + "/resources");  // the column captions
        m->SetContext(db_.get(), kAgent);
        std::string params;
        EXPECT_EQ(m->Init(params, nullptr), 0) << m->GetErrorInfo()->GetErrorMsg();
        return m;
    }

    // Saved employees with valid resident identity cards, in the order of the names.
    std::vector<Ref<kwo::INsrItem>> Saved(const std::vector<std::string>& names) {
        Ref<kwo::INsrItems> list = manager_->NewNsrItems();
        std::vector<Ref<kwo::INsrItem>> out;
        for (const auto& name : names) {
            Ref<kwo::INsrItem> p = manager_->NewNsrItem();
            p->SetXM(name);
            // The payees differ only in name and sequence: the first name gets 001, the second
            // 002. The count starts again with each call, so a second call in one test would
            // repeat the same numbers.
            p->SetZZHM(IdNumber("19900307", static_cast<int>(out.size()) + 1));
            // Must follow SetZZHM, since it fills in what the number implies. The birth date
            // 1990-03-07 that the bureau is later expected to receive is never set by hand.
            p->DeriveFromProp("ZZHM");
            p->SetLXDH("13800138000");
            p->SetRZSGRQ(*kwo::DateTime::FromParts(2020, 1, 1));
            list->AddNsrItem(p.get());
            out.push_back(p);
        }
        // The tests go on using these same objects after the save, above all their GetNSRID, to
        // find the stored payee again.
        EXPECT_EQ(manager_->SaveNsrItems(list.get(), "SAVETYPE=INSERT;", nullptr, 0), 0)
            << manager_->GetErrorInfo()->GetErrorMsg();
        return out;
    }

    // The list refers to the given payees and does not copy them: the collected-info test reads
    // its results from the items it passed in through here.
    Ref<kwo::INsrItems> ListOf(const std::vector<Ref<kwo::INsrItem>>& payees) {
        Ref<kwo::INsrItems> list = manager_->NewNsrItems();
        for (const auto& p : payees)
            list->AddNsrItem(p.get());
        return list;
    }

    // "XM|SBZT|RZZT|DJXH|ZZRDZDAH|SBZTMS" a line, by name.
    std::string Stored() {
        // Rows come in code point order of the name, so 丙, 乙, 甲, whatever the order of saving. A
        // payee without registration numbers or a refusal text ends in three bars, as in
        // "丙|1|0|||".
        return kwo_test::QueryRows(
            db_.get(), "SELECT XM, SBZT, RZZT, DJXH, ZZRDZDAH, SBZTMS FROM NSRJCXXZB ORDER BY XM");
    }

    // Holds the outcome of the latest manager call. With error code 2 it is the path of a result
    // file instead of the text itself, so a test must check the code before it reads the message
    // either way.
    std::string Message() { return manager_->GetErrorInfo()->GetErrorMsg(); }

    Ref<kwo::IDBMechanism> db_;
    Ref<kwo::TTaxNsrManager> manager_;
};

TEST_F(PayeeExchangeTest, APayeeWhoseTextCannotBeSentIsNamedAndTheOthersGo) {
    // Such a text came in through an import of old, before the import checked its cells.
    auto payees = Saved({"甲", "乙", "丙"});
    auto cmd = db_->NewCommand();
    // SQL puts the broken names straight into the table, past the manager. 乙 gets a zero byte in
    // the middle of its name, 丙 a trailing byte FF, which can't occur in UTF-8.
    ASSERT_TRUE(
        cmd->ExecSQL("UPDATE NSRJCXXZB SET XM = '乙' || char(0) || 'x' WHERE XM = '乙';"
                     "UPDATE NSRJCXXZB SET XM = '丙' || CAST(X'FF' AS TEXT) WHERE XM = '丙'"))
        << cmd->GetLastErrorText();
    // The current manager still holds the readable names, and so do the items in payees. Only a
    // newly loaded manager sees the broken ones, and the refusal shows that the stored record
    // counts, not the item passed in.
    manager_ = NewManager();
    // The result file is named as with every refusal (error code 2), the others sent all the same.
    ASSERT_EQ(manager_->SubmitNsrItems(ListOf(payees).get(), "", nullptr), -1) << Message();
    EXPECT_EQ(manager_->GetErrorInfo()->GetErrorCode(), 2);
    std::ifstream in(Message(), std::ios::binary);
    const std::string result((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_THAT(result, HasSubstr("成功报送1位人员信息，请稍后获取反馈。以下人员的信息不能报送，未报送："));
    EXPECT_THAT(result, HasSubstr("第2行 "));
    EXPECT_THAT(result, HasSubstr("[姓名]含有无法识别的字符或控制字符，请修改后重新报送。"));
    EXPECT_THAT(result, HasSubstr("第3行 "));
    // The first and the last place of the text differ only if it occurs at least twice, once for
    // row 2 and once for row 3.
    EXPECT_NE(result.find("[姓名]含有无法识别的字符"), result.rfind("[姓名]含有无法识别的字符"))
        << "both named";
    const auto sent = peer_->Submitted();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent.begin()->second.at("xm"), "甲");
}

TEST_F(PayeeExchangeTest, ASubmittedBatchWaitsAndTheFeedbackRegistersOrRefusesEachPayee) {
    auto payees = Saved({"甲", "乙", "丙"});
    ASSERT_EQ(manager_->SubmitNsrItems(ListOf(payees).get(), "", nullptr), 0) << Message();
    EXPECT_EQ(Message(), "成功报送3位人员信息，请稍后获取反馈。");

    // The bureau got the stored records over the signed JSON road.
    auto seen = peer_->Seen();
    // One request for three payees: the list travels as a single batch.
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].path, "/dkdj/api/J801");
    EXPECT_TRUE(seen[0].signatureValid);
    EXPECT_EQ(seen[0].Header("djxh"), kDjxh);
    auto sent = peer_->Submitted();
    ASSERT_EQ(sent.size(), 3u);
    // The peer keeps what it received by NSRID, so each record can be matched to its payee.
    const auto& first = sent.at(payees[0]->GetNSRID());
    EXPECT_EQ(first.at("xm"), "甲");
    EXPECT_EQ(first.at("zzlx"), "201");
    EXPECT_EQ(first.at("zzhm"), payees[0]->GetZZHM());
    EXPECT_EQ(first.at("csny"), "1990-03-07");
    EXPECT_EQ(first.at("rzsgrq"), "2020-01-01");
    EXPECT_EQ(first.at("sfgy"), "10");
    // SBZT 1 marks a payee that waits for feedback. The steps below turn it into 2 for a
    // registered payee and 3 for a refused one.
    EXPECT_EQ(Stored(), "丙|1|0|||\n乙|1|0|||\n甲|1|0|||\n");
    EXPECT_EQ(manager_->GetUnreportedCount(), 0);

    // 甲 registered, 乙 refused, 丙 not decided yet: a result to show, and the first two stored.
    const std::string a = payees[0]->GetZZHM(), c = payees[2]->GetZZHM();
    PersonAnswer registered;
    registered.feedbackRzzt = "2";
    peer_->SetPerson(a, registered);
    PersonAnswer refused;
    refused.refusal = "姓名与证件号码不一致";
    peer_->SetPerson(payees[1]->GetZZHM(), refused);
    PersonAnswer pending;
    pending.pending = true;
    peer_->SetPerson(c, pending);
    // The call returns 1, neither success nor failure: feedback was fetched, but one payee was
    // refused and one is still open. The details are in a report file, hence error code 2.
    ASSERT_EQ(manager_->FetchFeedback(nullptr), 1) << Message();
    ASSERT_EQ(manager_->GetErrorInfo()->GetErrorCode(), 2);
    const std::string report = ReadFile(Message());
    fs::remove(Message());
    EXPECT_THAT(report, HasSubstr("人员信息反馈结果：报送成功1位，报送失败1位，尚未反馈1位。"));
    EXPECT_THAT(report, HasSubstr("姓名[乙] 证照类型[居民身份证] 证照号码[" + payees[1]->GetZZHM() +
                                  "]：报送失败，姓名与证件号码不一致"));
    EXPECT_THAT(report, HasSubstr("姓名[丙] 证照类型[居民身份证] 证照号码[" + c + "]：尚未反馈"));
    // Only decided payees change. 甲 takes RZZT 2 from the answer and its two numbers, which the
    // peer forms as DJ and DA before the card number. 乙 keeps empty numbers and gains the reason,
    // and 丙 stays at 1.
    const std::string expected =
        "丙|1|0|||\n乙|3|0|||姓名与证件号码不一致\n甲|2|2|DJ" + a + "|DA" + a + "|\n";
    EXPECT_EQ(Stored(), expected);
    // The manager's own payee must follow the table without a Reload.
    Ref<kwo::INsrItem> held = manager_->FindNsrItemByNSRID(payees[0]->GetNSRID());
    EXPECT_EQ(held->GetDJXH(), "DJ" + a);
    // The declarations find the person registered by the natural-person registration number.
    EXPECT_EQ(held->GetZZRDJXH(), "DJ" + a);
    EXPECT_EQ(held->GetZRRDAH(), "DA" + a);
    EXPECT_EQ(NewManager()->FindNsrItemByNSRID(payees[1]->GetNSRID())->GetSBZTMessage(),
              "姓名与证件号码不一致");

    // Later 丙 is registered too: all feedback applied.
    peer_->SetPerson(c, PersonAnswer());
    ASSERT_EQ(manager_->FetchFeedback(nullptr), 0) << Message();
    EXPECT_EQ(Message(), "成功获取1位人员的反馈信息。");
    EXPECT_THAT(Stored(), HasSubstr("丙|2|1|DJ" + c + "|DA" + c + "|\n"));
    // With nobody waiting the call still returns 0, and only the message tells the difference.
    ASSERT_EQ(manager_->FetchFeedback(nullptr), 0);
    EXPECT_EQ(Message(), "没有等待反馈的人员。");
}

TEST_F(PayeeExchangeTest, ABureauFailureIsReportedAndLosesNothing) {
    auto payees = Saved({"甲", "乙"});
    const std::string before = Stored();
    // The lambdas merely describe the faults. Each runs inside the loop, just before its own
    // submission, so the cases don't mix.
    const struct {
        const char* what;
        std::function<void()> arrange;
        std::string message;
    } cases[] = {
        {"refused", [&] { peer_->SetJsonRefusal("J801", "本月人员信息报送次数已达上限"); },
         "人员信息报送失败：本月人员信息报送次数已达上限"},
        {"server error", [&] { peer_->SetFault("/dkdj/api/J801", kwo::localbureau::Fault::ServerError); },
         "人员信息报送失败："},
        {"forged answer", [&] { peer_->SetFault("/dkdj/api/J801", kwo::localbureau::Fault::WrongSignature); },
         "人员信息报送失败：税务机关返回信息签名校验失败"},
        {"no service", [&] { SetAction("J801", "Style", "XML"); }, "人员信息报送失败："},
    };
    for (const auto& c : cases) {
        c.arrange();
        EXPECT_EQ(manager_->SubmitNsrItems(ListOf(payees).get(), "", nullptr), -1) << c.what;
        // A substring is enough because two of the cases fix only the beginning of the message and
        // leave the cause open.
        EXPECT_THAT(Message(), HasSubstr(c.message)) << c.what;
        EXPECT_EQ(Stored(), before) << c.what;
        // The payee in memory must stay unreported too, not just its row, or it could not be
        // submitted again.
        EXPECT_EQ(manager_->FindNsrItemByNSRID(payees[0]->GetNSRID())->GetSBZT(), 0) << c.what;
        // Undoes each kind of fault, whichever this case used. Anything left over would make the
        // next case fail for the wrong reason.
        peer_->ClearFaults();
        peer_->SetJsonRefusal("J801", "");
        SetAction("J801", "Style", "JSON");
    }

    // A payee that fails the rules or was never saved: nothing is sent, the rows are named.
    Ref<kwo::INsrItem> stranger = manager_->NewNsrItem();
    stranger->SetXM("未保存");
    // Emptying the phone number by SQL gets an invalid payee past the checks of the save. The
    // Reload then brings it into the manager.
    db_->NewCommand()->ExecSQL("UPDATE NSRJCXXZB SET LXDH = '' WHERE XM = '乙'");
    ASSERT_EQ(manager_->Reload(), 0);
    // Counted after the loop, whose submissions also reached for this path. The two calls below
    // must leave the number as it is, though 甲 is valid in both lists: one such row holds back the
    // whole list.
    const size_t posts = peer_->CountSeen("POST", "/dkdj/api/J801");
    EXPECT_EQ(manager_->SubmitNsrItems(ListOf(payees).get(), "", nullptr), -1);
    Ref<kwo::INsrItems> list = ListOf({manager_->FindNsrItemByNSRID(payees[0]->GetNSRID()), stranger});
    EXPECT_EQ(manager_->SubmitNsrItems(list.get(), "", nullptr), -1);
    ASSERT_EQ(manager_->GetErrorInfo()->GetErrorCode(), 2);
    const std::string report = ReadFile(Message());
    fs::remove(Message());
    EXPECT_THAT(report, HasSubstr("本次全部人员均未报送"));
    EXPECT_THAT(report, HasSubstr("第2行 姓名[未保存]"));
    EXPECT_EQ(peer_->CountSeen("POST", "/dkdj/api/J801"), posts);

    // A refused feedback request leaves the payees waiting.
    list = ListOf({manager_->FindNsrItemByNSRID(payees[0]->GetNSRID())});
    // This submission has to succeed first, since there must be a waiting payee for the refused
    // feedback request to leave untouched.
    ASSERT_EQ(manager_->SubmitNsrItems(list.get(), "", nullptr), 0) << Message();
    const std::string waiting = Stored();
    peer_->SetJsonRefusal("J802", "系统维护中");
    EXPECT_EQ(manager_->FetchFeedback(nullptr), -1);
    EXPECT_EQ(Message(), "获取人员信息反馈失败：系统维护中");
    EXPECT_EQ(Stored(), waiting);
    EXPECT_EQ(manager_->SubmitNsrItems(list.get(), "", nullptr), -1);  // waiting: not sent twice
}

// The local bureau checks the identity of what it was sent, as the bureau does after a submission: a
// resident identity card of the card's form with a name passes, anything else fails.
TEST_F(PayeeExchangeTest, TheBureauVerifiesTheIdentityOfWhatWasSubmitted) {
    auto payees = Saved({"甲", "乙"});
    ASSERT_EQ(manager_->SubmitNsrItems(ListOf(payees).get(), "", nullptr), 0) << Message();
    // No answers were set for these persons, so the peer's own check of the card number decides
    // the result.
    ASSERT_EQ(manager_->FetchFeedback(nullptr), 0) << Message();
    for (const auto& p : payees) {
        Ref<kwo::INsrItem> held = NewManager()->FindNsrItemByNSRID(p->GetNSRID());
        ASSERT_TRUE(held);
        EXPECT_EQ(kwo::payee_codes::VerifyStateName(held->GetRZZT()), "验证通过") << p->GetXM();
    }

    // Asked again about a number of another form (one an old import let in): the check character, the
    // birth date, the length. The other payee keeps passing.
    const std::string good = payees[1]->GetZZHM();
    std::string badCheck = good;
    // Index 17 is the last of the 18 characters. A 0 becomes 1 and anything else, X included,
    // becomes 0, so the result always differs from the right character.
    badCheck[17] = badCheck[17] == '0' ? '1' : '0';
    // The second number keeps the region and the last four characters but has month 13. The third
    // drops the check character and has 17 characters.
    const std::string cases[] = {badCheck, good.substr(0, 6) + "19901307" + good.substr(14),
                                 good.substr(0, 17)};
    for (const std::string& number : cases) {
        SCOPED_TRACE(number);
        ASSERT_TRUE(
            db_->NewCommand()->ExecSQL("UPDATE NSRJCXXZB SET ZZHM = '" + number + "' WHERE XM = '乙'"));
        manager_ = NewManager();
        // A failed identity is a result, not an error: the call returns 0 although 乙 does not
        // pass.
        ASSERT_EQ(manager_->FetchVerifyResults(manager_->GetAllNsrItems().get(), nullptr), 0) << Message();
        EXPECT_EQ(kwo::payee_codes::VerifyStateName(
                      NewManager()->FindNsrItemByNSRID(payees[1]->GetNSRID())->GetRZZT()),
                  "验证不通过");
        EXPECT_EQ(kwo::payee_codes::VerifyStateName(
                      NewManager()->FindNsrItemByNSRID(payees[0]->GetNSRID())->GetRZZT()),
                  "验证通过");
    }
}

TEST_F(PayeeExchangeTest, VerifyResultsReachTheStoredPayeesAndTheListedCopies) {
    auto payees = Saved({"甲", "乙", "丙"});
    // 甲 and 乙 now wait for verification with RZZT 1. 丙 keeps 0 and serves as the payee that must
    // not be touched.
    ASSERT_TRUE(db_->NewCommand()->ExecSQL("UPDATE NSRJCXXZB SET RZZT = 1 WHERE XM <> '丙'"));
    ASSERT_EQ(manager_->Reload(), 0);
    PersonAnswer failed;
    failed.verifyRzzt = "3";
    peer_->SetPerson(payees[1]->GetZZHM(), failed);

    // The screen passes copies of the payees that wait for verification.
    Ref<kwo::INsrItems> copies = manager_->NewNsrItems();
    for (int i = 0; i < manager_->GetAllNsrItems()->GetCount(); ++i) {
        Ref<kwo::INsrItem> p = manager_->GetAllNsrItems()->GetNsrItem(i);
        if (p->GetRZZT() != 1)
            continue;
        Ref<kwo::INsrItem> copy = manager_->NewNsrItem();
        // The copies are objects of their own, so the manager has to update both the item in the
        // list and the payee it stores.
        copy->AssignFrom(p.get());
        copies->AddNsrItem(copy.get());
    }
    ASSERT_EQ(copies->GetCount(), 2);
    ASSERT_EQ(manager_->FetchVerifyResults(copies.get(), nullptr), 0) << Message();
    EXPECT_EQ(Stored(), "丙|0|0|||\n乙|0|3|||\n甲|0|2|||\n");
    // The copies follow the manager's order, the order of saving: 甲 comes first with 2, then 乙
    // with 3. Stored() sorts by name and shows them the other way round.
    EXPECT_EQ(copies->GetNsrItem(0)->GetRZZT(), 2);
    EXPECT_EQ(copies->GetNsrItem(1)->GetRZZT(), 3);
    EXPECT_EQ(manager_->GetUnverifiedCount(), 1);

    peer_->SetJsonRefusal("J803", "公安验证服务暂停");
    // Puts all three back to waiting, so that a result written in spite of the refusal would show
    // up as something other than 1.
    ASSERT_TRUE(db_->NewCommand()->ExecSQL("UPDATE NSRJCXXZB SET RZZT = 1"));
    ASSERT_EQ(manager_->Reload(), 0);
    EXPECT_EQ(manager_->FetchVerifyResults(manager_->GetAllNsrItems().get(), nullptr), -1);
    EXPECT_EQ(Message(), "获取身份验证结果失败：公安验证服务暂停");
    EXPECT_EQ(Stored(), "丙|0|1|||\n乙|0|1|||\n甲|0|1|||\n");
}

TEST_F(PayeeExchangeTest, TheNameTheBureauHoldsIsStored) {
    auto payees = Saved({"张三"});
    PersonAnswer person;
    person.name = "张叁";
    peer_->SetPerson(payees[0]->GetZZHM(), person);
    // The name must reach three places, checked in turn: the item passed in, the table, and a
    // manager loaded afresh.
    ASSERT_EQ(manager_->UpdateNsrName(payees[0].get(), "", nullptr), 0) << Message();
    EXPECT_EQ(payees[0]->GetXM(), "张叁");
    EXPECT_EQ(Stored(), "张叁|0|0|||\n");
    EXPECT_EQ(NewManager()->FindNsrItemByNSRID(payees[0]->GetNSRID())->GetXM(), "张叁");

    // The bureau knows no name: the payee keeps its own.
    peer_->SetPerson(payees[0]->GetZZHM(), PersonAnswer());
    EXPECT_EQ(manager_->UpdateNsrName(payees[0].get(), "", nullptr), -1);
    EXPECT_EQ(Message(), "获取税务机关登记的姓名失败：未查询到该人员的登记信息");
    EXPECT_EQ(payees[0]->GetXM(), "张叁");
    EXPECT_EQ(Stored(), "张叁|0|0|||\n");
}

TEST_F(PayeeExchangeTest, CollectedInfoMarksThePersonsAndGivesTheDocumentOfATaxpayerNumber) {
    const std::string known = IdNumber("19850505", 5);
    PersonAnswer collected;
    collected.collected = true;
    collected.name = "王五";
    peer_->SetPerson(known, collected);
    collected.zzhm = known;
    // The same person is also filed under a taxpayer number, this time with zzhm set, so that a
    // query by that number can give back the document.
    peer_->SetPerson("91110000NSR0001", collected);

    Ref<kwo::INsrItem> resident = manager_->NewNsrItem();
    resident->SetXM("王五");
    resident->SetZZHM(known);
    Ref<kwo::INsrItem> unknown = manager_->NewNsrItem();
    unknown->SetXM("赵六");
    unknown->SetZZHM(IdNumber("19860606", 6));
    // Method 1 looks persons up by document number. These payees were never saved, so the answer
    // can only land in the items passed in.
    ASSERT_EQ(manager_->QueryCollectedInfo(1, ListOf({resident, unknown}).get(), nullptr), 0) << Message();
    EXPECT_EQ(resident->GetExtValue("sfbmd"), "Y");
    EXPECT_EQ(unknown->GetExtValue("sfbmd"), "N");

    Ref<kwo::INsrItem> byNumber = manager_->NewNsrItem();
    byNumber->SetXM("王五");
    byNumber->SetNSRSBH("91110000NSR0001");
    // Starts empty, so the number found after method 2 must come from the bureau's answer.
    byNumber->SetZZHM("");
    ASSERT_EQ(manager_->QueryCollectedInfo(2, ListOf({byNumber}).get(), nullptr), 0) << Message();
    EXPECT_EQ(byNumber->GetExtValue("sfbmd"), "Y");
    EXPECT_EQ(byNumber->GetZZLX(), "201");
    EXPECT_EQ(byNumber->GetZZHM(), known);
    auto seen = peer_->Seen();
    EXPECT_EQ(seen.back().path, "/dkdj/api/J804");

    EXPECT_EQ(manager_->QueryCollectedInfo(3, ListOf({byNumber}).get(), nullptr), -1);
    EXPECT_EQ(Message(), "查询人员采集信息的方式不正确。");
}

}  // namespace

// The bureau's person lists (J124-J126), the payees' sync state of the year, the incremental download
// of the changed persons in batches, the download update and the home-page hint, over the local peer.

#include <fstream>
#include <sstream>

#include "deductions/exchange/ZXFJKCNsrMDManager.h"
#include "deductions/exchange/testing/ExchangeFixture.h"
#include "framework/services/DebuggerIntf.h"

namespace exchange_test {

namespace {

using Script = kwo::localbureau::DeductionDesk::PersonListScript;

std::string Id(int i) {
    return (i < 10 ? "0" : "") + std::to_string(i);
}

}  // namespace

class PersonSyncTest : public ExchangeTest {
  protected:
    void Payees(int count) {
        for (int i = 1; i <= count; ++i)
            AddPayee(Id(i));
    }
    void Changed(const std::vector<std::string>& nsrids, Script script = {}) {
        std::vector<std::pair<std::string, std::string>> persons;
        for (const std::string& nsrid : nsrids)
            persons.emplace_back("DA" + nsrid, "2019-02-01 10:00:00");
        peer_->Deductions().SetChangedPersons(kDjxh, "2019", std::move(persons), script);
    }
    std::vector<std::string> Services() {
        std::vector<std::string> services;
        for (const auto& r : peer_->Deductions().Requests())
            services.push_back(r.service);
        return services;
    }
    std::string State(const std::string& nsrid) {
        return Scalar("SELECT ZXFJKCZT FROM KWO_ZXFJKC_NSRZTMXB WHERE NSRID = '" + nsrid + "'");
    }
};

TEST_F(PersonSyncTest, TheListComesAtOnceForFiftyAndInPartsBeyond) {
    for (const auto& [payees, services] :
         std::vector<std::pair<int, std::vector<std::string>>>{{50, {"J125"}}, {51, {"J126"}}}) {
        SCOPED_TRACE(payees);
        TearDown();
        SetUp();
        Payees(payees);
        Changed({"01", "01", "02", "01"});
        kwo::TKWO_ZXFJKC_NsrMDManager persons;
        ASSERT_EQ(persons.InitZxfjkcNsrZT("", nullptr), 0) << persons.GetLastError()->GetErrorMsg();
        EXPECT_EQ(Services(), services);
        EXPECT_EQ(peer_->Deductions().Requests()[0].gxsj, "");  // the whole list at the first time
        EXPECT_EQ(persons.PersonList(), (std::vector<std::string>{"DA01", "DA02", "DA01"}));
        EXPECT_EQ(persons.MDEndTime().DateTimeText(), "2019-03-01 12:00:00");
    }
    // "ybbz" Y sends the client on to J126, and the list comes from there.
    Changed({"03"}, {.ybbz = true, .packed = false});
    kwo::TKWO_ZXFJKC_NsrMDManager again;
    ASSERT_EQ(again.DoDownLoad("", nullptr), 0);
    EXPECT_EQ(again.PersonList(), (std::vector<std::string>{"DA03"}));
}

TEST_F(PersonSyncTest, InitialStatesFollowTheListAndTheDeclaredHeads) {
    Payees(3);
    Changed({"01", "02"});
    Exec("INSERT INTO KWO_ZXFJKC_ZNJYZB (KJYWRID, NSRID, BSND, SBBZ) VALUES (7, '02', '2019', 2)");
    kwo::TKWO_ZXFJKC_NsrMDManager persons;
    EXPECT_EQ(persons.GetNsrZxfjkcGXSJ(), "");
    ASSERT_EQ(persons.InitZxfjkcNsrZT("", nullptr), 0) << persons.GetLastError()->GetErrorMsg();
    EXPECT_EQ(State("01"), "0");  // listed, never declared from here: fetch it
    EXPECT_EQ(State("02"), "1");  // listed but declared from here
    EXPECT_EQ(State("03"), "1");  // not listed
    EXPECT_EQ(persons.TJNsrRSByZT(0), 1);
    // A second initialisation of the year asks nothing.
    const size_t asked = peer_->Deductions().Requests().size();
    EXPECT_EQ(persons.InitZxfjkcNsrZT("", nullptr), 0);
    EXPECT_EQ(peer_->Deductions().Requests().size(), asked);
    // The start time falls back to the last unit download, but not to its first-day default.
    EXPECT_EQ(persons.GetNsrZxfjkcGXSJ(), "");
    Exec(
        "INSERT INTO KWO_ZXFJKC_XZB (KJYWRID, SFQL, KCND, SCFWDSJ) VALUES (7, 'N', '2019', '2018-01-01 "
        "00:00:00')");
    EXPECT_EQ(persons.GetNsrZxfjkcGXSJ(), "");
    Exec("UPDATE KWO_ZXFJKC_XZB SET SCFWDSJ = '2019-02-03 04:05:06'");
    EXPECT_EQ(persons.GetNsrZxfjkcGXSJ(), "2019-02-03 04:05:06");
}

TEST_F(PersonSyncTest, StateRowsAreWrittenFiveHundredAtATime) {
    Payees(1001);
    kwo::TKWO_ZXFJKC_NsrMDManager persons;
    ASSERT_EQ(persons.InitZxfjkcNsrZT("", nullptr), 0);
    EXPECT_EQ(persons.Flushes(), 3);  // after positions 0, 500 and 1000, nothing left at the end
    EXPECT_EQ(persons.TJNsrRSByZT(1), 1001);
}

TEST_F(PersonSyncTest, NoEligiblePayeeWritesNothing) {
    kwo::TKWO_ZXFJKC_NsrMDManager persons;
    EXPECT_EQ(persons.InitZxfjkcNsrZT("", nullptr), -1);
    EXPECT_EQ(Count("KWO_ZXFJKC_NSRZTZB"), 0);
    EXPECT_TRUE(peer_->Deductions().Requests().empty());
}

TEST_F(PersonSyncTest, PendingPersonsAreFetchedFiftyAtATime) {
    std::vector<std::string> all;
    for (int i = 1; i <= 120; ++i)
        all.push_back(Id(i));
    Payees(120);
    Changed(all);
    kwo::TKWO_ZXFJKC_NsrMDManager persons;
    ASSERT_EQ(persons.InitZxfjkcNsrZT("", nullptr), 0);
    ASSERT_EQ(persons.TJNsrRSByZT(0), 120);
    peer_->Deductions().SetPersonAnswer(
        "DA05", json({{"zrrdah", "DA05"},
                      {"sbZxfjkcZnjyfyDTOS", json::array({PersonRecord(ChildBody("小五", "1"), "C5")})}})
                    .dump());
    Ref<kwo::INsrItems> downloaded;
    ASSERT_EQ(persons.ZengLXiaZ("", downloaded, nullptr), 0) << persons.GetLastError()->GetErrorMsg();
    std::vector<size_t> batches;
    for (const auto& r : peer_->Deductions().Requests())
        if (r.service == "J127")
            batches.push_back(r.persons.size());
    EXPECT_EQ(batches, (std::vector<size_t>{50, 50, 20}));
    EXPECT_EQ(downloaded->GetCount(), 120);
    EXPECT_EQ(persons.TJNsrRSByZT(0), 0);
    EXPECT_EQ(persons.TJNsrRSByZT(1), 120);
    EXPECT_EQ(Count("KWO_ZXFJKC_ZNJYMXB", "NSRID = '05'"), 1);
}

TEST_F(PersonSyncTest, AFailedBatchStaysPending) {
    Payees(3);
    Changed({"01", "02"});
    kwo::TKWO_ZXFJKC_NsrMDManager persons;
    ASSERT_EQ(persons.InitZxfjkcNsrZT("", nullptr), 0);
    peer_->Deductions().RefusePersonDownload("10043", "流水号无效");
    Ref<kwo::INsrItems> downloaded;
    EXPECT_EQ(persons.ZengLXiaZ("", downloaded, nullptr), -1);
    ASSERT_EQ(persons.GetLastError()->GetErrorCode(), 2);
    EXPECT_EQ(ReadReport(persons.GetLastError()->GetErrorMsg()), "反馈请求错误：流水号无效");
    EXPECT_EQ(State("01"), "0");
    EXPECT_EQ(State("02"), "0");
    EXPECT_EQ(State("03"), "1");
    // The next update fetches them.
    ASSERT_EQ(persons.ZengLXiaZ("", downloaded, nullptr), 0) << persons.GetLastError()->GetErrorMsg();
    EXPECT_EQ(persons.TJNsrRSByZT(0), 0);
}

TEST_F(PersonSyncTest, TheDownloadUpdateAndTheHomePageHint) {
    EXPECT_EQ(Service()->DownLoadZXFJKXInfo_BC("", nullptr), -1);
    EXPECT_EQ(Message(), "请先进行【人员信息采集】并报送成功后再进行下载更新。");
    EXPECT_TRUE(peer_->Deductions().Requests().empty());

    Payees(3);
    Changed({"01", "02"});
    EXPECT_EQ(Service()->HomePageHint("", nullptr), 0);  // two persons wait
    peer_->Deductions().SetPersonAnswer(
        "DA01", json({{"zrrdah", "DA01"},
                      {"sbZxfjkcZnjyfyDTOS", json::array({PersonRecord(ChildBody("小一", "1"), "C1")})}})
                    .dump());
    ASSERT_EQ(Service()->DownLoadZXFJKXInfo_BC("", nullptr), 0) << Message();
    EXPECT_EQ(Message(), "下载成功，下载成功采集信息有2人。");
    EXPECT_EQ(Count("KWO_ZXFJKC_ZNJYMXB", "NSRID = '01'"), 1);
    // All synchronised and the bureau lists nobody new since: no hint.
    Changed({});
    EXPECT_EQ(Service()->HomePageHint("", nullptr), -1);
}

TEST_F(PersonSyncTest, ARecordAwaitingFeedbackStopsTheUpdate) {
    Payees(2);
    Changed({"01"});
    Exec("INSERT INTO NSRJCXXZB (KJYWRID, NSRID) VALUES (7, '01')");
    Exec(
        "INSERT INTO NSRJCXXBDB (KJYWRID, NSRID, SDYF, BDYF, NSRZT, SFGY) VALUES (7, '01', '201901', "
        "'999912', 0, 10)");
    Exec("INSERT INTO KWO_ZXFJKC_SYLRZB (KJYWRID, NSRID, BSND, SBBZ) VALUES (7, '01', '2019', 1)");
    EXPECT_EQ(Service()->DownLoadZXFJKXInfo_BC("", nullptr), -1);
    EXPECT_EQ(Message(), "当前存在【待反馈】的信息，请选【获取反馈】后再进行下载更新。");
    EXPECT_TRUE(peer_->Deductions().Requests().empty());
    EXPECT_EQ(Count("KWO_ZXFJKC_NSRZTMXB"), 0);
}

TEST_F(PersonSyncTest, NoHintWhenTheListCannotBeHad) {
    Payees(3);
    Changed({"01"});
    peer_.reset();  // the bureau cannot be reached
    EXPECT_EQ(Service()->HomePageHint("", nullptr), -1);
    EXPECT_EQ(Count("KWO_ZXFJKC_NSRZTMXB", "ZXFJKCZT = 0"), 0);
}

TEST_F(PersonSyncTest, ALargeAgentsFirstUpdateTakesTheWholeUnitOnce) {
    for (const int payees : {50, 51}) {
        SCOPED_TRACE(payees);
        TearDown();
        SetUp();
        Payees(payees);
        BureauRecord child;
        child.zrrdah = "DA01";
        child.kclxdm = "0201";
        child.cjxh = "C01";
        child.zxgxsj = "2019-02-01 10:00:00";
        child.body = ChildBody("小一", "110105201205010001");
        Bureau({child});
        // Changed after the unit's latest record; and the unit's own payee again, counted once.
        peer_->Deductions().SetChangedPersons(
            kDjxh, "2019", {{"DA02", "2019-02-05 00:00:00"}, {"DA01", "2019-02-06 00:00:00"}}, {});
        ASSERT_EQ(Service()->DownLoadZXFJKXInfo_BC("", nullptr), 0) << Message();
        const std::vector<std::string> services = Services();
        if (payees == 50) {
            // No unit download: every payee is fetched by person the first time.
            EXPECT_EQ(services, (std::vector<std::string>{"J125", "J127"}));
            EXPECT_EQ(Message(), "下载成功，下载成功采集信息有50人。");
            continue;
        }
        EXPECT_EQ(services, (std::vector<std::string>{"J108", "J109", "J126", "J127"}));
        EXPECT_EQ(peer_->Deductions().Requests()[0].gxsj, "");  // the whole year
        EXPECT_EQ(peer_->Deductions().Requests()[2].gxsj, "2019-02-01 10:00:00");
        EXPECT_EQ(peer_->Deductions().Requests()[3].persons, (std::vector<std::string>{"DA01", "DA02"}));
        EXPECT_EQ(Message(), "下载成功，下载成功采集信息有2人。");
        EXPECT_EQ(Count("KWO_ZXFJKC_NSRZTMXB", "ZXFJKCZT = 1"), 51);
    }
}

// A later login: the home page's hint of new deduction data and its counts come from the stored payees,
// with no payee read, and the first list shown afterwards holds every stored payee. Whether the payees
// were read is what the trace records of the manager's load.
TEST_F(PersonSyncTest, ALaterLoginReadsNoPayeeAndTheListShownAfterIsWhole) {
    struct Stored {
        const char* nsrid;
        int nsrzt;             // 0 normal, 1 abnormal
        const char* zzrdzdah;  // the file number as stored
        int rzzt, sbzt;        // identity check (3 failed), submission (0 never, 2 done)
    };
    const Stored stored[] = {
        {"01", 0, "'DA01'", 0, 2}, {"02", 0, "'DA02'", 3, 2}, {"03", 1, "'DA03'", 0, 2},
        {"04", 0, "''", 0, 0},     {"05", 0, "NULL", 3, 0},
    };
    int filed = 0, unverified = 0, unreported = 0;
    for (const Stored& p : stored) {
        Exec(std::string(
                 "INSERT INTO NSRJCXXZB (KJYWRID, NSRID, XM, NSRZT, ZZRDZDAH, RZZT, SBZT) VALUES (7, '") +
             p.nsrid + "', '张" + p.nsrid + "', " + std::to_string(p.nsrzt) + ", " + p.zzrdzdah + ", " +
             std::to_string(p.rzzt) + ", " + std::to_string(p.sbzt) + ")");
        filed += p.nsrzt == 0 && std::string(p.zzrdzdah) != "''" && std::string(p.zzrdzdah) != "NULL";
        unverified += p.rzzt == 3;
        unreported += p.sbzt == 0;
    }
    ASSERT_EQ(filed, 2);
    Changed({"01", "02"});
    // The year's first login sets every payee's sync state, which reads them all once.
    nsr_->ClearNsrItems();
    ASSERT_EQ(Service()->HomePageHint("", nullptr), 0) << Message();
    kwo::TKWO_ZXFJKC_NsrMDManager persons;
    ASSERT_EQ(persons.TJNsrRSByZT(0), 2);

    // A later login starts with no payee read.
    nsr_->ClearNsrItems();
    Ref<kwo::IDebugger> debugger = factory_->GetDebugger();
    ASSERT_TRUE(debugger);
    debugger->SetEnabled(true);
    const std::string log = debugger->GetLogFile();
    auto traced = [&log](size_t from) {
        std::ostringstream text;
        text << std::ifstream(log, std::ios::binary).rdbuf();
        const std::string all = text.str();
        return from <= all.size() ? all.substr(from) : all;  // a new day's log is all new
    };
    const size_t before = traced(0).size();
    EXPECT_EQ(Service()->HomePageHint("", nullptr), 0) << Message();  // two persons still wait
    EXPECT_EQ(persons.GetBSCGNsrRS(), filed);
    EXPECT_EQ(nsr_->GetUnverifiedCount(), unverified);
    EXPECT_EQ(nsr_->GetUnreportedCount(), unreported);
    const std::string login = traced(before);
    EXPECT_NE(login.find("HomePageHint Enter"), std::string::npos) << login;
    EXPECT_EQ(login.find("TTaxNsrManager.Init Enter"), std::string::npos) << login;

    Ref<kwo::INsrItems> all = nsr_->GetAllNsrItems();
    ASSERT_EQ(all->GetCount(), static_cast<int>(std::size(stored)));
    for (const Stored& p : stored)
        EXPECT_GE(all->IndexOfNSRID(p.nsrid), 0) << p.nsrid;
    EXPECT_NE(traced(before).find("TTaxNsrManager.Init Enter"), std::string::npos);
    debugger->SetEnabled(false);
}

}  // namespace exchange_test

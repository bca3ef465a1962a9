// The desk's start-up checks: the cross-agent guard on a real database, the feedback and the pay offer
// answered by the clerk, the 2018-10 recheck of wage deductions, the risk page once per agent and the
// chain in its order.

#include <gtest/gtest.h>

#include <QApplication>
#include <QByteArray>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "outside/ravelin/Ravelin.h"
#include "shell/olddesk/DeskStartup.h"
#include "shell/olddesk/tests/RepairFixture.h"
#include "ui/kit/testing/ScreenTest.h"

namespace {

namespace fs = std::filesystem;
using namespace kwo::olddesk;
using kwo::Amount;
using kwo::TOldDeclare;

// Stands in for the usage collector and keeps whatever it is handed in plain vectors, so a test
// can compare a whole vector and notice an extra record as well as a missing one.
class HotSpots : public kwo::Implements<HotSpots, kwo::IHotSpotCollector> {
  public:
    void RecordTiming(const std::string& name, const std::string&, int) override { timings.push_back(name); }
    void RecordErrorData(const std::string& json) override { errors.push_back(json); }
    void RecordEvent(const std::string& code, const std::string& text) override {
        // Code and text are joined by one space, which is the form the expected strings in the
        // tests are written in.
        events.push_back(code + " " + text);
    }
    // Timings are left out of the count; errors and events make it up.
    int GetRecordCount() override { return static_cast<int>(errors.size() + events.size()); }
    std::vector<std::string> timings, errors, events;
};

// A scripted feedback service: the test sets list, result and fetchAnswer beforehand, and
// FetchFeedback notes how it was called without changing the records.
class Feedback : public kwo::Implements<Feedback, kwo::IDeclareFeedback> {
  public:
    std::vector<TOldDeclare> GetDeclareList() override { return list; }
    kwo::TFeedbackOptions NewOptions() override { return {}; }
    int FetchFeedback(std::vector<TOldDeclare>& records, const kwo::TFeedbackOptions& options,
                      kwo::IProgressView*) override {
        fetched = static_cast<int>(records.size());
        progressShown = options.showProgress;
        return fetchAnswer;
    }
    kwo::TFeedbackResult GetResult() override { return result; }
    // The detail state follows the record's own paid flag, so a test can mark a declaration as
    // settled here while its thirdState still says unpaid.
    int GetFeedbackDetailState(const TOldDeclare& r) override { return r.paid ? 1 : 0; }
    std::string GetErrorText() override { return {}; }
    std::vector<TOldDeclare> list;
    kwo::TFeedbackResult result;
    int fetchAnswer = 0, fetched = -1;
    // Starts as true so that a later false proves FetchFeedback really ran and was asked to hide
    // its progress.
    bool progressShown = true;
};

class RiskPush : public kwo::Implements<RiskPush, kwo::IRiskPushManager> {
  public:
    int GetItemCount() override { return 2; }
    std::string GetPageUrl() override { return "https://risk.invalid/page"; }
};

// The count is set by the test; -1 plays a failed query, which CheckJCFY must not confuse with
// having nothing to do.
class QueryPart : public kwo::Implements<QueryPart, kwo::IReportQueryPart> {
  public:
    int CountOldDeductionItems(const std::string&) override { return count; }
    std::string GetErrorText() override { return {}; }
    int count = 0;
};

// Holds one item code's rows in memory. Loading copies them out and saving replaces them, so after
// a run the items vector shows exactly what the code under test wrote back.
class ItemManager : public kwo::Implements<ItemManager, kwo::ITaxItemManager> {
  public:
    explicit ItemManager(std::string code) : code_(std::move(code)) {}
    std::string GetItemCode() override { return code_; }
    std::string GetTableName() override { return "ZCGZXJMXB"; }
    int LoadItems(const std::string&, std::vector<kwo::TTaxItem>& out) override {
        out = items;
        return 0;
    }
    int SaveItems(const std::vector<kwo::TTaxItem>& in, const std::string&,
                  const std::string& params) override {
        // The whole list is replaced, not merged: a caller that saved just its changed rows would
        // lose the others here.
        items = in;
        saved = params;
        return 0;
    }
    std::string GetErrorText() override { return {}; }
    std::vector<kwo::TTaxItem> items;
    std::string saved;

  private:
    std::string code_;
};

// Builds a declaration from the state fields the tests vary. Tax is in units of a ten-thousandth
// of a yuan, so 10000 is one yuan and 100 is one fen.
TOldDeclare Declare(const std::string& kind, const std::string& month, int send, int process, int third,
                    int64_t taxUnits = 0) {
    TOldDeclare d;
    d.kind = kind;
    d.sdyf = month;
    d.sendState = send;
    d.processState = process;
    d.thirdState = third;
    d.tax = Amount::FromUnits(taxUnits);
    d.detailCount = 3;
    // The identifier is kind, agent code and month joined by underscores, for example
    // SB0603_A001_201811.
    d.wysbh = kind + "_A001_" + month;
    return d;
}

// Fills one start-up context with fakes and recording hooks on top of the installation fixture.
// The fixture's own references keep the fakes alive while the context points at them, and calls_
// collects the hook calls in the order they happen.
class DeskStartupTest : public olddesk_test::Installation {
  protected:
    void SetUp() override {
        Installation::SetUp();
        // The factory has to be up before the UI service can be looked up by name. A fatal failure
        // here skips the test body, but TearDown still runs.
        ASSERT_TRUE(InitServiceFactory("KWOKHD"));
        ui_ = ServiceFactory()->FindNamed<kwo::IUIService>("Default");
        // The same UI object is also asked for its scripting interface, through which tests queue
        // answers and read back the dialogs that were requested.
        script_ = kwo::Query<kwo::IUIScript>(ui_.get());
        ASSERT_TRUE(script_);
        c_.areaCode = "44030000";
        c_.deskMonth = "201812";
        c_.calendarMonth = "201812";
        c_.applicationHandle = "4242";
        c_.hasAgent = true;
        // The leading 5 is the agent's id. The tests depend on it in the SBZB rows and in the
        // HasCheckJcfy_5 section of the user settings.
        c_.agent = {5, "深圳测试有限公司", "91440300A001", "24403000000", "10114403000000005", 1};
        c_.statusFolder = dir_ / "Common";
        c_.sysConfigFile = app_ / "SysConfig.ini";
        c_.db = db_.get();
        c_.userConfig = config_.get();
        c_.ui = ui_.get();
        c_.feedback = feedback_;
        c_.hotSpots = hotSpots_.get();
        c_.riskPush = risk_.get();
        c_.reportQuery = query_;
        c_.upgrade.ui = ui_.get();
        c_.upgrade.subAppRootFolder = root_;
        c_.upgrade.platformVersion = "V3.0";
        c_.reminders.db = db_.get();
        c_.reminders.ui = ui_.get();
        // The lookup finds no declaration for any arguments, so reminders have none to work from.
        c_.reminders.findDeclaration = [](const std::string&, const std::string&) {
            return std::optional<TRemindDeclaration>();
        };
        c_.hooks.openFunction = [this](const std::string& code, const std::string& params) {
            calls_.push_back("open " + code + " " + params);
        };
        c_.hooks.protect = [this] { calls_.push_back("protect"); };
    }
    void TearDown() override {
        // The context goes first, then the interface references, and the factory last, so that
        // nothing held here outlives the services it came from.
        c_ = {};
        script_ = nullptr;
        ui_ = nullptr;
        UnServiceFactory();
        Installation::TearDown();
    }
    // Returns each dialog since the previous call as caption|buttons|text, with an empty part
    // where the request had none.
    std::vector<std::string> Shown() {
        std::vector<std::string> texts;
        for (const kwo::UIRequest& r : script_->Shown())
            texts.push_back(r.caption + "|" + r.buttons + "|" + r.text);
        // Clearing makes every call start afresh, so even a call that merely checks the size uses
        // up the dialogs it counted.
        script_->ClearScript();
        return texts;
    }

    kwo::Ref<kwo::IUIService> ui_;
    kwo::Ref<kwo::IUIScript> script_;
    kwo::Ref<Feedback> feedback_{new Feedback};
    kwo::Ref<HotSpots> hotSpots_{new HotSpots};
    kwo::Ref<RiskPush> risk_{new RiskPush};
    kwo::Ref<QueryPart> query_{new QueryPart};
    std::vector<std::string> calls_;
    TDeskStartupContext c_;
};

// Walks the guard through its three outcomes: a failed query, a row that is found, and a row that
// is missing. Protection may follow the last one alone.
TEST_F(DeskStartupTest, OnlyAMissingDeclarationRowTriggersTheCrossAgentProtection) {
    c_.currentDeclareWysbh = "SB0603_A001_201812";
    ChuanHaoProtection(c_);  // no SBZB: the query fails, which is no evidence of mixed-up data
    EXPECT_TRUE(calls_.empty());
    EXPECT_EQ(ChuanHaoCheck(*db_, 5, "SB0603_A001_201812"), TChuanHao::Failed);

    ASSERT_TRUE(Exec("CREATE TABLE SBZB (KJYWRID INTEGER, WYSBH TEXT)"));
    // Agent 5 owns the current declaration's row, so the guard must stay quiet although agent 6
    // has rows in the same table.
    ASSERT_TRUE(
        Exec("INSERT INTO SBZB VALUES (5, 'SB0603_A001_201812'), (5, 'SB0603_A001_201811'), "
             "(6, 'SB0603_A002_201812')"));
    ChuanHaoProtection(c_);
    EXPECT_TRUE(calls_.empty());
    EXPECT_TRUE(hotSpots_->errors.empty());

    // Another agent's rows under this code, and a current declaration that is not this agent's.
    ASSERT_TRUE(
        Exec("INSERT INTO SBZB VALUES (7, 'SB0603_A001_201810'), (7, 'SB0611_X_201810'), (8, 'SB0611_X')"));
    // This identifier exists, but under agent 6. For agent 5 it counts as missing, which shows
    // that the check matches agent and identifier together.
    c_.currentDeclareWysbh = "SB0603_A002_201812";
    ChuanHaoProtection(c_);
    EXPECT_EQ(calls_, std::vector<std::string>{"protect"});
    EXPECT_EQ(hotSpots_->events, std::vector<std::string>{"0100000002 串号保护机制"});
    // The error data names A001 alone, although the table also holds identifiers with A002 and X
    // in them.
    EXPECT_EQ(hotSpots_->errors, std::vector<std::string>{R"({"KJYWRBM0":"A001"})"});
    // A quote in the number is a value, not a statement.
    EXPECT_EQ(ChuanHaoCheck(*db_, 5, "x' OR '1'='1"), TChuanHao::Missing);
}

// Pins the payment threshold and the separate declared answer. The limit is strict: 10000 units,
// exactly one yuan, asks for no payment, while 10100 units does.
TEST_F(DeskStartupTest, TaxBelowOneYuanNeedsNoPayment) {
    struct Case {
        const char* name;
        TOldDeclare record;
        bool toPay;
        bool declared;
    } cases[] = {
        {"5000 yuan", Declare("SB0603", "201811", 2, 3, 0, 50000000), true, true},
        {"exactly one yuan", Declare("SB0603", "201811", 2, 3, 0, 10000), false, true},
        {"one yuan and a fen", Declare("SB0611", "201811", 2, 3, 0, 10100), true, false},
        {"fifty fen", Declare("SB0636", "201811", 2, 3, 0, 5000), false, false},
        {"still in hand", Declare("SB0603", "201811", 2, 2, 0, 50000000), false, false},
        {"paid already", Declare("SB0603", "201811", 2, 3, 1, 50000000), false, false},
    };
    for (const Case& k : cases) {
        // Set to true before each call so that an expected false proves HasTaxToPay wrote the flag
        // itself.
        bool declared = true;
        EXPECT_EQ(HasTaxToPay({k.record}, *feedback_, declared), k.toPay) << k.name;
        EXPECT_EQ(declared, k.declared) << k.name;
    }
    TOldDeclare settled = Declare("SB0603", "201811", 2, 3, 0, 50000000);
    // The other fields still describe an unpaid 5000 yuan declaration, so the feedback detail has
    // to be what overrides them.
    settled.paid = true;  // the feedback detail says paid
    bool declared = true;
    EXPECT_FALSE(HasTaxToPay({settled}, *feedback_, declared));
    EXPECT_FALSE(declared);

    // A stored payment model decides first. With an empty model the pay type chooses: 1 has a code
    // of its own, 2 gives the same as YHD, 3 the same as SFXY, and 0 gives no code.
    EXPECT_EQ(PayFunctionCode("SFXY", 1), "104-04-01-00-00");
    EXPECT_EQ(PayFunctionCode("YHD", 1), "104-04-03-00-00");
    EXPECT_EQ(PayFunctionCode("", 1), "104-01-01-00-00");
    EXPECT_EQ(PayFunctionCode("", 2), "104-04-03-00-00");
    EXPECT_EQ(PayFunctionCode("", 3), "104-04-01-00-00");
    EXPECT_EQ(PayFunctionCode("", 0), "");
}

// Runs one record through the paths of DownLoadFeedback: plain result, payment refused, payment
// accepted, switch to the tax-payment page, and failed fetch. The order matters, since accepting
// the payment deletes the result file.
TEST_F(DeskStartupTest, TheFeedbackOffersPaymentAndTheClerkGoesToThePayPage) {
    // 1234500 units is 123.45 yuan, the amount quoted in the result texts below.
    std::vector<TOldDeclare> records = {Declare("SB0603", "201811", 2, 3, 0, 1234500)};
    feedback_->result = {1, "", "2018年11月扣缴所得税报告表：申报成功，应缴税款123.45元。"};
    c_.settings.payType = 0;  // no payment offered: the result as last time's
    EXPECT_FALSE(DownLoadFeedback(c_, records, nullptr));
    EXPECT_FALSE(feedback_->progressShown);
    EXPECT_EQ(Shown(), std::vector<std::string>{
                           "上次网络反馈结果|关闭|2018年11月扣缴所得税报告表：申报成功，应缴税款123.45元。"});

    const fs::path file = dir_ / "feedback.html";
    olddesk_test::WriteText(file, "<p>应缴税款123.45元</p>");
    // This result carries a file path and no text, so the dialog's text has to be read from the
    // file.
    feedback_->result = {2, file.string(), ""};
    c_.settings.payType = 1;
    config_->WriteValue(c_.agent.taxNumber, "PayTaxModel", "YHD");
    // Answers are queued before the call that will ask for them. Button 2 refuses, after which the
    // file must remain and no page may open.
    script_->PushAnswer({2, false, ""});  // "取消"
    EXPECT_FALSE(DownLoadFeedback(c_, records, nullptr));
    EXPECT_TRUE(calls_.empty());
    EXPECT_TRUE(fs::exists(file));
    // Besides checking for one dialog, this empties the record, so the comparison after the next
    // run sees that run's dialog alone.
    ASSERT_EQ(Shown().size(), 1u);

    script_->PushAnswer({1, false, ""});  // "立即缴款"
    EXPECT_TRUE(DownLoadFeedback(c_, records, nullptr));
    // The stored YHD model wins over pay type 1: its code 104-04-03-00-00 gets 93 in front, and
    // the handle comes from applicationHandle.
    EXPECT_EQ(calls_, std::vector<std::string>{"open 93104-04-03-00-00 Handle=4242;"});
    EXPECT_EQ(Shown(), std::vector<std::string>{"网络反馈结果|立即缴款;取消|<p>应缴税款123.45元</p>"});
    EXPECT_FALSE(fs::exists(file));

    // Declared, not paid and the switch to the tax-payment page wanted.
    calls_.clear();
    c_.settings.payType = 0;
    c_.settings.showSwitchSKJN = true;
    feedback_->result = {1, "", ""};
    // The return value is true just for an accepted payment; opening the tax-payment page still
    // gives false.
    EXPECT_FALSE(DownLoadFeedback(c_, records, nullptr));
    EXPECT_EQ(calls_, std::vector<std::string>{"open 93104-04-04-00-00 Handle=4242;"});
    // The switch to the tax-payment page is still on, so an empty call list shows that a negative
    // fetch answer stops the work before that step.
    feedback_->fetchAnswer = -1;  // a failed fetch ends it
    calls_.clear();
    EXPECT_FALSE(DownLoadFeedback(c_, records, nullptr));
    EXPECT_TRUE(calls_.empty());
}

// All waiting declarations of one month are expected, not one record: 201811 is still in hand, so
// 201810 is the latest month that qualifies, and 201809 is dropped as older.
TEST_F(DeskStartupTest, TheEarlierMonthWaitingForFeedbackIsTheLatestBeforeTheDesks) {
    std::vector<TOldDeclare> list = {
        Declare("SB0603", "201812", 2, 3, 0), Declare("SB0603", "201810", 2, 3, 0),
        Declare("SB0603", "201811", 2, 2, 0),                                        // in hand: not yet
        Declare("SB0636", "201810", 2, 5, 3), Declare("SB0611", "201810", 2, 3, 1),  // feedback had
        Declare("SB0603", "201809", 2, 3, 0)};
    std::vector<std::string> months;
    for (const TOldDeclare& d : AcquirePreUnFeedBackInfos(list, "201812"))
        months.push_back(d.kind + d.sdyf);
    EXPECT_EQ(months, (std::vector<std::string>{"SB0603201810", "SB0636201810"}));
    // The bound is exclusive: the record of 201809 itself does not count, and the list has nothing
    // earlier.
    EXPECT_TRUE(AcquirePreUnFeedBackInfos(list, "201809").empty());
}

// Covers the recheck's three visits: a failed count that leaves no mark, a run that raises the old
// deductions and sets the mark, and a later start that the mark stops.
TEST_F(DeskStartupTest, TheOldDeductionsAreRecalculatedOncePerAgent) {
    kwo::Ref<ItemManager> wages{new ItemManager("0101")}, other{new ItemManager("0400")};
    auto item = [](int64_t yuan) {
        kwo::TTaxItem i;
        i.jcfy = Amount::FromYuan(yuan);
        // Every row starts as computed, so a cleared flag afterwards tells which rows the recheck
        // changed.
        i.computed = true;
        return i;
    };
    wages->items = {item(3500), item(4800), item(5000)};
    other->items = {item(3500)};
    c_.taxItemManagers = {wages, other};
    c_.hooks.formulaChanged = [](const std::string& m) { return m >= "201810"; };
    // This is 5000.0049 yuan. The rows must end at exactly 5000, so the stray fraction below a fen
    // may not reach them.
    c_.hooks.currentDeduction = [] { return Amount::FromUnits(50000049); };
    query_->count = -1;
    EXPECT_FALSE(CheckJCFY(c_));  // the count failed: again at the next start
    EXPECT_EQ(config_->ReadValue("HasCheckJcfy_5", "HasCheckJcfy", "<none>"), "<none>");
    query_->count = 2;
    EXPECT_TRUE(CheckJCFY(c_));
    EXPECT_EQ(wages->items[0].jcfy, Amount::FromYuan(5000));
    EXPECT_EQ(wages->items[1].jcfy, Amount::FromYuan(5000));
    EXPECT_FALSE(wages->items[0].computed);
    // The row already at 5000 keeps its flag: the fraction in the current deduction must not make
    // it look different.
    EXPECT_TRUE(wages->items[2].computed);
    EXPECT_EQ(wages->saved, "SAVETYPE=UPDATE;");
    // Item code 0400 has the same old 3500 but is not 0101, so it stays as it was.
    EXPECT_EQ(other->items[0].jcfy, Amount::FromYuan(3500));
    EXPECT_EQ(config_->ReadValue("HasCheckJcfy_5", "HasCheckJcfy", ""), "1");
    // One dialog for both calls together: the failed count and the successful run may not each
    // show their own.
    ASSERT_EQ(Shown().size(), 1u);
    // An old value is put back on purpose; it survives the next call because the stored mark, not
    // the data, decides whether to recalculate.
    wages->items = {item(3500)};
    EXPECT_TRUE(CheckJCFY(c_));  // done for this agent
    EXPECT_EQ(wages->items[0].jcfy, Amount::FromYuan(3500));
}

// Runs the whole chain twice with one state object. The first run fixes the order of the steps,
// the second shows which of them do not come back.
TEST_F(DeskStartupTest, TheChainRunsInItsOrderAndOffersTheRiskPageAndTheUpgradeOnce) {
    olddesk_test::WriteText(c_.sysConfigFile, "[SysConfig]\nIsFXTSUse=1\n");
    c_.settings.jzsbFirstHint = "请先完成本月申报。";
    c_.settings.needCheckCA = true;
    // The calendar is now a month ahead of the desk, which still stands at 201812.
    c_.calendarMonth = "201901";
    for (const char* step : {"closeSplash", "selectCertificate", "refreshDeclareState", "afterFeedback",
                             "enableCAcheck", "handAgentToCompanyManager", "showMonthPicker"}) {
        // Each name in the list needs a branch below; a name without one would leave this null and
        // the assignment at the end of the loop would write through it.
        std::function<void()>* hook = nullptr;
        const std::string name = step;
        if (name == "closeSplash")
            hook = &c_.hooks.closeSplash;
        if (name == "selectCertificate")
            hook = &c_.hooks.selectCertificate;
        if (name == "refreshDeclareState")
            hook = &c_.hooks.refreshDeclareState;
        if (name == "afterFeedback")
            hook = &c_.hooks.afterFeedback;
        if (name == "enableCAcheck")
            hook = &c_.hooks.enableCAcheck;
        if (name == "handAgentToCompanyManager")
            hook = &c_.hooks.handAgentToCompanyManager;
        if (name == "showMonthPicker")
            hook = &c_.hooks.showMonthPicker;
        *hook = [this, name] { calls_.push_back(name); };
    }
    c_.hooks.openBrowser = [this](const std::string& url, const std::string&) {
        calls_.push_back("browse " + url);
    };
    c_.hooks.downloadNotices = [] { return true; };
    c_.hooks.setNavMenuStyle = [this](const std::string& menu, const std::string& params) {
        calls_.push_back(menu + " " + params);
    };
    // This code already begins with 93 and is opened as it stands with empty parameters, hence the
    // trailing space in the expected last call.
    c_.hooks.startFunctionCode = [] { return std::string("93101-00-00-00-00"); };
    // Kept outside both runs because it carries what has already been offered; a fresh state for
    // the second run would defeat the test.
    TDeskStartupState state;
    RunStartupChecks(c_, state);
    EXPECT_EQ(calls_,
              (std::vector<std::string>{"closeSplash", "selectCertificate", "refreshDeclareState",
                                        "afterFeedback", "enableCAcheck", "handAgentToCompanyManager",
                                        "browse https://risk.invalid/page", "showMonthPicker",
                                        "TOLVA-MESSAGE AppCode=93;NormalIcoImg=\\Images\\top_mail_xhd1.png;",
                                        "open 93101-00-00-00-00 "}));
    EXPECT_EQ(Shown(), (std::vector<std::string>{"提示||请先完成本月申报。",
                                                 "提示||由于异常原因，软件升级失败，请联系服务商解决。"}));
    // The status file must name this very process, so the expected pid is taken at run time.
    const std::string status = olddesk_test::ReadText(c_.statusFolder / "dkdjinfo.ini");
    EXPECT_NE(status.find("ver=2018"), std::string::npos) << status;
    EXPECT_NE(status.find("pid=" + std::to_string(getpid())), std::string::npos) << status;

    // The desk is shown again: no second risk page, no second upgrade offer.
    calls_.clear();
    RunStartupChecks(c_, state);
    // Only the browser calls are counted, since other steps of the chain may rightly run again.
    EXPECT_EQ(std::count_if(calls_.begin(), calls_.end(),
                            [](const std::string& s) { return s.starts_with("browse"); }),
              0);
    // The hint returns on every run, while the upgrade message from the first run must not.
    EXPECT_EQ(Shown(), std::vector<std::string>{"提示||请先完成本月申报。"});
}

// Checks the conditions for a start one after another and then decodes the arguments that were
// passed on.
TEST_F(DeskStartupTest, CorlissIsStartedWithItsArgumentsUnlessTurnedOff) {
    std::vector<std::vector<std::string>> started;
    TCorlissContext corliss;
    corliss.programFolder = dir_ / "Carrowin";
    corliss.userDataFolder = user_;
    corliss.runMode = "xsb";
    corliss.taxNumber = "91440300A001";
    corliss.userConfig = config_.get();
    corliss.agents = [] {
        return std::vector<TCorlissAgent>{
            {"91440300A001", "深圳测试有限公司", "24403000000", "国家税务总局深圳市税务局", "6510"}};
    };
    corliss.execute = [&](const std::vector<std::string>& arguments) {
        started.push_back(arguments);
        return true;
    };
    EXPECT_FALSE(CheckStartCorliss(corliss));  // not installed
    // An ordinary text file will do, because execute is replaced and nothing is really launched.
    olddesk_test::WriteText(corliss.programFolder / "Corliss.exe", "stand-in");
    config_->WriteValue("Corliss", "Corliss_notstart", "1");
    EXPECT_FALSE(CheckStartCorliss(corliss));
    config_->WriteValue("Corliss", "Corliss_notstart", "0");
    EXPECT_TRUE(CheckStartCorliss(corliss));
    // A single entry also proves that the two refused attempts never reached execute.
    ASSERT_EQ(started.size(), 1u);
    // The program path comes first as plain text, followed by five items that are each Base64
    // encoded.
    ASSERT_EQ(started[0].size(), 6u);
    EXPECT_EQ(started[0][0], (corliss.programFolder / "Corliss.exe").string());
    auto text = [](const std::string& item) {
        return QByteArray::fromBase64(QByteArray::fromStdString(item)).toStdString();
    };
    EXPECT_EQ(text(started[0][1]), "runmode=xsb");
    EXPECT_EQ(text(started[0][2]), "dkdjpath=" + user_.string());
    EXPECT_EQ(text(started[0][3]), "AppDomain=DKDJ2.1");
    EXPECT_EQ(text(started[0][4]), "qysh=91440300A001");
    const std::string list = text(started[0][5]);
    ASSERT_TRUE(list.starts_with("nsrlist=["));
    // The prefix nsrlist= is eight characters long, so the JSON array begins at index 8.
    const auto agents = nlohmann::json::parse(list.substr(8));
    EXPECT_EQ(agents[0]["nsrmc"], "深圳测试有限公司");
    EXPECT_EQ(agents[0]["hydm"], "6510");
    // This is the escape for the first character of the company name. The list travels as ASCII,
    // and parsing turns it back into the name compared above.
    EXPECT_NE(list.find("\\u6df1"), std::string::npos);  // escaped

    // Without a run mode and with an empty agent list those two items are left out altogether, not
    // sent empty, so three of the five remain and the application domain moves up to index 1.
    corliss.runMode.clear();
    corliss.appDomain = "DKDJ3";
    const auto items = BuildCorlissParams(corliss, {});
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(text(items[1]), "AppDomain=DKDJ3");
}

// Spaces around the name are dropped and the extension matches in any case, while the name keeps
// its own spelling. A refused name gives an empty path, and a right extension does not help a name
// that climbs out of the folder.
TEST_F(DeskStartupTest, TheGuideFileMustBeAnXmlFileOfTheGuideFolder) {
    EXPECT_EQ(DKDJGuideFile(app_, " myGuide.XML "), app_ / "Guide" / "myGuide.XML");
    EXPECT_EQ(DKDJGuideFile(app_, "guide.txt"), fs::path());
    EXPECT_EQ(DKDJGuideFile(app_, ""), fs::path());
    EXPECT_EQ(DKDJGuideFile(app_, "../../etc/guide.xml"), fs::path());
}

}  // namespace

// The tests need their own main because the Qt environment must be registered before they run.
// GoogleTest takes ownership of the environment and deletes it, so it is created with new and not
// freed here.
int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(new kwo::ui::testing::QtApplicationEnvironment);
    return RUN_ALL_TESTS();
}

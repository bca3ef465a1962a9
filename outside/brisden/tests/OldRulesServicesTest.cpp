// The old-rules services on a real encrypted database of the shipped schema: declarations and the
// desk's month, the month change, the tax-item tables and their count, the feedback, the agent list,
// the help index, the hot-spot log and the health scan.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "outside/brisden/DKDJManager.h"
#include "outside/brisden/DeclareFeedback.h"
#include "outside/brisden/DeskServices.h"
#include "outside/brisden/ReportMgr.h"
#include "outside/brisden/SBInfo.h"
#include "outside/tessera/BoundStatements.h"
#include "schema/SchemaLift.h"

namespace {

namespace fs = std::filesystem;
using kwo::Amount;
using kwo::Ref;
using kwo::TOldDeclare;

constexpr int kAgent = 7;
constexpr const char* kCode = "91310000123456789X";

class OldRulesServicesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        char pattern[] = "/tmp/brisden-test-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
        std::string error;
        db_ = kwo::OpenDBMechanism((dir_ / "Data.db").string(), "brisden-key", error);
        ASSERT_TRUE(db_) << error;
        Ref<kwo::ISchemaLift> lift(new kwo::TSchemaLift);
        ASSERT_EQ(lift->Execute(KWO_SOURCE_DIR "/resources/Configs/DBUpgrade.xml", db_.get(), nullptr), 0)
            << lift->GetErrorMsg();
        ASSERT_TRUE(
            Exec("INSERT INTO KJYWRXXB (KJYWRID, KJYWRBM, KJYWRMC, NSRSBH, DJXH, ZGSWJG, ZGSWJGMC, HYDM, "
                 "YXBZ) VALUES (7, '" +
                 std::string(kCode) + "', '旧税制测试有限公司', '" + kCode +
                 "', '10013101000012345678', '13101150000', '上海市浦东新区税务局', '5191', 1), "
                 "(8, '91310000000000002A', '已注销公司', '91310000000000002A', '', '', '', '', 0)"));
        info_ = Ref<kwo::brisden::TSBInfo>(new kwo::brisden::TSBInfo("202612"));
        info_->Pin(db_, kAgent, kCode);
    }
    void TearDown() override {
        info_ = nullptr;
        db_ = nullptr;
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    bool Exec(const std::string& sql) { return db_->NewCommand()->ExecSQL(sql); }
    TOldDeclare Declare(const char* kind, const char* month, int send, int process, int third,
                        const char* tax) {
        TOldDeclare d;
        d.kind = kind;
        d.sdyf = month;
        d.wysbh = kwo::MakeWYSBH(kind, kCode, month);
        d.sendState = send;
        d.processState = process;
        d.thirdState = third;
        d.tax = Amount::Parse(tax).value();
        d.detailCount = 3;
        return d;
    }

    fs::path dir_;
    Ref<kwo::IDBMechanism> db_;
    Ref<kwo::brisden::TSBInfo> info_;
};

TEST_F(OldRulesServicesTest, DeclarationsAndTheDesksMonth) {
    // Without a kept month the desk starts on the last month of the old rules.
    ASSERT_EQ(info_->Load(), 0) << info_->GetErrorText();
    EXPECT_EQ(info_->GetReferenceMonth(), "201901");
    EXPECT_EQ(info_->GetSDYF(), "201812");
    EXPECT_EQ(info_->GetCount(), 0);

    ASSERT_EQ(info_->CreateMonth("201811", kwo::kSBZL_Withholding, 0), 0) << info_->GetErrorText();
    EXPECT_EQ(info_->CreateMonth("201811", kwo::kSBZL_Withholding, 0), 1);   // there already
    EXPECT_EQ(info_->CreateMonth("201901", kwo::kSBZL_Withholding, 0), -1);  // new rules
    EXPECT_EQ(info_->CreateMonth("2018-1", kwo::kSBZL_Withholding, 0), -1);
    ASSERT_EQ(info_->SaveDeclare(Declare("SB0636", "201811", 2, 3, 0, "1234.5678")), 0);

    auto found = info_->FindDeclare("SB0636", "201811");
    ASSERT_TRUE(found);
    EXPECT_EQ(found->tax, Amount::Parse("1234.5678").value());
    EXPECT_EQ(found->wysbh, "SB0636_91310000123456789X_201811");
    // The agent code of a declaration number is what follows its first seven characters.
    EXPECT_EQ(found->wysbh.substr(7, found->wysbh.find('_', 7) - 7), kCode);
    EXPECT_EQ(info_->GetCount(), 2);
    EXPECT_FALSE(info_->FindDeclare("SB0603", "201810"));

    // The month is kept for the agent across a new service.
    ASSERT_EQ(info_->SetSDYF("201811"), 0);
    EXPECT_EQ(info_->SetSDYF("201813"), -1);
    Ref<kwo::brisden::TSBInfo> again(new kwo::brisden::TSBInfo("202612"));
    again->Pin(db_, kAgent, kCode);
    ASSERT_EQ(again->Load(), 0);
    EXPECT_EQ(again->GetSDYF(), "201811");
    ASSERT_TRUE(again->GetCurrentDeclare());
    EXPECT_EQ(again->GetCurrentDeclare()->kind, "SB0603");

    // Another agent sees none of them.
    Ref<kwo::brisden::TSBInfo> other(new kwo::brisden::TSBInfo("201806"));
    other->Pin(db_, 8, "91310000000000002A");
    ASSERT_EQ(other->Load(), 0);
    EXPECT_EQ(other->GetCount(), 0);
    EXPECT_EQ(other->GetReferenceMonth(), "201806");
    EXPECT_EQ(other->GetSDYF(), "201805");
}

TEST_F(OldRulesServicesTest, TheManagerMovesTheMonthOnlyToAMonthWithData) {
    ASSERT_EQ(info_->SaveDeclare(Declare("SB0603", "201809", 2, 3, 0, "10")), 0);
    Ref<kwo::brisden::TDKDJManager> manager(new kwo::brisden::TDKDJManager(info_, ""));
    ASSERT_EQ(manager->PrepareDesk(nullptr), 0) << manager->GetErrorText();
    EXPECT_EQ(manager->ChangeIncomeMonth("201809", "SB0603", nullptr), 0);
    EXPECT_EQ(info_->GetSDYF(), "201809");
    EXPECT_EQ(manager->ChangeIncomeMonth("201808", "SB0603", nullptr), 1);
    EXPECT_EQ(manager->GetErrorText(), "所得月份[201808]没有申报数据。");
    EXPECT_EQ(manager->ChangeIncomeMonth("20180", "SB0603", nullptr), -1);
    EXPECT_EQ(info_->GetSDYF(), "201809");
    // The old client no longer reaches the bureau for its tax information, and says so.
    std::vector<kwo::TRevenueInfo> infos;
    EXPECT_EQ(manager->DownloadRevenueInfos(infos, true), -1);
    EXPECT_FALSE(manager->GetErrorText().empty());
}

TEST_F(OldRulesServicesTest, TaxItemLinesSaveAllOrNoneAndTheOldDeductionsAreCounted) {
    Ref<kwo::brisden::TReportMgrService> reports(new kwo::brisden::TReportMgrService());
    reports->Pin(db_, kAgent, kCode);
    auto managers = reports->GetTaxItemManagers();
    ASSERT_EQ(managers.size(), 3u);
    Ref<kwo::ITaxItemManager> wages = managers[0];
    EXPECT_EQ(wages->GetItemCode(), "0101");

    std::vector<kwo::TTaxItem> items(3);
    const char* deductions[] = {"3500", "4800", "5000"};
    for (size_t i = 0; i < items.size(); ++i) {
        items[i].nsrid = "P" + std::to_string(i);
        items[i].sdxm = "0101";
        items[i].sre = Amount::FromYuan(12000);
        items[i].jcfy = Amount::Parse(deductions[i]).value();
    }
    ASSERT_EQ(wages->SaveItems(items, "201810", ""), 0) << wages->GetErrorText();
    EXPECT_EQ(reports->GetReportQueryPart()->CountOldDeductionItems("201810"), 2);
    EXPECT_EQ(reports->GetReportQueryPart()->CountOldDeductionItems("201809"), 0);

    ASSERT_EQ(wages->LoadItems("201810", items), 0);
    ASSERT_EQ(items.size(), 3u);
    for (kwo::TTaxItem& item : items)
        if (item.jcfy == Amount::FromYuan(3500) || item.jcfy == Amount::FromYuan(4800))
            item.jcfy = Amount::FromYuan(5000);
    kwo::TTaxItem added;
    added.nsrid = "P9";
    items.push_back(added);  // an update saves only the lines that exist
    ASSERT_EQ(wages->SaveItems(items, "201810", "SAVETYPE=UPDATE;"), 0) << wages->GetErrorText();
    EXPECT_EQ(reports->GetReportQueryPart()->CountOldDeductionItems("201810"), 0);
    ASSERT_EQ(wages->LoadItems("201810", items), 0);
    EXPECT_EQ(items.size(), 3u);

    // A failing line leaves every line as it was.
    ASSERT_TRUE(
        Exec("CREATE TRIGGER refuse BEFORE UPDATE ON ZCGZXJMXB WHEN NEW.NSRID = 'P2' "
             "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    for (kwo::TTaxItem& item : items)
        item.jcfy = Amount::FromYuan(3500);
    EXPECT_EQ(wages->SaveItems(items, "201810", "SAVETYPE=UPDATE;"), -1);
    EXPECT_NE(wages->GetErrorText().find("refused"), std::string::npos);
    EXPECT_EQ(reports->GetReportQueryPart()->CountOldDeductionItems("201810"), 0);
}

TEST_F(OldRulesServicesTest, FeedbackReadsTheStoredAnswersAndTellsThem) {
    ASSERT_EQ(info_->SaveDeclare(Declare("SB0603", "201810", 2, 1, 0, "0")), 0);
    Ref<kwo::brisden::TDeclareFeedback> feedback(new kwo::brisden::TDeclareFeedback());
    feedback->Pin(db_, kAgent, kCode);
    std::vector<TOldDeclare> records = feedback->GetDeclareList();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_TRUE(records[0].AwaitsFeedback());
    // The bureau's answer arrives in the table; the fetch reads it.
    ASSERT_TRUE(Exec("UPDATE SBZB SET CLZT = 3, YNSE = 120.5 WHERE KJYWRID = 7"));
    ASSERT_EQ(feedback->FetchFeedback(records, feedback->NewOptions(), nullptr), 0);
    EXPECT_EQ(records[0].processState, 3);
    EXPECT_EQ(feedback->GetResult().kind, 1);
    EXPECT_EQ(feedback->GetResult().text, "所属月份201810 扣缴个人所得税报告表：申报成功，应缴税额120.50元");
    EXPECT_EQ(feedback->GetFeedbackDetailState(records[0]), 0);
    records[0].paid = true;
    EXPECT_EQ(feedback->GetFeedbackDetailState(records[0]), 1);
    records[0].paid = false;
    records[0].tax = Amount();
    EXPECT_EQ(feedback->GetFeedbackDetailState(records[0]), 2);
}

TEST_F(OldRulesServicesTest, AgentListFillModesAndRiskNotices) {
    Ref<kwo::brisden::TKjywrInfoManager> agents(new kwo::brisden::TKjywrInfoManager());
    agents->Pin(db_, kAgent, kCode);
    std::vector<kwo::TAgentEntry> list;
    ASSERT_EQ(agents->GetAgentList(list, 0, 1), 0) << agents->GetErrorText();
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].nsrsbh, kCode);
    EXPECT_EQ(list[0].swjgmc, "上海市浦东新区税务局");
    ASSERT_EQ(agents->GetAgentList(list, 0, 0), 0);
    EXPECT_EQ(list.size(), 2u);

    Ref<kwo::brisden::TReportFillModeManager> modes(new kwo::brisden::TReportFillModeManager());
    modes->Pin(db_, kAgent, kCode);
    EXPECT_EQ(modes->GetFillMode("0101"), 0);
    ASSERT_EQ(modes->SetFillMode("0101", 1), 0);
    ASSERT_EQ(modes->Refresh(), 0);
    EXPECT_EQ(modes->GetFillMode("0101"), 1);
    EXPECT_EQ(modes->GetFillMode("0400"), 0);

    Ref<kwo::brisden::TRiskPushManager> risks(new kwo::brisden::TRiskPushManager());
    risks->Pin(db_, kAgent, kCode);
    EXPECT_EQ(risks->GetItemCount(), 0);
    ASSERT_TRUE(Exec(
        "INSERT INTO XXZXB (XXID, KJYWRID, BT, XXLX, YDBZ, YXBZ) VALUES ('1', 7, 'a', 'FXTS', '0', '1'), "
        "('2', 7, 'b', 'FXTS', '1', '1'), ('3', 7, 'c', 'ZYSS', '0', '1'), ('4', 8, 'd', 'FXTS', '0', '1')"));
    EXPECT_EQ(risks->GetItemCount(), 1);
}

TEST(OldRulesDeskServices, HelpOpensOnlyWebAddressesOfItsIndex) {
    char pattern[] = "/tmp/brisden-help-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const fs::path dir = pattern;
    std::ofstream(dir / "OnlineHelp.ini") << "[Help]\n1=https://help.example.test/start\n"
                                             "93100-01-00-00-00=http://help.example.test/desk\n"
                                             "93104-01-00-00-00=file:///etc/passwd\n"
                                             "93104-01-00-00-00.YWZY=javascript:alert(1)\n";
    std::vector<std::string> opened;
    Ref<kwo::brisden::TOnlineHelpManager> help(
        new kwo::brisden::TOnlineHelpManager(dir / "OnlineHelp.ini", [&](const std::string& address) {
            opened.push_back(address);
            return true;
        }));
    EXPECT_TRUE(help->ShowHelp("1"));
    help->SetHelpKey("93100-01-00-00-00");
    EXPECT_TRUE(help->ShowHelp(""));
    // A configured address that is not a web page is refused, not replaced.
    EXPECT_EQ(help->ShowHelpText(u"type=1;code=93104-01-00-00-00;"), -1);
    EXPECT_EQ(help->ShowBusinessGuide("93104-01-00-00-00"), "");
    EXPECT_EQ(help->ShowCommonQuestions("93100-01-00-00-00"), "https://help.example.test/start");
    EXPECT_EQ(opened,
              (std::vector<std::string>{"https://help.example.test/start", "http://help.example.test/desk",
                                        "https://help.example.test/start"}));
    EXPECT_EQ(help->PageShown("93100-01-00-00-00"), "http://help.example.test/desk");
    EXPECT_EQ(help->GetHelpKey(), "93100-01-00-00-00");

    EXPECT_TRUE(kwo::brisden::IsWebAddress("https://a.example/x?y=1"));
    EXPECT_TRUE(kwo::brisden::IsWebAddress("HTTP://a.example"));
    EXPECT_FALSE(kwo::brisden::IsWebAddress("http://a.example", true));
    for (const char* bad :
         {"", "a.example", "file:///tmp/x", "javascript:alert(1)", "https://", "ftp://a.example"})
        EXPECT_FALSE(kwo::brisden::IsWebAddress(bad)) << bad;
    fs::remove_all(dir);
}

TEST(OldRulesDeskServices, HotSpotsAreLinesOfJsonAndTheScanFindsMissingFiles) {
    char pattern[] = "/tmp/brisden-scan-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const fs::path dir = pattern;
    Ref<kwo::brisden::THotSpotCollector> spots(
        new kwo::brisden::THotSpotCollector(dir / "Log" / "HotSpot.log"));
    spots->RecordTiming("InitServiceLib", "12", 0);
    spots->RecordErrorData("{\"KJYWRBM0\":\"913100\"}");
    spots->RecordEvent("0100000002", "串号保护机制");
    EXPECT_EQ(spots->GetRecordCount(), 3);
    std::ifstream log(dir / "Log" / "HotSpot.log");
    std::string line;
    std::vector<std::string> lines;
    while (std::getline(log, line))
        lines.push_back(line);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_NE(lines[0].find("\"name\":\"InitServiceLib\""), std::string::npos);
    EXPECT_NE(lines[1].find("\"data\":{\"KJYWRBM0\":\"913100\"}"), std::string::npos);
    EXPECT_NE(lines[2].find("\"code\":\"0100000002\""), std::string::npos);

    fs::create_directories(dir / "Startup" / "UpgradePlate");
    std::ofstream(dir / "Ravelin.so") << "x";
    std::ofstream(dir / "Startup" / "UpgradePlate" / "UpdatePlateConfig_DKDJ.xml")
        << "<Plate><File Path=\"Ravelin.so\"/><File Path=\"AppModules/missing.so\"/>"
           "<File Path=\"../outside.so\"/></Plate>";
    Ref<kwo::brisden::THealthScanManager> scan(new kwo::brisden::THealthScanManager());
    EXPECT_EQ(scan->ScanFile((dir / "Startup" / "UpgradePlate" / "UpdatePlateConfig_DKDJ.xml").string()), 1);
    EXPECT_EQ(scan->GetMissingFiles(), (std::vector<std::string>{"AppModules/missing.so", "../outside.so"}));
    EXPECT_EQ(scan->ScanFile((dir / "none.xml").string()), -1);
    fs::remove_all(dir);
}

}  // namespace

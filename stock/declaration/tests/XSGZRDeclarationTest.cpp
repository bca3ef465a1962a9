// The restricted-stock transfer month's declaration on the declaring road against the local bureau peer
// over HTTPS and an encrypted database: the month record standing on its rows, the totals, the checks,
// the transfer report, declaring with its feedback, amendment and invalidation.

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "bureau/BureauPeer.h"
#include "bureau/testing/TestCertificates.h"
#include "declaring/DeclareModule.h"
#include "declaring/RegistrationCheck.h"
#include "declaring/testing/DeclaringModuleTest.h"
#include "declaring/testing/DeclaringPeerHost.h"
#include "declaring/testing/DeclaringTesting.h"
#include "declaring/testing/HubEnvironment.h"
#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/dictionaries/CodeDictAccess.h"
#include "framework/module/ServiceRegistry.h"
#include "framework/records/RecordCreators.h"
#include "outside/ravelin/Ravelin.h"
#include "payees/manager/NsrItem.h"
#include "payees/manager/TaxNsrManager.h"
#include "payees/testing/StoredPayee.h"
#include "stock/declaration/XSGZRDeclareManager.h"
#include "stock/declaration/XSGZRDeclareRegistration.h"
#include "stock/declaration/XSGZRReportFileGenerator.h"
#include "testing/DatabaseTest.h"
#include "testing/FileText.h"

namespace {

namespace fs = std::filesystem;
using kwo::Amount;
using kwo::Ref;

Amount A(const char* text) {
    return *Amount::Parse(text);
}

// The module's generator without the platform bridge, which the tests do not run.
using TTestGenerator = kwo_declaring_test::TBridgeFreeGenerator<kwo::TXSGZRReportFileGenerator>;

class XSGZRDeclaringTest : public kwo_test::DeclaringModuleTest {
  public:
    static constexpr int kAgent = 7;
    static constexpr const char* kMonth = "202406";
    static constexpr const char* kAgentCode = "91350200XXXX";

  protected:
    void SetUp() override {
        StartModule({{"xsgzr-declaring",
                      "xsgzr",
                      kwo::TKWO_XSGZR_DeclareInfo::kBBLB,
                      [] { return std::make_unique<TTestGenerator>(); },
                      {"SB0636",
                       "BDA0610137",
                       "A061005002",
                       {kwo::kXSGZRDocument, kwo::kXSGZRCertificateDocument},
                       "SB0603"}},
                     [] { kwo::kXSGZRDeclareClasses.Register(); },
                     {kwo::IKWO_XSGZR_DeclareManager::IID},
                     kAgent,
                     kAgentCode,
                     "测试扣缴单位<&>",
                     kMonth});
    }

    void TearDown() override {
        StopModule([] { kwo::kXSGZRDeclareClasses.Unregister(); });
    }

    void AddPayee(const std::string& nsrid, const std::string& name, bool registered = true) {
        Ref<kwo::TNsrItem> p(new kwo::TNsrItem);
        p->SetNSRID(nsrid);
        p->SetXM(name);
        p->SetZZLX("201");
        p->SetZZHM("11010119900101" + nsrid);
        p->SetGJ("156");
        ASSERT_EQ(kwo_test::AddStoredPayee(nsr_.get(), db_.get(), p.get(), registered), "");
    }

    // A transfer row of the month at 20 %.
    void TransferRow(const std::string& nsrid, const char* sre, const char* yzsfhj, const char* ynse) {
        Exec(
            "INSERT INTO KWO_FLSD_XSGZRSDB (KJYWRID, WYID, NSRID, SDYF, QSRQ, ZZRQ, ZQZH, GPDM, GPMC, "
            "MGJSJG, "
            "ZRGS, SRE, YZSFHJ, YNSSDE, SL, YNSE) VALUES (7, '" +
            kwo::GetBaseFuncs()->MakeRowId() + "', '" + nsrid +
            "', '202406', '2024-06-01', '2024-06-30', "
            "'A123456789', '600000', '测试&股份', 9.876543, 1000, " +
            sre + ", " + yzsfhj + ", " + sre + " - " + yzsfhj + ", 20, " + ynse + ")");
    }

    static std::string ReadText(const fs::path& file) { return kwo_test::ReadWholeFile(file); }

    Ref<kwo::IKWO_XSGZR_DeclareManager> Manager() { return kwo::GetKWO_XSGZR_DeclareManager(); }
    Ref<kwo::IKWO_XSGZR_DeclareInfo> Current() {
        return kwo::Query<kwo::IKWO_XSGZR_DeclareInfo>(Manager()->GetCurrentDeclareInfo().get());
    }
    std::string ErrorText() { return Manager()->GetErrorInfo()->GetErrorMsg(); }
    int ErrorCode() { return Manager()->GetErrorInfo()->GetErrorCode(); }
};

TEST(XSGZRDeclareInfo, RecordsBegunTogetherKeepTheirOwnNumbers) {
    kwo::TNewDeclaration start;
    start.sdyf = "202406";
    start.kjywrbm = "91350200XXXX";
    start.sblx = 1;
    start.sbcs = 2;
    Ref<kwo::IKWO_XSGZR_DeclareInfo> a(new kwo::TKWO_XSGZR_DeclareInfo(start));
    Ref<kwo::IKWO_XSGZR_DeclareInfo> b(new kwo::TKWO_XSGZR_DeclareInfo(start));
    EXPECT_NE(a->GetWYSBH(), b->GetWYSBH());
    EXPECT_TRUE(a->GetWYSBH().ends_with("_1_02")) << a->GetWYSBH();
    EXPECT_EQ(a->GetZFBZ(), -2);
    EXPECT_EQ(a->GetSBLXText(), "更正申报");
    Ref<kwo::IKWO_XSGZR_DeclareInfo> empty(new kwo::TKWO_XSGZR_DeclareInfo);
    EXPECT_EQ(empty->GetBBLB(), "SB0636");
    EXPECT_EQ(empty->GetSBCS(), 0);
    EXPECT_EQ(empty->GetWYSBH(), "");
}

TEST_F(XSGZRDeclaringTest, TheMonthRecordStandsOnItsRows) {
    // No rows: no record, and none is stored.
    EXPECT_FALSE(Current());
    EXPECT_EQ(ErrorCode(), 1000003);
    EXPECT_EQ(ErrorText(), "当前月份申报数据未填写！");
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KWO_FLSD_XSGZR_SBZB"), "0");

    AddPayee("PA", "张三");
    AddPayee("PB", "李四");
    TransferRow("PA", "9876.543", "1481.48", "1679.01");
    TransferRow("PA", "1000", "150", "170");
    TransferRow("PB", "2000", "300", "340");
    Ref<kwo::IKWO_XSGZR_DeclareInfo> record = Current();
    ASSERT_TRUE(record) << ErrorText();
    EXPECT_EQ(record->GetSBCS(), 1);
    EXPECT_EQ(record->GetSBBZ(), 1);
    EXPECT_EQ(record->GetSBRS(), 2);
    EXPECT_EQ(record->GetSRE(), A("12876.54"));
    EXPECT_EQ(record->GetYNSE(), A("2189.01"));
    EXPECT_EQ(record->GetYINGKJSE(), A("2189.01"));
    EXPECT_EQ(record->GetBBLB(), "SB0636");
    EXPECT_EQ(record->GetSBLXText(), "正常申报");
    EXPECT_TRUE(record->GetWYSBH().rfind("SB0636_91350200XXXX_", 0) == 0) << record->GetWYSBH();
    EXPECT_TRUE(record->GetWYSBH().ends_with("_0_01")) << record->GetWYSBH();
    EXPECT_EQ(Scalar("SELECT MARK FROM KWO_FLSD_XSGZR_SBZB WHERE SDYF = '202406'"), "-1");

    // A changed month refreshes a record that is not sent yet.
    TransferRow("PB", "500", "75", "85");
    Manager()->ClearCurrentDeclareInfo();
    record = Current();
    ASSERT_TRUE(record) << ErrorText();
    EXPECT_EQ(record->GetYNSE(), A("2274.01"));
    EXPECT_EQ(Scalar("SELECT YNSE FROM KWO_FLSD_XSGZR_SBZB WHERE SDYF = '202406'"), "2274.01");

    // Deleting the month's last rows leaves a record of zero totals, not a failure.
    Exec("DELETE FROM KWO_FLSD_XSGZRSDB");
    Ref<kwo::IErrorInfo> error = kwo::NewErrorInfo();
    ASSERT_TRUE(kwo::Summarize(record.get(), error.get())) << error->GetErrorMsg();
    EXPECT_EQ(record->GetSBRS(), 0);
    EXPECT_EQ(record->GetYNSE(), Amount());
    EXPECT_EQ(Scalar("SELECT SBRS FROM KWO_FLSD_XSGZR_SBZB WHERE SDYF = '202406'"), "0");

    // Another module's record is not stored here.
    Ref<kwo::IKWO_DeclareInfo> foreign(new kwo::TKWO_DeclareInfo);
    EXPECT_EQ(Manager()->SaveDeclareInfo(foreign.get()), -1);
    EXPECT_EQ(ErrorText(), "参数异常，非限售股转让所得报表不可保存。");
}

TEST_F(XSGZRDeclaringTest, AnUnregisteredPayeeStopsTheMonth) {
    AddPayee("PA", "张三", false);
    TransferRow("PA", "1000", "150", "170");
    ASSERT_TRUE(Current()) << ErrorText();
    EXPECT_FALSE(Manager()->CanDeclare());
    EXPECT_EQ(ErrorText(), kwo::kUnreportedPayeesText);
}

TEST_F(XSGZRDeclaringTest, AMonthIsDeclaredFedBackAmendedAndInvalidated) {
    AddPayee("PA", "张三");
    TransferRow("PA", "9876.543", "1481.48", "1679.01");
    // The summary payee has no payee row: its line carries its own identity.
    Ref<kwo::IZZLXCodeDict> zzlx = kwo::GetZZLXCodeDict();
    TransferRow(zzlx->GetSummaryNsrID(), "1000", "150", "170");
    Ref<kwo::IKWO_XSGZR_DeclareInfo> record = Current();
    ASSERT_TRUE(record) << ErrorText();
    ASSERT_TRUE(Manager()->CanDeclare()) << ErrorText();
    EXPECT_EQ(ErrorText(), "{}");

    ASSERT_EQ(Manager()->Declare(record.get(), nullptr), 0) << ErrorText();
    const std::string first = record->GetWYSBH();  // the number it went out with
    kwo_declaring_test::ExpectDeclareState(record.get(), 2, 5, 0, -2);
    const auto received = host_.Peer().Declarations().Received();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].bblb, "SB0636");
    EXPECT_EQ(received[0].agent, kAgentCode);
    EXPECT_EQ(received[0].documents,
              (std::vector<std::string>{kwo::kXSGZRDocument, kwo::kXSGZRCertificateDocument}));

    ASSERT_EQ(Manager()->FeedBack(record.get(), nullptr), 0) << ErrorText();
    EXPECT_EQ(record->GetSBFKBZ(), 3);
    // A sent month keeps what was sent, whatever its rows do.
    Exec("DELETE FROM KWO_FLSD_XSGZRSDB WHERE NSRID = 'PA'");
    Ref<kwo::IErrorInfo> error = kwo::NewErrorInfo();
    ASSERT_TRUE(kwo::Summarize(record.get(), error.get()));
    EXPECT_EQ(record->GetYNSE(), A("1849.01"));
    Exec("DELETE FROM KWO_FLSD_XSGZRSDB");
    TransferRow("PA", "9876.543", "1481.48", "1679.01");
    TransferRow(zzlx->GetSummaryNsrID(), "1000", "150", "170");

    ASSERT_EQ(Manager()->StartAmend(record.get(), nullptr), 0) << ErrorText();
    EXPECT_EQ(record->GetSBCS(), 2);
    EXPECT_TRUE(record->GetWYSBH().ends_with("_1_02")) << record->GetWYSBH();
    EXPECT_EQ(record->GetSBLXText(), "更正申报");
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KWO_FLSD_XSGZRSDBBG"), "2");
    Exec("DELETE FROM KWO_FLSD_XSGZRSDB");
    ASSERT_EQ(Manager()->RevokeAmend(record.get(), nullptr), 0) << ErrorText();
    EXPECT_EQ(record->GetSBCS(), 1);
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KWO_FLSD_XSGZRSDB"), "2");
    // A month never backed up is not restored: its rows stay.
    EXPECT_EQ(Manager()->RevokeAmend(record.get(), nullptr), -1);
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KWO_FLSD_XSGZRSDB"), "2");

    ASSERT_EQ(Manager()->InvalidDeclare(record.get(), nullptr), 0) << ErrorText();
    EXPECT_EQ(record->GetZFBZ(), 2);
    ASSERT_EQ(Manager()->FeedBack(record.get(), nullptr), 0) << ErrorText();
    kwo_declaring_test::ExpectDeclareState(record.get(), 0, 0, 0, -2);
    EXPECT_NE(record->GetWYSBH(), first);

    // The payment service lists the module's months by the manager's identifier.
    Ref<kwo::IKWO_DeclareManager> payment = kwo::Query<kwo::IKWO_DeclareManager>(Manager().get());
    ASSERT_TRUE(payment);
    Ref<kwo::IKWO_DeclareInfos> list;
    ASSERT_EQ(payment->LoadData(list), 0);
    ASSERT_EQ(list->GetCount(), 1);
    EXPECT_EQ(list->GetDeclareInfo(0)->GetBBLB(), "SB0636");
}

TEST_F(XSGZRDeclaringTest, ThePaymentFeedbackSettlesTheMonth) {
    AddPayee("PA", "张三");
    TransferRow("PA", "9876.543", "1481.48", "1679.01");
    struct Case {
        const char* ykkhj;
        const char* ykje;
        int kkfkbz;
        const char* ykjse;
    };
    // Less than one yuan paid counts as nothing paid; nothing to pay is settled without a debit.
    // Each case declares a month of its own (the bureau refuses a month declared twice).
    int month = 202406;
    for (const Case& c : {Case{"1679.01", "1679.01", 1, "1679.01"}, Case{"1679.01", "0.50", 1, "0"},
                          Case{"0.00", "0.00", 3, "0"}}) {
        const std::string sdyf = std::to_string(month++);
        ASSERT_TRUE(hub_->GetSystemBusinessInfo()->SwitchSDYF(sdyf, 0, nullptr));
        Exec("UPDATE KWO_FLSD_XSGZRSDB SET SDYF = '" + sdyf + "'");
        Manager()->ClearCurrentDeclareInfo();
        Ref<kwo::IKWO_XSGZR_DeclareInfo> record = Current();
        ASSERT_TRUE(record) << ErrorText();
        kwo::localbureau::DeclarationVerdict verdict;
        verdict.payment = true;
        verdict.ykkhj = c.ykkhj;
        verdict.ykje = c.ykje;
        host_.Peer().Declarations().SetVerdict(verdict);
        ASSERT_EQ(Manager()->Declare(record.get(), nullptr), 0) << ErrorText();
        ASSERT_EQ(Manager()->FeedBack(record.get(), nullptr), 0) << ErrorText();
        EXPECT_EQ(record->GetSBFKBZ(), 3) << c.ykje;
        EXPECT_EQ(record->GetKKFKBZ(), c.kkfkbz) << c.ykje;
        EXPECT_EQ(record->GetYKJSE(), A(c.ykjse)) << c.ykje;
    }
}

TEST_F(XSGZRDeclaringTest, APendingPayeeCheckResultIsShownAndNothingIsSent) {
    AddPayee("PA", "张三");
    TransferRow("PA", "9876.543", "1481.48", "1679.01");
    // The payee's document number fails its check: the payee manager keeps the result for the user.
    ASSERT_EQ(nsr_->CheckBeforeDeclare("", nullptr), 1);
    ASSERT_TRUE(nsr_->HasPendingResult());
    const std::string result = nsr_->GetPendingResult();
    Ref<kwo::IUIScript> script = kwo::Query<kwo::IUIScript>(hub_->GetUIService());
    ASSERT_TRUE(script);
    script->ClearScript();
    script->PushAnswer({2, false, ""});  // "暂不报送"
    Ref<kwo::IKWO_XSGZR_DeclareInfo> record = Current();
    ASSERT_TRUE(record) << ErrorText();
    EXPECT_EQ(Manager()->Declare(record.get(), nullptr), -1);
    EXPECT_EQ(ErrorText(), "");  // the user was told
    ASSERT_EQ(script->Shown().size(), 1u);
    EXPECT_EQ(script->Shown()[0].caption, "结果");
    EXPECT_EQ(script->Shown()[0].buttons, "保存提示;暂不报送;关闭");
    EXPECT_FALSE(fs::exists(result));
    EXPECT_TRUE(host_.Peer().Declarations().Received().empty());
    kwo_declaring_test::ExpectDeclareState(record.get(), 1, 0, 0, -2);
    // With the result dealt with, the month goes.
    ASSERT_EQ(Manager()->Declare(record.get(), nullptr), 0) << ErrorText();
    EXPECT_EQ(host_.Peer().Declarations().Received().size(), 1u);
}

TEST_F(XSGZRDeclaringTest, TheReportListsEveryRowOrRefusesTheMonth) {
    AddPayee("PA", "张三<&>");
    TransferRow("PA", "9876.543", "1481.48", "1679.01");
    Ref<kwo::IZZLXCodeDict> zzlx = kwo::GetZZLXCodeDict();
    TransferRow(zzlx->GetSummaryNsrID(), "1000", "150", "170");
    Ref<kwo::IKWO_XSGZR_DeclareInfo> record = Current();
    ASSERT_TRUE(record) << ErrorText();
    std::string path;
    ASSERT_TRUE(Manager()->GenerateQueryFile(record.get(), path, 0)) << ErrorText();

    TTestGenerator generator;
    std::vector<std::string> files;
    ASSERT_TRUE(generator.GenerateReportFile(record.get(), files, nullptr))
        << generator.GetErrorInfo()->GetErrorMsg();
    ASSERT_FALSE(generator.GetFileList().empty());
    const std::string text = ReadText(generator.GetFileList()[0]);
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(text.c_str())) << text;
    std::vector<std::pair<std::string, std::string>> root;
    for (pugi::xml_attribute a : doc.document_element().attributes())
        if (std::string(a.name()).rfind("xmlns", 0) != 0 && std::string(a.name()) != "xsi:schemaLocation")
            root.emplace_back(a.name(), a.value());
    EXPECT_EQ(root, (std::vector<std::pair<std::string, std::string>>{{"xsi:type", "xsgzrsdkjgrsdsbgbYwbw"},
                                                                      {"xmlbh", "v1.0"},
                                                                      {"bbh", "String"},
                                                                      {"xmlmc", "String"}}));
    pugi::xml_node body = doc.document_element().child("xsgzrsdkjgrsdsbgbBzds");
    EXPECT_STREQ(body.child("xsgzrsdkjgrsdsbgbHead").child_value("kjywrmc"), "测试扣缴单位<&>");
    EXPECT_STREQ(body.child("xsgzrsdkjgrsdsbgbHead").child_value("kjrs"), "2");
    EXPECT_STREQ(body.child("xsgzrsdkjgrsdsbgbHead").child_value("jbrxm"), "未实名");
    pugi::xml_node rows = body.child("xsgzrsdkjgrsdsbgbBody").child("xsgzrsdkjgrsdsbgb");
    std::vector<std::string> names, order;
    for (pugi::xml_node row : rows.children("xsgzrsdkjgrsdsbgbMx"))
        names.push_back(row.child_value("nsrxm"));
    EXPECT_EQ(names, (std::vector<std::string>{"张三<&>", "汇总申报"}));
    pugi::xml_node firstRow = rows.child("xsgzrsdkjgrsdsbgbMx");
    for (pugi::xml_node child : firstRow.children())
        order.push_back(child.name());
    EXPECT_EQ(order, (std::vector<std::string>{"xh",   "nsrxm",  "sfzjlxDm",  "sfzjlxMc", "sfzjhm", "nsrsbh",
                                               "djxh", "zrrdah", "gjhdqszdm", "gjhdqmc",  "zqzhh",  "gpDm",
                                               "gpmc", "mgjsjg", "zrgs",      "zrsre",    "xj",     "xsgyz",
                                               "hlsf", "ynssde", "sl1",       "kjse"}));
    EXPECT_STREQ(firstRow.child_value("sl1"), "0.2");
    EXPECT_STREQ(firstRow.child_value("mgjsjg"), "9.876543");
    EXPECT_STREQ(firstRow.child_value("gpmc"), "测试&股份");
    pugi::xml_node totals = body.child("xsgzrsdkjgrsdsbgbBody").child("xsgzrsdkjgrsdsbgbHj");
    EXPECT_STREQ(totals.child_value("kjsehj"), "1849.01");

    // The levy-certificate lines: one per levy item, rate and registration type (the identity card and the
    // summary payee share one).
    ASSERT_EQ(generator.GetFileList().size(), 2u);
    auto certificate = [](const std::string& file) {
        pugi::xml_document c;
        EXPECT_TRUE(c.load_string(ReadText(file).c_str()));
        std::vector<std::vector<std::string>> lines;
        for (pugi::xml_node line : c.document_element().children("sbbyzxx")) {
            lines.push_back({});
            for (const char* e : {"xh", "sl1", "sre", "ynse", "ybtse", "mssre", "kjskrc", "zfsrrc", "zsxmDm"})
                lines.back().push_back(line.child_value(e));
        }
        EXPECT_STREQ(c.document_element().attribute("xsi:type").value(), "sbbyzxxbcrequest");
        return lines;
    };
    EXPECT_EQ(certificate(generator.GetFileList()[1]),
              (std::vector<std::vector<std::string>>{
                  {"1", "0.2", "10876.543", "1849.01", "1849.01", "0", "2", "2", "10106"}}));
    // Another payee's rows join the line.
    AddPayee("PB", "李四");
    TransferRow("PB", "100", "15", "17");
    TTestGenerator merged;
    files.clear();
    ASSERT_TRUE(merged.GenerateReportFile(record.get(), files, nullptr))
        << merged.GetErrorInfo()->GetErrorMsg();
    EXPECT_EQ(
        certificate(merged.GetFileList()[1])[0],
        (std::vector<std::string>{"1", "0.2", "10976.543", "1866.01", "1866.01", "0", "3", "3", "10106"}));
    Exec("DELETE FROM KWO_FLSD_XSGZRSDB WHERE NSRID = 'PB'");

    // A row of a payee that is neither the payee manager's nor reserved refuses the month.
    TransferRow("NOBODY", "100", "15", "17");
    TTestGenerator refusing;
    files.clear();
    EXPECT_FALSE(refusing.GenerateReportFile(record.get(), files, nullptr));
    EXPECT_EQ(refusing.GetErrorInfo()->GetErrorMsg(), kwo::kXSGZRBadRowText);
    // So does a month without rows.
    Exec("DELETE FROM KWO_FLSD_XSGZRSDB");
    TTestGenerator empty;
    EXPECT_FALSE(empty.GenerateReportFile(record.get(), files, nullptr));
    EXPECT_EQ(empty.GetErrorInfo()->GetErrorMsg(), "当前月份申报数据未填写！");
}

}  // namespace

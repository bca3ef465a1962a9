// The parts of the declaring road on their own: the feedback texts and package names, the
// pre-declaration checks, the insurance deduction voucher (J059 at the local peer).

#include <nlohmann/json.hpp>

#include "declaring/FeedbackPackage.h"
#include "framework/corehub/SHCAManagerIntf.h"
#include "framework/services/DebuggerIntf.h"
#include "framework/services/ExcelServiceIntf.h"
#include "transport/NetUtils.h"
#include "transport/TransportSettings.h"
#include "withholding/declare/ZBXZDDKManagerIntf.h"
#include "withholding/declare/testing/DeclaringFixture.h"

namespace ykyj_declaring_test {
namespace {

TEST(FeedbackTexts, KnownBureauCodesBecomeUserTexts) {
    struct Case {
        const char* fkxx;
        const char* area;
        const char* text;
    };
    for (const Case& c : {
             Case{"错误3666821：只能更正【202301】以后", "3101",
                  "只允许更正【202301】属期之后的申报数据，如需更正早期数据，请到税务大厅办理"},
             Case{"错误3666821：只能更正【202301】以后", "35020000",
                  "只允许更正【202301】属期之后的申报数据，如需更正早期数据，请与税管员联系"},
             Case{"3666822 允许【2】次，已更正【2】次", "",
                  "当前属期只允许更正【2】次，已经更正过【2】次。如需再次更正，请到税务大厅办理"},
             Case{"36661014：重复", "", "该税款所属期已申报，请不要重复申报"},
             Case{"申报成功", "", "申报成功"},
         }) {
        EXPECT_EQ(kwo::DealWithFkxx(c.fkxx, c.area), c.text) << c.fkxx;
    }
}

TEST(FeedbackTexts, PackageNamesAndNumbers) {
    std::string digest, number;
    ASSERT_TRUE(kwo::SplitPackageName("/x/y/abc123_SB0701_A_20240705093015123_0_01.zip", digest, number));
    EXPECT_EQ(digest, "abc123");
    EXPECT_EQ(number, "SB0701_A_20240705093015123_0_01");
    EXPECT_FALSE(kwo::SplitPackageName("nodigest.zip", digest, number));
    EXPECT_EQ(kwo::ReplaceStamp("SB0701_A_20240705093015123_1_02", "20250101000000000"),
              "SB0701_A_20250101000000000_1_02");
    EXPECT_EQ(kwo::ReplaceStamp("SB0701", "1"), "SB0701");
}

using ChecksTest = DeclaringTest;

// A month without any income rows is the month the whole-staff check is for: everybody is listed.
TEST_F(ChecksTest, AnEmptyMonthListsEveryEmployeeAndCommissionEarner) {
    AddPayee("P1");
    AddPayee("P3", 21);
    AddPayee("P7", 10, 1);  // abnormal: never listed
    ASSERT_EQ(Manager()->CanDeclare(nullptr, "Check=WholeClerk;"), 1) << ErrorText();
    EXPECT_EQ(Manager()->GetErrorInfo()->GetErrorCode(), 2);
    const std::string text = ReadText(ErrorText());
    EXPECT_EQ(text,
              "以下1名人员未填写正常工资薪金所得，若是居民的需进行综合所得申报。若是非居民的请确保在非居民所"
              "得申报外籍人员"
              "正常工资薪金，以免影响员工的纳税记录和后续累计算税。确定继续申报的请点击确认申报。\r\n"
              "姓名:【张P1】证照类型:【居民身份证】证照号码:【1101051980010P1】\r\n" +
                  std::string(51, '-') +
                  "\r\n以下1名人员未填写保险营销员/"
                  "证券经纪人佣金收入，若是居民的需进行综合所得申报，没有产生收入的可以零申报，"
                  "以免影响员工的纳税记录和后续累计算税。确定继续申报的请点击确认申报。\r\n"
                  "姓名:【张P3】证照类型:【居民身份证】证照号码:【1101051980010P3】\r\n");
}

// June's whole-staff check counts only the payees who worked for the agent in June.
TEST_F(ChecksTest, OnlyThePayeesEmployedInTheMonthAreListed) {
    struct Case {
        const char* nsrid;
        int hired[3];  // year, month, day; 0: not set
        int left[3];
        bool listed;
    };
    const Case cases[] = {
        {"P1", {2024, 1, 1}, {0, 0, 0}, true},       // with the agent all year
        {"P2", {2024, 7, 1}, {0, 0, 0}, false},      // joins in July
        {"P3", {2024, 6, 30}, {0, 0, 0}, true},      // joins on June's last day
        {"P4", {2023, 3, 1}, {2024, 5, 31}, false},  // left in May
        {"P5", {2023, 3, 1}, {2024, 6, 1}, true},    // leaves on June's first day
        {"P6", {0, 0, 0}, {0, 0, 0}, true},          // no dates: no limit
    };
    for (const Case& c : cases) {
        Ref<kwo::INsrItem> payee = AddPayee(c.nsrid);
        payee->SetRZSGRQ(c.hired[0] ? *kwo::DateTime::FromParts(c.hired[0], c.hired[1], c.hired[2])
                                    : kwo::DateTime());
        payee->SetLZRQ(c.left[0] ? *kwo::DateTime::FromParts(c.left[0], c.left[1], c.left[2])
                                 : kwo::DateTime());
    }
    ASSERT_EQ(Manager()->CanDeclare(nullptr, "Check=WholeClerk;"), 1) << ErrorText();
    const std::string text = ReadText(ErrorText());
    for (const Case& c : cases)
        EXPECT_EQ(text.find(std::string("【张") + c.nsrid + "】") != std::string::npos, c.listed)
            << c.nsrid << "\n"
            << text;
    EXPECT_NE(text.find("以下4名人员未填写正常工资薪金所得"), std::string::npos) << text;
}

TEST_F(ChecksTest, AnUncalculatedMonthFailsItsKindsAsJson) {
    AddPayee("P1");
    WageRow("P1", "0101", "8000");
    EXPECT_FALSE(Manager()->CanDeclare());
    const nlohmann::json failed = nlohmann::json::parse(ErrorText());
    ASSERT_TRUE(failed.contains("wage")) << ErrorText();
    EXPECT_EQ(failed.size(), 1u) << ErrorText();
    EXPECT_EQ(Manager()->CanDeclare(nullptr, "Check=Kinds;"), -1);
}

using VoucherTest = DeclaringTest;

TEST_F(VoucherTest, ADownloadedVoucherIsStoredAndReplacedAndAnEmptyAnswerStoresNothing) {
    Ref<kwo::IKWO_YKYJ_ZBXZDDKManager> vouchers = kwo::GetKWO_YKYJ_CategoryManager()->GetZBXZDDKManager();
    ASSERT_TRUE(vouchers);
    peer_->SetJsonAnswer("J059", R"({"sfpz":"PZ-1"})");
    ASSERT_EQ(vouchers->DownLoadSFPZInfo("secret", kwo::kVoucherHealth, nullptr), 0)
        << vouchers->GetLastError()->GetErrorMsg();
    // The declaration password travels in the body of kind "0006".
    const auto seen = peer_->Seen();
    ASSERT_FALSE(seen.empty());
    const nlohmann::json body = nlohmann::json::parse(seen.back().plainJson);
    EXPECT_EQ(body["rzfs"], "0001");
    EXPECT_EQ(body["sbmm"], "secret");
    EXPECT_EQ(body["djxh"], "10113100000012345");

    Ref<kwo::IKWO_YKYJ_ZBXSFPZInfo> stored;
    ASSERT_EQ(vouchers->LoadCurSFPZInfo(kwo::kVoucherHealth, stored), 0);
    EXPECT_NE(stored->GetSFPZ().find("PZ-1"), std::string::npos) << stored->GetSFPZ();
    EXPECT_EQ(stored->GetSFSC(), 0);
    stored->SetSFSC(1);
    stored->SetSCSJ("2024-07-05 09:30:15");
    ASSERT_EQ(vouchers->SaveSFPZInfo(stored.get()), 0);
    EXPECT_EQ(Count("KWO_YKYJ_ZBXSFPZXXB"), 1);

    // No data in the answer: refused, the stored voucher stays.
    peer_->SetJsonAnswer("J059", "");
    EXPECT_EQ(vouchers->DownLoadSFPZInfo("secret", kwo::kVoucherHealth, nullptr), -1);
    Ref<kwo::IKWO_YKYJ_ZBXSFPZInfo> again;
    ASSERT_EQ(vouchers->LoadCurSFPZInfo(kwo::kVoucherHealth, again), 0);
    EXPECT_EQ(again->GetSCSJ(), "2024-07-05 09:30:15");
    EXPECT_EQ(again->GetSFSC(), 1);
    // Another kind has no row: an empty voucher.
    Ref<kwo::IKWO_YKYJ_ZBXSFPZInfo> pension;
    ASSERT_EQ(vouchers->LoadCurSFPZInfo(kwo::kVoucherPension, pension), 0);
    EXPECT_TRUE(pension->GetSFPZ().empty());
}

// A certificate that is always there and accepts every password.
class TTestCertDevice : public kwo::Implements<TTestCertDevice, kwo::ICertDevice> {
  public:
    int Open(std::string&) override { return 0; }
    int VerifyPin(const std::string&, std::string&) override { return 0; }
    int ReadSerial(std::string& serial, std::string&) override {
        serial = "CA-SERIAL-1";
        return 0;
    }
    int ReadValidTo(std::time_t& notAfter, std::string&) override {
        notAfter = 4102444800;  // 2100-01-01
        return 0;
    }
};

// The request of each certificate kind: which members it carries and what the sealed ones open to.
TEST_F(VoucherTest, EachCertificateKindAuthenticatesTheRequestItsOwnWay) {
    fs::remove(configs_ / "cryptConfig.xml");
    std::ofstream(configs_ / "cryptConfig.xml")
        << "<?xml version=\"1.0\" encoding=\"UTF-8\"?><CRYPTS><CRYPT NAME=\"0014\" LIB=\"builtin\"/>"
           "<CRYPT NAME=\"0017\" LIB=\"builtin\"/><CRYPT NAME=\"0013\" LIB=\"builtin\"/>"
           "<CRYPT NAME=\"0001\" LIB=\"builtin\"/></CRYPTS>";
    ASSERT_TRUE(RavelinRegisterServiceClass(kwo::ICertDevice::IID.ToString().c_str(),
                                            kwo::CreatorOf<TTestCertDevice>()));
    Ref<kwo::IKWO_YKYJ_ZBXZDDKManager> vouchers = kwo::GetKWO_YKYJ_CategoryManager()->GetZBXZDDKManager();
    ASSERT_TRUE(vouchers);
    peer_->SetJsonAnswer("J059", R"({"sfpz":"PZ-2"})");
    const std::string djxh = kwo::EncodeBase64Line("10113100000012345");
    const std::string bodyKey = kwo::TransportSettings::Load().bodyKey;
    // The Base64 of a file sealed with the bureau key, opened.
    auto opened = [&](const std::string& sealed) {
        std::string plain;
        EXPECT_TRUE(kwo::GetBaseFuncs()->DecryptText(kwo::DecodeBase64(sealed), 1, bodyKey, plain));
        return plain;
    };
    struct Case {
        const char* kind;
        const char* rzfs;  // empty: no member
        bool cafile;
        bool sealedData;
        const char* caxlh;
    };
    for (const Case& c :
         {Case{"0014", "0014", true, false, ""}, Case{"0017", "0032", false, false, ""},
          Case{"0013", "0013", false, true, "CA-SERIAL-1"}, Case{"0001", "", false, false, ""}}) {
        SCOPED_TRACE(c.kind);
        ASSERT_TRUE(hub_->GetUserConfig()->WriteValue(kAgentCode, "cryptType", c.kind));
        ASSERT_EQ(vouchers->DownLoadSFPZInfo("secret", kwo::kVoucherPension, nullptr), 0)
            << vouchers->GetLastError()->GetErrorMsg();
        const nlohmann::json body = nlohmann::json::parse(peer_->Seen().back().plainJson);
        EXPECT_EQ(body.value("rzfs", ""), c.rzfs);
        EXPECT_FALSE(body.contains("sbmm"));
        EXPECT_EQ(body.contains("cafile"), c.cafile);
        if (c.cafile) {
            EXPECT_EQ(opened(body["cafile"]), djxh);
        }
        EXPECT_EQ(c.sealedData ? opened(body["data"]) : body["data"].get<std::string>(), djxh);
        EXPECT_EQ(body.value("caxlh", ""), c.caxlh);
        EXPECT_EQ(body.size(), 4u + (*c.rzfs ? 1 : 0) + (c.cafile ? 1 : 0) + (*c.caxlh ? 1 : 0))
            << body.dump();
    }
    // The sealed files do not stay behind.
    for (const auto& entry : fs::recursive_directory_iterator(dir_))
        EXPECT_EQ(entry.path().filename().string().find("_SFPZ"), std::string::npos) << entry.path();
}

using ManagerTest = DeclaringTest;

// The log line of a refused action names the record's state and, in their order, the actions allowed.
TEST_F(ManagerTest, ARefusedActionIsLoggedWithTheRecordsStateAndWhatItAllows) {
    Ref<kwo::IDebugger> debugger = ServiceFactory()->GetDebugger();
    ASSERT_TRUE(debugger);
    debugger->SetEnabled(true);
    using Action = int (kwo::IKWO_DeclareRoad::*)(kwo::IKWO_DeclareInfo*, kwo::IProgressView*);
    struct Case {
        int sbbz, sbfkbz, kkfkbz, zfbz, sblx;
        Action action;
        const char* refused;
        const char* allowed;
    };
    for (const Case& c : {
             Case{2, 3, 1, -2, 0, &kwo::IKWO_DeclareRoad::Declare, "daDeclare", "daStartAmend"},
             Case{2, 3, 0, -2, 0, &kwo::IKWO_DeclareRoad::RevokeAmend, "daRevokeAmend",
                  "daFeedback,daCancel,daPay,daStartAmend"},
             Case{0, 0, 0, -2, 1, &kwo::IKWO_DeclareRoad::StartAmend, "daStartAmend",
                  "daDeclare,daRevokeAmend"},
             Case{1, 4, 0, -2, 0, &kwo::IKWO_DeclareRoad::InvalidDeclare, "daCancel", "daDeclare"},
         }) {
        SCOPED_TRACE(c.refused);
        Ref<kwo::IYKYJDeclareInfo> record = Manager()->NewDeclareInfo();
        record->SetWYSBH("SB0701_91310000MA1K000001_20240705093015123_0_01");
        record->SetSBBZ(c.sbbz);
        record->SetSBFKBZ(c.sbfkbz);
        record->SetKKFKBZ(c.kkfkbz);
        record->SetZFBZ(c.zfbz);
        record->SetSBLX(c.sblx);
        EXPECT_EQ(((*Manager()).*c.action)(record.get(), nullptr), -1);
        const std::string line =
            "\tERROR\t申报记录：唯一识别号【SB0701_91310000MA1K000001_20240705093015123_0_01】、申报标志【" +
            std::to_string(c.sbbz) + "】、申报反馈标志【" + std::to_string(c.sbfkbz) + "】、扣款反馈标志【" +
            std::to_string(c.kkfkbz) + "】、作废标志【" + std::to_string(c.zfbz) + "】不可执行【" +
            c.refused + "】操作，当前可操作【" + c.allowed + "】\n";
        EXPECT_NE(ReadText(debugger->GetLogFile()).find(line), std::string::npos) << line;
    }
    EXPECT_EQ(Count("KWO_YKYJ_SBZB"), 0);
}

// The query copy: the month's main document, zipped and sealed with the file key.
TEST_F(ManagerTest, TheQueryCopyOpensToTheMonthsMainDocument) {
    CalculatedMonth();
    Ref<kwo::IYKYJDeclareInfo> record = Current();
    ASSERT_TRUE(record);
    std::string file;
    ASSERT_TRUE(Manager()->GenerateQueryFile(record.get(), file, 0)) << ErrorText();
    EXPECT_EQ(file, kwo::GetSubAppInfo()->GetQueryDataPath() + record->GetWYSBH() + ".dat");
    Ref<kwo::IBaseFuncs> base = kwo::GetBaseFuncs();
    const fs::path zip = dir_ / "query.zip";
    ASSERT_TRUE(base->DecryptFile(file, zip.string(), 1, hub_->GetCryptKey()));
    std::string files;
    ASSERT_TRUE(base->UnzipFile(zip.string(), (dir_ / "query").string(), files));
    const std::string document = ReadText(dir_ / "query" / "TaxMLBd_A061005019.xml");
    EXPECT_NE(document.find("<kjywrtyshxydm>91310000MA1K000001</kjywrtyshxydm>"), std::string::npos)
        << document.substr(0, 2000);
    EXPECT_NE(document.find("张P1"), std::string::npos);

    // A record of no withholding declaration makes none, and says nothing.
    Manager()->GetErrorInfo()->Clear();
    std::string none;
    EXPECT_FALSE(Manager()->GenerateQueryFile(nullptr, none, 0));
    EXPECT_TRUE(none.empty());
    EXPECT_EQ(ErrorText(), "");
}

// The forms export of the month, read back through the spreadsheet service; a failure's reason reaches
// the manager's error record.
TEST_F(ManagerTest, TheFormsExportIsWrittenAndAFailureKeepsItsReason) {
    CalculatedMonth();
    Ref<kwo::IYKYJDeclareInfo> record = Current();
    ASSERT_TRUE(record);
    const std::string file = (dir_ / "forms.xlsx").string();
    ASSERT_EQ(Manager()->GenerateReport(record.get(), file, nullptr), 0) << ErrorText();
    Ref<kwo::IExcelService> reader = kwo::NewExcelService();
    ASSERT_TRUE(reader->LoadFromFile(file)) << reader->GetLastErrorText();
    Ref<kwo::IExcelSheet> sheet = reader->GetActiveSheet();
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->GetCellText(1, 8), "张P1");
    int totals = 8;
    while (totals < sheet->GetRowCount() && sheet->GetCellText(0, totals) != "合计")
        ++totals;
    ASSERT_LT(totals, sheet->GetRowCount());
    EXPECT_EQ(sheet->GetCellText(0, totals - 1), std::to_string(totals - 8));
    EXPECT_EQ(*Amount::Parse(sheet->GetCellText(7, totals)), record->GetSRE());

    EXPECT_EQ(Manager()->GenerateReport(record.get(), (dir_ / "missing" / "forms.xlsx").string(), nullptr),
              -1);
    EXPECT_EQ(ErrorText(), "写文件失败，失败原因：文件夹[" + (dir_ / "missing").string() + "]不存在。");
}

}  // namespace
}  // namespace ykyj_declaring_test

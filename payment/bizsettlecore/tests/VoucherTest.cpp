// UnionPay orders, bank-side vouchers, electronic vouchers, the history print and the export of the
// business-income payment against the local bureau peer.

#include <filesystem>

#include "BizPayFixture.h"
#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/records/RecordCreators.h"
#include "framework/services/BaseFuncsIntf.h"
#include "framework/services/ExcelServiceIntf.h"
#include "outside/portal/tests/PdfText.h"
#include "ui/kit/testing/ScreenTest.h"

namespace bizpay_test {
namespace {

namespace fs = std::filesystem;

// The report printer draws in the thread of the application object.
[[maybe_unused]] ::testing::Environment* const gQt =
    ::testing::AddGlobalTestEnvironment(new kwo::ui::testing::QtApplicationEnvironment);

TEST_F(BizPayTest, AUnionPayOrderIsStoredAndConfirmedBySettlement) {
    Ref<ITaxPayItem> zhang = ReadyToPay();
    ASSERT_TRUE(zhang);
    std::string content;
    ASSERT_EQ(pay_->PayTax_YLJK(zhang.get(), content, nullptr), 0) << Error();
    EXPECT_EQ(content, "order=SBXH-YJ-1&sign=a+b/c d");
    EXPECT_EQ(Scalar("SELECT KKFHDM FROM SCJY_YLJK WHERE WYSBH = 'W-YJ-1'"), "003");
    EXPECT_EQ(State("SCJY_YJSB_TZZXX", "W-YJ-1"), "0|") << "an order alone changes no state";
    const auto order = nlohmann::json::parse(peer_->BizPayments().Received("J128").at(0));
    EXPECT_EQ(order["nsrMc"], "张三");
    EXPECT_FALSE(order.contains("yblsh"));

    // The user reports the page paid; the settlement confirms it.
    zhang->SetKKFHDM("003");
    ASSERT_EQ(pay_->SaveYLJKState(zhang.get()), 0) << Error();
    EXPECT_EQ(State("SCJY_YJSB_TZZXX", "W-YJ-1"), "5|");
    peer_->BizPayments().SetSettlement("SBXH-YJ-1", {"Y", "00"});
    ASSERT_EQ(pay_->GetTaxPaymentResult(zhang.get(), nullptr), 0) << Error();
    EXPECT_EQ(State("SCJY_YJSB_TZZXX", "W-YJ-1").substr(0, 2), "1|");
}

TEST_F(BizPayTest, TheBureausUnionPayRefusalsAreToldApart) {
    const struct {
        const char* code;
        const char* message;
        const char* state;
    } cases[] = {
        {"LW_WBJR_KP_UNION_PAY_LOCKED",
         "因您之前在银联缴款界面未成功缴款，造成银联端锁定，需30分钟后才能解锁，请稍候再缴款。", "0"},
        {"LW_WBJR_KP_EXISTS_SP", "该笔申报记录已打印了银行端缴款凭证，不可使用银联缴款。", "0"},
        {"LW_OTHER", "缴款失败，请稍候再缴款。", "0"},
        {"LW_WBJR_KP_PAYED", "该笔记录已缴款成功，无需再次缴款。", "1"},
    };
    for (const auto& c : cases) {
        Ref<ITaxPayItem> zhang = ReadyToPay();
        ASSERT_TRUE(zhang);
        peer_->BizPayments().SetUnionPayRefusal(c.code);
        std::string content;
        EXPECT_EQ(pay_->PayTax_YLJK(zhang.get(), content, nullptr), 1) << c.code;
        EXPECT_EQ(Error(), c.message);
        EXPECT_TRUE(content.empty());
        EXPECT_EQ(State("SCJY_YJSB_TZZXX", "W-YJ-1").substr(0, 1), c.state) << c.code;
    }
}

TEST_F(BizPayTest, ABankVoucherIsObtainedOncePrintedAgainFromTheStoreAndCancelled) {
    peer_->BizPayments().SetVoucherLines(
        "SBXH-YJ-1",
        {{{"zsxmMc", "个人所得税"}, {"zspmMc", "经营所得"}, {"sjje", "345.60"}, {"jkqx", "2099-01-15"}},
         {{"zsxmMc", "个人所得税"}, {"zspmMc", "滞纳金"}, {"sjje", "1001"}}});
    Ref<ITaxPayItem> zhang = ReadyToPay();
    ASSERT_TRUE(zhang);
    ASSERT_EQ(pay_->DownLoadYHJKPZ(One(zhang.get()).get(), nullptr), 0) << Error();
    const std::string number = peer_->BizPayments().ValidVouchers().at(0);
    EXPECT_EQ(zhang->GetYHDZSPHM(), number);
    EXPECT_EQ(Scalar("SELECT YHDZSPHM FROM SCJY_YJSB_TZZXX WHERE KJYWRID = 7 AND WYSBH = 'W-YJ-1'"), number);
    EXPECT_EQ(Scalar("SELECT IFNULL(YHDZSPHM, '') FROM SCJY_YJSB_TZZXX WHERE KJYWRID = 8"), "");
    EXPECT_EQ(Count("SCJY_YHDJKPZ", "KJYWRID = 7 AND DZSPHM = '" + number + "'"), 1);
    const std::string text = kwo_test::PdfText(pay_->LastPrintFile());
    EXPECT_NE(text.find(number), std::string::npos) << text;
    EXPECT_NE(text.find("壹仟叁佰肆拾陆元陆角整"), std::string::npos) << text;
    EXPECT_NE(text.find("1,346.60"), std::string::npos) << text;

    // Printed again: from the stored voucher, nothing asked.
    Ref<ITaxPayItem> again = Find(Unpaid().get(), kZhang);
    ASSERT_EQ(again->GetYHDZSPHM(), number);
    fs::remove(pay_->LastPrintFile());
    ASSERT_EQ(pay_->DownLoadYHJKPZ(One(again.get()).get(), nullptr), 0) << Error();
    EXPECT_EQ(Calls("J104"), 1u);
    EXPECT_NE(kwo_test::PdfText(pay_->LastPrintFile()).find(number), std::string::npos);

    ASSERT_EQ(pay_->CancelYHJKPZ(again.get(), nullptr), 0) << Error();
    EXPECT_TRUE(peer_->BizPayments().ValidVouchers().empty());
    EXPECT_EQ(Scalar("SELECT YHDZSPHM FROM SCJY_YJSB_TZZXX WHERE KJYWRID = 7 AND WYSBH = 'W-YJ-1'"), "");
    EXPECT_EQ(R"({"nsrdah":"DA-ZS","dzsphm":")" + number + "\"}",
              peer_->BizPayments().Received("J103").at(0));
    EXPECT_EQ(Count("SCJY_YHDJKPZ"), 1) << "the stored voucher stays";
}

TEST_F(BizPayTest, ElectronicVouchersKeepTheFirstFourPdfs) {
    Ref<ITaxPayItem> zhang = Find(Unpaid().get(), kZhang);
    ASSERT_TRUE(zhang);
    zhang->SetDZSPHM("DZ-1");
    peer_->BizPayments().SetPdfCount(6);
    std::string params;
    ASSERT_EQ(pay_->PrintJKPZ(params, zhang.get(), nullptr), 0) << Error();
    Ref<kwo::IBaseFuncs> funcs = kwo::GetBaseFuncs();
    const char* const names[] = {"dzjkpz.pdf", "dzjkpz1.pdf", "dzjkpz2.pdf", "dzjkpz3.pdf"};
    for (int i = 0; i < 4; ++i) {
        const fs::path file = funcs->GetParamValue(params, "name" + std::to_string(i));
        EXPECT_EQ(file.filename(), names[i]);
        EXPECT_NE(kwo_test::Output("cat '" + file.string() + "'").find("voucher DZ-1 " + std::to_string(i)),
                  std::string::npos);
        EXPECT_EQ(fs::status(file.parent_path()).permissions() & fs::perms::others_all, fs::perms::none);
    }
    EXPECT_FALSE(funcs->HasParam(params, "name4"));
    EXPECT_EQ(Scalar("SELECT DYCS FROM SCJY_YJSB_TZZXX WHERE KJYWRID = 7 AND WYSBH = 'W-YJ-1'"), "1");
    EXPECT_EQ(Scalar("SELECT DYCS FROM SCJY_YJSB_TZZXX WHERE KJYWRID = 8"), "0");

    peer_->BizPayments().SetPdfCount(0);
    EXPECT_EQ(pay_->PrintJKPZ(params, zhang.get(), nullptr), -1);
    EXPECT_EQ(Error(), "返回报文错误。");
    Ref<ITaxPayItem> wang = Find(Unpaid().get(), kWang);
    EXPECT_EQ(pay_->PrintJKPZ(params, wang.get(), nullptr), -1);
    EXPECT_EQ(Error(), "该投资人与当前企业不存在投资关系，不能打印电子缴款凭证。");
}

TEST_F(BizPayTest, TheHistoryPrintsAndExportsWithItsTwelveColumns) {
    Exec("UPDATE SCJY_NDSB_CZZS_TZZXX SET KKZT = 1, KKSJ = '2026-03-05 00:00:00'");
    Ref<ITaxPayItems> items = Declared(-1);
    ASSERT_EQ(items->GetCount(), 3);
    Find(items.get(), kLi)->GetDeclareInfo()->SetNDSBLX(1);
    ASSERT_EQ(pay_->PrintObjects(items.get(), nullptr), 0) << Error();
    const std::string printed = kwo_test::PdfText(pay_->LastPrintFile());
    EXPECT_NE(printed.find("年度核定申报"), std::string::npos) << printed;
    EXPECT_NE(printed.find("扣款成功"), std::string::npos) << printed;

    const fs::path file = dir_ / "history.xlsx";
    Ref<kwo::IExportInfo> info = kwo::NewExportInfo();
    info->SetFileName(file.string());
    info->SetItems(items.get());
    ASSERT_EQ(pay_->ExportObjects(info.get(), nullptr), 0) << Error();
    Ref<kwo::IExcelService> excel = kwo::NewExcelService();
    ASSERT_TRUE(excel->LoadFromFile(file.string())) << excel->GetLastErrorText();
    Ref<kwo::IExcelSheet> sheet = excel->GetSheets()->GetSheet(0);
    const std::vector<std::string> header = {"序号",         "姓名",           "证照类型", "证照号码",
                                             "税款所属期起", "税款所属期止",   "缴款渠道", "缴款日期",
                                             "报表类型",     "应补（退）税额", "滞纳金",   "缴款状态"};
    for (int c = 0; c < 12; ++c)
        EXPECT_EQ(sheet->GetCellText(c, 0), header[static_cast<size_t>(c)]);
    const std::vector<std::string> li = {"3",
                                         "李四",
                                         "居民身份证",
                                         kLi,
                                         std::to_string(LastYear()) + "-01-01",
                                         std::to_string(LastYear()) + "-12-31",
                                         "网上缴款",
                                         "2026-03-05",
                                         "年度核定申报",
                                         "0.00",
                                         "0.00",
                                         "缴款成功"};
    for (int c = 0; c < 12; ++c)
        EXPECT_EQ(sheet->GetCellText(c, 3), li[static_cast<size_t>(c)]) << c;
    EXPECT_EQ(sheet->GetCellText(7, 1), "") << "an unpaid declaration has no payment date";

    info->SetItems(kwo::NewExportInfo()->GetItems().get());
    EXPECT_EQ(pay_->ExportObjects(info.get(), nullptr), -1);
}

}  // namespace
}  // namespace bizpay_test

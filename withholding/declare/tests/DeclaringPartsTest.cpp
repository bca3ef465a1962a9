// The parts of the declaring road on their own: the feedback texts and package names, the
// pre-declaration checks, the insurance deduction voucher (J059 at the local peer).

#include <nlohmann/json.hpp>

#include "DeclaringFixture.h"
#include "withholding/declare/FeedbackPackage.h"
#include "withholding/declare/ZBXZDDKManagerIntf.h"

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

}  // namespace
}  // namespace ykyj_declaring_test

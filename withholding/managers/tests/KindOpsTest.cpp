// The kinds' own operations: zero rows for payees without income and the copy of an earlier month.

#include "withholding/managers/tests/ManagersFixture.h"

namespace ykyj_mgr_test {
namespace {

TEST_F(ManagersTest, ZeroRowsOfAgentsAndBrokersFollowTheEmploymentType) {
    Ref<kwo::TAccumulatedLabourItemManager> m = NewManager<kwo::TAccumulatedLabourItemManager>();
    Ref<kwo::INsrItems> payees = nsr_->NewNsrItems();
    payees->AddNsrItem(AddPayee("G1", 21).get());
    payees->AddNsrItem(AddPayee("G2", 22).get());
    payees->AddNsrItem(AddPayee("G3", 10).get());
    Ref<kwo::IKWO_YKYJ_TaxItems> rows = m->NewTaxItems();
    ASSERT_EQ(m->GenerateZeroSRObjects(payees.get(), rows.get(), nullptr, ""), 0)
        << m->GetErrorInfo()->GetErrorMsg();
    EXPECT_EQ(rows->GetCount(), 2);
    EXPECT_EQ(
        Scalar(
            "SELECT group_concat(NSRID || ':' || SDXM) FROM (SELECT * FROM KWO_YKYJ_FGZXJB ORDER BY NSRID)"),
        "G1:0402,G2:0403");
    ASSERT_EQ(m->GetErrorInfo()->GetErrorCode(), 2);
    const std::string report = Report(m->GetErrorInfo()->GetErrorMsg());
    EXPECT_NE(report.find("姓名【张G3】"), std::string::npos) << report;
    EXPECT_NE(report.find("不可填写劳务报酬所得(保险营销员、证券经纪人)。"), std::string::npos) << report;
    EXPECT_EQ(m->ImportFromPreMonth("202405", nullptr, nullptr), -1);
    EXPECT_EQ(m->GetErrorInfo()->GetErrorMsg(), "暂不支持该功能。");
}

TEST_F(ManagersTest, CopyingAnEarlierMonthTakesTheEmployeesAndReportsTheOthers) {
    Ref<kwo::TWageItemManager> m = NewManager<kwo::TWageItemManager>();
    AddPayee("W1");
    AddPayee("W2", 29);
    for (const char* id : {"W1", "W2", "W9"})
        Exec(std::string(
                 "INSERT INTO KWO_YKYJ_GZXJB (KJYWRID, NSRID, QSRQ, ZZRQ, SDYF, SDXM, SRE, ZFGJJ) VALUES "
                 "(7, '") +
             id + "', '2024-05-01', '2024-05-31', '202405', '0101', 7000, 300)");
    EXPECT_EQ(m->ImportFromPreMonth("202406", nullptr, nullptr), -1);
    EXPECT_EQ(m->GetErrorInfo()->GetErrorCode(), 2002026);

    Ref<kwo::IKWO_YKYJ_TaxItems> copied = m->NewTaxItems();
    ASSERT_EQ(m->ImportFromPreMonth("202405", nullptr, copied.get()), 0) << m->GetErrorInfo()->GetErrorMsg();
    ASSERT_EQ(copied->GetCount(), 1);
    EXPECT_EQ(Scalar("SELECT NSRID || '|' || QSRQ || '|' || SRE || '|' || ZFGJJ FROM KWO_YKYJ_GZXJB WHERE "
                     "SDYF='202406'"),
              "W1|2024-06-01|7000|300");
    const std::string report = Report(m->GetErrorInfo()->GetErrorMsg());
    EXPECT_NE(report.find("成功复制【1】条，失败【2】条"), std::string::npos) << report;
    EXPECT_NE(report.find("证照号码[1101051980010W2]，人员类型为[非雇员]。"), std::string::npos) << report;
    EXPECT_NE(report.find("该纳税人不存在。"), std::string::npos) << report;
}

}  // namespace
}  // namespace ykyj_mgr_test

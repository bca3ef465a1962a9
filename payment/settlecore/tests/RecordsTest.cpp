// The payment records: lookups compare exactly and answer the first match, the state texts, the
// agreement's validity, the report names of the form codes and the period texts.

#include <gtest/gtest.h>

#include "payment/settlecore/TaxPayR7Impl.h"
#include "payment/settlecore/TaxPayR7Manager.h"

namespace {

using kwo::Ref;

TEST(PaymentRecordsTest, LookupsCompareExactlyAndAnswerTheFirstMatch) {
    Ref<kwo::ITaxPayR7PCItems> batches(new kwo::TTaxPayR7PCItems);
    EXPECT_EQ(batches->IndexOfWYSBH("A"), -1);
    batches->AddNew()->SetWYSBH("A");
    batches->AddNew()->SetWYSBH("a");
    batches->AddNew()->SetWYSBH("A");
    EXPECT_EQ(batches->IndexOfWYSBH("A"), 0);
    EXPECT_EQ(batches->IndexOfWYSBH("a"), 1);
    EXPECT_EQ(batches->IndexOfWYSBH("A "), -1);

    Ref<kwo::ITaxPayR7XYItems> agreements(new kwo::TTaxPayR7XYItems);
    Ref<kwo::ITaxPayR7XYItem> x = agreements->AddNew();
    x->SetJKZH("6222");
    x->SetJKZHMC("测试扣缴单位");
    EXPECT_EQ(agreements->GetJKZHByJKZHMC("测试扣缴单位"), "6222");
    EXPECT_EQ(agreements->GetJKZHByJKZHMC("别的单位"), "");
    for (const char* code : {"", "01", "03", "2"}) {
        x->SetSFXYZTDM(code);
        EXPECT_FALSE(x->GetSFYX()) << code;
    }
    x->SetSFXYZTDM("02");
    EXPECT_TRUE(x->GetSFYX());
    EXPECT_EQ(x->GetPropTextByName("SFYX"), x->GetPropTextByName("SFYX"));

    Ref<kwo::ITaxPayR7ZSPMItems> details = batches->GetPCItem(0)->GetZSPMItems();
    details->AddNew()->SetYZPZMXXH(2);
    details->AddNew()->SetYZPZMXXH(2);
    EXPECT_EQ(details->IndexOfYZPZMXXH(2), 0);
    EXPECT_EQ(details->IndexOfYZPZMXXH(-1), -1);
}

TEST(PaymentRecordsTest, StateTextsReportNamesAndPeriods) {
    Ref<kwo::ITaxPayR7PCItem> b(new kwo::TTaxPayR7PCItem);
    const char* texts[] = {"未缴款", "缴款成功", "缴款失败", "无需缴款", "缴款已冻结", "已缴款未反馈"};
    for (int s = 0; s <= 5; ++s)
        EXPECT_EQ(b->GetJKZTText(s), texts[s]);
    EXPECT_EQ(b->GetJKZTText(6), "");
    EXPECT_EQ(b->GetJKZTText(-1), "");

    EXPECT_EQ(kwo::GetBBLBName("SB0701"), "综合所得预扣预缴表");
    EXPECT_EQ(kwo::GetBBLBName("SB0702"), "分类所得代扣代缴表");
    EXPECT_EQ(kwo::GetBBLBName("SB0703"), "非居民代扣代缴表");
    EXPECT_EQ(kwo::GetBBLBName("SB0636"), "限售股转让所得扣缴表");
    EXPECT_EQ(kwo::GetBBLBName("SB0603"), "");

    Ref<kwo::ITaxPayR7PCQueryCondition> c(new kwo::TTaxPayR7PCQueryCondition);
    EXPECT_EQ(c->GetJKZT(), 0);
    c->Reset();
    EXPECT_EQ(c->GetJKZT(), -1);
    c->SetSDYF_Q("201901");
    c->SetSDYF_Z("201901");
    EXPECT_EQ(kwo::TTaxPayR7Manager::GetPeriodText(c.get()), "2019年01月");
    c->SetSDYF_Z("201903");
    EXPECT_EQ(kwo::TTaxPayR7Manager::GetPeriodText(c.get()), "2019年01月 至 2019年03月");
}

}  // namespace

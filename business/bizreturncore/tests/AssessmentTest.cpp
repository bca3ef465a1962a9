// The assessment: downloaded from the local bureau peer into the substitute service, and how the
// declarations match it.

#include "BizFixture.h"

namespace biz_test {
namespace {

using AssessmentTest = BizTest;

// Three investor rows are sent for two people: the first person has two overlapping periods in
// 2019, the second one period running to the end of 2030. The counts and lists below depend on
// this layout.
TEST_F(AssessmentTest, TheDownloadStoresTheAssessmentAndARefusalKeepsTheStoredOne) {
    Assess(
        1, "4", 3, "0.08",
        {{"王一", "110101198001010011", "60", "2019-01-01", "2019-12-31"},
         {"王一", "110101198001010011", "60", "2019-01-01", "2019-06-30"},
         {"王二", "110101198001010022", "40"}},
        R"([{"zzlx":201,"zzhm":"110101198001010011","je1":"10","je2":"20","je3":"30","je4":"40","je5":"50"}])",
        R"([{"zzlx":201,"zzhm":"110101198001010022","snsr":"8800"}])", "08", "12000");
    Ref<kwo::IHDXXManager> hdxx = Hdxx();
    Ref<kwo::IHDXXInfo> current = hdxx->GetCurrentHDXX();
    ASSERT_TRUE(current && current->GetQYHDXXItem());
    Ref<kwo::IQYHDXXItem> e = current->GetQYHDXXItem();
    EXPECT_EQ(e->GetID(), 11);
    EXPECT_EQ(e->GetQYLX(), 3);
    EXPECT_EQ(e->GetHDSL(), A("0.08"));
    EXPECT_EQ(e->GetHDSE(), A("12000"));
    EXPECT_EQ(e->GetSBQXDM(), "08");
    EXPECT_EQ(e->GetFieldText("QYLX"), "合伙企业");
    // Levy method 1 with frequency "4" gives declaration method 6.
    EXPECT_EQ(kwo::JDTransformZSFS(e->GetZSFS(), e->GetAJSBZ()), 6);
    EXPECT_EQ(Count("SCJY_HDXX_TZZXX", "KJYWRID = 7 AND YXQQ = '2019-01-01' AND YXQZ = '2019-12-31'"), 1);
    EXPECT_FALSE(hdxx->GetLastUpdateTime().empty());

    // An investor with two rows in a period is listed once.
    EXPECT_EQ(hdxx->GetInvestorHDXXList("2019-01-01", "2019-12-31")->GetCount(), 2);
    // Both rows of the first investor have ended by 2019-12-31, so March 2020 finds the second
    // alone.
    Ref<kwo::ITZZXXItems> march = hdxx->GetInvestorHDXXList("2020-03-01", "2020-03-31");
    ASSERT_EQ(march->GetCount(), 1);
    EXPECT_EQ(march->GetItem(0)->GetXM(), "王二");
    Ref<kwo::ITZZXXItem> one = hdxx->GetInvestorHDXX(201, "110101198001010011");
    ASSERT_TRUE(one);
    EXPECT_EQ(one->GetFPBL(), A("60"));
    EXPECT_EQ(one->GetGJ(), "中国");
    // GetJE counts from 1: position 5 answers the entry je5, scripted as 50.
    EXPECT_EQ(hdxx->GetPrepaidTaxList()->Find(one->GetKey())->GetJE(5), A("50"));
    Amount income;
    // The key is the document type and number joined by a bar. Find reports through its result
    // whether there is an entry, so an investor without previous-year income, like the first one
    // here, can be told from one with an income of zero.
    EXPECT_TRUE(hdxx->GetLastYearIncomeList()->Find("201|110101198001010022", income));
    EXPECT_EQ(income, A("8800"));
    EXPECT_FALSE(hdxx->GetLastYearIncomeList()->Find(one->GetKey(), income));
    Ref<kwo::ISLXXItem> table = hdxx->GetRateTable(D(2018, 10, 1), D(9999, 1, 1));
    ASSERT_TRUE(table);
    EXPECT_EQ(table->GetCount(), 5);
    // The lookup goes by taxable income: 137600 falls into the band with the quick deduction
    // 10500, the one the worked annual example uses, and 600000 into the band taxed at 0.35.
    EXPECT_EQ(table->FindValue(A("137600"))->GetSSKCS(), A("10500"));
    EXPECT_EQ(table->FindValue(A("600000"))->GetSL(), A("0.35"));
    EXPECT_FALSE(hdxx->GetRateTable(D(2000, 1, 1), D(2001, 1, 1)));

    // From here the peer refuses the request. The download returns -1 with the peer's reason
    // behind its own prefix, and the three stored rows must remain, so a failed update does not
    // cost the user the assessment already held.
    peer_->SetJsonRefusal("J950", "纳税人不存在核定信息");
    EXPECT_EQ(hdxx->DownloadHDXX(nullptr), -1);
    EXPECT_EQ(hdxx->GetErrorInfo()->GetErrorMsg(), "下载核定信息失败：纳税人不存在核定信息");
    EXPECT_EQ(Count("SCJY_HDXX_TZZXX", "KJYWRID = 7"), 3);
}

// The head of a prepayment made from the assessment of the first quarter of 2019.
Ref<kwo::TYJSBManager> Created(Ref<kwo::IHDXXManager> hdxx) {
    // Returns the concrete class rather than the interface, because the matching test calls
    // DoMatchHDXX on it.
    Ref<kwo::TYJSBManager> p(new kwo::TYJSBManager);
    Ref<kwo::IYJSBEnterpriseInfo> h = p->GetYJSBEnterpriseInfo();
    h->SetBEGINDATE(D(2019, 1, 1));
    h->SetENDDATE(D(2019, 3, 31));
    p->CreateInitInfo(hdxx->GetEnterpriseHDXX("2019-01-01", "2019-03-31").get());
    return p;
}

// The same two investors are downloaded under type 3 and then type 2. The first takes the assessed
// 60 in the partnership and 100 otherwise. Levy method 1 with frequency "2" gives declaration
// method 3, and the assessed rate 0.1 becomes YSSDL.
TEST_F(AssessmentTest, ANewDeclarationTakesTheInvestorsAndTheirRatiosOnlyForAPartnership) {
    const std::vector<Investor> investors = {{"王一", "110101198001010011", "60"},
                                             {"王二", "110101198001010022", "40"}};
    for (int qylx : {3, 2}) {
        Assess(1, "2", qylx, "0.1", investors);
        Ref<kwo::IYJSBManager> p = Created(Hdxx());
        Ref<kwo::IYJSBEnterpriseInfo> h = p->GetYJSBEnterpriseInfo();
        EXPECT_EQ(h->GetHDEDXX(), 3);
        EXPECT_EQ(h->GetYSSDL(), A("0.1"));
        ASSERT_EQ(h->GetTZZItems()->GetCount(), 2);
        EXPECT_EQ(h->GetTZZItems()->GetTZZItem(0)->GetFPBL(), qylx == 3 ? A("60") : A("100")) << qylx;
        EXPECT_EQ(h->GetTZZItems()->GetTZZItem(1)->GetID(), 11);
        EXPECT_TRUE(h->AllUndeclared());
    }
}

// The answers of DoMatchHDXX seen here are 3 when method and type agree with the assessment, 1
// when the declaration was made under method 100 and the assessment now says 1, and 2 when the
// method is 2 instead of 1 or the type differs. Each case changes the head and puts it back before
// the next.
TEST_F(AssessmentTest, MatchingTellsWhatChangedAndAddsNewInvestors) {
    Assess(1, "2", 3, "0.1", {{"王一", "110101198001010011", "60"}});
    Ref<kwo::TYJSBManager> p = Created(Hdxx());
    kwo::TYJSBManager* manager = p.get();
    Ref<kwo::IYJSBEnterpriseInfo> h = p->GetYJSBEnterpriseInfo();
    EXPECT_EQ(manager->DoMatchHDXX(), 3);
    EXPECT_EQ(h->GetChangeMark(), "");

    h->SetHDXXZSFS(100);
    EXPECT_EQ(manager->DoMatchHDXX(), 1);
    h->SetHDXXZSFS(2);
    EXPECT_EQ(manager->DoMatchHDXX(), 2);
    h->SetHDXXZSFS(1);
    h->SetQYLX(2);
    EXPECT_EQ(manager->DoMatchHDXX(), 2);
    h->SetQYLX(3);

    Assess(1, "2", 3, "0.1", {{"王一", "110101198001010011", "60"}, {"王二", "110101198001010022", "40"}});
    // A new investor is no conflict: the answer is still 3, but the row is added with its ratio
    // and the head gets the same marker that a newly created declaration carries.
    EXPECT_EQ(manager->DoMatchHDXX(), 3);
    ASSERT_EQ(h->GetTZZItems()->GetCount(), 2);
    EXPECT_EQ(h->GetTZZItems()->GetTZZItem(1)->GetFPBL(), A("40"));
    EXPECT_EQ(h->GetChangeMark(), "CreateInitInfo");

    // Kept as it has always worked: an update made last month skips the matching (2 would be found),
    // one made this month runs it.
    h->SetHDXXZSFS(2);
    EXPECT_EQ(p->CheckHDXX(), 2);
    // The head still carries the wrong method 2, so the time of the update is the one thing that
    // differs between the two calls. A skipped matching answers 3, the same as a matching that
    // found nothing.
    Exec("UPDATE SCJY_HDXX_GXXX SET GXSJ = '" + DateTime::Now().AddMonths(-1).DateTimeText() + "'");
    EXPECT_EQ(p->CheckHDXX(), 3);
}

TEST_F(AssessmentTest, LoadingFromTheAssessmentDropsTheInvestorsItNoLongerLists) {
    Assess(1, "2", 3, "0.1", {{"王一", "110101198001010011", "60"}, {"王四", "110101198001010044", "40"}});
    Ref<kwo::IYJSBManager> p(new kwo::TYJSBManager);
    Ref<kwo::IYJSBEnterpriseInfo> h = p->GetYJSBEnterpriseInfo();
    h->SetBEGINDATE(D(2019, 1, 1));
    h->SetENDDATE(D(2019, 3, 31));
    // X2 and X3 are unknown to the assessment and stand next to each other between two listed
    // investors. A loop that steps forward after removing a row would pass over X3 and leave three
    // rows.
    for (const char* zzhm : {"110101198001010011", "X2", "X3", "110101198001010044"}) {
        Ref<kwo::ISCJYTZZItem> r = h->GetTZZItems()->NewItem();
        r->SetZZLX(201);
        r->SetZZHM(zzhm);
    }
    ASSERT_TRUE(p->LoadEnterpriseInfoByHDXX_BZ(false));
    ASSERT_EQ(h->GetTZZItems()->GetCount(), 2);
    // The rows were made with document type and number alone, so this name can have come only from
    // the assessment.
    EXPECT_EQ(h->GetTZZItems()->GetTZZItem(0)->GetTZZXM(), "王一");
    EXPECT_EQ(h->GetTZZItems()->GetTZZItem(1)->GetZZHM(), "110101198001010044");
    EXPECT_EQ(h->GetTZZItems()->GetTZZItem(1)->GetTag(), 0);
    EXPECT_EQ(h->GetYSSDL(), A("0.1"));
    // The operation without the standard computation is the same computation.
    EXPECT_TRUE(p->LoadEnterpriseInfoByHDXX(false));
}

}  // namespace
}  // namespace biz_test

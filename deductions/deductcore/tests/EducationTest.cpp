// Continuing education: degree study deducts the monthly standard over the months of study in the year,
// certificates of the year one amount for the year, and a stage or certificate is entered once.

#include "DeductFixture.h"

namespace deduct_test {
namespace {

struct Study {
    const char* stage;
    DateTime from, to;
    std::string cjly = "1";
};

struct Certificate {
    const char* type;
    const char* name;
    const char* number;
    DateTime issued;
};

class EducationTest : public DeductTest {
  protected:
    Ref<kwo::IKWO_ZXFJKC_JXJYZB> Head(const std::string& nsrid, const std::string& bsnd,
                                      const std::vector<Study>& studies,
                                      const std::vector<Certificate>& certificates = {}) {
        Ref<kwo::IKWO_ZXFJKC_JXJYZB> head = kwo::Query<kwo::IKWO_ZXFJKC_JXJYZB>(Education()->NewSBZB());
        head->SetKJYWRID(kAgent);
        head->SetNsr(AddPayee(nsrid).get());
        head->SetBSND(bsnd);
        for (const Study& s : studies) {
            EXPECT_TRUE(head->AddChildItem(0));
            Ref<kwo::IKWO_ZXFJKC_SBMXBItems> rows = head->GetXLJYChildren();
            Ref<kwo::IKWO_ZXFJKC_XLJYMXB> row =
                kwo::Query<kwo::IKWO_ZXFJKC_XLJYMXB>(rows->GetSBMXB(rows->GetCount() - 1));
            row->SetJYJD(s.stage);
            row->SetRXSJ(s.from);
            row->SetBYSJ(s.to);
            row->SetCJLY(s.cjly);
        }
        for (const Certificate& c : certificates) {
            EXPECT_TRUE(head->AddChildItem(1));
            Ref<kwo::IKWO_ZXFJKC_SBMXBItems> rows = head->GetFXLJYChildren();
            Ref<kwo::IKWO_ZXFJKC_FXLJYMXB> row =
                kwo::Query<kwo::IKWO_ZXFJKC_FXLJYMXB>(rows->GetSBMXB(rows->GetCount() - 1));
            row->SetJXJYLX(c.type);
            row->SetZSMC(c.name);
            row->SetZSBH(c.number);
            row->SetFZJG("北京市人力资源和社会保障局");
            row->SetZSQDSJ(c.issued);
        }
        return head;
    }
};

TEST_F(EducationTest, DegreeMonthsAndCertificatesOfTheYearBecomePeriods) {
    const Study degree{"20", D(2018, 9, 1), D(2022, 6, 30)};
    const Certificate welder{"21", "2102", "W-001", D(2019, 5, 20)};
    struct Case {
        const char* what;
        const char* bsnd;
        std::vector<Study> studies;
        std::vector<Certificate> certificates;
        const char* periods;
    };
    const std::vector<Case> cases = {
        {"a degree over the year", "2019", {degree}, {}, "2019-01-01..2019-12-31=400/1"},
        {"enrolled in September",
         "2019",
         {{"20", D(2019, 9, 15), D(2021, 6, 30)}},
         {},
         "2019-09-01..2019-12-31=400/1"},
        {"graduated in June",
         "2019",
         {{"14", D(2017, 9, 1), D(2019, 6, 20)}},
         {},
         "2019-01-01..2019-06-30=400/1"},
        {"two stages with a gap",
         "2019",
         {{"30", D(2016, 9, 1), D(2019, 3, 10)}, {"14", D(2019, 6, 1), D(2019, 8, 31)}},
         {},
         "2019-01-01..2019-03-31=400/1 2019-06-01..2019-08-31=400/1"},
        {"a certificate once for the year", "2019", {}, {welder}, "2019-01-01..2019-12-31=3600/0"},
        {"two certificates, still once",
         "2019",
         {},
         {welder, {"10", "会计学研修", "K-9", D(2019, 2, 1)}},
         "2019-01-01..2019-12-31=3600/0"},
        {"a degree and a certificate",
         "2019",
         {degree},
         {welder},
         "2019-01-01..2019-12-31=400/1 2019-01-01..2019-12-31=3600/0"},
        {"a degree in 2024",
         "2024",
         {{"11", D(2023, 9, 1), D(2027, 6, 30)}},
         {},
         "2024-01-01..2024-12-31=400/1"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string id = "J" + std::to_string(++n);
        Ref<kwo::IKWO_ZXFJKC_JXJYZB> head = Head(id, c.bsnd, c.studies, c.certificates);
        ASSERT_EQ(head->Verify(""), 0) << head->GetErrorInfo()->GetErrorMsg();
        ASSERT_TRUE(Education()->SaveObject(head.get(), "", nullptr, true))
            << Education()->GetErrorInfo()->GetErrorMsg();
        EXPECT_EQ(Periods(id, "0202"), c.periods);
    }

    // Loaded back, both lists come from their own tables.
    Ref<kwo::IKWO_ZXFJKC_SBZB> loaded;
    ASSERT_EQ(Education()->LoadDataByNsr("2019", AddPayee("J7").get(), loaded, nullptr), 0);
    Ref<kwo::IKWO_ZXFJKC_JXJYZB> both = kwo::Query<kwo::IKWO_ZXFJKC_JXJYZB>(loaded);
    ASSERT_TRUE(both && both->LoadChildItems());
    ASSERT_EQ(both->GetXLJYChildren()->GetCount(), 1);
    ASSERT_EQ(both->GetFXLJYChildren()->GetCount(), 1);
    Ref<kwo::IKWO_ZXFJKC_FXLJYMXB> certificate =
        kwo::Query<kwo::IKWO_ZXFJKC_FXLJYMXB>(both->GetFXLJYChildren()->GetSBMXB(0));
    ASSERT_TRUE(certificate);
    EXPECT_EQ(certificate->GetZSBH(), "W-001");
    EXPECT_EQ(certificate->GetZSQDSJ(), D(2019, 5, 20));

    // Every entry deleted: the periods go, the entries stay marked.
    both->GetXLJYChildren()->GetSBMXB(0)->SetCZZT(2);
    certificate->SetCZZT(2);
    ASSERT_TRUE(both->SaveObject(true)) << both->GetErrorInfo()->GetErrorMsg();
    EXPECT_EQ(Periods("J7", "0202"), "");
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KWO_ZXFJKC_FXLJYMXB WHERE NSRID = 'J7' AND CZZT = 2"), "1");
}

TEST_F(EducationTest, EntriesAreCheckedAgainstTheirDatesAndEnteredOnce) {
    struct Case {
        const char* what;
        std::vector<Study> studies;
        std::vector<Certificate> certificates;
        const char* message;
    };
    const DateTime tomorrow = DateTime::Today().AddDays(1);
    const std::vector<Case> cases = {
        {"graduation on the day of enrolment", {{"20", D(2019, 3, 1), D(2019, 3, 1)}}, {}, ""},
        {"graduation before enrolment",
         {{"20", D(2019, 3, 2), D(2019, 3, 1)}},
         {},
         "【学历(学位)继续教育情况】【明细行1】[(预计)毕业时间]必须大于[入学时间起]"},
        {"graduated the year before",
         {{"20", D(2016, 9, 1), D(2018, 12, 31)}},
         {},
         "【学历(学位)继续教育情况】【明细行1】扣除有效期不包括当前扣除年度，无法采集。"},
        {"no stage",
         {{"", D(2019, 3, 1), D(2020, 3, 1)}},
         {},
         "【学历(学位)继续教育情况】【明细行1】[教育阶段]不能为空！"},
        {"a stage twice",
         {{"20", D(2018, 9, 1), D(2020, 6, 30)}, {"20", D(2019, 9, 1), D(2021, 6, 30)}},
         {},
         "【明细行2】:同一个受教育阶段不能录入两次。\r\n"},
        {"the bureau's stage entered again",
         {{"20", D(2018, 9, 1), D(2020, 6, 30), "0"}, {"20", D(2019, 9, 1), D(2021, 6, 30)}},
         {},
         "【明细行2】:同一个受教育阶段不能录入两次。\r\n"},
        {"a certificate of the year before",
         {},
         {{"21", "2102", "W-1", D(2018, 12, 31)}},
         "【职业资格继续教育情况】【明细行1】发证（批准）日期不是当前扣除年度，无法采集。"},
        {"an unknown qualification",
         {},
         {{"21", "焊工", "W-1", D(2019, 5, 1)}},
         "【职业资格继续教育情况】【明细行1】[证书名称]不正确！"},
        {"a certificate twice",
         {},
         {{"21", "2102", "W-1", D(2019, 5, 1)}, {"22", "other", "W-1", D(2019, 6, 1)}},
         "【明细行2】:同一个证书不能录入两次。\r\n"},
        {"nothing at all", {}, {}, "至少填写一条明细信息。"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Ref<kwo::IKWO_ZXFJKC_JXJYZB> head =
            Head("V" + std::to_string(++n), "2019", c.studies, c.certificates);
        EXPECT_EQ(head->Verify(""), *c.message ? -1 : 0);
        EXPECT_EQ(head->GetErrorInfo()->GetErrorMsg(), c.message);
    }

    // A certificate is not dated after today, on any day (on 31 December tomorrow lies in the next
    // deduction year, which the head then is).
    const std::string year = std::to_string(tomorrow.Year());
    Ref<kwo::IKWO_ZXFJKC_JXJYZB> future = Head("V99", year, {}, {{"21", "2102", "W-2", tomorrow}});
    EXPECT_EQ(future->Verify(""), -1);
    EXPECT_EQ(future->GetErrorInfo()->GetErrorMsg(),
              "【职业资格继续教育情况】【明细行1】发证（批准）日期不得大于系统当前日期。");

    // A head without entries is not stored.
    Ref<kwo::IKWO_ZXFJKC_JXJYZB> empty = Head("V100", "2019", {});
    EXPECT_FALSE(empty->SaveObject(true));
    EXPECT_EQ(empty->GetErrorInfo()->GetErrorMsg(), "无明细数据不能保存。");
}

// The stored repeats are looked for only as the parameter text asks ("XueLi" stages, "FXueLi"
// certificates), and among live entries only.
TEST_F(EducationTest, ARepeatedStoredStageOrCertificateIsReportedAsAsked) {
    Ref<kwo::IKWO_ZXFJKC_JXJYZB> head =
        Head("R1", "2019", {{"20", D(2018, 9, 1), D(2020, 6, 30)}}, {{"21", "2102", "W-1", D(2019, 5, 1)}});
    ASSERT_TRUE(Education()->SaveObject(head.get(), "", nullptr, true));
    kwo::INsrItem* payee = head->GetNsr().get();
    auto check = [&](const std::string& params) {
        const int result = Education()->CheckZXFJKCData(kAgent, "2019", payee, params);
        return std::to_string(result) + " " + Education()->GetErrorInfo()->GetErrorMsg();
    };
    const std::string stage = "继续教育支出：学历（学位）继续教育的同个受教育阶段有重复采集。";
    const std::string certificate = "继续教育支出：职业资格继续教育的同个证书存在重复采集。";
    EXPECT_EQ(check("XueLi=1;FXueLi=1"), "0 ");
    // A bureau entry of the same stage marked deleted waits for its deletion only.
    Exec(
        "INSERT INTO KWO_ZXFJKC_XLJYMXB (KJYWRID, NSRID, BSND, WYID, JYJD, CJLY, CZZT) VALUES (7, 'R1', "
        "'2019', 'bureau-1', '20', '0', 2)");
    EXPECT_EQ(check("XueLi=1"), "0 ");
    Exec("UPDATE KWO_ZXFJKC_XLJYMXB SET CZZT = 0");
    Exec(
        "INSERT INTO KWO_ZXFJKC_FXLJYMXB (KJYWRID, NSRID, BSND, WYID, JXJYLX, ZSMC, ZSBH, FZJG, CJLY) SELECT "
        "KJYWRID, NSRID, BSND, 'bureau-2', JXJYLX, ZSMC, ZSBH, FZJG, '0' FROM KWO_ZXFJKC_FXLJYMXB");
    const struct {
        const char* params;
        std::string expected;
    } cases[] = {{"", "0 "},
                 {"XueLi=0;FXueLi=0", "0 "},
                 {"XueLi=1", "-1 " + stage},
                 {"FXueLi=1", "-1 " + certificate},
                 {"XueLi=1;FXueLi=1", "-1 " + stage + "\r\n" + certificate}};
    for (const auto& c : cases)
        EXPECT_EQ(check(c.params), c.expected) << c.params;
}

TEST_F(EducationTest, DeletingASentHeadKeepsTheSentCertificates) {
    Ref<kwo::IKWO_ZXFJKC_JXJYZB> head =
        Head("S1", "2019", {}, {{"21", "2102", "W-1", D(2019, 5, 1)}, {"21", "2106", "E-1", D(2019, 6, 1)}});
    head->GetFXLJYChildren()->GetSBMXB(0)->SetSBBZ(2);
    head->SetSFYBS(1);
    head->SetSBBZ(2);
    ASSERT_TRUE(Education()->SaveObject(head.get(), "", nullptr, true));
    Ref<kwo::IKWO_ZXFJKC_SBZBItems> heads = Education()->NewSBZBItems();
    heads->AddSBZB(head.get());
    ASSERT_TRUE(Education()->DeleteObjects(heads.get(), nullptr))
        << Education()->GetErrorInfo()->GetErrorMsg();
    EXPECT_EQ(Education()->GetErrorInfo()->GetErrorMsg(), "删除成功，请及时【报送】和【获取反馈】。");
    EXPECT_EQ(Scalar("SELECT GROUP_CONCAT(ZSBH || ':' || CZZT) FROM KWO_ZXFJKC_FXLJYMXB WHERE NSRID = 'S1'"),
              "W-1:2");
    EXPECT_EQ(Scalar("SELECT SBBZ FROM KWO_ZXFJKC_JXJYZB WHERE NSRID = 'S1'"), "0");
    EXPECT_EQ(Periods("S1", "0202"), "");

    // A certificate whose id this program did not make is refused before a declaration.
    Exec("UPDATE KWO_ZXFJKC_FXLJYMXB SET WYID = 'forged' WHERE NSRID = 'S1'");
    Ref<kwo::IKWO_ZXFJKC_SBZBItems> valid;
    EXPECT_EQ(Education()->VerifyBeforeDeclare(heads.get(), valid, nullptr), -1);
    EXPECT_EQ(Education()->GetErrorInfo()->GetErrorMsg(), "数据非法修改，不能申报！");
}

}  // namespace
}  // namespace deduct_test

namespace deduct_test {
namespace {

// The kind's lists carry their own types: the degree and certificate lists of a head and of the
// manager, and the head list with the lists it makes.
TEST_F(DeductTest, ContinuingEducationListsCarryTheirKindsTypes) {
    auto typed = [](kwo::IInterface* list) {
        return std::string(kwo::Query<kwo::IKWO_ZXFJKC_XLJYMXBItems>(list) ? "degree" : "") +
               (kwo::Query<kwo::IKWO_ZXFJKC_FXLJYMXBItems>(list) ? "certificate" : "");
    };
    EXPECT_EQ(typed(Education()->NewMXBItems(0).get()), "degree");
    EXPECT_EQ(typed(Education()->NewMXBItems(1).get()), "certificate");
    EXPECT_EQ(typed(Education()->NewSBMXBItems().get()), "degree");
    Ref<kwo::IKWO_ZXFJKC_JXJYZB> head = kwo::Query<kwo::IKWO_ZXFJKC_JXJYZB>(Education()->NewSBZB());
    ASSERT_TRUE(head);
    EXPECT_EQ(typed(head->GetXLJYChildren().get()), "degree");
    EXPECT_EQ(typed(head->GetFXLJYChildren().get()), "certificate");
    head->SetFXLJYChildren(nullptr);
    EXPECT_EQ(typed(head->GetFXLJYChildren().get()), "certificate");
    Ref<kwo::IKWO_ZXFJKC_SBZBItems> heads = Education()->NewSBZBItems();
    EXPECT_TRUE(kwo::Query<kwo::IKWO_ZXFJKC_JXJYZBItems>(heads));
    EXPECT_TRUE(kwo::Query<kwo::IKWO_ZXFJKC_JXJYZBItems>(heads->NewItems()));
    EXPECT_FALSE(kwo::Query<kwo::IKWO_ZXFJKC_JXJYZBItems>(Children()->NewSBZBItems()));
}

}  // namespace
}  // namespace deduct_test

// Serious illness: the threshold of the part borne, the costs against it, repeated patients, the
// year's period and no monthly amounts.

#include "DeductFixture.h"

#include "declaring/testing/ChangedDicts.h"

namespace deduct_test {
namespace {

// Adds a row and fills it with one fixed patient. Calling it twice on a head therefore makes a
// repeated patient, which the last test relies on. The amounts come as text to keep cents exact,
// and the row is returned so that a caller can set its year.
Ref<kwo::IKWO_ZXFJKC_DBYLMXB> AddPatient(kwo::IKWO_ZXFJKC_SBZB* head, const char* borne, const char* total) {
    EXPECT_TRUE(head->AddChildItem());
    Ref<kwo::IKWO_ZXFJKC_SBMXBItems> rows = head->GetChildrenItems();
    Ref<kwo::IKWO_ZXFJKC_DBYLMXB> row =
        kwo::Query<kwo::IKWO_ZXFJKC_DBYLMXB>(rows->GetSBMXB(rows->GetCount() - 1));
    row->SetGX("1");
    row->SetXM("王病");
    row->SetZZLX("201");
    row->SetZZHM("110105197001010011");
    row->SetGJDQ("156");
    row->SetGRFDJE(*Amount::Parse(borne));
    row->SetYLZCZJE(*Amount::Parse(total));
    return row;
}

// Each head has a single row and is only verified, never saved.
TEST_F(DeductTest, IllnessRowsNeedTheThresholdAndCostsAboveThePartBorne) {
    // Both limits are inclusive: a part borne of 15000 meets the threshold, and costs of 15000
    // equal to it are enough. One cent less borne, or costs of 15999 against 16000, is refused.
    const std::vector<std::tuple<const char*, const char*, const char*>> cases = {
        {"14999.99", "20000", "【王病】的个人负担金额小于标准起扣额度15000，无需采集。"},
        {"15000", "15000", ""},
        {"16000", "15999", "【王病】的医疗支出总金额不能小于个人负担金额。！"},
    };
    for (const auto& [borne, total, message] : cases) {
        Ref<kwo::IKWO_ZXFJKC_SBZB> head = Illness()->NewSBZB();
        head->SetNsr(AddPayee("I1").get());
        AddPatient(head.get(), borne, total);
        EXPECT_EQ(head->Verify(""), std::string(message).empty() ? 0 : -1) << borne;
        // The head puts the row's number before the row's own text, so the table holds the text
        // without it.
        if (!std::string(message).empty()) {
            EXPECT_EQ(head->GetErrorInfo()->GetErrorMsg(), std::string("【明细行1】：") + message);
        }
    }
}

// The threshold is the dictionary's standard of the record's year: a changed dictionary raising it to
// 20,000 from 2024 leaves 2023 at the law's 15,000.
TEST_F(DeductTest, IllnessThresholdIsTheDictionarysOfTheRecordsYear) {
    // The new line is appended to the existing text, so the earlier standard stays in force for
    // months before 202401. The change must be in place before the heads are verified.
    kwo_test::UseChangedDict(dir_ / "changed", "ZXFJKCBZ.txt", [](std::string text) {
        return text + "202401\t0203.QF\t20000\t" + kwo_test::kChangedSource + "\n";
    });
    // The third value is the threshold expected in the message, empty for a pass. 15000 appears
    // under both years: it passes for 2023 and fails for 2024.
    const std::vector<std::tuple<const char*, const char*, const char*>> cases = {
        {"2023", "14999.99", "15000"}, {"2023", "15000", ""}, {"2024", "15000", "20000"},
        {"2024", "19999.99", "20000"}, {"2024", "20000", ""},
    };
    for (const auto& [year, borne, threshold] : cases) {
        SCOPED_TRACE(std::string(year) + " " + borne);
        Ref<kwo::IKWO_ZXFJKC_SBZB> head = Illness()->NewSBZB();
        head->SetNsr(AddPayee("I1").get());
        head->SetBSND(year);
        // The year is set on the row as well as on the head. Costs of 30000 exceed every part
        // borne in the table, so only the threshold can refuse.
        AddPatient(head.get(), borne, "30000")->SetBSND(year);
        const bool refused = !std::string(threshold).empty();
        EXPECT_EQ(head->Verify(""), refused ? -1 : 0) << head->GetErrorInfo()->GetErrorMsg();
        if (refused) {
            EXPECT_EQ(head->GetErrorInfo()->GetErrorMsg(),
                      std::string("【明细行1】：【王病】的个人负担金额小于标准起扣额度") + threshold +
                          "，无需采集。");
        }
    }
}

TEST_F(DeductTest, IllnessSavesWithoutMonthlyAmountsAndRefusesARepeatedPatient) {
    Ref<kwo::IKWO_ZXFJKC_SBZB> head = Illness()->NewSBZB();
    head->SetNsr(AddPayee("I2").get());
    Ref<kwo::IKWO_ZXFJKC_DBYLMXB> row = AddPatient(head.get(), "20000", "30000");
    // No line here sets the dates: a new row already covers the whole year.
    EXPECT_EQ(row->GetKCYXQQ(), D(2019, 1, 1));
    EXPECT_EQ(row->GetKCYXQZ(), D(2019, 12, 31));
    ASSERT_TRUE(Illness()->SaveObject(head.get(), "", nullptr, true))
        << Illness()->GetErrorInfo()->GetErrorMsg();
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KWO_ZXFJKC_DBYLMXB WHERE NSRID = 'I2'"), "1");
    // The query has no payee filter, so the table of monthly amounts must be empty altogether
    // after a successful save.
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KWO_ZXFJKC_KCJEB"), "0");

    // Added after the save, the second row has the same patient and amounts. The refusal names row
    // 2 and the earlier row it repeats.
    AddPatient(head.get(), "20000", "30000");
    EXPECT_EQ(head->Verify(""), -1);
    EXPECT_EQ(head->GetErrorInfo()->GetErrorMsg(),
              "【明细行2】大病支出信息已在【明细行1】填写过，不能重复添加。");
}

}  // namespace
}  // namespace deduct_test

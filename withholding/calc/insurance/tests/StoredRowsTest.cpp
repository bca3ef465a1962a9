#include <gtest/gtest.h>

#include <map>
#include <string>

#include "withholding/calc/insurance/SYJKBXItem.h"
#include "withholding/calc/insurance/SYYLBXItem.h"
#include "withholding/calc/insurance/tests/InsuranceFixture.h"

namespace ykyj_insurance_test {
namespace {

using namespace kwo;

// Every published property of a record as text, by name.
std::map<std::string, std::string> Published(IBusinessObject* record) {
    std::map<std::string, std::string> texts;
    for (int i = 0; i < record->GetPropCount(); ++i)
        texts[record->GetPropName(i)] = record->GetPropText(i);
    return texts;
}

// A row is stored as its published properties, one column each: whatever a row holds comes back from
// its table as it was saved, the fields no check looks at included.
TEST_F(InsuranceTest, HealthRowComesBackWithEveryPublishedField) {
    Ref<INsrItem> p = AddPayee("P1");
    AddIncome("KWO_YKYJ_GZXJB", "P1", "0101", "10000", "150", "0");
    Ref<IKWO_YKYJ_SYJKBXItem> row = HealthRow(p.get(), "201812345678901231", "150");
    row->SetBZ("续保，第二年");
    row->SetLSID("ZBX-0001");
    row->SetSJLY(3);
    row->SetQSRQ(*DateTime::FromParts(2024, 6, 3));
    row->SetZZRQ(*DateTime::FromParts(2024, 6, 28));
    Ref<IKWO_YKYJ_SYJKBXSummaryItem> group(new TKWO_YKYJ_SYJKBXSummaryItem);
    group->SetNsrItem(p.get());
    group->SetBXHJ(A("150"));
    group->GetSYJKBXItems()->Add(row.get());
    auto m = Health();
    ASSERT_EQ(m->SaveObject(group.get()), 0) << m->GetErrorInfo()->GetErrorMsg();
    EXPECT_EQ(Scalar("SELECT NSRID || '|' || KJYWRID || '|' || BZ || '|' || LSID || '|' || SJLY FROM "
                     "KWO_YKYJ_SYJKBXMXB"),
              "P1|7|续保，第二年|ZBX-0001|3");

    auto again = Health();
    ASSERT_EQ(again->Init(kMonth, 0, false), 0) << again->GetErrorInfo()->GetErrorMsg();
    Ref<IKWO_YKYJ_SYJKBXSummaryItem> loaded = again->GetSummaryItems()->Find("P1");
    ASSERT_TRUE(loaded);
    ASSERT_EQ(loaded->GetSYJKBXItems()->GetCount(), 1);
    Ref<IKWO_YKYJ_SYJKBXItem> back = loaded->GetSYJKBXItems()->GetSYJKBXItem(0);
    EXPECT_EQ(Published(back.get()), Published(row.get()));
    EXPECT_EQ(back->GetNsrItem().get(), p.get());
}

// The pension table keeps a source id its rows do not carry: it is stored empty, never missing.
TEST_F(InsuranceTest, PensionRowComesBackWithEveryPublishedFieldAndAnEmptySourceId) {
    Ref<INsrItem> p = AddPayee("P1");
    AddIncome("KWO_YKYJ_GZXJB", "P1", "0101", "10000", "0", "500");
    Ref<IKWO_YKYJ_SYYLBXItem> row = PensionRow(p.get(), "ACC-7", "500");
    row->SetSBKCYF_Q("202401");
    row->SetSBKCYF_Z("202412");
    row->SetSJLY(2);
    Ref<IKWO_YKYJ_SYYLBXSummaryItem> group(new TKWO_YKYJ_SYYLBXSummaryItem);
    group->SetNsrItem(p.get());
    group->SetSDYF(kMonth);
    group->SetBXHJ(A("500"));
    group->GetSYYLBXItems()->Add(row.get());
    auto m = Pension();
    ASSERT_EQ(m->SaveObject(group.get()), 0) << m->GetErrorInfo()->GetErrorMsg();
    EXPECT_EQ(
        Scalar("SELECT NSRID || '|' || KJYWRID || '|' || SJLY || '|' || (LSID IS NOT NULL AND LSID = '') "
               "FROM KWO_YKYJ_SYYLBXMXB"),
        "P1|7|2|1");

    auto again = Pension();
    ASSERT_EQ(again->Init(kMonth, false), 0) << again->GetErrorInfo()->GetErrorMsg();
    Ref<IKWO_YKYJ_SYYLBXSummaryItem> loaded = again->GetSummaryItems()->Find("P1");
    ASSERT_TRUE(loaded);
    ASSERT_EQ(loaded->GetSYYLBXItems()->GetCount(), 1);
    EXPECT_EQ(Published(loaded->GetSYYLBXItems()->GetSYYLBXItem(0).get()), Published(row.get()));
}

}  // namespace
}  // namespace ykyj_insurance_test

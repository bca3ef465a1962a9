#include "nonresident/screens/tests/ScreensFixture.h"

#include "nonresident/screens/FJMScreenServices.h"

namespace fjm_screens_test {

ScreensTest::ScreensTest()
    : DeclaringScreensTest({"fjm-screens",
                            "fjmscreens",
                            {"SB0703",
                             "BDA0611068",
                             "A061005020",
                             {"TaxMLBd_A061005020.xml", "TaxMLBd_A061001054.xml", "TaxMLBd_A061001055.xml",
                              "TaxMLBd_A061001056.xml"}},
                            {"nonrescore.so", "nonresscreens.so"}}) {}

Ref<kwo::IKWO_FJM_TaxItemManager> ScreensTest::Manager(const std::string& kindName) {
    const kwo::fjmscreens::FJMScreenKind* kind = kwo::fjmscreens::FindScreenKind(kindName);
    std::string message;
    Ref<kwo::IKWO_FJM_TaxItemManager> manager =
        kind ? kwo::fjmscreens::GetKindManager(*kind, message) : nullptr;
    EXPECT_TRUE(manager) << message;
    return manager;
}

void ScreensTest::AddRow(const std::string& kindName, const std::string& nsrid, const char* sre) {
    Ref<kwo::IKWO_FJM_TaxItemManager> m = Manager(kindName);
    ASSERT_TRUE(m);
    Ref<kwo::IKWO_FJM_TaxItem> row;
    ASSERT_EQ(m->NewTaxItem(row, m->GetSDXM()), 0) << m->GetErrorInfo()->GetErrorMsg();
    Ref<kwo::INsrItems> payees = m->GetNsrItems();
    const int index = payees->IndexOfNSRID(nsrid);
    ASSERT_GE(index, 0) << nsrid;
    row->SetNsr(payees->GetNsrItem(index).get());
    row->SetNSRID(nsrid);
    row->SetSRE(*Amount::Parse(sre));
    ASSERT_EQ(row->CalcTax(""), 0) << row->GetErrorMsg();
    std::string params = "SAVETYPE=INSERT;";
    ASSERT_EQ(m->SaveObject(row.get(), params), 0) << m->GetErrorInfo()->GetErrorMsg();
}

kwo::ui::TFrmDeclareMgr* ScreensTest::OpenDeclareView() {
    auto* view = As<kwo::ui::TFrmDeclareMgr>(Open("09-01-00-00"));
    EXPECT_TRUE(view);
    Settle();
    return view;
}

}  // namespace fjm_screens_test

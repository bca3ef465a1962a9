#include <gtest/gtest.h>

#include "payees/manager/tests/PayeeFixture.h"

namespace payee_test {
namespace {

constexpr int kPayees = 100'000;

TEST_F(PayeeTest, HundredThousandPayeesSavedAndFoundByIdAndDocument) {
    auto list = manager_->NewNsrItems();
    for (int i = 0; i < kPayees; ++i) {
        char area[8];
        std::snprintf(area, sizeof area, "%06d", 110000 + i / 1000);
        auto p = Payee("纳税人" + std::to_string(i), IdNumber("19900101", i, area), "G" + std::to_string(i));
        list->AddNsrItem(p.get());
    }
    ASSERT_EQ(manager_->SaveNsrItems(list.get(), "SAVETYPE=INSERT;", nullptr, 0), 0)
        << ReadFile(manager_->GetErrorInfo()->GetErrorMsg());
    EXPECT_EQ(Count("NSRJCXXZB"), "100000\n");

    // A manager that starts afresh holds them all and finds each one through its indexes.
    auto fresh = NewManager(kAgent);
    auto all = fresh->GetAllNsrItems();
    ASSERT_EQ(all->GetCount(), kPayees);
    for (int i = 0; i < kPayees; ++i) {
        auto saved = list->GetNsrItem(i);
        auto byId = fresh->FindNsrItemByNSRID(saved->GetNSRID());
        ASSERT_TRUE(byId) << i;
        const int byDocument = all->FindByDocument("201", saved->GetZZHM());
        ASSERT_GE(byDocument, 0) << i;
        ASSERT_EQ(all->GetNsrItem(byDocument)->GetNSRID(), saved->GetNSRID()) << i;
        ASSERT_EQ(byId->GetXM(), saved->GetXM()) << i;
    }
    EXPECT_EQ(all->GetNsrItem(all->IndexOfGH("G99999"))->GetXM(), "纳税人99999");

    auto result = fresh->NewNsrItems();
    auto condition = fresh->NewQueryCondition();
    condition->SetXM("纳税人9999");
    ASSERT_EQ(fresh->QueryNsrItems(result.get(), true, condition.get(), nullptr), 0);
    EXPECT_EQ(result->GetCount(), 11);  // 9999 and 99990 .. 99999
}

}  // namespace
}  // namespace payee_test

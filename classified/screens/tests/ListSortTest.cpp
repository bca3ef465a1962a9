// The classified lists order every row of the month on a header click on the first page, as the
// non-resident ones do: page 1 starts the whole order and paging on shows each row once; the list opens
// in the order chosen.

#include "classified/screens/tests/ClassScreensFixture.h"
#include "declaring/screens/FrmTaxListBase.h"
#include "ui/kit/testing/ScreenTest.h"

namespace flsd_screens_test {
namespace {

using kwo::ui::TfrmTaxListBase;
namespace t = kwo::ui::testing;

class ListSortTest : public ClassScreensTest {};

TEST_F(ListSortTest, AHeaderClickOrdersEveryRowOfTheLeasingList) {
    const std::vector<OrderRow> rows = OrderRows(25);
    for (const OrderRow& row : rows)
        AddResident(row.nsrid, row.name.toStdString());
    for (const OrderRow& row : rows)
        AddRow("CCZL", row.nsrid, std::to_string(row.income).c_str());
    TfrmTaxListBase* list = OpenList("05-02-02-00");
    ASSERT_TRUE(list);
    TypePageSize(*list, 10);
    ASSERT_EQ(list->lblPageInfo->text(), QStringLiteral("1/3"));

    ClickHeader(*list, "SRE");
    ClickHeader(*list, "SRE");
    EXPECT_EQ(list->lblPageInfo->text(), QStringLiteral("1/3"));
    t::SaveScreenshot(*list, "flsd-cczl-sorted-income-descending");
    EXPECT_EQ(PagedColumn(*list, "XM"), OrderedNames(rows, false, false));

    // The rows on show are put in the new order, not made again.
    Ref<kwo::IKWO_FLSD_TaxItem> held = Manager("CCZL")->GetTaxItems()->GetTaxItem(0);
    ASSERT_TRUE(held);
    while (list->btnPagePrev->isEnabled()) {
        QTest::mouseClick(list->btnPagePrev, Qt::LeftButton);
        Settle();
    }
    ClickHeader(*list, "XM");
    EXPECT_GE(Manager("CCZL")->GetTaxItems()->IndexOf(held.get()), 0);
    EXPECT_EQ(PagedColumn(*list, "XM"), OrderedNames(rows, true, true));
    list->close();
    Settle();

    TfrmTaxListBase* again = OpenList("05-02-02-00");
    ASSERT_TRUE(again);
    EXPECT_EQ(again->Grid()->Model().SortColumn(),
              again->Grid()->Columns().IndexOfPropName(QStringLiteral("XM")));
    EXPECT_EQ(PagedColumn(*again, "XM"), OrderedNames(rows, true, true));
    t::SaveScreenshot(*again, "flsd-cczl-sorted-name-last-page");
}

}  // namespace
}  // namespace flsd_screens_test

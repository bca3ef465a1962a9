// A header click on the first page orders every row of the month: the first page then holds the first
// rows of the whole list, paging on neither repeats nor skips a row (also where rows of equal value
// straddle a page boundary); on another page it orders the rows shown. The order chosen is the one the
// list opens with next time.

#include <algorithm>

#include "nonresident/screens/tests/ScreensFixture.h"
#include "ui/kit/testing/ScreenTest.h"

namespace fjm_screens_test {
namespace {

using kwo::ui::TfrmTaxListBase;
namespace t = kwo::ui::testing;

class ListSortTest : public ScreensTest {};

TEST_F(ListSortTest, AHeaderClickOrdersEveryRowAndPagingShowsEachRowOnce) {
    // 25 labour rows of 25 payees; with ten rows a page, three rows of one income straddle the end of
    // page 1.
    const std::vector<OrderRow> rows = OrderRows(25);
    for (const OrderRow& row : rows)
        AddPayee(row.nsrid, row.name.toStdString());
    for (const OrderRow& row : rows)
        AddRow("LWBC", row.nsrid, std::to_string(row.income).c_str());
    TfrmTaxListBase* list = OpenList("09-02-05-00");
    ASSERT_TRUE(list);
    TypePageSize(*list, 10);
    ASSERT_EQ(list->lblPageInfo->text(), QStringLiteral("1/3"));
    ASSERT_EQ(list->lblPageRecCount->text(), QStringLiteral("共25条记录"));

    struct Case {
        const char* prop;
        bool byName;
        bool ascending;
        const char* shot;
    };
    // On page 1 a click orders every row: the first click on a header ascending, the next one
    // descending; names sort by the payee's own record.
    for (const Case& c : {Case{"SRE", false, true, "fjm-lwbc-sorted-income"},
                          Case{"SRE", false, false, "fjm-lwbc-sorted-income-descending"},
                          Case{"XM", true, true, "fjm-lwbc-sorted-name"}}) {
        SCOPED_TRACE(std::string(c.prop) + (c.ascending ? " ascending" : " descending"));
        while (list->btnPagePrev->isEnabled()) {
            QTest::mouseClick(list->btnPagePrev, Qt::LeftButton);
            Settle();
        }
        ASSERT_EQ(list->lblPageInfo->text(), QStringLiteral("1/3"));
        ClickHeader(*list, c.prop);
        EXPECT_EQ(list->lblPageInfo->text(), QStringLiteral("1/3"));
        const QStringList expected = OrderedNames(rows, c.byName, c.ascending);
        EXPECT_EQ(Cell(*list, 0, "XM"), expected.front());
        t::SaveScreenshot(*list, c.shot);
        int pages = 0;
        EXPECT_EQ(PagedColumn(*list, "XM", &pages), expected);
        EXPECT_EQ(pages, 3);
        EXPECT_EQ(list->lblPageInfo->text(), QStringLiteral("3/3"));
        if (c.prop == std::string("SRE") && !c.ascending)
            t::SaveScreenshot(*list, "fjm-lwbc-sorted-income-last-page");
    }

    // On another page a click orders only the rows shown: the page stays, its rows are the same ones
    // in the new order, and the pages around it keep theirs.
    {
        const QStringList byName = OrderedNames(rows, true, true);
        QTest::mouseClick(list->btnPagePrev, Qt::LeftButton);
        Settle();
        ASSERT_EQ(list->lblPageInfo->text(), QStringLiteral("2/3"));
        ClickHeader(*list, "XM");  // descending now
        EXPECT_EQ(list->lblPageInfo->text(), QStringLiteral("2/3"));
        QStringList shown;
        for (int row = 0; row < static_cast<int>(list->Grid()->DataList().size()); ++row)
            shown << Cell(*list, row, "XM");
        QStringList page2 = byName.mid(10, 10);
        std::reverse(page2.begin(), page2.end());
        EXPECT_EQ(shown, page2);
        t::SaveScreenshot(*list, "fjm-lwbc-sorted-page-2");
        QTest::mouseClick(list->btnPagePrev, Qt::LeftButton);
        Settle();
        EXPECT_EQ(PagedColumn(*list, "XM").mid(0, 10), byName.mid(0, 10));
    }
    // Ordered by the income, highest first, once more, and the list closed.
    ClickHeader(*list, "SRE");
    ClickHeader(*list, "SRE");
    list->close();
    Settle();

    // Opened again, the list comes in that order, marked at its column's header.
    TfrmTaxListBase* again = OpenList("09-02-05-00");
    ASSERT_TRUE(again);
    ASSERT_EQ(again->lblPageInfo->text(), QStringLiteral("1/3"));
    const int income = again->Grid()->Columns().IndexOfPropName(QStringLiteral("SRE"));
    EXPECT_EQ(again->Grid()->Model().SortColumn(), income);
    EXPECT_FALSE(again->Grid()->Model().SortAscending());
    t::SaveScreenshot(*again, "fjm-lwbc-sorted-reopened");
    EXPECT_EQ(PagedColumn(*again, "XM"), OrderedNames(rows, false, false));
    // A search keeps the order.
    QTest::mouseClick(again->btn_Find, Qt::LeftButton);
    TypeText(again->QueryBar().edtEdtXM, QStringLiteral("Payee 1"));
    QTest::mouseClick(again->QueryBar().btnSearch, Qt::LeftButton);
    Settle();
    QStringList found;
    for (const QString& name : OrderedNames(rows, false, false))
        if (name.startsWith(QStringLiteral("Payee 1")))
            found << name;
    EXPECT_EQ(PagedColumn(*again, "XM"), found);
    t::SaveScreenshot(*again, "fjm-lwbc-sorted-search");
}

}  // namespace
}  // namespace fjm_screens_test

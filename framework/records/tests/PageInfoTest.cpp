/*
 * Tests TPageInfo, which shows one page at a time of a whole list held elsewhere. Init binds the
 * whole list, a page list and a page size; InitWithPageList needs only the whole list and the
 * size. Reading GetPageItems fills the page list with the rows of the current page. The record
 * hangs its own handler on the whole list to learn of changes, so the tests also cover what
 * happens when either of the two changes or goes away.
 */
#include <gtest/gtest.h>

#include "framework/records/PageInfo.h"

namespace {

using kwo::Ref;

// Rows that carry their number in the object tag.
Ref<kwo::TBusinessObject> Number(int n) {
    Ref<kwo::TBusinessObject> row(new kwo::TBusinessObject);
    row->SetObjectTag(n);
    return row;
}

// The tags run from 0 to count - 1 and so equal the starting indexes, which lets a test see from a
// row which part of the list was cut.
Ref<kwo::IItems> Numbers(int count) {
    Ref<kwo::IItems> list(new kwo::TItems);
    for (int i = 0; i < count; ++i)
        list->Add(Number(i).get());
    return list;
}

// The index must be valid and the element a business object, as the query result is used
// unchecked.
int ValueAt(kwo::IItems* list, int index) {
    return static_cast<int>(kwo::Query<kwo::IBusinessObject>(list->GetItem(index))->GetObjectTag());
}

// 2001 rows of 1000 make 3 pages with 1 row on the last. Zero rows make 0 pages, and the index is
// then 0 rather than 1.
TEST(PageInfo, CountsPagesRoundedUp) {
    struct Case {
        int rows, size, pages, lastPageRows;
    } cases[] = {
        {0, 1000, 0, 0},      {2000, 1000, 2, 1000}, {2001, 1000, 3, 1},
        {1600, 1000, 2, 600}, {1, 1000, 1, 1},       {7, 1, 7, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rows << " rows of " << c.size);
        Ref<kwo::IPageInfo> page(new kwo::TPageInfo);
        auto rows = Numbers(c.rows);
        ASSERT_EQ(page->InitWithPageList(rows.get(), c.size), 0);
        EXPECT_EQ(page->GetRecordCount(), c.rows);
        EXPECT_EQ(page->GetPageCount(), c.pages);
        page->SetPageIndex(c.pages);
        EXPECT_EQ(page->GetPageIndex(), c.pages);
        EXPECT_EQ(page->GetPageItems()->GetCount(), c.lastPageRows);
    }
}

TEST(PageInfo, ClampsThePageIndexAndMovesWithinTheBounds) {
    Ref<kwo::IPageInfo> page(new kwo::TPageInfo);
    EXPECT_EQ(page->GetPageSize(), 1000);
    EXPECT_EQ(page->GetPageCount(), 0);  // unbound
    EXPECT_EQ(page->GetPageIndex(), 0);
    EXPECT_EQ(page->GetRecordCount(), 0);

    auto rows = Numbers(1600);
    ASSERT_EQ(page->InitWithPageList(rows.get(), 1000), 0);
    // A fresh record shows page 1, and the first NextPage goes on to page 2.
    EXPECT_EQ(page->GetPageIndex(), 1);
    EXPECT_TRUE(page->IsFirstPage());
    EXPECT_EQ(ValueAt(page->GetPageItems().get(), 0), 0);
    // False does not mean that the index stayed: here it goes from 1 to 2, while the next call
    // returns false and leaves it at 2.
    EXPECT_FALSE(page->NextPage());  // page 2 is the last
    EXPECT_EQ(page->GetPageIndex(), 2);
    EXPECT_TRUE(page->IsLastPage());
    // 1600 rows less the 1000 of page 1 leave 600, starting with tag 1000.
    EXPECT_EQ(page->GetPageItems()->GetCount(), 600);
    EXPECT_EQ(ValueAt(page->GetPageItems().get(), 0), 1000);
    EXPECT_FALSE(page->NextPage());
    EXPECT_EQ(page->GetPageIndex(), 2);
    EXPECT_FALSE(page->PriorPage());  // back on the first
    EXPECT_EQ(page->GetPageIndex(), 1);
    EXPECT_FALSE(page->PriorPage());
    EXPECT_EQ(page->GetPageIndex(), 1);

    // With two pages, 7 is lowered to 2, while 0 and -5 are raised to 1.
    struct Case {
        int set, stored;
    } cases[] = {{7, 2}, {0, 1}, {-5, 1}, {2, 2}, {1, 1}};
    for (const auto& c : cases) {
        page->GotoPage(c.set);
        EXPECT_EQ(page->GetPageIndex(), c.stored) << c.set;
    }

    // A smaller page count lowers the index when it is read.
    page->SetPageIndex(2);
    // All 1600 rows now fit on one page, so the index 2 set before is read as 1.
    page->SetPageSize(2000);
    EXPECT_EQ(page->GetPageCount(), 1);
    EXPECT_EQ(page->GetPageIndex(), 1);
    // Sizes below 1 become 1, so the page count never divides by zero.
    page->SetPageSize(0);
    EXPECT_EQ(page->GetPageSize(), 1);
    page->SetPageSize(-3);
    EXPECT_EQ(page->GetPageSize(), 1);

    // An empty whole list has no pages and an empty page.
    Ref<kwo::IPageInfo> empty(new kwo::TPageInfo);
    auto none = Numbers(0);
    ASSERT_EQ(empty->InitWithPageList(none.get(), 0), 0);
    EXPECT_EQ(empty->GetPageSize(), 1);
    EXPECT_EQ(empty->GetPageIndex(), 0);
    EXPECT_EQ(empty->GetPageItems()->GetCount(), 0);
}

TEST(PageInfo, FollowsChangesOfTheWholeList) {
    Ref<kwo::IPageInfo> page(new kwo::TPageInfo);
    auto rows = Numbers(3);
    Ref<kwo::IItems> pageRows(new kwo::TItems);
    ASSERT_EQ(page->Init(rows.get(), pageRows.get(), 2), 0);
    page->GotoPage(2);
    EXPECT_EQ(page->GetPageItems()->GetCount(), 1);
    // The record fills the very list the caller passed to Init, not a copy.
    EXPECT_EQ(page->GetPageItems().get(), pageRows.get());

    rows->Add(Number(3).get());
    EXPECT_EQ(pageRows->GetCount(), 1);  // cut lazily, when read
    EXPECT_EQ(page->GetPageItems()->GetCount(), 2);
    // Tags 1, 2, 3 remain, so page 2 holds only tag 3.
    rows->Delete(0);
    EXPECT_EQ(ValueAt(page->GetPageItems().get(), 0), 3);

    // After re-sorting, the caller fires the notification itself.
    rows->Exchange(0, 2);
    rows->GetSortFunc()(nullptr, kwo::ItemsChange::Added);
    EXPECT_EQ(ValueAt(page->GetPageItems().get(), 0), 1);

    // A whole list that outlives its page record calls back into nothing.
    page = nullptr;
    EXPECT_FALSE(rows->GetSortFunc());
    rows->Add(Number(9).get());
}

TEST(PageInfo, InitWithoutAWholeListFailsWithTheExceptionCode) {
    Ref<kwo::IPageInfo> page(new kwo::TPageInfo);
    // The failure does not reach the caller as an exception: Init returns -1 and leaves code and
    // message in the error record.
    EXPECT_EQ(page->Init(nullptr, nullptr, 10), -1);
    EXPECT_EQ(page->GetErrorInfo()->GetErrorCode(), 1000001);
    // rfind with position 0 matches only at the start, so this checks the prefix and leaves the
    // rest of the message open.
    EXPECT_EQ(page->GetErrorInfo()->GetErrorMsg().rfind("[TPageInfo.Init]", 0), 0u);

    auto rows = Numbers(5);
    EXPECT_EQ(page->Init(rows.get(), nullptr, 10), 0);
    EXPECT_EQ(page->GetErrorInfo()->GetErrorCode(), 1);  // cleared
    EXPECT_FALSE(page->GetPageItems());                  // no page list bound
    EXPECT_EQ(page->GetItems().get(), rows.get());
}

}  // namespace

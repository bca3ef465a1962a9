// The non-resident sub-table over a real database: rows written with two decimals and read back, an
// insert of a stored key that updates it, the zero row of an item without one, the copy that keeps
// the tax-free income, and a list saved wholly or not at all.

#include "FJMDeclaringFixture.h"
#include "nonresident/declaration/FJMSBCBManager.h"

namespace fjm_declaring_test {
namespace {

class FJMSBCBTest : public FJMDeclaringTest {
  protected:
    Ref<kwo::IKWO_FJM_SBCBManager> manager_{new kwo::TKWO_FJM_SBCBManager};

    Ref<kwo::IKWO_FJM_SBCBItem> Item(const std::string& sdxm, const char* sre) {
        Ref<kwo::IKWO_FJM_SBCBItem> item = manager_->NewSBCBItem();
        item->SetKJYWRID(kAgent);
        item->SetSDYF(kMonth);
        item->SetKJYF("202407");
        item->SetSDXM(sdxm);
        item->SetSBRS(2);
        item->SetSBRC(3);
        item->SetSRE(A(sre));
        item->SetYINGKJSE(A("10.005"));
        item->SetMSSD(A("1.10"));
        item->SetYNSE(A("-0.01"));
        return item;
    }
    Ref<kwo::IKWO_FJM_SBCBItem> Read(const std::string& sdxm) {
        Ref<kwo::IKWO_FJM_SBCBItem> item;
        EXPECT_EQ(manager_->GetSBCBItem(item, kMonth, sdxm), 0) << manager_->GetErrorInfo()->GetErrorMsg();
        return item;
    }
};

TEST_F(FJMSBCBTest, RowsAreStoredUpdatedAndReadBack) {
    ASSERT_EQ(manager_->SaveObject(Item("0102", "2468.135").get(), "SAVETYPE=INSERT", nullptr), 0)
        << manager_->GetErrorInfo()->GetErrorMsg();
    EXPECT_EQ(Scalar("SELECT SRE FROM KWO_FJM_SBCB"), "2468.14");
    Ref<kwo::IKWO_FJM_SBCBItem> back = Read("0102");
    EXPECT_EQ(back->GetSRE(), A("2468.14"));
    EXPECT_EQ(back->GetYINGKJSE(), A("10.01"));
    EXPECT_EQ(back->GetYNSE(), A("-0.01"));
    EXPECT_EQ(back->GetMSSD(), A("1.10"));
    EXPECT_EQ(back->GetSBRC(), 3);
    EXPECT_EQ(back->GetKJYF(), "202407");
    // An insert of the stored key updates it.
    ASSERT_EQ(manager_->SaveObject(Item("0102", "7").get(), "SAVETYPE=INSERT", nullptr), 0);
    EXPECT_EQ(Count("KWO_FJM_SBCB"), 1);
    EXPECT_EQ(Read("0102")->GetSRE(), A("7"));
    ASSERT_EQ(manager_->SaveObject(Item("0102", "7").get(), "SAVETYPE=DELETE", nullptr), 0);
    EXPECT_EQ(Count("KWO_FJM_SBCB"), 0);
    EXPECT_EQ(manager_->SaveObject(Item("0102", "7").get(), "SAVETYPE=MERGE", nullptr), -1);
    EXPECT_EQ(Count("KWO_FJM_SBCB"), 0);
}

TEST_F(FJMSBCBTest, AnItemWithoutARowComesAsAZeroRowAndIsNotWritten) {
    Ref<kwo::IKWO_FJM_SBCBItem> item = Read("0601");
    ASSERT_TRUE(item);
    EXPECT_EQ(item->GetKJYWRID(), kAgent);
    EXPECT_EQ(item->GetKJYF(), kMonth);
    EXPECT_EQ(item->GetSDXM(), "0601");
    EXPECT_EQ(item->GetSRE() + item->GetYBTSE() + item->GetMSSD(), Amount());
    EXPECT_EQ(Count("KWO_FJM_SBCB"), 0);
    Ref<kwo::IKWO_FJM_SBCBItems> rows;
    EXPECT_EQ(manager_->GetSBCBItems(rows, kMonth), 0);
    EXPECT_FALSE(rows);
}

TEST_F(FJMSBCBTest, ACopyKeepsItsTaxFreeIncome) {
    Ref<kwo::IKWO_FJM_SBCBItem> copy = manager_->NewSBCBItem();
    copy->SetMSSD(A("5"));
    copy->CopyFrom(Item("0102", "100").get());
    EXPECT_EQ(copy->GetSRE(), A("100"));
    EXPECT_EQ(copy->GetYINGKJSE(), A("10.005"));
    EXPECT_EQ(copy->GetMSSD(), A("5"));
}

TEST_F(FJMSBCBTest, AListIsSavedWhollyOrNotAtAll) {
    Ref<kwo::IKWO_FJM_SBCBItems> list = manager_->NewSBCBItems();
    list->Add(Item("0102", "1").get());
    list->Add(Item("0601", "2").get());
    ASSERT_EQ(manager_->SaveObjects(list.get(), "SAVETYPE=INSERT"), 0)
        << manager_->GetErrorInfo()->GetErrorMsg();
    Ref<kwo::IKWO_FJM_SBCBItems> rows;
    ASSERT_EQ(manager_->GetSBCBItems(rows, kMonth), 0);
    ASSERT_TRUE(rows);
    EXPECT_EQ(rows->GetCount(), 2);
    EXPECT_EQ(rows->IndexOfSBCBItem(Item("0601", "9").get()), 1);
    Exec(
        "CREATE TRIGGER no_second BEFORE INSERT ON KWO_FJM_SBCB WHEN NEW.SDXM = '0701' BEGIN SELECT "
        "RAISE(ABORT, 'no'); END");
    Ref<kwo::IKWO_FJM_SBCBItems> failing = manager_->NewSBCBItems();
    failing->Add(Item("0401", "1").get());
    failing->Add(Item("0701", "2").get());
    EXPECT_EQ(manager_->SaveObjects(failing.get(), "SAVETYPE=INSERT"), -1);
    EXPECT_EQ(manager_->GetErrorInfo()->GetErrorMsg(), "数据保存出错。");
    EXPECT_EQ(Count("KWO_FJM_SBCB"), 2);
}

}  // namespace
}  // namespace fjm_declaring_test

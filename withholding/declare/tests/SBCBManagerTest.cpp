// The declaration sub-table over a real database: rows fetched, inserted, updated and deleted with
// two-decimal amounts, saves of a list in one transaction, and the items and list themselves.

#include "withholding/declare/tests/DeclareFixture.h"

namespace ykyj_declare_test {
namespace {

using namespace kwo;

class SBCBTest : public DeclareTest {
  protected:
    Ref<IKWO_YKYJ_SBCBManager> manager_{new TKWO_YKYJ_SBCBManager};

    Ref<IKWO_YKYJ_SBCBItem> Item(const std::string& sdxm, const char* sre, int sbrc = 1) {
        Ref<IKWO_YKYJ_SBCBItem> item;
        EXPECT_EQ(manager_->GetSBCBItem(item, kMonth, sdxm), 0) << manager_->GetErrorInfo()->GetErrorMsg();
        item->SetSRE(A(sre));
        item->SetSBRC(sbrc);
        item->SetSBRS(sbrc);
        return item;
    }
    Ref<IKWO_YKYJ_SBCBItem> Read(const std::string& sdxm) {
        Ref<IKWO_YKYJ_SBCBItem> item;
        EXPECT_EQ(manager_->GetSBCBItem(item, kMonth, sdxm), 0) << manager_->GetErrorInfo()->GetErrorMsg();
        return item;
    }
};

TEST_F(SBCBTest, MissingRowComesNewAndIsNotWritten) {
    Ref<IKWO_YKYJ_SBCBItem> item = Read("0101");
    ASSERT_TRUE(item);
    EXPECT_EQ(item->GetKJYWRID(), kAgent);
    EXPECT_EQ(item->GetSDYF(), kMonth);
    EXPECT_EQ(item->GetKJYF(), kMonth);
    EXPECT_EQ(item->GetSDXM(), "0101");
    EXPECT_EQ(item->GetGXBZ(), 1);
    EXPECT_EQ(item->GetSBRS() + item->GetSBRC(), 0);
    EXPECT_EQ(item->GetSRE() + item->GetMSSD() + item->GetKCJJCHJ() + item->GetYBTSE(), Amount());
    EXPECT_TRUE(item->GetErrorInfo());
    EXPECT_EQ(Count("KWO_YKYJ_SBCB"), 0);
}

TEST_F(SBCBTest, AmountsAreStoredWithTwoDecimalsAndReadBackExactly) {
    Ref<IKWO_YKYJ_SBCBItem> item = Item("0101", "2468.1357", 3);
    item->SetKCJJCHJ(A("0.005"));
    item->SetMSSD(A("1999999999.994"));
    item->SetYBTSE(A("-12.345"));
    ASSERT_EQ(manager_->SaveObject(item.get(), "SAVETYPE=INSERT", nullptr), 0)
        << manager_->GetErrorInfo()->GetErrorMsg();
    EXPECT_EQ(Scalar("SELECT SRE FROM KWO_YKYJ_SBCB"), "2468.14");

    Ref<IKWO_YKYJ_SBCBItem> back = Read("0101");
    EXPECT_EQ(back->GetSRE(), A("2468.14"));
    EXPECT_EQ(back->GetKCJJCHJ(), A("0.01"));
    EXPECT_EQ(back->GetMSSD(), A("1999999999.99"));
    EXPECT_EQ(back->GetYBTSE(), A("-12.35"));
    EXPECT_EQ(back->GetSBRC(), 3);
    EXPECT_EQ(back->GetGXBZ(), 1);
}

TEST_F(SBCBTest, InsertOfAnExistingKeyUpdatesTheRow) {
    ASSERT_EQ(manager_->SaveObject(Item("0101", "100").get(), "SAVETYPE=INSERT", nullptr), 0);
    Ref<IKWO_YKYJ_SBCBItem> second = Item("0101", "250.50", 2);
    second->SetKJYF("202407");
    second->SetGXBZ(0);
    ASSERT_EQ(manager_->SaveObject(second.get(), "SAVETYPE=INSERT", nullptr), 0);
    EXPECT_EQ(Count("KWO_YKYJ_SBCB"), 1);
    Ref<IKWO_YKYJ_SBCBItem> back = Read("0101");
    EXPECT_EQ(back->GetSRE(), A("250.50"));
    EXPECT_EQ(back->GetSBRC(), 2);
    EXPECT_EQ(back->GetKJYF(), "202407");
    EXPECT_EQ(back->GetGXBZ(), 0);

    back->SetSRE(A("7"));
    ASSERT_EQ(manager_->SaveObject(back.get(), "SAVETYPE=UPDATE", nullptr), 0);
    EXPECT_EQ(Read("0101")->GetSRE(), A("7"));
}

TEST_F(SBCBTest, DeleteRemovesOnlyTheItemsKey) {
    for (const char* sdxm : {"0101", "0400", "0500"})
        ASSERT_EQ(manager_->SaveObject(Item(sdxm, "1").get(), "SAVETYPE=INSERT", nullptr), 0);
    Ref<IKWO_YKYJ_SBCBItem> otherMonth = Item("0400", "1");
    otherMonth->SetSDYF("202405");
    ASSERT_EQ(manager_->SaveObject(otherMonth.get(), "SAVETYPE=INSERT", nullptr), 0);

    ASSERT_EQ(manager_->SaveObject(Read("0400").get(), "SAVETYPE=DELETE", nullptr), 0);
    Ref<IKWO_YKYJ_SBCBItems> rows;
    ASSERT_EQ(manager_->GetSBCBItems(rows, kMonth), 0);
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->GetCount(), 2);
    EXPECT_EQ(Count("KWO_YKYJ_SBCB", "SDXM = '0400'"), 1);
    EXPECT_EQ(Count("KWO_YKYJ_SBCB", "SDYF = '202405'"), 1);
}

TEST_F(SBCBTest, MonthWithoutRowsGivesNoList) {
    Ref<IKWO_YKYJ_SBCBItems> rows;
    EXPECT_EQ(manager_->GetSBCBItems(rows, kMonth), 0);
    EXPECT_FALSE(rows);
}

TEST_F(SBCBTest, UnknownSaveTypeIsRefused) {
    EXPECT_EQ(manager_->SaveObject(Item("0101", "1").get(), "SAVETYPE=MERGE", nullptr), -1);
    EXPECT_EQ(manager_->GetErrorInfo()->GetErrorCode(), 1);
    EXPECT_EQ(manager_->SaveObject(Item("0101", "1").get(), "", nullptr), -1);
    EXPECT_EQ(Count("KWO_YKYJ_SBCB"), 0);
}

TEST_F(SBCBTest, ListIsSavedWhollyOrNotAtAll) {
    // The database refuses the second item.
    Exec(
        "CREATE TRIGGER refuse_0400 BEFORE INSERT ON KWO_YKYJ_SBCB WHEN NEW.SDXM = '0400' "
        "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    Ref<IKWO_YKYJ_SBCBItems> list = manager_->NewSBCBItems();
    for (const char* sdxm : {"0101", "0400", "0500"})
        list->Add(Item(sdxm, "1").get());
    EXPECT_EQ(manager_->SaveObjects(list.get(), "SAVETYPE=INSERT"), -1);
    EXPECT_EQ(manager_->GetErrorInfo()->GetErrorMsg(), "数据保存出错。");
    EXPECT_EQ(Count("KWO_YKYJ_SBCB"), 0);
    EXPECT_FALSE(db_->InTransaction());

    // Inside the caller's transaction the caller decides.
    ASSERT_TRUE(db_->BeginTrans());
    EXPECT_EQ(manager_->SaveObjects(list.get(), "SAVETYPE=INSERT"), -1);
    EXPECT_TRUE(db_->InTransaction());
    EXPECT_TRUE(db_->RollbackTrans());
    EXPECT_EQ(Count("KWO_YKYJ_SBCB"), 0);

    Exec("DROP TRIGGER refuse_0400");
    EXPECT_EQ(manager_->SaveObjects(list.get(), "SAVETYPE=INSERT"), 0);
    EXPECT_EQ(Count("KWO_YKYJ_SBCB"), 3);
    EXPECT_EQ(manager_->SaveObjects(manager_->NewSBCBItems().get(), "SAVETYPE=INSERT"), -1);
    EXPECT_FALSE(db_->InTransaction());
}

TEST_F(SBCBTest, QueryFailureIsReported) {
    Exec("DROP TABLE KWO_YKYJ_SBCB");
    Ref<IKWO_YKYJ_SBCBItem> item;
    EXPECT_EQ(manager_->GetSBCBItem(item, kMonth, "0101"), -1);
    EXPECT_EQ(manager_->GetErrorInfo()->GetErrorMsg(), "数据查询出错。");
    EXPECT_FALSE(item);
}

TEST_F(SBCBTest, ItemsAndListCompareByKey) {
    Ref<IKWO_YKYJ_SBCBItem> a = Item("0101", "10");
    a->SetKCJJCHJ(A("1"));
    a->SetMSSD(A("2"));
    a->SetYBTSE(A("3"));
    Ref<IKWO_YKYJ_SBCBItem> b = manager_->NewSBCBItem();
    b->SetKCJJCHJ(A("8"));
    b->SetMSSD(A("9"));
    b->CopyFrom(a.get());
    EXPECT_EQ(b->GetSRE(), A("10"));
    EXPECT_EQ(b->GetYBTSE(), A("3"));
    EXPECT_EQ(b->GetSDXM(), "0101");
    EXPECT_EQ(b->GetKJYF(), kMonth);
    EXPECT_EQ(b->GetKCJJCHJ(), A("8"));
    EXPECT_EQ(b->GetMSSD(), A("9"));

    Ref<IKWO_YKYJ_SBCBItems> list = manager_->NewSBCBItems();
    list->Add(a.get());
    EXPECT_EQ(list->IndexOfSBCBItem(b.get()), 0);
    for (auto change : {+[](IKWO_YKYJ_SBCBItem* i) { i->SetKJYWRID(8); },
                        +[](IKWO_YKYJ_SBCBItem* i) { i->SetSDYF("202405"); },
                        +[](IKWO_YKYJ_SBCBItem* i) { i->SetSDXM("0400"); }}) {
        Ref<IKWO_YKYJ_SBCBItem> c = manager_->NewSBCBItem();
        c->CopyFrom(a.get());
        change(c.get());
        EXPECT_EQ(list->IndexOfSBCBItem(c.get()), -1);
    }
    EXPECT_FALSE(list->GetSBCBItemAt(1));
    std::vector<std::string> names;
    for (int i = 0; i < a->GetPropCount(); ++i)
        names.push_back(a->GetPropName(i));
    EXPECT_EQ(names, (std::vector<std::string>{"KJYWRID", "SDYF", "KJYF", "SDXM", "SBRC", "SBRS", "SRE",
                                               "MSSD", "KCJJCHJ", "YBTSE", "GXBZ"}));
}

TEST_F(SBCBTest, AccessorHandsOutTheFactorysManager) {
    Ref<IKWO_YKYJ_SBCBManager> one = GetKWO_YKYJ_SBCBManager();
    ASSERT_TRUE(one);
    EXPECT_EQ(GetKWO_YKYJ_SBCBManager().get(), one.get());
    void* found = nullptr;
    ASSERT_TRUE(ServiceFactory()->FindService(IKWO_YKYJ_SBCBManager::IID, &found));
    auto registered = Ref<IKWO_YKYJ_SBCBManager>::Adopt(static_cast<IKWO_YKYJ_SBCBManager*>(found));
    EXPECT_EQ(registered.get(), one.get());
}

}  // namespace
}  // namespace ykyj_declare_test

/*
 * Tests the category manager and the income-kind managers it hands out, with the services and
 * agent 7 that ItemsTest sets up. The first tests check identity, naming and new rows; the next
 * ones fill the lists, switch the income month through the hub and expect the lists to be empty.
 * The last two restart the client over the shipped dictionaries and read ceilings through
 * GetItemDicts, so they depend on the order Stop, copy, Start, SetItemDicts(nullptr).
 */
#include <gmock/gmock.h>

#include "framework/dictionaries/CodeDictAccess.h"
#include "withholding/items/tests/ItemsFixture.h"

namespace ykyj_test {
namespace {

using namespace kwo;

// Every income-kind manager, with its interface as the category manager hands it out.
std::vector<Ref<IKWO_YKYJ_TaxItemManager>> KindManagers(IKWO_YKYJ_CategoryManager* c) {
    // The month-switch test walks this list, so a kind manager left out of it goes unchecked
    // there.
    return {c->GetTaxItemManagerGZXJ(),           c->GetTaxItemManagerQNJ(),      c->GetTaxItemManagerLWBC(),
            c->GetTaxItemManagerGCSD(),           c->GetTaxItemManagerTXQSYFSD(), c->GetTaxItemManagerNJLQ(),
            c->GetTaxItemManagerJCLDHTYCXBC(),    c->GetTaxItemManagerGQJL(),     c->GetTaxItemManagerTQTX(),
            c->GetTaxItemManagerLWBCAccumulate(), c->GetTaxItemManagerHZXM()};
}

// Two separately created facades must give the same manager objects, so that rows put into a list
// through one facade are seen through the other.
TEST_F(ItemsTest, EveryFacadeHandsOutTheSameManagers) {
    Ref<IKWO_YKYJ_CategoryManager> one(new TKWO_YKYJ_CategoryManager);
    Ref<IKWO_YKYJ_CategoryManager> two(new TKWO_YKYJ_CategoryManager);
    EXPECT_EQ(one->GetTaxItemManagerGZXJ().get(), two->GetTaxItemManagerGZXJ().get());
    EXPECT_EQ(one->GetDeclareManager().get(), two->GetDeclareManager().get());
    EXPECT_EQ(one->GetSYYLBXManager().get(), two->GetSYYLBXManager().get());
    // These two share the table KWO_YKYJ_FGZXJB but must stay separate objects, since each has its
    // own income item and its own lists.
    EXPECT_FALSE(
        SameObject(one->GetTaxItemManagerLWBC().get(), one->GetTaxItemManagerLWBCAccumulate().get()));
    struct Kind {
        Ref<IKWO_YKYJ_TaxItemManager> manager;
        const char* table;
        const char* sdxm;
        const char* caption;
    } kinds[] = {
        {one->GetTaxItemManagerGZXJ(), "KWO_YKYJ_GZXJB", "0101", "正常工资薪金所得"},
        {one->GetTaxItemManagerLWBC(), "KWO_YKYJ_FGZXJB", "0401", "劳务报酬所得(一般劳务、其他劳务)"},
        {one->GetTaxItemManagerLWBCAccumulate(), "KWO_YKYJ_FGZXJB", "0402", "劳务报酬(非一般劳务)"},
        {one->GetTaxItemManagerQNJ(), "KWO_YKYJ_QNJMXB", "0103", "全年一次性奖金收入"},
        {one->GetTaxItemManagerJCLDHTYCXBC(), "KWO_YKYJ_JCLDHTYCXBCB", "0108", "解除劳动合同一次性补偿金"},
        {one->GetTaxItemManagerHZXM(), "KWO_YKYJ_HZSJMXB", "", "汇总申报"},
    };
    // HZXM is the one entry with an empty income item; code that passes GetSDXM() on to NewTaxItem
    // has to supply one for it.
    for (const Kind& k : kinds) {
        EXPECT_EQ(k.manager->GetTableName(), k.table);
        // The second table is named after the first, for example KWO_YKYJ_GZXJB gives
        // KWO_YKYJ_GZXJBBG.
        EXPECT_EQ(k.manager->GetBGTableName(), std::string(k.table) + "BG");
        EXPECT_EQ(k.manager->GetSDXM(), k.sdxm);
        EXPECT_EQ(k.manager->GetCaption(), k.caption);
    }
    // A manager can accept more items than the one GetSDXM names: LWBC names 0401 yet takes 0499,
    // while 0402 and 0403 belong to the accumulating manager.
    EXPECT_TRUE(one->GetTaxItemManagerLWBC()->IsSupportedSDXM("0499"));
    EXPECT_FALSE(one->GetTaxItemManagerLWBC()->IsSupportedSDXM("0402"));
    EXPECT_TRUE(one->GetTaxItemManagerLWBCAccumulate()->IsSupportedSDXM("0403"));
    // The accumulating manager also answers the LWBC interface, so a successful query for that
    // interface does not tell the two apart.
    EXPECT_TRUE(Query<IKWO_YKYJ_TaxItemManagerLWBC>(one->GetTaxItemManagerLWBCAccumulate()));
}

// A new row takes its agent and month from the current state, and its tax period is the whole
// month: 202406 gives 2024-06-01 to 2024-06-30.
TEST_F(ItemsTest, NewRowsOfAManagerBelongToTheDeclarationMonth) {
    auto labour = GetKWO_YKYJ_CategoryManager()->GetTaxItemManagerLWBC();
    Ref<IKWO_YKYJ_TaxItem> row;
    ASSERT_EQ(labour->NewTaxItem(row, "0499"), 0) << labour->GetErrorInfo()->GetErrorMsg();
    EXPECT_EQ(row->GetKJYWRID(), 7);
    EXPECT_EQ(row->GetSDYF(), "202406");
    EXPECT_EQ(row->GetQSRQ().DateText(), "2024-06-01");
    EXPECT_EQ(row->GetZZRQ().DateText(), "2024-06-30");
    EXPECT_EQ(row->GetGXBZ(), 1);
    EXPECT_FALSE(row->GetWYID().empty());
    EXPECT_TRUE(Query<IKWO_YKYJ_TaxItemLWBC>(row));
    // The row variable still holds the labour row here. A refused item must return -1 and also
    // empty the variable, so that a caller cannot go on with the earlier row.
    EXPECT_EQ(labour->NewTaxItem(row, "0101"), -1);
    EXPECT_FALSE(row);
    auto wages = GetKWO_YKYJ_CategoryManager()->GetTaxItemManagerGZXJ();
    ASSERT_EQ(wages->NewTaxItem(row, "0101"), 0);
    // Wage rows start without a WYID, unlike the labour row above, which gets one on creation.
    EXPECT_TRUE(row->GetWYID().empty());
}

TEST_F(ItemsTest, AMonthSwitchEmptiesEveryKindManager) {
    Ref<IKWO_YKYJ_CategoryManager> facade = GetKWO_YKYJ_CategoryManager();
    auto managers = KindManagers(facade.get());
    for (auto& m : managers) {
        ASSERT_EQ(m->Init(), 0);
        Ref<IKWO_YKYJ_TaxItem> row;
        // The summary manager has no income item of its own, so 0101 stands in to get a row from
        // it.
        ASSERT_EQ(m->NewTaxItem(row, m->GetSDXM().empty() ? "0101" : m->GetSDXM()), 0) << m->GetTableName();
        // The same row goes into both lists, because the switch has to empty the full list and the
        // page list separately.
        m->GetAllItems()->AddTaxItem(row.get());
        m->GetPageItems()->AddTaxItem(row.get());
    }
    // The static casts are unchecked: they hold only while the declaration manager in use is the
    // fallback class, whose ClearCount is read below.
    auto* declare = static_cast<const TYKYJFallbackDeclareManager*>(
        static_cast<const TBusinessObject*>(facade->GetDeclareManager()->GetObject()));
    // The managers were fetched before the switch and are checked through the same references
    // afterwards, so the lists must be emptied in place; handing out new managers would not pass.
    ASSERT_TRUE(hub_->GetSystemBusinessInfo()->SwitchSDYF("202407", 0, nullptr));
    for (auto& m : managers) {
        EXPECT_EQ(m->GetAllItems()->GetCount(), 0) << m->GetCaption();
        EXPECT_EQ(m->GetPageItems()->GetCount(), 0) << m->GetCaption();
    }
    // Exactly 1: the declaration manager is cleared once for a switch, not once for each kind
    // manager.
    EXPECT_EQ(declare->ClearCount(), 1);
    EXPECT_EQ(facade->GetDeclareManager()->GetSDYF(), "202407");
    // The earlier-periods manager of the factory was told as well.
    void* p = nullptr;
    // The service comes back as an untyped pointer, so the cast that follows must name the very
    // interface whose IID was asked for.
    ASSERT_TRUE(factory_->FindService(IYKYJPreviousTaxManager::IID, &p));
    auto previous = Ref<IYKYJPreviousTaxManager>::Adopt(static_cast<IYKYJPreviousTaxManager*>(p));
    auto* counter = static_cast<const TCountingPreviousTaxManager*>(
        static_cast<const TBusinessObject*>(Query<IBusinessObject>(previous)->GetObject()));
    EXPECT_EQ(counter->ResetCount(), 1);
    // ReSet called directly does the same.
    EXPECT_EQ(facade->ReSet(), 0);
    // One clear from the month switch and one from the direct ReSet.
    EXPECT_EQ(declare->ClearCount(), 2);
}

// Here the facade comes from the loaded module by its interface id instead of from
// GetKWO_YKYJ_CategoryManager, and the emptied list shows that the module's managers hear the
// hub's month switch too.
TEST_F(ItemsTest, TheModuleRegistersTheFacadeAndListensToTheMonthSwitch) {
    ASSERT_TRUE(factory_->LoadModule(KWO_STAGE_DIR "/prepaycore.so", "")) << factory_->GetLastErrorText();
    void* p = nullptr;
    ASSERT_TRUE(factory_->CreateService(IKWO_YKYJ_CategoryManager::IID.ToString(),
                                        IKWO_YKYJ_CategoryManager::IID, &p))
        << factory_->GetLastErrorText();
    auto facade = Ref<IKWO_YKYJ_CategoryManager>::Adopt(static_cast<IKWO_YKYJ_CategoryManager*>(p));
    auto wages = facade->GetTaxItemManagerGZXJ();
    EXPECT_EQ(wages->GetTableName(), "KWO_YKYJ_GZXJB");
    Ref<IKWO_YKYJ_TaxItem> row;
    ASSERT_EQ(wages->NewTaxItem(row, "0101"), 0);
    wages->GetAllItems()->AddTaxItem(row.get());
    ASSERT_TRUE(hub_->GetSystemBusinessInfo()->SwitchSDYF("202408", 0, nullptr));
    EXPECT_EQ(wages->GetAllItems()->GetCount(), 0);
    ASSERT_TRUE(factory_->CreateService(IKWO_YKYJ_TaxItemManagerGZXJ::IID.ToString(),
                                        IKWO_YKYJ_TaxItemManagerGZXJ::IID, &p));
    auto separate = Ref<IKWO_YKYJ_TaxItemManagerGZXJ>::Adopt(static_cast<IKWO_YKYJ_TaxItemManagerGZXJ*>(p));
    // Creating the wage manager by its own id gives a new object, not the one the facade shares,
    // so the two do not hold the same lists.
    EXPECT_FALSE(SameObject(separate.get(), wages.get()));
    // The row and the managers are let go before the facade they were reached through.
    row = nullptr;
    wages = nullptr;
    separate = nullptr;
    facade = nullptr;
}

}  // namespace
}  // namespace ykyj_test

namespace ykyj_test {
namespace {

// Covers the fallback: with no view installed, GetItemDicts answers from the code dictionaries
// copied into the test's resources.
TEST_F(ItemsTest, WithoutAnInstalledViewRowsReadTheCodeDictionaries) {
    // The shipped dictionaries, in a client started again over them.
    Stop();
    fs::copy(KWO_STAGE_DIR "/resources/Dicts", dir_ / "resources" / "Dicts", fs::copy_options::recursive);
    Start();
    // Start does not touch the installed view, so the fixture's table with its known ceilings
    // would still answer without this call.
    kwo::SetItemDicts(nullptr);
    Ref<kwo::ITaxItemDicts> dicts = kwo::GetItemDicts();
    EXPECT_EQ(dicts->GetBXYXYDM(), "0402");
    EXPECT_EQ(dicts->GetTQTXDM(), "0111");
    EXPECT_EQ(dicts->GetZQJJRCode(), "22");
    Ref<kwo::TKWO_YKYJ_TaxItemGZXJ> row(new kwo::TKWO_YKYJ_TaxItemGZXJ);
    EXPECT_EQ(row->GetBQQTKC()->GetJCFY(), kwo::GetZHCSCodeDict()->GetYZSFYKCS());
    EXPECT_EQ(dicts->GetSDXMName("0101"), kwo::GetSDXMCodeDict()->GetNameByCode("0101"));
    // The bureau gave no local average wage: the composite parameters' ceilings are 0.00, and the rows
    // know no ceiling rather than one of 0.00 that refuses every contribution.
    EXPECT_EQ(kwo::GetZHCSCodeDict()->GetZYKCGJJBySDYF("202406"), kwo::Amount());
    EXPECT_EQ(dicts->GetZYKCGJJBySDYF("202406"), kwo::TItemDictsTable::NoCeiling());
    EXPECT_EQ(dicts->GetZYKCNJBySDYF("202406"), kwo::TItemDictsTable::NoCeiling());
    // 3000 is above a ceiling of 0.00 and also above the 2000 of the fixture's table, so only a
    // missing ceiling lets it pass. Just the message for this field is looked for; the row is
    // otherwise nearly empty and may have others.
    row->GetBQZXKC()->SetZFGJJ(kwo::Amount::FromYuan(3000));
    row->Verify("");
    EXPECT_EQ(row->GetErrorMsg().find("BQZXKC.ZFGJJ"), std::string::npos) << row->GetErrorMsg();
}

// A hold answers the agent's rules as they stood when it began; a rule written afterwards is what the
// next one reads. The ceilings are 12% (housing fund) and 4% (annuity) of three monthly average wages.
TEST_F(ItemsTest, AHoldReadsTheAgentsRulesOnceAndTheNextReadsThemAfresh) {
    Stop();
    fs::copy(KWO_STAGE_DIR "/resources/Dicts", dir_ / "resources" / "Dicts", fs::copy_options::recursive);
    Start();
    kwo::SetItemDicts(nullptr);
    // Deletes before inserting, so the agent has one rule row of this kind however often the wage
    // is set.
    auto wage = [this](const char* monthly) {
        Exec("DELETE FROM PZB_NEW WHERE KJYWRID=7 AND LXID='pjgzxxGz'");
        Exec(std::string("INSERT INTO PZB_NEW (KJYWRID, LXID, GZXX) VALUES (7, 'pjgzxxGz', "
                         "'{\"npjgzLb\":[],\"ypjgzLb\":[{\"pjgz\":\"") +
             monthly + "\",\"yxqq\":\"20000101\"}]}')");
    };
    Ref<kwo::ITaxItemDicts> dicts = kwo::GetItemDicts();
    wage("10000");
    {
        const kwo::ItemDictsHold hold;
        // 3 x 10000 = 30000, of which 12% is 3600 and 4% is 1200.
        EXPECT_EQ(dicts->GetZYKCGJJBySDYF("202406"), A("3600"));
        EXPECT_EQ(dicts->GetZYKCNJBySDYF("202406"), A("1200"));
        wage("12000");
        {
            // A hold begun inside another reads nothing afresh: it answers 3600 although the wage
            // is already 12000.
            const kwo::ItemDictsHold inner;
            EXPECT_EQ(dicts->GetZYKCGJJBySDYF("202406"), A("3600"));
        }
        // The end of the inner hold must not end the outer one, so the old figures still stand.
        EXPECT_EQ(dicts->GetZYKCGJJBySDYF("202406"), A("3600"));
        EXPECT_EQ(dicts->GetZYKCNJBySDYF("202406"), A("1200"));
    }
    // With no hold in force the new wage counts: 3 x 12000 = 36000, of which 12% is 4320 and 4% is
    // 1440.
    EXPECT_EQ(dicts->GetZYKCGJJBySDYF("202406"), A("4320"));
    const kwo::ItemDictsHold next;
    EXPECT_EQ(dicts->GetZYKCGJJBySDYF("202406"), A("4320"));
    EXPECT_EQ(dicts->GetZYKCNJBySDYF("202406"), A("1440"));
}

}  // namespace
}  // namespace ykyj_test

// The kinds' manager services over a real encrypted database with a real payee manager and the
// module's declaration classes: saving, reloading, updating and deleting each kind, the save filter,
// month clearing, the refusals, the month totals, the cell texts and the whole-column edit.

#include <nlohmann/json.hpp>

#include "declaring/rows/RowColumns.h"
#include "declaring/testing/PayeeBindingCases.h"
#include "framework/core/TextCodec.h"
#include "framework/dictionaries/CodeDictAccess.h"
#include "framework/module/FileHelpers.h"
#include "framework/services/ExcelServiceIntf.h"
#include "nonresident/declaration/FJMDeclareRegistration.h"
#include "nonresident/declaration/FJMSBCBManager.h"
#include "nonresident/managers/FJMCategoryManager.h"
#include "nonresident/managers/KindManagers.h"
#include "nonresident/managers/tests/ManagerFixture.h"
#include "payees/manager/TaxNsrManager.h"

namespace fjm_test {
namespace {

using kwo::IKWO_FJM_TaxItem;
using kwo::IKWO_FJM_TaxItemManager;
using kwo::TFJMKind;

class ManagersTest : public StoredRowsTest {
  protected:
    void SetUp() override {
        StoredRowsTest::SetUp();
        ASSERT_EQ(kwo_test::StartPayees(db_.get(), kAgent, nsr_), "");
        factory_->RegisterService(kwo::ITaxNsrManager::IID, nsr_.get());
        kwo::kFJMDeclareClasses.Register();
        kwo::RegisterFJMCategoryManager();
        for (const kwo::Guid* iid : {&kwo::IFJMDeclareManager::IID, &kwo::IKWO_FJM_SBCBManager::IID,
                                     &kwo::IKWO_FJM_CategoryManager::IID}) {
            const std::string key = iid->ToString();
            ASSERT_TRUE(RavelinRegisterServiceClass(key.c_str(), kwo::FindServiceClass(key)));
        }
        kwo::RegisterFJMManagers([](const kwo::Guid& iid, KwoServiceCreator creator) {
            RavelinRegisterServiceClass(iid.ToString().c_str(), creator);
        });
    }
    void TearDown() override {
        kwo::ReleaseFJMManagers();
        kwo::UnregisterFJMManagers();
        kwo::UnregisterFJMCategoryManager();
        kwo::kFJMDeclareClasses.Unregister();
        nsr_ = nullptr;
        StoredRowsTest::TearDown();
    }

    // A non-resident payee of the agent, normal in the month, with the employment type.
    Ref<kwo::INsrItem> AddPayee(const std::string& nsrid, int employment = 29, const char* since = "202401") {
        Ref<kwo::TNsrItem> p(new kwo::TNsrItem);
        p->SetNSRID(nsrid);
        p->SetXM("Smith " + nsrid);
        p->SetZZLX("208");
        p->SetZZHM("E" + nsrid);
        p->SetGJ("840");
        p->SetSFGY(employment);
        kwo::NsrMonthStateData month;
        month.sdyf = since;
        month.sfgy = employment;
        p->MonthStates().push_back(month);
        nsr_->GetAllNsrItems()->AddNsrItem(p.get());
        return Ref<kwo::INsrItem>(p.get());
    }

    Ref<IKWO_FJM_TaxItemManager> Manager(const kwo::Guid& guid) {
        Ref<IKWO_FJM_TaxItemManager> m =
            kwo::Query<IKWO_FJM_TaxItemManager>(kwo::GetTaxItemManagerByGUID(guid));
        EXPECT_TRUE(m);
        if (m) {
            dynamic_cast<kwo::TKWO_FJM_TaxItemManager*>(m.get())->SetTaxNsrManager(nsr_.get());
            EXPECT_EQ(m->Init(), 0) << m->GetErrorInfo()->GetErrorMsg();
        }
        return m;
    }

    Ref<IKWO_FJM_TaxItem> NewRow(IKWO_FJM_TaxItemManager* m, kwo::INsrItem* payee, const char* sre,
                                 const std::string& sdxm = "") {
        Ref<IKWO_FJM_TaxItem> row;
        EXPECT_EQ(m->NewTaxItem(row, sdxm.empty() ? m->GetSDXM() : sdxm), 0)
            << m->GetErrorInfo()->GetErrorMsg();
        row->SetNsr(payee);
        row->SetNSRID(payee->GetNSRID());
        row->SetSRE(A(sre));
        EXPECT_EQ(row->CalcTax(""), 0) << row->GetErrorMsg();
        return row;
    }

    int Save(IKWO_FJM_TaxItemManager* m, kwo::IKWO_FJM_TaxItems* rows, const std::string& type) {
        std::string params = "SAVETYPE=" + type + ";";
        return m->SaveObjects(rows, params, nullptr);
    }
    Ref<kwo::IKWO_FJM_TaxItems> List(IKWO_FJM_TaxItemManager* m,
                                     std::initializer_list<IKWO_FJM_TaxItem*> rows) {
        Ref<kwo::IKWO_FJM_TaxItems> list = m->NewTaxItems();
        for (IKWO_FJM_TaxItem* r : rows)
            list->AddTaxItem(r);
        return list;
    }
    int Count(const std::string& table, const std::string& where = "1=1") {
        Ref<kwo::IDBQuery> q = db_->NewQuery();
        EXPECT_TRUE(q->OpenSQL("SELECT count(*) FROM " + table + " WHERE " + where)) << q->GetLastErrorText();
        return q->GetFields()->GetField(0)->AsInteger();
    }
    static std::string Report(kwo::IErrorInfo* error) {
        EXPECT_EQ(error->GetErrorCode(), 2) << error->GetErrorMsg();
        const std::string bytes = kwo::LoadStringFromFile(error->GetErrorMsg());
        return kwo::GbkToUtf8(bytes).value_or(bytes);
    }

    // The month's declaration record as declared.
    void DeclareMonth() {
        ASSERT_TRUE(kwo::GetFJMDeclareManager()->GetCurrentDeclareInfo());
        Exec("UPDATE KWO_FJM_SBZB SET SBBZ=2, KKFKBZ=0 WHERE KJYWRID=7 AND SDYF='202406'");
        kwo::GetFJMDeclareManager()->ClearCurrentDeclareInfo();
        ASSERT_TRUE(kwo::GetFJMDeclareManager()->IsDeclared());
    }
    // The declaration record's income of the month, as its re-total left it.
    std::string DeclaredIncome() {
        Ref<kwo::IDBQuery> q = db_->NewQuery();
        EXPECT_TRUE(q->OpenSQL("SELECT SRE FROM KWO_FJM_SBZB WHERE KJYWRID=7 AND SDYF='202406'"));
        return q->IsEof() ? std::string("none") : q->GetFields()->GetField(0)->AsString();
    }

    Ref<kwo::TTaxNsrManager> nsr_;
};

const kwo::Guid* KindGuids[] = {
    &kwo::IKWO_FJM_TaxItemManagerWJRZCGZXJ::IID,   &kwo::IKWO_FJM_TaxItemManagerWJRYSYJJ::IID,
    &kwo::IKWO_FJM_TaxItemManagerJCLDHTYCXBC::IID, &kwo::IKWO_FJM_TaxItemManagerGPQQXQSR::IID,
    &kwo::IKWO_FJM_TaxItemManagerLWBC::IID,        &kwo::IKWO_FJM_TaxItemManagerGCSD::IID,
    &kwo::IKWO_FJM_TaxItemManagerTXQSYFSD::IID,    &kwo::IKWO_FJM_TaxItemManagerLGH::IID,
    &kwo::IKWO_FJM_TaxItemManagerQTCCZL::IID,      &kwo::IKWO_FJM_TaxItemManagerPMSD::IID,
    &kwo::IKWO_FJM_TaxItemManagerGQZR::IID,        &kwo::IKWO_FJM_TaxItemManagerCCZR::IID,
    &kwo::IKWO_FJM_TaxItemManagerORSD::IID,        &kwo::IKWO_FJM_TaxItemManagerQNJ::IID};

TEST_F(ManagersTest, EveryKindAnswersItsGuidWithItsCodesAndAnUnknownGuidNothing) {
    const char* codes[] = {"0102", "0104", "0108", "0109", "0401", "0501", "0601",
                           "0701", "0803", "0905", "0906", "0999", "1001", "0103"};
    for (size_t i = 0; i < std::size(KindGuids); ++i) {
        Ref<IKWO_FJM_TaxItemManager> m = Manager(*KindGuids[i]);
        ASSERT_TRUE(m) << i;
        EXPECT_EQ(m->GetSDXM(), codes[i]);
        EXPECT_EQ(m->GetTableName(), i >= 7 && i <= 12 ? "KWO_FJM_FLDSDB" : "KWO_FJM_LDSDB");
        EXPECT_EQ(m->GetBGTableName(), m->GetTableName() + "BG");
        EXPECT_FALSE(m->GetSDXMMC().empty()) << i;
        // The same manager object on every call.
        EXPECT_EQ(kwo::GetTaxItemManagerByGUID(*KindGuids[i]).get(),
                  kwo::Query<kwo::IBusinessObject>(m).get());
    }
    EXPECT_FALSE(kwo::GetTaxItemManagerByGUID(kwo::IKWO_FJM_TaxItemManager::IID));
    EXPECT_FALSE(kwo::GetFormManagerByGUID(kwo::IKWO_FJM_TaxItemManagerLGH::IID));
    EXPECT_FALSE(kwo::GetFormManagerByGUID(kwo::IKWO_FJM_JMXXManager::IID));  // not registered here

    auto* lgh =
        dynamic_cast<kwo::TKWO_FJM_TaxItemManager*>(Manager(kwo::IKWO_FJM_TaxItemManagerLGH::IID).get());
    std::string list;
    EXPECT_EQ(lgh->GetSDXMList(list), 8);
    EXPECT_TRUE(lgh->IsSupportSDXM("0799"));
    EXPECT_FALSE(lgh->IsSupportSDXM("0801"));
    struct Case {
        const kwo::Guid* guid;
        int count;
    } cases[] = {{&kwo::IKWO_FJM_TaxItemManagerLWBC::IID, 4},
                 {&kwo::IKWO_FJM_TaxItemManagerORSD::IID, 7},
                 {&kwo::IKWO_FJM_TaxItemManagerGCSD::IID, 1}};
    for (const Case& c : cases) {
        auto* m = dynamic_cast<kwo::TKWO_FJM_TaxItemManager*>(Manager(*c.guid).get());
        EXPECT_EQ(m->GetSDXMList(list), c.count) << list;
    }
    EXPECT_EQ(list, "0501");
}

TEST_F(ManagersTest, EveryKindIsSavedReloadedIntactUpdatedAndDeleted) {
    Ref<kwo::INsrItem> employee = AddPayee("P1", 10);
    Ref<kwo::INsrItem> other = AddPayee("P2", 29);
    for (const kwo::Guid* guid : KindGuids) {
        Ref<IKWO_FJM_TaxItemManager> m = Manager(*guid);
        const bool wage = m->GetSDXM() < "0200";
        Ref<IKWO_FJM_TaxItem> row = NewRow(m.get(), (wage ? employee : other).get(), "12345.67");
        row->SetBZ("O'Brien's remark");
        Ref<kwo::IKWO_FJM_TaxItems> rows = List(m.get(), {row.get()});
        ASSERT_EQ(Save(m.get(), rows.get(), "INSERT"), 0) << m->GetSDXM() << m->GetErrorInfo()->GetErrorMsg();
        ASSERT_EQ(m->LoadObjects(nullptr, true, nullptr, nullptr, nullptr, false), 0)
            << m->GetErrorInfo()->GetErrorMsg();
        ASSERT_EQ(m->GetTaxItems()->GetCount(), 1) << m->GetSDXM();
        Ref<IKWO_FJM_TaxItem> loaded = m->GetTaxItems()->GetTaxItem(0);
        const kwo::KindTable& table = kwo::FJMKindTable(
            kwo::FindFJMKind(row->GetSDXM()) ? kwo::FindFJMKind(row->GetSDXM())->kind : TFJMKind::WJRZCGZXJ,
            row->GetSDXM());
        kwo::RowColumns ways(table);
        kwo::RowColumns::Row a = ways.Bind(row.get());
        kwo::RowColumns::Row b = ways.Bind(loaded.get());
        for (size_t c = 0; c < table.columns.size(); ++c) {
            if (a.Has(static_cast<int>(c))) {
                EXPECT_EQ(a.Get(static_cast<int>(c)), b.Get(static_cast<int>(c)))
                    << m->GetSDXM() << " " << table.columns[c].name;
            }
        }
        EXPECT_EQ(m->GetSBRC(), 1);
        loaded->SetSRE(A("100"));
        ASSERT_EQ(loaded->CalcTax(""), 0) << loaded->GetErrorMsg();
        std::string params = "SAVETYPE=UPDATE;";
        ASSERT_EQ(m->SaveObject(loaded.get(), params), 0) << m->GetErrorInfo()->GetErrorMsg();
        EXPECT_EQ(m->GetSRE(), A("100")) << m->GetSDXM();
        params = "SAVETYPE=DELETE;";
        ASSERT_EQ(m->SaveObject(loaded.get(), params), 0) << m->GetErrorInfo()->GetErrorMsg();
        EXPECT_EQ(Count(m->GetTableName(), "SDXM='" + m->GetSDXM() + "'"), 0) << m->GetSDXM();
        EXPECT_EQ(m->GetSBRC(), 0);
    }
    EXPECT_EQ(kwo::Amount::Parse(DeclaredIncome()), A("0"));
}

TEST_F(ManagersTest, ARepeatedSaveUpdatesAndTwoRowsOfOneKeyAreOneInsertAndOneUpdate) {
    Ref<kwo::INsrItem> p = AddPayee("P1");
    Ref<IKWO_FJM_TaxItemManager> m = Manager(kwo::IKWO_FJM_TaxItemManagerQTCCZL::IID);
    Ref<IKWO_FJM_TaxItem> first = NewRow(m.get(), p.get(), "1000");
    Ref<IKWO_FJM_TaxItem> second = NewRow(m.get(), p.get(), "2000");
    Ref<kwo::IKWO_FJM_TaxItems> rows = List(m.get(), {first.get(), second.get()});
    ASSERT_EQ(Save(m.get(), rows.get(), "INSERT"), 0) << m->GetErrorInfo()->GetErrorMsg();
    EXPECT_NE(Report(m->GetErrorInfo().get()).find("新增[1]条，修改[1]条"), std::string::npos);
    EXPECT_EQ(Count("KWO_FJM_FLDSDB"), 1);
    ASSERT_EQ(Save(m.get(), rows.get(), "INSERT"), 0);
    EXPECT_NE(Report(m->GetErrorInfo().get()).find("新增[0]条，修改[2]条"), std::string::npos);
    EXPECT_EQ(Count("KWO_FJM_FLDSDB"), 1);
    EXPECT_EQ(first->GetTagValue("SAVERESULT"), "1");
}

TEST_F(ManagersTest, OtherLabourRowsOfOnePayeeStaySeparateByTheirRowIds) {
    Ref<kwo::INsrItem> p = AddPayee("P1");
    Ref<IKWO_FJM_TaxItemManager> m = Manager(kwo::IKWO_FJM_TaxItemManagerLWBC::IID);
    Ref<IKWO_FJM_TaxItem> a = NewRow(m.get(), p.get(), "1000", "0499");
    Ref<IKWO_FJM_TaxItem> b = NewRow(m.get(), p.get(), "3000", "0499");
    ASSERT_NE(a->GetWYID(), b->GetWYID());
    Ref<kwo::IKWO_FJM_TaxItems> rows = List(m.get(), {a.get(), b.get()});
    ASSERT_EQ(Save(m.get(), rows.get(), "INSERT"), 0) << m->GetErrorInfo()->GetErrorMsg();
    ASSERT_EQ(Save(m.get(), rows.get(), "INSERT"), 0) << m->GetErrorInfo()->GetErrorMsg();
    EXPECT_EQ(Count("KWO_FJM_LDSDB", "SDXM='0499'"), 2);
    EXPECT_EQ(m->GetSBRS(), 1);
    EXPECT_EQ(m->GetSBRC(), 2);
    EXPECT_EQ(m->GetSRE(), A("4000"));
}

TEST_F(ManagersTest, ClearingAMonthDeletesInBlocksAndKeepsOtherMonthsAgentsAndSources) {
    Ref<kwo::INsrItem> p = AddPayee("P1");
    Ref<IKWO_FJM_TaxItemManager> m = Manager(kwo::IKWO_FJM_TaxItemManagerORSD::IID);
    // Rows 101 to 350 of the month, a row of another month and one of another agent.
    Exec(
        "INSERT INTO KWO_FJM_FLDSDB (rowid, WYID, KJYWRID, NSRID, SDYF, SDXM, SJLY, SRE) VALUES (100, 'X', "
        "7, 'P1', "
        "'202405', '1001', 1, 5)");
    for (int id = 101; id <= 350; ++id)
        Exec("INSERT INTO KWO_FJM_FLDSDB (rowid, WYID, KJYWRID, NSRID, SDYF, SDXM, SJLY, SRE) VALUES (" +
             std::to_string(id) + ", 'W" + std::to_string(id) + "', 7, 'P1', '202406', '100" +
             std::to_string(id % 3 + 1) + "', " + std::to_string(id % 2) + ", 5)");
    Exec(
        "INSERT INTO KWO_FJM_FLDSDB (rowid, WYID, KJYWRID, NSRID, SDYF, SDXM, SJLY, SRE) VALUES (400, 'Y', "
        "8, 'P1', "
        "'202406', '1001', 1, 5)");
    std::string params = "SAVETYPE=DELETEBySJLY;DELSJLY=1,x;";
    EXPECT_EQ(m->SaveObjects(nullptr, params, nullptr), -1);
    EXPECT_EQ(m->GetErrorInfo()->GetErrorMsg(), "数据来源不是整数！");
    params = "SAVETYPE=DELETEBySJLY;DELSJLY=1,1;";
    ASSERT_EQ(m->SaveObjects(nullptr, params, nullptr), 0) << m->GetErrorInfo()->GetErrorMsg();
    EXPECT_EQ(Count("KWO_FJM_FLDSDB", "KJYWRID=7 AND SDYF='202406'"), 125);
    params = "SAVETYPE=DELFFYF;";
    ASSERT_EQ(m->SaveObjects(nullptr, params, nullptr), 0) << m->GetErrorInfo()->GetErrorMsg();
    EXPECT_EQ(Count("KWO_FJM_FLDSDB"), 2);
    params = "SAVETYPE=CANCELFFYF;";
    EXPECT_EQ(m->SaveObjects(nullptr, params, nullptr), -1);
    EXPECT_EQ(m->GetErrorInfo()->GetErrorCode(), 2002009);
}

TEST_F(ManagersTest, OneFailingRowKeepsTheWholeSaveOutAndTheReportNamesIt) {
    Ref<kwo::INsrItem> p1 = AddPayee("P1");
    Ref<kwo::INsrItem> p2 = AddPayee("P2");
    Exec(
        "CREATE TRIGGER refuse BEFORE INSERT ON KWO_FJM_FLDSDB WHEN NEW.NSRID='P2' BEGIN SELECT "
        "RAISE(ABORT, 'refused'); END");
    Ref<IKWO_FJM_TaxItemManager> m = Manager(kwo::IKWO_FJM_TaxItemManagerCCZR::IID);
    Ref<IKWO_FJM_TaxItem> good = NewRow(m.get(), p1.get(), "1000");
    Ref<IKWO_FJM_TaxItem> bad = NewRow(m.get(), p2.get(), "2000");
    Ref<kwo::IKWO_FJM_TaxItems> rows = List(m.get(), {good.get(), bad.get()});
    EXPECT_EQ(Save(m.get(), rows.get(), "INSERT"), -1);
    const std::string report = Report(m->GetErrorInfo().get());
    EXPECT_NE(report.find("第2条 纳税人[Smith P2]：新增出错"), std::string::npos) << report;
    EXPECT_EQ(Count("KWO_FJM_FLDSDB"), 0);
    EXPECT_NE(DeclaredIncome(), "3000");
    EXPECT_NE(good->GetTagValue("SAVERESULT"), "1");
}

TEST_F(ManagersTest, ADeclaredMonthRefusesSavesEditsAndZeroRows) {
    Ref<kwo::INsrItem> p = AddPayee("P1");
    Ref<IKWO_FJM_TaxItemManager> m = Manager(kwo::IKWO_FJM_TaxItemManagerORSD::IID);
    Ref<IKWO_FJM_TaxItem> row = NewRow(m.get(), p.get(), "1000");
    DeclareMonth();
    Ref<kwo::IKWO_FJM_TaxItems> rows = List(m.get(), {row.get()});
    EXPECT_EQ(Save(m.get(), rows.get(), "INSERT"), -1);
    EXPECT_EQ(m->GetErrorInfo()->GetErrorCode(), 2002004);
    EXPECT_EQ(m->ModifyEntireColumn(rows.get(), "=", nullptr, "5", "本期收入"), -1);
    EXPECT_EQ(m->GetErrorInfo()->GetErrorCode(), 2002004);
    EXPECT_EQ(Count("KWO_FJM_FLDSDB"), 0);
}

TEST_F(ManagersTest, TheMonthTotalsAreExactAndCountDistinctPayees) {
    Ref<IKWO_FJM_TaxItemManager> m = Manager(kwo::IKWO_FJM_TaxItemManagerGCSD::IID);
    EXPECT_EQ(m->GetSBRS(), 0);
    EXPECT_EQ(m->GetSRE(), A("0"));
    Ref<kwo::INsrItem> p1 = AddPayee("P1"), p2 = AddPayee("P2");
    Ref<kwo::IKWO_FJM_TaxItems> rows =
        List(m.get(), {NewRow(m.get(), p1.get(), "0.10").get(), NewRow(m.get(), p1.get(), "0.20").get(),
                       NewRow(m.get(), p2.get(), "0.30").get()});
    ASSERT_EQ(Save(m.get(), rows.get(), "INSERT"), 0) << m->GetErrorInfo()->GetErrorMsg();
    EXPECT_EQ(m->GetSBRS(), 2);
    EXPECT_EQ(m->GetSBRC(), 3);
    EXPECT_EQ(m->GetSRE(), A("0.60"));
    EXPECT_EQ(kwo::Amount::Parse(DeclaredIncome()), A("0.60"));
    // The record is read once until the next save or reset.
    Exec("UPDATE KWO_FJM_SBCB SET SBRC=9 WHERE KJYWRID=7 AND SDYF='202406' AND SDXM='0501'");
    EXPECT_EQ(m->GetSBRC(), 3);
    m->ResetData();
    EXPECT_EQ(m->GetSBRC(), 9);
}

TEST_F(ManagersTest, CellTextsShowAndTakeTheKindsValues) {
    Ref<kwo::INsrItem> p = AddPayee("P1");
    Ref<IKWO_FJM_TaxItemManager> m = Manager(kwo::IKWO_FJM_TaxItemManagerTXQSYFSD::IID);
    Ref<IKWO_FJM_TaxItem> row = NewRow(m.get(), p.get(), "1000");
    row->SetSL(A("20"));
    EXPECT_EQ(m->GetTextByPropName(row.get(), "SL"), "20%");
    EXPECT_TRUE(m->SetTextByPropName(row.get(), "XDSL", "10%"));
    EXPECT_EQ(Get(row.get(), "XDSL"), A("10"));
    // A field name the layout does not know stores nothing and says so.
    EXPECT_FALSE(m->SetTextByPropName(row.get(), "XDSLX", "20%"));
    EXPECT_EQ(m->GetErrorInfo()->GetErrorMsg(), "字段[XDSLX]不存在，无法填写其值。");
    EXPECT_EQ(Get(row.get(), "XDSL"), A("10"));
    EXPECT_EQ(m->GetTextByColumn(row.get(), m->GetColumnInfos()->GetCount()), "");
    EXPECT_TRUE(m->SetTextByCaption(row.get(), "没有这一列", "1"));

    Ref<IKWO_FJM_TaxItemManager> sev = Manager(kwo::IKWO_FJM_TaxItemManagerJCLDHTYCXBC::IID);
    Ref<IKWO_FJM_TaxItem> s;
    ASSERT_EQ(sev->NewTaxItem(s, "0108"), 0);
    EXPECT_TRUE(sev->SetTextByPropName(s.get(), "SJGZNXS", "3.5"));
    EXPECT_EQ(sev->GetTextByPropName(s.get(), "SJGZNXS"), "3.50");

    Ref<IKWO_FJM_TaxItemManager> auction = Manager(kwo::IKWO_FJM_TaxItemManagerPMSD::IID);
    Ref<IKWO_FJM_TaxItem> a;
    ASSERT_EQ(auction->NewTaxItem(a, "0905"), 0);
    EXPECT_TRUE(auction->SetTextByPropName(a.get(), "SFTGCCYZPZ", "是"));
    EXPECT_EQ(auction->GetTextByPropName(a.get(), "SFTGCCYZPZ"), "是");
    // The month column of the rows: six digits or the year and month in full.
    auto* base = dynamic_cast<kwo::TKWO_FJM_TaxItemManager*>(auction.get());
    Ref<kwo::IColumnInfo> month(new kwo::TColumnInfo);
    month->SetPropName("SDYF");
    base->AddColumnInfo(month.get());
    const int last = auction->GetColumnInfos()->GetCount() - 1;
    EXPECT_FALSE(auction->SetTextByColumn(a.get(), last, "2019年5月"));
    EXPECT_EQ(a->GetSDYF(), kMonth);
    EXPECT_TRUE(auction->SetTextByColumn(a.get(), last, "2019年05月"));
    EXPECT_EQ(a->GetSDYF(), "201905");
    Ref<kwo::IColumnInfo> method(new kwo::TColumnInfo);
    method->SetPropName("JZLX");
    base->AddColumnInfo(method.get());
    EXPECT_FALSE(auction->SetTextByColumn(a.get(), last + 1, "五成"));
    EXPECT_TRUE(auction->SetTextByColumn(a.get(), last + 1, "1"));
    EXPECT_EQ(a->GetJZLX(), 1);
}

TEST_F(ManagersTest, TheWholeColumnEditChangesOnlyWhatItSavedAndRefusesBadOperations) {
    Ref<kwo::INsrItem> p = AddPayee("P1");
    Ref<IKWO_FJM_TaxItemManager> m = Manager(kwo::IKWO_FJM_TaxItemManagerQTCCZL::IID);
    Ref<IKWO_FJM_TaxItem> row = NewRow(m.get(), p.get(), "20.25");
    Ref<kwo::IKWO_FJM_TaxItems> rows = List(m.get(), {row.get()});
    ASSERT_EQ(Save(m.get(), rows.get(), "INSERT"), 0) << m->GetErrorInfo()->GetErrorMsg();
    ASSERT_EQ(m->ModifyEntireColumn(rows.get(), "＋", nullptr, "50", "本期收入"), 0)
        << m->GetErrorInfo()->GetErrorMsg();
    EXPECT_EQ(row->GetSRE(), A("70.25"));
    EXPECT_EQ(m->GetSRE(), A("70.25"));
    ASSERT_EQ(m->ModifyEntireColumn(rows.get(), "÷", nullptr, "", "本期收入"), 0);
    EXPECT_EQ(row->GetSRE(), A("70.25"));
    EXPECT_EQ(m->ModifyEntireColumn(rows.get(), "÷", nullptr, "0", "本期收入"), -1);
    EXPECT_EQ(row->GetSRE(), A("70.25"));
    EXPECT_EQ(m->ModifyEntireColumn(rows.get(), "×", nullptr, "2", "备注"), -1);
    EXPECT_EQ(m->GetErrorInfo()->GetErrorCode(), 2002040);
    EXPECT_EQ(m->ModifyEntireColumn(rows.get(), "＋", nullptr, "2", "没有这一列"), -1);
    EXPECT_EQ(m->GetErrorInfo()->GetErrorCode(), 2002041);
}

TEST_F(ManagersTest, PayeeListsByIncomeStateAndTheKindsPayeeRules) {
    Ref<kwo::INsrItem> none = AddPayee("P1"), zero = AddPayee("P2"), some = AddPayee("P3");
    Ref<kwo::INsrItem> employee = AddPayee("P4", 10);
    Ref<IKWO_FJM_TaxItemManager> m = Manager(kwo::IKWO_FJM_TaxItemManagerLWBC::IID);
    Ref<kwo::IKWO_FJM_TaxItems> rows =
        List(m.get(), {NewRow(m.get(), zero.get(), "0").get(), NewRow(m.get(), some.get(), "800").get()});
    ASSERT_EQ(Save(m.get(), rows.get(), "INSERT"), 0) << m->GetErrorInfo()->GetErrorMsg();
    // P2's row is an insurance agent's commission since; P2 is no insurance agent.
    Exec("UPDATE KWO_FJM_LDSDB SET SDXM='0402' WHERE NSRID='P2'");
    struct Case {
        int option;
        std::vector<std::string> ids;
    } cases[] = {{0, {"P1"}}, {1, {"P2"}}, {2, {"P3"}}, {5, {"P2"}}};
    for (const Case& c : cases) {
        Ref<kwo::INsrItems> list = nsr_->NewNsrItems();
        ASSERT_EQ(m->LoadWSRNsr(list.get(), true, nullptr, nullptr, c.option, ""), 0) << c.option;
        std::vector<std::string> ids;
        for (int i = 0; i < list->GetCount(); ++i)
            ids.push_back(list->GetNsrItem(i)->GetNSRID());
        EXPECT_EQ(ids, c.ids) << c.option;
    }
    Ref<kwo::INsrItems> list = nsr_->NewNsrItems();
    EXPECT_EQ(m->LoadWSRNsr(list.get(), true, nullptr, nullptr, 3, ""), -1);
    EXPECT_EQ(m->LoadWSRNsr(list.get(), true, nullptr, nullptr, 4, ""), -1);
    // An employee has no labour remuneration; an employee's wage row is taken.
    Ref<IKWO_FJM_TaxItem> row;
    ASSERT_EQ(m->NewTaxItem(row, "0401"), 0);
    EXPECT_EQ(m->UpdateNsrInfo("P4", row.get(), 3, 0, true), -1);
    EXPECT_EQ(m->GetErrorInfo()->GetErrorMsg(), "雇员不允许填写劳务报酬所得");
    Ref<IKWO_FJM_TaxItemManager> wages = Manager(kwo::IKWO_FJM_TaxItemManagerWJRZCGZXJ::IID);
    ASSERT_EQ(wages->NewTaxItem(row, "0102"), 0);
    EXPECT_EQ(wages->UpdateNsrInfo("208_EP4", row.get(), 3, 0, false), 0)
        << wages->GetErrorInfo()->GetErrorMsg();
    EXPECT_EQ(wages->UpdateNsrInfo("_EP4", row.get(), 3, 0, false), -1);
}

TEST_F(ManagersTest, ARowIsBoundToItsPayeeOrRefusedInTheManagerAndInTheRow) {
    kwo_declaring_test::AddPayeeOfLaterMonths(nsr_->GetAllNsrItems().get(), "Later", "208", "ELATER");
    Ref<IKWO_FJM_TaxItemManager> wages = Manager(kwo::IKWO_FJM_TaxItemManagerWJRZCGZXJ::IID);
    Ref<IKWO_FJM_TaxItem> row;
    kwo_declaring_test::PayeeBindingProbe probe;
    probe.bind = [&](const std::string& key, bool byPayeeId) {
        EXPECT_EQ(wages->NewTaxItem(row, "0102"), 0);
        return wages->UpdateNsrInfo(key, row.get(), 2, 0, byPayeeId);
    };
    probe.rebind = [&](const std::string& key, bool byPayeeId) {
        return wages->UpdateNsrInfo(key, row.get(), 2, 0, byPayeeId);
    };
    probe.managerError = [&] { return wages->GetErrorInfo(); };
    probe.rowErrors = [&] { return row->GetErrorMsg(); };
    probe.rowName = [&] { return row->GetXM(); };
    // A malformed key is refused on the row alone: the import reports each row's own errors.
    std::vector<kwo_declaring_test::PayeeBindingCase> cases =
        kwo_declaring_test::PayeeBindingTable("208_ELATER", "Later", kMonth);
    for (kwo_declaring_test::PayeeBindingCase& c : cases)
        c.inManager = c.code != 2002046;
    kwo_declaring_test::ExpectPayeeBindings(probe, cases);
}

// Until 2018 the bonus takes the shortfall of the month's wage (4,800 for a person without domicile),
// and a wage saved recomputes the month's stored bonus.
TEST_F(ManagersTest, WagesKeepTheWholeYearBonusInStep) {
    ASSERT_TRUE(hub_->GetSystemBusinessInfo()->SwitchSDYF("201806", 0, nullptr));
    Ref<kwo::INsrItem> p = AddPayee("P1", 10, "201801");
    Ref<IKWO_FJM_TaxItemManager> wages = Manager(kwo::IKWO_FJM_TaxItemManagerWJRZCGZXJ::IID);
    Ref<IKWO_FJM_TaxItemManager> bonus = Manager(kwo::IKWO_FJM_TaxItemManagerQNJ::IID);
    // Without a wage row the bonus has no shortfall to take.
    Ref<IKWO_FJM_TaxItem> lone;
    ASSERT_EQ(bonus->NewTaxItem(lone, "0103"), 0);
    lone->SetNsr(p.get());
    lone->SetNSRID("P1");
    lone->SetSRE(A("12000"));
    lone->CalcTax("");
    lone->Verify("-1");
    EXPECT_NE(lone->GetErrorMsg().find("检测到该人员不存在工资薪金数据，请先填写。"), std::string::npos)
        << lone->GetErrorMsg();

    Ref<IKWO_FJM_TaxItem> wage = NewRow(wages.get(), p.get(), "3000");
    Ref<kwo::IKWO_FJM_TaxItems> wageRows = List(wages.get(), {wage.get()});
    ASSERT_EQ(Save(wages.get(), wageRows.get(), "INSERT"), 0) << wages->GetErrorInfo()->GetErrorMsg();
    Ref<IKWO_FJM_TaxItem> row = NewRow(bonus.get(), p.get(), "12000");
    EXPECT_EQ(row->GetYNSSDE(), A("10200"));  // 12,000 less the shortfall 4,800 − 3,000
    Ref<kwo::IKWO_FJM_TaxItems> bonusRows = List(bonus.get(), {row.get()});
    ASSERT_EQ(Save(bonus.get(), bonusRows.get(), "INSERT"), 0) << bonus->GetErrorInfo()->GetErrorMsg();

    // A higher wage leaves no shortfall: the stored bonus is recomputed with the wage's save.
    wage->SetSRE(A("8000"));
    ASSERT_EQ(wage->CalcTax(""), 0);
    ASSERT_EQ(Save(wages.get(), wageRows.get(), "UPDATE"), 0) << wages->GetErrorInfo()->GetErrorMsg();
    ASSERT_EQ(bonus->LoadObjects(nullptr, true, nullptr, nullptr, nullptr, false), 0);
    ASSERT_EQ(bonus->GetTaxItems()->GetCount(), 1);
    EXPECT_EQ(bonus->GetTaxItems()->GetTaxItem(0)->GetYNSSDE(), A("12000"));

    EXPECT_EQ(Save(wages.get(), wageRows.get(), "DELETE"), -1);
    EXPECT_NE(wages->GetErrorInfo()->GetErrorMsg().find("存在全年一次性奖金数据，请先删除。"),
              std::string::npos);
    EXPECT_EQ(Count("KWO_FJM_LDSDB", "SDXM='0102'"), 1);
    ASSERT_TRUE(hub_->GetSystemBusinessInfo()->SwitchSDYF(kMonth, 0, nullptr));
}

TEST_F(ManagersTest, TheKindsCompleteAndShowTheirOwnValues) {
    Ref<kwo::INsrItem> employee = AddPayee("P1", 10);
    Ref<kwo::INsrItem> other = AddPayee("P2", 29);
    // An equity incentive takes the year's earlier rows; without one it keeps 0.
    Ref<IKWO_FJM_TaxItemManager> equity = Manager(kwo::IKWO_FJM_TaxItemManagerGPQQXQSR::IID);
    Ref<IKWO_FJM_TaxItem> row;
    ASSERT_EQ(equity->NewTaxItem(row, "0109"), 0);
    row->SetNSRID("P1");
    ASSERT_EQ(equity->UpdateTaxItemBasicData(row.get(), "", false), 0)
        << equity->GetErrorInfo()->GetErrorMsg();
    EXPECT_EQ(Get(row.get(), "LJXQSR"), A("0"));
    Exec(
        "INSERT INTO KWO_FJM_LDSDB (WYID, KJYWRID, NSRID, SDYF, SDXM, SRE, LJXQSR, YBTSE, YKJSE) VALUES "
        "('E1', 7, 'P1', '202403', '0109', 1000, 500, 30, 20), ('E2', 7, 'P1', '202312', '0109', 9000, 0, 9, "
        "9)");
    ASSERT_EQ(equity->UpdateTaxItemBasicData(row.get(), "", false), 0);
    EXPECT_EQ(Get(row.get(), "LJXQSR"), A("1500"));
    EXPECT_EQ(row->GetYKJSE(), A("50"));

    Ref<IKWO_FJM_TaxItemManager> royalty = Manager(kwo::IKWO_FJM_TaxItemManagerTXQSYFSD::IID);
    Ref<IKWO_FJM_TaxItem> r;
    ASSERT_EQ(royalty->NewTaxItem(r, "0601"), 0);
    EXPECT_TRUE(royalty->SetTextByPropName(r.get(), "XDSL", "不享受"));
    EXPECT_EQ(Get(r.get(), "XDSL"), A("-1"));
    EXPECT_EQ(royalty->GetTextByPropName(r.get(), "XDSL"), "不享受");

    // A commission item needs the matching employment type; the employee kinds need an employee.
    Ref<IKWO_FJM_TaxItemManager> labour = Manager(kwo::IKWO_FJM_TaxItemManagerLWBC::IID);
    Ref<IKWO_FJM_TaxItem> l;
    ASSERT_EQ(labour->NewTaxItem(l, ""), 0);
    EXPECT_EQ(l->GetSDXM(), "0401");
    EXPECT_EQ(labour->UpdateNsrInfo("P2", l.get(), 1, 0, true), 0) << labour->GetErrorInfo()->GetErrorMsg();
    ASSERT_EQ(labour->NewTaxItem(l, "0402"), 0);
    EXPECT_EQ(labour->UpdateNsrInfo("P2", l.get(), 1, 0, true), -1);
    EXPECT_NE(labour->GetErrorInfo()->GetErrorMsg().find("才允许填写该所得项目"), std::string::npos);
    Ref<IKWO_FJM_TaxItemManager> severance = Manager(kwo::IKWO_FJM_TaxItemManagerJCLDHTYCXBC::IID);
    Ref<IKWO_FJM_TaxItem> s;
    ASSERT_EQ(severance->NewTaxItem(s, "0108"), 0);
    EXPECT_EQ(severance->UpdateNsrInfo("P2", s.get(), 1, 0, true), -1);
    EXPECT_EQ(severance->GetErrorInfo()->GetErrorMsg(), "纳税人需为[雇员]。");
    EXPECT_EQ(severance->UpdateNsrInfo("P1", s.get(), 1, 0, true), 0);
    // An empty tax-free part is three local annual average wages at most.
    s->SetSRE(A("500000"));
    EXPECT_TRUE(severance->SetTextByPropName(s.get(), "MSSD", ""));
    EXPECT_EQ(s->GetMSSD(), A("300000"));
}

TEST_F(ManagersTest, TheTreatyKindsShowNoTreatyAsNotTakenAndTakeThatTextTypedImportedAndExported) {
    AddPayee("P1");
    AddPayee("P2");
    struct Case {
        const kwo::Guid* kind;
        const char* item;
    };
    for (const Case& c : {Case{&kwo::IKWO_FJM_TaxItemManagerLGH::IID, "0701"},
                          Case{&kwo::IKWO_FJM_TaxItemManagerTXQSYFSD::IID, "0601"}}) {
        SCOPED_TRACE(c.item);
        auto* m = dynamic_cast<kwo::TKWO_FJM_TaxItemManager*>(Manager(*c.kind).get());
        ASSERT_TRUE(m);
        Ref<IKWO_FJM_TaxItem> row;
        ASSERT_EQ(m->NewTaxItem(row, c.item), 0);
        // The kind's first treaty rate, under "不享受".
        std::string list = "XDSL";
        int index = 0;
        ASSERT_EQ(row->GetSLList(list, index), 0);
        const size_t firstBreak = list.find("\r\n");
        ASSERT_NE(firstBreak, std::string::npos) << list;
        std::string rate = list.substr(firstBreak + 2);
        rate = rate.substr(0, rate.find("\r\n"));
        // A new interest row takes no treaty.
        if (c.kind == &kwo::IKWO_FJM_TaxItemManagerLGH::IID) {
            EXPECT_EQ(m->GetTextByPropName(row.get(), "XDSL"), "不享受");
        }
        // Typed: a rate, then no treaty again.
        ASSERT_TRUE(m->SetTextByPropName(row.get(), "XDSL", rate));
        EXPECT_EQ(Get(row.get(), "XDSL"), A(rate.c_str()));
        EXPECT_TRUE(m->SetTextByPropName(row.get(), "XDSL", "不享受"));
        EXPECT_EQ(Get(row.get(), "XDSL"), A("-1"));
        EXPECT_EQ(m->GetTextByPropName(row.get(), "XDSL"), "不享受");

        // Imported from the kind's template: one payee without a treaty, one at 10 %.
        const std::string itemName = kwo::GetSDXMCodeDict()->GetNameByCode(c.item);
        Ref<kwo::IColumnInfos> layout = m->GetColumnInfos();
        const std::string treaty = layout->GetItem(layout->IndexOfPropName("XDSL"))->GetCaption();
        Ref<kwo::IExcelService> excel = kwo::NewExcelService();
        ASSERT_TRUE(excel->LoadFromFile(m->GetTempletFileName()));
        Ref<kwo::IExcelSheet> sheet = excel->GetSheets()->GetSheet(0);
        bool treatyColumn = false;
        for (int col = 0; !sheet->GetCellText(col, 0).empty(); ++col) {
            std::string header = sheet->GetCellText(col, 0);
            if (header.starts_with("*"))
                header.erase(0, 1);
            const auto put = [&](const std::string& first, const std::string& second) {
                sheet->SetCellText(col, 1, first);
                sheet->SetCellText(col, 2, second);
            };
            if (header == "姓名")
                put("Smith P1", "Smith P2");
            else if (header == "证照类型")
                put("外国护照", "外国护照");
            else if (header == "证照号码")
                put("EP1", "EP2");
            else if (header == "本期收入")
                put("10000", "10000");
            else if (header == "所得项目")
                put(itemName, itemName);
            else if (header == treaty)
                treatyColumn = true, put("不享受", rate);
        }
        ASSERT_TRUE(treatyColumn) << treaty;
        const std::string file = (dir_ / (std::string(c.item) + ".xlsx")).string();
        ASSERT_TRUE(excel->SaveToFile(file)) << excel->GetLastErrorText();
        std::vector<kwo::ImportColumn> mapping;
        ASSERT_EQ(m->MapExcelColumns(file, mapping), 0) << m->GetErrorInfo()->GetErrorMsg();
        Ref<kwo::IKWO_FJM_TaxItems> good = m->NewTaxItems(), errors = m->NewTaxItems();
        ASSERT_EQ(m->ImportExcelObjects(file, good.get(), nullptr, mapping, false, errors.get()), 0)
            << m->GetErrorInfo()->GetErrorMsg();
        ASSERT_EQ(errors->GetCount(), 0) << errors->GetTaxItem(0)->GetErrorMsg();
        ASSERT_EQ(good->GetCount(), 2);
        Ref<IKWO_FJM_TaxItem> none =
            good->GetTaxItem(0)->GetNSRID() == "P1" ? good->GetTaxItem(0) : good->GetTaxItem(1);
        Ref<IKWO_FJM_TaxItem> ten =
            none.get() == good->GetTaxItem(0).get() ? good->GetTaxItem(1) : good->GetTaxItem(0);
        EXPECT_EQ(Get(none.get(), "XDSL"), A("-1"));
        EXPECT_EQ(Get(ten.get(), "XDSL"), A(rate.c_str()));

        // Exported: the row without a treaty reads as it was typed.
        Ref<kwo::IExportInfo> info = m->NewExportInfo();
        kwo::Query<kwo::IKWO_FJM_TaxItems>(info->GetItems())->AddTaxItem(none.get());
        info->SetFileType(1);
        info->SetFileName((dir_ / (std::string(c.item) + "-out.xlsx")).string());
        ASSERT_EQ(m->ExportObjects(info.get(), nullptr), 0) << m->GetErrorInfo()->GetErrorMsg();
        Ref<kwo::IExcelService> out = kwo::NewExcelService();
        ASSERT_TRUE(out->LoadFromFile(info->GetFileName()));
        Ref<kwo::IExcelSheet> written = out->GetSheets()->GetSheet(0);
        int at = -1;
        for (int col = 0; col < 60 && at < 0; ++col)
            if (written->GetCellText(col, 0) == treaty || written->GetCellText(col, 0) == "*" + treaty)
                at = col;
        ASSERT_GE(at, 0);
        EXPECT_EQ(written->GetCellText(at, 1), "不享受");
    }
}

TEST_F(ManagersTest, AnAuctionRowWithoutProofOfValueLosesItsDeductionsAndTakesTheDeemedRate) {
    Ref<kwo::INsrItem> p = AddPayee("P1");
    Ref<IKWO_FJM_TaxItemManager> m = Manager(kwo::IKWO_FJM_TaxItemManagerPMSD::IID);
    Ref<IKWO_FJM_TaxItem> row = NewRow(m.get(), p.get(), "100000", "0905");
    Ref<kwo::IKWO_FJM_TaxItemPMSD> auction = kwo::Query<kwo::IKWO_FJM_TaxItemPMSD>(row.get());
    ASSERT_TRUE(auction);
    // Typed as with a proof, then the proof taken back.
    auction->SetSFTGCCYZPZ(0);
    row->SetSL(A("20"));
    ASSERT_TRUE(row->SetPropTextByName("CCYZ", "40000"));
    ASSERT_TRUE(row->SetPropTextByName("YXKCSF", "1000"));
    ASSERT_EQ(m->UpdateTaxItemBasicData(row.get(), "", false), 0) << m->GetErrorInfo()->GetErrorMsg();
    EXPECT_EQ(Get(row.get(), "CCYZ"), A("0"));
    EXPECT_EQ(Get(row.get(), "YXKCSF"), A("0"));
    EXPECT_EQ(Get(row.get(), "SL"), A("3"));
    ASSERT_EQ(row->CalcTax(""), 0) << row->GetErrorMsg();
    // 3 % of the whole price.
    EXPECT_EQ(Get(row.get(), "YNSE"), A("3000"));
    EXPECT_EQ(row->Verify(""), 0) << row->GetErrorMsg();
    // With the proof given the item's own rate returns.
    auction->SetSFTGCCYZPZ(1);
    ASSERT_EQ(m->UpdateTaxItemBasicData(row.get(), "", false), 0);
    EXPECT_EQ(Get(row.get(), "SL"), A("20"));
    // Another kind's row is no auction row: refused, the manager's error untouched.
    Ref<IKWO_FJM_TaxItemManager> lease = Manager(kwo::IKWO_FJM_TaxItemManagerQTCCZL::IID);
    Ref<IKWO_FJM_TaxItem> other = NewRow(lease.get(), p.get(), "5000");
    m->GetErrorInfo()->Clear();
    EXPECT_EQ(m->UpdateTaxItemBasicData(other.get(), "", false), -1);
    EXPECT_EQ(m->GetErrorInfo()->GetErrorMsg(), "");
}

TEST_F(ManagersTest, RowsAndRejectedRowsAreExportedAsWorkbooks) {
    Ref<kwo::INsrItem> p = AddPayee("P1");
    Ref<IKWO_FJM_TaxItemManager> m = Manager(kwo::IKWO_FJM_TaxItemManagerORSD::IID);
    Ref<IKWO_FJM_TaxItem> row = NewRow(m.get(), p.get(), "1234.5");
    row->SetErrorMsg("");
    row->AddErrorMsg("SRE", "a", "1", false);
    row->AddErrorMsg("XM", "b", "1", false);
    Ref<kwo::IExportInfo> info = m->NewExportInfo();
    kwo::Query<kwo::IKWO_FJM_TaxItems>(info->GetItems())->AddTaxItem(row.get());
    info->SetFileType(0);
    info->SetFileName((dir_ / "rows.txt").string());
    EXPECT_EQ(m->ExportObjects(info.get(), nullptr), -1);
    info->SetFileType(1);
    info->SetFileName((dir_ / "errors.xlsx").string());
    ASSERT_EQ(m->ExportErrorObjects(info.get(), nullptr, nullptr), 0) << m->GetErrorInfo()->GetErrorMsg();
    Ref<kwo::IExcelService> excel = kwo::NewExcelService();
    ASSERT_TRUE(excel->LoadFromFile(info->GetFileName()));
    Ref<kwo::IExcelSheet> sheet = excel->GetSheets()->GetSheet(0);
    EXPECT_EQ(sheet->GetCellText(0, 0), "错误详情");
    EXPECT_EQ(sheet->GetCellText(0, 1), "1、a;2、b;");
    int income = -1;
    for (int c = 0; c < 30; ++c)
        if (sheet->GetCellText(c, 0) == "本期收入")
            income = c;
    ASSERT_GE(income, 0);
    EXPECT_EQ(sheet->GetCellAmount(income, 1), A("1234.5"));
}

TEST_F(ManagersTest, EveryKindsTemplateCarriesItsLayoutsImportCaptions) {
    for (const kwo::Guid* guid : KindGuids) {
        Ref<IKWO_FJM_TaxItemManager> m = Manager(*guid);
        const std::string file = m->GetTempletFileName();
        EXPECT_TRUE(file.ends_with(".xlsx")) << file;
        Ref<kwo::IExcelService> excel = kwo::NewExcelService();
        ASSERT_TRUE(excel->LoadFromFile(file)) << file;
        Ref<kwo::IExcelSheet> sheet = excel->GetSheets()->GetSheet(0);
        Ref<kwo::IColumnInfos> layout = m->GetColumnInfos();
        int col = 0;
        for (int i = 0; i < layout->GetCount(); ++i) {
            Ref<kwo::IColumnInfo> c = layout->GetItem(i);
            if (c->GetIsImport()) {
                EXPECT_EQ(sheet->GetCellText(col++, 0), (c->GetIsMust() ? "*" : "") + c->GetCaption())
                    << file;
            }
        }
        EXPECT_EQ(sheet->GetCellText(col, 0), "") << file;
    }
}

TEST_F(ManagersTest, AnEarlierMonthIsCopiedForPayeesStillEmployedAndNormal) {
    AddPayee("P1", 10);
    auto* m = dynamic_cast<kwo::TKWO_FJM_TaxItemManager*>(
        Manager(kwo::IKWO_FJM_TaxItemManagerWJRZCGZXJ::IID).get());
    EXPECT_EQ(m->ImportFromPreMonth(kMonth, nullptr, nullptr), -1);
    EXPECT_EQ(m->GetErrorInfo()->GetErrorCode(), 2002026);
    EXPECT_EQ(m->ImportFromPreMonth("202407", nullptr, nullptr), -1);
    EXPECT_EQ(m->GetErrorInfo()->GetErrorCode(), 2002026);
    // May's rows: one of a payee still employed, one of a payee no longer registered.
    Exec(
        "INSERT INTO KWO_FJM_LDSDB (WYID, KJYWRID, NSRID, SDYF, SDXM, KJYF, SRE, JCFY, YKJSE, QSRQ, ZZRQ) "
        "VALUES "
        "('M1', 7, 'P1', '202405', '0102', '202405', 30000, 5000, 900, '2024-05-01', '2024-05-31'), "
        "('M2', 7, 'GONE', '202405', '0102', '202405', 20000, 5000, 100, '2024-05-01', '2024-05-31')");
    Ref<kwo::IKWO_FJM_TaxItems> copied = m->NewTaxItems();
    ASSERT_EQ(m->ImportFromPreMonth("202405", nullptr, copied.get()), 0) << m->GetErrorInfo()->GetErrorMsg();
    const std::string report = Report(m->GetErrorInfo().get());
    EXPECT_NE(report.find("成功复制【1】条，失败【1】条"), std::string::npos) << report;
    EXPECT_NE(report.find("该纳税人不存在。"), std::string::npos) << report;
    ASSERT_EQ(copied->GetCount(), 1);
    Ref<IKWO_FJM_TaxItem> row = copied->GetTaxItem(0);
    EXPECT_EQ(row->GetSDYF(), kMonth);
    EXPECT_EQ(row->GetYKJSE(), A("0"));
    EXPECT_EQ(row->GetQSRQ().DateText(), "2024-06-01");
    EXPECT_EQ(Count("KWO_FJM_LDSDB", "SDYF='202406'"), 1);
    EXPECT_EQ(Count("KWO_FJM_LDSDB", "SDYF='202405'"), 2);
    // Rows of payees who all vanished: nothing to copy, the report names them.
    Exec("DELETE FROM KWO_FJM_LDSDB WHERE NSRID='P1'");
    EXPECT_EQ(m->ImportFromPreMonth("202405", nullptr, nullptr), 6);
    EXPECT_NE(Report(m->GetErrorInfo().get()).find("成功复制【0】条，失败【1】条"), std::string::npos);
}

TEST_F(ManagersTest, ASheetImportedTwiceUpdatesAndItsRejectedRowsCarryTheirReasons) {
    AddPayee("P1");
    auto* m =
        dynamic_cast<kwo::TKWO_FJM_TaxItemManager*>(Manager(kwo::IKWO_FJM_TaxItemManagerQTCCZL::IID).get());
    // The kind's template with a row of the payee and one of a number the agent has no payee for.
    Ref<kwo::IExcelService> excel = kwo::NewExcelService();
    ASSERT_TRUE(excel->LoadFromFile(m->GetTempletFileName()));
    Ref<kwo::IExcelSheet> sheet = excel->GetSheets()->GetSheet(0);
    for (int c = 0; !sheet->GetCellText(c, 0).empty(); ++c) {
        const std::string header = sheet->GetCellText(c, 0);
        const auto put = [&](const std::string& first, const std::string& second) {
            sheet->SetCellText(c, 1, first);
            sheet->SetCellText(c, 2, second);
        };
        if (header == "姓名")
            put("Smith P1", "Nobody");
        else if (header == "*证照类型")
            put("外国护照", "外国护照");
        else if (header == "*证照号码")
            put("EP1", "E404");
        else if (header == "本期收入")
            put("5000", "6000");
    }
    const std::string file = (dir_ / "lease.xlsx").string();
    ASSERT_TRUE(excel->SaveToFile(file)) << excel->GetLastErrorText();
    std::vector<kwo::ImportColumn> mapping;
    ASSERT_EQ(m->MapExcelColumns(file, mapping), 0) << m->GetErrorInfo()->GetErrorMsg();
    for (int round = 0; round < 2; ++round) {
        Ref<kwo::IKWO_FJM_TaxItems> good = m->NewTaxItems(), errors = m->NewTaxItems();
        ASSERT_EQ(m->ImportExcelObjects(file, good.get(), nullptr, mapping, false, errors.get()), 0)
            << m->GetErrorInfo()->GetErrorMsg();
        EXPECT_EQ(m->GetImportCounts().imported, 1);
        ASSERT_EQ(good->GetCount(), 1);
        ASSERT_EQ(errors->GetCount(), 1);
        EXPECT_NE(errors->GetTaxItem(0)->GetErrorMsg().find("当前企业没有证照号码为[E404]的人员信息"),
                  std::string::npos)
            << errors->GetTaxItem(0)->GetErrorMsg();
        EXPECT_EQ(good->GetTaxItem(0)->GetSRE(), A("5000"));
        ASSERT_EQ(Save(m, good.get(), "INSERT"), 0) << m->GetErrorInfo()->GetErrorMsg();
        EXPECT_NE(Report(m->GetErrorInfo().get())
                      .find(round == 0 ? "新增[1]条，修改[0]条" : "新增[0]条，修改[1]条"),
                  std::string::npos);
    }
    EXPECT_EQ(Count("KWO_FJM_FLDSDB"), 1);
}

TEST_F(ManagersTest, ThePseudoPayeesFillTheirRowsAndTheSummaryNumberShowsEmpty) {
    Ref<IKWO_FJM_TaxItemManager> m = Manager(kwo::IKWO_FJM_TaxItemManagerLGH::IID);
    const kwo::ReservedPayees reserved = kwo::ReservedPayees::OfAgent("A007");
    Ref<IKWO_FJM_TaxItem> row;
    ASSERT_EQ(m->NewTaxItem(row, "0701"), 0);
    ASSERT_EQ(m->UpdateNsrInfo(reserved.creditCoop.nsrid, row.get(), 1, 0, true), 0)
        << m->GetErrorInfo()->GetErrorMsg();
    EXPECT_EQ(row->GetZZLX(), reserved.code);
    EXPECT_EQ(row->GetZZHM(), reserved.creditCoop.zzhm);
    EXPECT_EQ(row->GetXM(), reserved.creditCoop.name);
    ASSERT_EQ(m->UpdateNsrInfo(reserved.summary.nsrid, row.get(), 1, 0, true), 0);
    EXPECT_EQ(m->GetTextByPropName(row.get(), "ZZHM"), "");
    // The shareholder group is a listed agent's only.
    EXPECT_EQ(m->UpdateNsrInfo(reserved.listedGroup.nsrid, row.get(), 1, 0, true), -1);
}

TEST_F(ManagersTest, ALoadOrdersEveryRowByTheConditionsColumnAndOnlyByAColumnOfTheKind) {
    Ref<IKWO_FJM_TaxItemManager> m = Manager(kwo::IKWO_FJM_TaxItemManagerLWBC::IID);
    std::vector<Ref<IKWO_FJM_TaxItem>> saved;
    for (const auto& [nsrid, sre] : {std::pair{"P1", "3000"}, {"P2", "1000"}, {"P3", "2000"}, {"P4", "1000"}})
        saved.push_back(NewRow(m.get(), AddPayee(nsrid).get(), sre));
    Ref<kwo::IKWO_FJM_TaxItems> rows = m->NewTaxItems();
    for (const Ref<IKWO_FJM_TaxItem>& row : saved)
        rows->AddTaxItem(row.get());
    ASSERT_EQ(Save(m.get(), rows.get(), "INSERT"), 0) << m->GetErrorInfo()->GetErrorMsg();
    auto loaded = [&](const std::string& prop, bool ascending) {
        Ref<kwo::IKWO_FJM_TaxQueryCondition> c = m->GetQueryCondition();
        c->ResetTaxCondition(false);
        c->SetOrder(prop, ascending);
        EXPECT_EQ(m->LoadObjects(nullptr, true, nullptr, nullptr, nullptr, false), 0)
            << m->GetErrorInfo()->GetErrorMsg();
        std::string order;
        for (int i = 0; i < m->GetTaxItems()->GetCount(); ++i)
            order += (i ? " " : "") + m->GetTaxItems()->GetTaxItem(i)->GetNSRID();
        return order;
    };
    struct Case {
        const char* prop;
        bool ascending;
        const char* order;
    };
    // Rows of one income keep the order they were stored in, either way.
    for (const Case& c : {Case{"SRE", true, "P2 P4 P3 P1"}, Case{"sre", false, "P1 P3 P2 P4"},
                          Case{"", true, "P1 P2 P3 P4"}, Case{"SDXM", false, "P1 P2 P3 P4"},
                          // Text that names no column of the kind stays out of the statement.
                          Case{"SRE; DELETE FROM KWO_FJM_LDSDB", true, "P1 P2 P3 P4"},
                          Case{"SRE) desc, (t.rowid", true, "P1 P2 P3 P4"}}) {
        SCOPED_TRACE(c.prop);
        EXPECT_EQ(loaded(c.prop, c.ascending), c.order);
    }
    EXPECT_EQ(Count("KWO_FJM_LDSDB"), 4);
    // The rows held are put in a new order, not made again.
    loaded("SRE", true);
    Ref<IKWO_FJM_TaxItem> held = m->GetTaxItems()->GetTaxItem(3);
    EXPECT_EQ(loaded("SRE", false), "P1 P3 P2 P4");
    EXPECT_EQ(m->GetTaxItems()->GetTaxItem(0).get(), held.get());
    // A row stored since, and one deleted since, make the load read the rows again.
    Exec(
        "INSERT INTO KWO_FJM_LDSDB (WYID, KJYWRID, SDYF, NSRID, SDXM, SRE) VALUES ('W5', 7, '202406', 'P5', "
        "'" +
        m->GetSDXM() + "', 500)");
    EXPECT_EQ(loaded("SRE", true), "P5 P2 P4 P3 P1");
    Exec("DELETE FROM KWO_FJM_LDSDB WHERE NSRID='P3'");
    EXPECT_EQ(loaded("SRE", false), "P1 P2 P4 P5");
    // A reset condition loads in the stored order again.
    loaded("SRE", false);
    m->GetQueryCondition()->ResetTaxCondition(false);
    EXPECT_EQ(m->GetQueryCondition()->GetOrderProp(), "");
    ASSERT_EQ(m->LoadObjects(nullptr, true, nullptr, nullptr, nullptr, false), 0);
    EXPECT_EQ(m->GetTaxItems()->GetTaxItem(0)->GetNSRID(), "P1");
}

}  // namespace
}  // namespace fjm_test

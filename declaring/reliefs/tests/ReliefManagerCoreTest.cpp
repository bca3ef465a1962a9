// The relief road for a small module described here: its own table of detail rows (with row ids and
// no data source), its payees, its erase hook. The road hangs the stored rows under the summaries,
// stores and takes saved summaries, rolls a refused batch back and clears what no income stands
// behind, over a real encrypted database of the real global services.

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "declaring/reliefs/JMItems.h"
#include "declaring/reliefs/JMSummarys.h"
#include "declaring/reliefs/ReliefManagerCore.h"
#include "declaring/testing/HubEnvironment.h"
#include "framework/records/ErrorInfo.h"
#include "payees/manager/NsrItem.h"

namespace {

using kwo::Amount;
using kwo::Ref;

constexpr int kAgent = 7;
constexpr const char* kMonth = "202406";
constexpr const char* kTable = "KWO_TEST_JMMXB";

Amount A(const char* text) {
    return *Amount::Parse(text);
}

class ReliefManagerCoreTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = kwo_test::NewTestFolder("relief-road");
        ASSERT_FALSE(dir_.empty());
        kwo_test::SetHubEnvironment(dir_, "relief-road");
        ASSERT_TRUE(InitServiceFactory("KWOKHD"));
        kwo::IGlobalVars* hub = nullptr;
        ASSERT_EQ(kwo_test::StartHub(kAgent, kMonth, "KWO_YKYJ_JMMXB", hub, db_), "");
        Exec(std::string("CREATE TABLE ") + kTable +
             " (KJYWRID INTEGER, NSRID TEXT, SDYF TEXT, SDXM TEXT, JMSX TEXT, JMXZ TEXT, JMJE NUMERIC, "
             "JMFS INTEGER, WYID TEXT)");
        for (const char* id : {"PA", "PB"}) {
            Ref<kwo::TNsrItem> p(new kwo::TNsrItem);
            p->SetNSRID(id);
            p->SetXM(std::string("张") + id);
            payees_[id] = Ref<kwo::INsrItem>(p.get());
        }
    }
    void TearDown() override {
        core_.reset();
        payees_.clear();
        db_ = nullptr;
        UnServiceFactory();
        kwo_test::ClearHubEnvironment(dir_);
    }

    void Exec(const std::string& sql) {
        Ref<kwo::IDBCommand> cmd = db_->NewCommand();
        cmd->SetSQL(sql);
        ASSERT_TRUE(cmd->Execute()) << sql << " " << cmd->GetLastErrorText();
    }
    void Stored(const char* nsrid, const char* sdxm, int jmfs, const char* jmsx, const char* jmje) {
        Exec(std::string("INSERT INTO ") + kTable + " VALUES (7, '" + nsrid + "', '202406', '" + sdxm +
             "', '" + jmsx + "', 'XZ', " + jmje + ", " + std::to_string(jmfs) + ", 'old')");
    }
    // "<NSRID> <SDXM> <JMFS> <JMSX> <JMJE>" of every stored row, in order.
    std::vector<std::string> StoredRows() {
        Ref<kwo::IDBQuery> q = db_->NewQuery();
        q->SetSQL(std::string("SELECT NSRID, SDXM, JMFS, JMSX, JMJE FROM ") + kTable +
                  " ORDER BY NSRID, SDXM, JMFS, JMSX");
        EXPECT_TRUE(q->Open()) << q->GetLastErrorText();
        std::vector<std::string> rows;
        for (; !q->IsEof(); q->Next()) {
            Ref<kwo::IDBFields> f = q->GetFields();
            rows.push_back(f->GetField(0)->AsString() + " " + f->GetField(1)->AsString() + " " +
                           f->GetField(2)->AsString() + " " + f->GetField(3)->AsString() + " " +
                           f->GetField(4)->AsCurrency().Format(2));
        }
        return rows;
    }
    std::set<std::string> RowIds() {
        Ref<kwo::IDBQuery> q = db_->NewQuery();
        q->SetSQL(std::string("SELECT WYID FROM ") + kTable);
        EXPECT_TRUE(q->Open());
        std::set<std::string> ids;
        for (; !q->IsEof(); q->Next())
            ids.insert(q->GetFields()->GetField(0)->AsString());
        return ids;
    }

    // The described module; `describe` changes the description before the road is made.
    kwo::TReliefManagerCore& Road(const std::function<void(kwo::TReliefModule&)>& describe = {}) {
        kwo::TReliefModule module;
        module.traceClass = "TTestReliefManager";
        module.table = {kTable, true, false};
        module.erased = [this](kwo::TReliefLists&, kwo::IKWO_YKYJ_JMSummary* s) {
            erased_.push_back(s->GetNSRID());
        };
        if (describe)
            describe(module);
        core_ = std::make_unique<kwo::TReliefManagerCore>(module, Ref<kwo::IErrorInfo>(new kwo::TErrorInfo));
        return *core_;
    }
    // A summary the road's lists hold: the payee's item and mode with the amount the income carries.
    Ref<kwo::IKWO_YKYJ_JMSummary> Summary(const char* nsrid, const char* sdxm, int jmfs, const char* jmje) {
        Ref<kwo::IKWO_YKYJ_JMSummary> s = core_->NewSummary();
        s->SetKJYWRID(kAgent);
        s->SetNSRID(nsrid);
        s->SetNsrItem(PayeeOf(nsrid).get());
        s->SetSDYF(kMonth);
        s->SetSDXM(sdxm);
        s->SetJMFS(jmfs);
        s->SetJMJE(A(jmje));
        return s;
    }
    void AddItem(kwo::IKWO_YKYJ_JMSummary* s, const char* jmsx, const char* jmje) {
        Ref<kwo::IKWO_YKYJ_JMItem> item = core_->NewItem();
        item->SetKJYWRID(kAgent);
        item->SetNSRID(s->GetNSRID());
        item->SetNsrItem(s->GetNsrItem().get());
        item->SetSDYF(kMonth);
        item->SetSDXM(s->GetSDXM());
        item->SetJMFS(s->GetJMFS());
        item->SetJMSX(jmsx);
        item->SetJMXZ("XZ");
        item->SetJMJE(A(jmje));
        s->GetJMItems()->Add(item.get());
    }
    Ref<kwo::INsrItem> PayeeOf(const std::string& nsrid) {
        auto it = payees_.find(nsrid);
        return it == payees_.end() ? Ref<kwo::INsrItem>() : it->second;
    }
    bool Hang() {
        Ref<kwo::IDBQuery> rows = db_->NewQuery();
        rows->SetSQL(std::string("SELECT * FROM ") + kTable + " ORDER BY rowid");
        EXPECT_TRUE(rows->Open()) << rows->GetLastErrorText();
        return core_->HangStoredRows(rows.get(), kAgent, kMonth,
                                     [this](const std::string& nsrid) { return PayeeOf(nsrid); });
    }
    std::string Error() { return core_->Error()->GetErrorMsg(); }

    kwo_test::fs::path dir_;
    Ref<kwo::IDBMechanism> db_;
    std::map<std::string, Ref<kwo::INsrItem>> payees_;
    std::unique_ptr<kwo::TReliefManagerCore> core_;
    std::vector<std::string> erased_;
};

TEST_F(ReliefManagerCoreTest, StoredRowsJoinTheSummaryOfTheirPayeeItemAndModeOrAnOrphanOfTheirOwn) {
    Stored("PA", "0100", 0, "SX1", "60");
    Stored("PA", "0100", 0, "SX2", "40");
    Stored("PA", "0100", 1, "SX3", "70");  // the exempt income
    Stored("PA", "0400", 0, "SX1", "5");   // no income behind it
    Stored("PA", "0400", 0, "SX2", "6");   // the same orphan
    Stored("PB", "0100", 2, "SX1", "8");   // a mode of neither list
    Stored("PX", "0100", 0, "SX1", "9");   // a payee the module does not know
    kwo::TReliefManagerCore& road = Road();
    road.Lists().main->Add(Summary("PA", "0100", 0, "100").get());
    road.Lists().exempt->Add(Summary("PA", "0100", 1, "70").get());
    ASSERT_TRUE(Hang()) << Error();

    Ref<kwo::IKWO_YKYJ_JMSummary> main = road.Lists().main->GetSummary(0);
    ASSERT_EQ(main->GetJMItems()->GetCount(), 2);
    EXPECT_EQ(main->GetItemsJMJE(), A("100"));
    EXPECT_EQ(main->GetTXZT(), 2);
    EXPECT_EQ(main->GetJMItems()->GetJMItem(0)->GetNsrItem()->GetNSRID(), "PA");
    EXPECT_EQ(road.Lists().exempt->GetSummary(0)->GetJMItems()->GetCount(), 1);
    Ref<kwo::IKWO_YKYJ_JMSummarys> orphans = road.Lists().orphans;
    ASSERT_EQ(orphans->GetCount(), 2);
    EXPECT_EQ(orphans->GetSummary(0)->GetSDXM(), "0400");
    EXPECT_EQ(orphans->GetSummary(0)->GetJMItems()->GetCount(), 2);
    EXPECT_EQ(orphans->GetSummary(1)->GetNSRID(), "PB");
    EXPECT_EQ(orphans->GetSummary(1)->GetJMFS(), 2);
}

TEST_F(ReliefManagerCoreTest, TheDescriptionDecidesOnUnknownPayeesAndModesOfNeitherList) {
    Stored("PX", "0100", 0, "SX1", "9");
    Road([](kwo::TReliefModule& m) { m.skipUnknownPayees = false; });
    ASSERT_TRUE(Hang());
    ASSERT_EQ(core_->Lists().orphans->GetCount(), 1);  // kept, without its payee
    EXPECT_EQ(core_->Lists().orphans->GetSummary(0)->GetNSRID(), "PX");
    EXPECT_FALSE(core_->Lists().orphans->GetSummary(0)->GetNsrItem());

    Stored("PA", "0100", 3, "SX1", "9");
    Road([](kwo::TReliefModule& m) { m.refuseOtherModes = true; });
    EXPECT_FALSE(Hang());
    EXPECT_EQ(core_->Error()->GetErrorCode(), 1000003);
    EXPECT_EQ(Error(), "有异常数据【减免方式:3】");
}

TEST_F(ReliefManagerCoreTest, ASavedSummaryReplacesItsStoredRowsAndItsListFollowsByTheModulesTaking) {
    Stored("PA", "0100", 0, "OLD", "1");
    Stored("PB", "0100", 0, "KEEP", "2");
    for (kwo::TReliefTaking taking : {kwo::TReliefTaking::Replace, kwo::TReliefTaking::RowsOnly}) {
        SCOPED_TRACE(static_cast<int>(taking));
        kwo::TReliefManagerCore& road = Road([taking](kwo::TReliefModule& m) { m.taking = taking; });
        Ref<kwo::IKWO_YKYJ_JMSummary> held = Summary("PA", "0100", 0, "100");
        road.Lists().main->Add(held.get());
        Ref<kwo::IKWO_YKYJ_JMSummary> edited = Summary("PA", "0100", 0, "100");
        AddItem(edited.get(), "SX1", "60");
        AddItem(edited.get(), "SX2", "40");
        ASSERT_EQ(road.SaveObject(edited.get(), false), 0) << Error();
        EXPECT_EQ(StoredRows(), (std::vector<std::string>{"PA 0100 0 SX1 60.00", "PA 0100 0 SX2 40.00",
                                                          "PB 0100 0 KEEP 2.00"}));
        EXPECT_EQ(RowIds().size(), 3u);                // a row id of its own for each new row
        EXPECT_EQ(held->GetJMItems()->GetCount(), 2);  // the held summary took the rows
        EXPECT_EQ(road.Lists().main->GetCount(), 1);

        // A summary no list holds joins its list only when the module replaces.
        Ref<kwo::IKWO_YKYJ_JMSummary> exempt = Summary("PB", "0100", 1, "5");
        AddItem(exempt.get(), "SX9", "5");
        ASSERT_EQ(road.SaveObjects(Ref<kwo::IKWO_YKYJ_JMSummarys>([&] {
                                       Ref<kwo::IKWO_YKYJ_JMSummarys> list = road.NewSummarys();
                                       list->Add(exempt.get());
                                       return list;
                                   }())
                                       .get(),
                                   false, nullptr),
                  0)
            << Error();
        EXPECT_EQ(road.Lists().exempt->GetCount(), taking == kwo::TReliefTaking::Replace ? 1 : 0);
        Exec(std::string("DELETE FROM ") + kTable + " WHERE JMFS = 1");
    }
}

TEST_F(ReliefManagerCoreTest, ABatchWithARefusedSummaryStoresNothingAndAnErasedOneGoesToTheModulesHook) {
    Stored("PA", "0100", 0, "OLD", "1");
    kwo::TReliefManagerCore& road = Road();
    Ref<kwo::IKWO_YKYJ_JMSummarys> batch = road.NewSummarys();
    Ref<kwo::IKWO_YKYJ_JMSummary> good = Summary("PA", "0100", 0, "3");
    AddItem(good.get(), "SX1", "3");
    Ref<kwo::IKWO_YKYJ_JMSummary> without = Summary("PB", "0100", 0, "4");
    AddItem(without.get(), "SX1", "4");
    without->SetNsrItem(nullptr);  // no payee: refused
    batch->Add(good.get());
    batch->Add(without.get());
    EXPECT_EQ(road.SaveObjects(batch.get(), false, nullptr), -1);
    EXPECT_EQ(core_->Error()->GetErrorCode(), 1000001);
    EXPECT_EQ(Error(), "批量修改减免事项保存时失败。");
    EXPECT_EQ(StoredRows(), std::vector<std::string>{"PA 0100 0 OLD 1.00"});
    EXPECT_EQ(road.Lists().main->GetCount(), 0);

    ASSERT_EQ(road.SaveObject(good.get(), true), 0) << Error();
    EXPECT_TRUE(StoredRows().empty());
    EXPECT_EQ(erased_, std::vector<std::string>{"PA"});
}

TEST_F(ReliefManagerCoreTest, ClearingTheOrphansDeletesTheirRowsWithTheModulesOwnOrNothing) {
    Stored("PA", "0100", 0, "SX1", "60");
    Stored("PA", "0400", 0, "SX1", "5");  // orphan
    Stored("PB", "0100", 2, "SX1", "8");  // orphan
    kwo::TReliefManagerCore& road = Road();
    road.Lists().main->Add(Summary("PA", "0100", 0, "60").get());
    ASSERT_TRUE(Hang());
    ASSERT_EQ(road.Lists().orphans->GetCount(), 2);

    // The module's own deletion refused: the orphans' rows stay as well.
    EXPECT_EQ(road.ClearOrphans([](kwo::IDBMechanism*) { return false; }), -1);
    EXPECT_EQ(StoredRows().size(), 3u);
    EXPECT_EQ(road.Lists().orphans->GetCount(), 2);

    bool more = false;
    ASSERT_EQ(road.ClearOrphans([&more](kwo::IDBMechanism*) { return more = true; }), 0) << Error();
    EXPECT_TRUE(more);
    EXPECT_EQ(StoredRows(), std::vector<std::string>{"PA 0100 0 SX1 60.00"});
    EXPECT_EQ(road.Lists().orphans->GetCount(), 0);
}

// A listing loads a month whose lists are empty, once, and passes the summaries of the condition's mode
// and, where the module lists by payee, of the condition's payee only (a summary without a payee never).
TEST_F(ReliefManagerCoreTest, AListingLoadsAnEmptyMonthFirstAndFiltersByPayeeOnlyWhereDescribed) {
    for (const bool byPayee : {true, false}) {
        kwo::TReliefManagerCore& road = Road([&](kwo::TReliefModule& m) { m.listByPayee = byPayee; });
        int inits = 0;
        auto init = [&] {
            ++inits;
            for (const char* nsrid : {"PA", "PB", "PX"})
                road.Lists().main->Add(Summary(nsrid, "0101", 0, "10").get());
            road.Lists().exempt->Add(Summary("PA", "0101", 1, "40").get());
            return 0;
        };
        Ref<kwo::IKWO_YKYJ_JMQueryCondition> condition = road.NewCondition();
        condition->SetXM("张PA");
        Ref<kwo::IKWO_YKYJ_JMSummarys> out = road.NewSummarys();
        ASSERT_EQ(road.LoadObjects(condition.get(), out.get(), init), 0);
        EXPECT_EQ(out->GetCount(), byPayee ? 1 : 3) << byPayee;
        condition->SetJMFS(1);
        ASSERT_EQ(road.LoadObjects(condition.get(), out.get(), init), 0);
        ASSERT_EQ(out->GetCount(), 1);
        EXPECT_EQ(out->GetSummary(0)->GetJMJE(), A("40"));
        EXPECT_EQ(inits, 1);

        EXPECT_EQ(road.LoadObjects(nullptr, out.get(), init), -1);
        EXPECT_EQ(Error(), "[TTestReliefManager.LoadObjects]查询条件或结果列表为空。");
    }
    kwo::TReliefManagerCore& failing = Road();
    Ref<kwo::IKWO_YKYJ_JMSummarys> out = failing.NewSummarys();
    EXPECT_EQ(failing.LoadObjects(failing.NewCondition().get(), out.get(), [] { return -1; }), -1);
}

// A summary's check refuses a row without an amount only where the module says so; the module's own
// steps run after the rows' check, and what they throw is reported as the check's failure.
TEST_F(ReliefManagerCoreTest, TheCheckRefusesZeroRowsWhereDescribedThenRunsTheModulesSteps) {
    for (const bool refuseZero : {true, false}) {
        kwo::TReliefManagerCore& road =
            Road([&](kwo::TReliefModule& m) { m.refuseZeroAmounts = refuseZero; });
        Ref<kwo::IKWO_YKYJ_JMSummary> s = Summary("PA", "0101", 0, "10");
        AddItem(s.get(), "SX1", "10");
        AddItem(s.get(), "SX2", "0");
        int steps = 0;
        auto more = [&](kwo::IKWO_YKYJ_JMSummary*) { return ++steps > 0; };
        EXPECT_EQ(road.VerifySummary(s.get(), more), refuseZero ? -1 : 0);
        EXPECT_EQ(steps, refuseZero ? 0 : 1);
        EXPECT_EQ(Error(), refuseZero ? "第2行减免税额不能为0，请检查。" : "");
    }
    kwo::TReliefManagerCore& road = Road();
    Ref<kwo::IKWO_YKYJ_JMSummary> s = Summary("PA", "0101", 0, "10");
    AddItem(s.get(), "SX1", "10");
    EXPECT_EQ(road.VerifySummary(s.get(),
                                 [](kwo::IKWO_YKYJ_JMSummary*) -> bool { throw std::runtime_error("坏"); }),
              -1);
    EXPECT_EQ(road.Error()->GetErrorCode(), 1000001);
    EXPECT_EQ(Error(), "[TTestReliefManager.VerifyJMSummary]坏");
    EXPECT_EQ(road.VerifySummary(nullptr, {}), -1);
}

}  // namespace

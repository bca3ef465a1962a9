// Saving 100,000 property-leasing rows of one month through the classified manager, saving them again
// (every row an update by the upsert), reloading and clearing the month, beside the same statements run
// directly on SQLCipher in the same run. Each save also brings the month's declaration record up to
// date, which the direct side does as one totals query. The sides take turns for N rounds (default 3).
// Run by hand: flsd_managers_bench [rows] [--rounds N]. It needs the staged corehub and resources.

#include <filesystem>

#include "classified/service/FLSDDeclareManagerIntf.h"
#include "classified/service/FLSDRegistration.h"
#include "classified/service/KindManagers.h"
#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/module/ServiceRegistry.h"
#include "outside/ravelin/Ravelin.h"
#include "payees/manager/TaxNsrManager.h"
#include "withholding/testing/DirectRows.h"
#include "withholding/testing/HubEnvironment.h"

namespace {

using kwo::Ref;
using kwo_bench::Check;
using kwo_bench::Clock;
using kwo_bench::Seconds;

kwo_bench::DirectTimes ManagedRound(kwo::TKWO_FLSD_TaxItemManager& m, int rows) {
    Ref<kwo::IKWO_FLSD_TaxItems> list = m.NewTaxItems();
    for (int i = 0; i < rows; ++i) {
        Ref<kwo::IKWO_FLSD_TaxItem> row;
        Check(m.NewTaxItem(row) == 0, "new row");
        row->SetNSRID("NSR" + std::to_string(1'000'000 + i));
        row->SetSRE(kwo::Amount::FromYuan(1000));
        list->AddTaxItem(row.get());
    }
    kwo_bench::DirectTimes t;
    auto timed = [&](double& into, const char* params, kwo::IKWO_FLSD_TaxItems* items) {
        const auto start = Clock::now();
        Check(m.SaveObjects(items, params, nullptr) == 0, m.GetErrorInfo()->GetErrorMsg());
        into = Seconds(start);
    };
    timed(t.save, "SAVETYPE=INSERT;", list.get());
    timed(t.update, "SAVETYPE=INSERT;", list.get());
    Ref<kwo::IKWO_FLSD_TaxItems> loaded = m.NewTaxItems();
    const auto start = Clock::now();
    Check(m.LoadObjects(loaded.get(), true, nullptr, nullptr, nullptr, false) == 0,
          m.GetErrorInfo()->GetErrorMsg());
    t.load = Seconds(start);
    Check(loaded->GetCount() == rows, "reloaded all rows");
    timed(t.erase, "SAVETYPE=DELFFYF;", nullptr);
    return t;
}

}  // namespace

int main(int argc, char** argv) {
    int rows = 0, rounds = 0;
    kwo_bench::RowsAndRounds(argc, argv, rows, rounds);
    const std::filesystem::path dir = kwo_test::NewTestFolder("flsd-bench");
    Check(!dir.empty(), "temp folder");
    kwo_test::SetHubEnvironment(dir, "bench", kwo_test::LinkResources(dir, ""));
    Check(InitServiceFactory("KWOKHD"), "service library");
    kwo::IGlobalVars* hub = nullptr;
    Ref<kwo::IDBMechanism> db;
    const std::string started = kwo_test::StartHub(7, "202406", "KWO_FLSD_MXB", hub, db);
    Check(started.empty(), started);
    Ref<kwo::TTaxNsrManager> nsr;
    const std::string payees = kwo_test::StartPayees(db.get(), 7, nsr);
    Check(payees.empty(), payees);
    // The classes as classcore registers them: every save refreshes the month's declaration record.
    kwo::RegisterFLSDClasses();
    const std::string key = kwo::IKWO_FLSD_DeclareManager::IID.ToString();
    Check(RavelinRegisterServiceClass(key.c_str(), kwo::FindServiceClass(key)), "declaration classes");

    Ref<kwo::TKWO_FLSD_TaxItemManagerCCZL> m(new kwo::TKWO_FLSD_TaxItemManagerCCZL);
    m->SetTaxNsrManager(nsr.get());
    Check(m->Init() == 0, m->GetErrorInfo()->GetErrorMsg());
    std::string error;
    const kwo::KindTable table = kwo::LayoutTable(m->GetColumnInfos().get(), "KWO_FLSD_MXB", false, error);
    Check(error.empty(), error);
    kwo_bench::DirectRows direct(
        (dir / "direct.db").string(), kwo_bench::TableSchema(db.get(), "KWO_FLSD_MXB"),
        {&table, "0803",
         "SELECT KJYWRID, NSRID, SDYF, SDXM FROM KWO_FLSD_MXB WHERE KJYWRID=7 AND SDYF='202406'",
         "SELECT t.* FROM KWO_FLSD_MXB t WHERE t.KJYWRID=7 AND t.SDYF>='202406' AND t.SDYF<='202406' AND "
         "t.SDXM='0803' order by t.rowid asc",
         "SELECT COUNT(DISTINCT NSRID), COUNT(1), SUM(SRE) + 0.0, SUM(YNSE) + 0.0, SUM(YINGKJSE) + 0.0, "
         "SUM(YBTSE) + 0.0 FROM KWO_FLSD_MXB WHERE KJYWRID = 7 AND SDYF = '202406'",
         " and SDYF='202406' AND SDXM = '0803'"});
    kwo_bench::CompareRounds(
        "property-leasing", "classified item managers (save, update, reload, clear)", rows, rounds,
        kwo::GetSysConfig()->GetBlockSize(), [&] { return ManagedRound(*m, rows); }, direct);

    m = nullptr;
    nsr = nullptr;
    db = nullptr;
    UnServiceFactory();
    kwo::UnregisterFLSDClasses();
    kwo_test::ClearHubEnvironment(dir);
    return 0;
}

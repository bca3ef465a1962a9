// Saving 100,000 property-leasing rows of one month through the classified manager, saving them again
// (every row an update by the upsert), reloading and clearing the month, beside the same statements run
// directly on SQLCipher in the same run. Each save also brings the month's declaration record up to
// date, which the direct side does as one totals query. The sides take turns for N rounds (default 3).
// Run by hand: flsd_managers_bench [rows] [--rounds N]. It needs the staged corehub and resources.

#include <filesystem>

#include "classified/service/FLSDDeclareManagerIntf.h"
#include "classified/service/FLSDKinds.h"
#include "classified/service/FLSDRegistration.h"
#include "classified/service/KindManagers.h"
#include "declaring/testing/DirectRows.h"
#include "declaring/testing/HubEnvironment.h"
#include "declaring/testing/ManagersMonth.h"
#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/module/ServiceRegistry.h"
#include "outside/ravelin/Ravelin.h"
#include "payees/manager/TaxNsrManager.h"

namespace {

using kwo::Ref;
using kwo_bench::Check;

}  // namespace

int main(int argc, char** argv) {
    int rows = 0, rounds = 0;
    kwo_bench::RowsAndRounds(argc, argv, rows, rounds);
    // The classes as classcore registers them: every save refreshes the month's declaration record.
    kwo_bench::ManagersMonth month("flsd-bench", "KWO_FLSD_MXB", kwo::UnregisterFLSDClasses,
                                   kwo::RegisterFLSDClasses, {kwo::IKWO_FLSD_DeclareManager::IID});
    Ref<kwo::IDBMechanism> db = month.db;

    using Leasing = kwo::TFLSDKindManager<kwo::IKWO_FLSD_TaxItemManagerCCZL>;
    Ref<Leasing> m(new Leasing(kwo::FLSDKindOf(kwo::TFLSDKind::CCZL)));
    m->SetTaxNsrManager(month.nsr.get());
    Check(m->Init() == 0, [&] { return m->GetErrorInfo()->GetErrorMsg(); });
    std::string error;
    const kwo::KindTable table = kwo::LayoutTable(m->GetColumnInfos().get(), "KWO_FLSD_MXB", false, error);
    Check(error.empty(), error);
    kwo_bench::DirectRows direct(
        (month.dir / "direct.db").string(), kwo_bench::TableSchema(db.get(), "KWO_FLSD_MXB"),
        {&table, "0803",
         "SELECT KJYWRID, NSRID, SDYF, SDXM FROM KWO_FLSD_MXB WHERE KJYWRID=7 AND SDYF='202406'",
         "SELECT t.* FROM KWO_FLSD_MXB t WHERE t.KJYWRID=7 AND t.SDYF>='202406' AND t.SDYF<='202406' AND "
         "t.SDXM='0803' order by t.rowid asc",
         "SELECT COUNT(DISTINCT NSRID), COUNT(1), SUM(SRE) + 0.0, SUM(YNSE) + 0.0, SUM(YINGKJSE) + 0.0, "
         "SUM(YBTSE) + 0.0 FROM KWO_FLSD_MXB WHERE KJYWRID = 7 AND SDYF = '202406'",
         " and SDYF='202406' AND SDXM = '0803'"});
    kwo_bench::CompareRounds(
        "property-leasing", "classified item managers (save, update, reload, clear)", rows, rounds,
        kwo::GetSysConfig()->GetBlockSize(),
        [&] {
            return kwo_bench::ManagedRound<kwo::IKWO_FLSD_TaxItem>(
                *m, rows, true, [](int) { return kwo::Amount::FromYuan(1000); });
        },
        direct);

    m = nullptr;
    db = nullptr;
    return 0;
}

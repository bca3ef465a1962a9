// Saving 100,000 incidental-income rows of one month through the non-resident manager, saving them
// again (every row an update), reloading and clearing the month, beside the same statements run
// directly on SQLCipher (same schema, same pragmas, one transaction each) in the same run. The two
// sides take turns for N rounds (default 3); each phase reports its best round.
// Run by hand: fjm_managers_bench [rows] [--rounds N]. It needs the staged corehub and resources.

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "declaring/testing/DirectRows.h"
#include "declaring/testing/HubEnvironment.h"
#include "declaring/testing/ManagersMonth.h"
#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/module/ServiceRegistry.h"
#include "nonresident/declaration/FJMDeclareRegistration.h"
#include "nonresident/declaration/FJMSBCBManager.h"
#include "nonresident/managers/FJMCategoryManager.h"
#include "nonresident/managers/KindManagers.h"
#include "outside/ravelin/Ravelin.h"
#include "payees/manager/TaxNsrManager.h"

namespace {

using kwo::Ref;
using kwo_bench::Check;

const kwo::KindTable& Table() {
    return kwo::FJMKindTable(kwo::TFJMKind::ORSD, "1001");
}

// The manager's statements on a plain SQLCipher connection. (The declaration's re-total over both
// income tables after each save is the manager's alone.)
kwo_bench::DirectMonth Month() {
    return {
        &Table(),
        "1001",
        "SELECT KJYWRID, NSRID, SDYF, SDXM, WYID FROM KWO_FJM_FLDSDB WHERE KJYWRID=7 AND SDYF='202406'",
        "SELECT t.* FROM KWO_FJM_FLDSDB t WHERE t.KJYWRID=7 AND t.SDYF>='202406' AND t.SDYF<='202406' AND "
        "t.SDXM IN ('1001','1002') order by t.rowid asc",
        "select sum(CAST(round(SRE*100) AS INTEGER)), sum(CAST(round(YINGKJSE*100) AS INTEGER)), "
        "sum(CAST(round(YKJSE*100) AS INTEGER)), sum(CAST(round(MSSD*100) AS INTEGER)), "
        "sum(CAST(round(YNSE*100) AS INTEGER)), sum(CAST(round(YBTSE*100) AS INTEGER)), count(*), "
        "count(distinct NSRID) from KWO_FJM_FLDSDB WHERE KJYWRID=7 and SDYF='202406' AND SDXM IN "
        "('1001','1002')",
        " and SDYF='202406' AND SDXM IN ('1001','1002')"};
}

}  // namespace

int main(int argc, char** argv) {
    int rows = 0, rounds = 0;
    kwo_bench::RowsAndRounds(argc, argv, rows, rounds);
    // The declaration's classes and the category manager as nonrescore registers them: every save
    // refreshes the month's summary record and the declaration's totals over the kinds' tables.
    kwo_bench::ManagersMonth month(
        "fjm-bench", "KWO_FJM_FLDSDB", [] { kwo::kFJMDeclareClasses.Unregister(); },
        [] {
            kwo::kFJMDeclareClasses.Register();
            kwo::RegisterFJMCategoryManager();
        },
        {kwo::IFJMDeclareManager::IID, kwo::IKWO_FJM_SBCBManager::IID, kwo::IKWO_FJM_CategoryManager::IID});
    Ref<kwo::IDBMechanism> db = month.db;
    kwo::RegisterFJMManagers([](const kwo::Guid& iid, KwoServiceCreator creator) {
        RavelinRegisterServiceClass(iid.ToString().c_str(), creator);
    });

    using Incidental = kwo::TFJMKindManager<kwo::IKWO_FJM_TaxItemManagerORSD>;
    Ref<Incidental> m(new Incidental(kwo::FJMKindEntryOf(kwo::TFJMKind::ORSD)));
    m->SetTaxNsrManager(month.nsr.get());
    Check(m->Init() == 0, [&] { return m->GetErrorInfo()->GetErrorMsg(); });
    auto managedRound = [&] {
        return kwo_bench::ManagedRound<kwo::IKWO_FJM_TaxItem>(
            *m, rows, true, [](int) { return kwo::Amount::FromYuan(1000); }, std::string("1001"));
    };
    kwo_bench::DirectRows direct((month.dir / "direct.db").string(),
                                 kwo_bench::TableSchema(db.get(), "KWO_FJM_FLDSDB"), Month());

    kwo_bench::CompareRounds("incidental-income", "non-resident item managers (save, update, reload, clear)",
                             rows, rounds, kwo::GetSysConfig()->GetBlockSize(), managedRound, direct);

    m = nullptr;
    kwo::ReleaseFJMManagers();
    db = nullptr;
    return 0;
}

// The copy of 100,000 old-rules payees (main, change and secondary records) into the current database
// through the payee list's transfer, beside plain SQLCipher statements that read the same rows from the
// old file and insert them into a fresh copy of the current one, in the same run. Run by hand:
// payeescreens_transfer_bench [payees]; the last line gives the ratio (target <= 2).

#include <stdlib.h>

#include <QApplication>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "payees/screens/ClerkIncrementalTrans.h"
#include "payees/testing/PayeesBench.h"
#include "testing/BenchSupport.h"
#include "testing/RawSqlite.h"
#include "ui/views/ViewServices.h"

namespace fs = std::filesystem;
using kwo_bench::Check;
using kwo_bench::Clock;
using kwo_bench::Seconds;

namespace {

kwo::Ref<kwo::IDBMechanism> NewDatabase(const fs::path& file) {
    return kwo_bench::NewTransferDatabase(
        file, {"INSERT INTO KJYWRXXBMFB (KJYWRID, KJYWRBM, FBMSBSFQY, BMBH, YXBZ) "
               "VALUES (1, '91310000MA1K000001', 0, '', 1)"});
}

}  // namespace

int main(int argc, char** argv) {
    const int count = argc > 1 ? std::atoi(argv[1]) : 100'000;
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    const kwo_bench::PayeesRun run("transfer-bench");
    const fs::path& dir = run.dir;
    {
        // The old database: in-service payees with identity cards and full addresses.
        kwo::Ref<kwo::IDBMechanism> old = NewDatabase(dir / "old.db");
        Check(old->BeginTrans(), "begin");
        kwo_bench::WriteOldPayees(old.get(), count, false);
        Check(old->CommitTrans(), "commit");

        kwo::Ref<kwo::IDBMechanism> current = NewDatabase(dir / "current.db");
        NewDatabase(dir / "raw.db")->Close();

        auto start = Clock::now();
        kwo::payeescreens::TClerkIncrementalTrans transfer(current.get(), old.get(), nullptr);
        kwo::Ref<kwo::IProgressView> progress = kwo::ui::GetUIService()->GetProgressView();
        Check(transfer.Transfer(progress.get()), [&] { return transfer.Message(); });
        const double ours = Seconds(start);
        Check(transfer.Copied() == static_cast<size_t>(count), "every payee copied");

        old->Close();
        const double raw =
            kwo_bench::RawCopyTables(dir / "old.db", dir / "raw.db", kwo_bench::kTransferKey,
                                     {"NSRJCXXBDB", "NSRJCXXZB", "NSRJCXXFB"}, "PRAGMA journal_mode = WAL");
        kwo_bench::ReportTransfer("transfer", count, ours, raw);
    }
    return 0;
}

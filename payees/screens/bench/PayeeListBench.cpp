// 100,000 payees in the payee list: the time from the query to the first page shown in the grid, and
// the whole result sorted by job number through the payee list's sort, beside std::stable_sort with the
// base functions' job-number comparison over the same keys, in the same run. Run by hand:
// payeescreens_bench [payees]; the last line gives the ratio of the two sorts. Then the same payees
// saved, and the list opened on them from the database to its first page, beside plain SQLCipher
// reading them as the payee manager does.

#include <sqlite3.h>
#include <stdlib.h>

#include <QApplication>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "outside/ravelin/Ravelin.h"
#include "outside/tessera/DBMechanism.h"
#include "payees/manager/NsrItem.h"
#include "payees/manager/TaxNsrManager.h"
#include "payees/testing/PayeesBench.h"
#include "payees/testing/RawPayees.h"
#include "testing/BenchSupport.h"
#include "ui/views/VSTGridView.h"
#include "ui/views/ViewServices.h"

namespace fs = std::filesystem;
using kwo_bench::Check;
using kwo_bench::Clock;
using kwo_bench::Seconds;

int main(int argc, char** argv) {
    const int count = argc > 1 ? std::atoi(argv[1]) : 100'000;
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    const kwo_bench::PayeesRun run("payeescreens-bench");
    const fs::path& dir = run.dir;
    {
        kwo::Ref<kwo::IDBMechanism> db = kwo_bench::NewLiftedDatabase(dir / "bench.db", "bench-key");
        kwo::Ref<kwo::TTaxNsrManager> manager(new kwo::TTaxNsrManager);
        manager->SetResourceFolder(std::string(KWO_STAGE_DIR) + "/resources");
        manager->SetContext(db.get(), 1);
        std::string params;
        Check(manager->Init(params, nullptr) == 0, "payee manager");
        // Job numbers in a shuffled natural order: prefixes, then numbers of different lengths.
        kwo::Ref<kwo::INsrItems> all = manager->GetAllNsrItems();
        unsigned seed = 12345;
        for (int i = 0; i < count; ++i) {
            seed = seed * 1103515245u + 12345u;
            kwo::Ref<kwo::TNsrItem> p(new kwo::TNsrItem);
            p->SetNSRID("N" + std::to_string(i));
            p->SetKJYWRID(1);
            p->SetXM("员工" + std::to_string(i));
            p->SetZZLX("201");
            p->SetZZHM(std::to_string(110105198000000000LL + i));
            p->SetGJ("156");
            p->SetSFGY(10);
            p->SetGH(std::string(1, static_cast<char>('A' + seed % 3)) +
                     std::to_string((seed >> 8) % 100000));
            all->AddNsrItem(p.get());
        }

        QWidget host;
        kwo::ui::TVSTGridViewer grid(&host);
        grid.SetStyle(4);
        for (const char* prop : {"GH", "XM", "ZZLX", "ZZHM", "GJ", "SFGY"}) {
            auto* c = grid.Columns().Add();
            c->PropName = QString::fromLatin1(prop);
            c->Caption = c->PropName;
        }
        grid.BuildGrid();
        host.resize(1200, 800);
        host.show();

        // The list's query over the manager's payees, and its first page of 1,000 shown in the grid; the
        // page's payees.
        auto showFirstPage = [&grid](kwo::TTaxNsrManager& m) {
            Check(m.QueryNsrItems(m.GetCurrentNsrItems().get(), true, m.GetQueryCondition().get(), nullptr) ==
                      0,
                  "query");
            m.GetPageInfo()->SetPageSize(1000);
            m.GetPageInfo()->SetCurrentPage(1);
            kwo::Ref<kwo::INsrItems> page = m.GetPageNsrItems();
            grid.BeginUpdate();
            grid.DataList().clear();
            for (int i = 0; i < page->GetCount(); ++i)
                grid.DataList().push_back(kwo::Ref<kwo::IInterface>(page->GetNsrItem(i).get()));
            grid.LoadData();
            grid.EndUpdate();
            QApplication::processEvents();
            return page->GetCount();
        };
        kwo_bench::PeakSince peak;
        const auto start = Clock::now();
        showFirstPage(*manager);
        const double firstPage = Seconds(start);
        const long firstPageKiB = peak.KiB();

        // The same keys for both sorts, in the same order.
        kwo::Ref<kwo::INsrItems> current = manager->GetCurrentNsrItems();
        std::vector<std::string> keys;
        keys.reserve(static_cast<size_t>(current->GetCount()));
        for (int i = 0; i < current->GetCount(); ++i)
            keys.push_back(current->GetNsrItem(i)->GetGH());
        kwo::Ref<kwo::IBaseFuncs> base = kwo::ui::GetDefaultBaseFuncs();
        Check(static_cast<bool>(base), "base functions");

        double listSort = 1e9, plainSort = 1e9;
        long listKiB = 0, plainKiB = 0;
        for (int round = 0; round < 3; ++round) {
            kwo::Ref<kwo::INsrItems> copy = manager->NewNsrItems();
            copy->AddNsrItems(current.get());
            peak.Restart();
            auto t = Clock::now();
            copy->SortByProp("GH", 0, true, 1);
            listSort = std::min(listSort, Seconds(t));
            listKiB = std::max(listKiB, peak.KiB());

            std::vector<std::string> plain = keys;
            peak.Restart();
            t = Clock::now();
            std::stable_sort(plain.begin(), plain.end(), [&base](const std::string& a, const std::string& b) {
                return base->CompareJobNumber(a, b) < 0;
            });
            plainSort = std::min(plainSort, Seconds(t));
            plainKiB = std::max(plainKiB, peak.KiB());
            for (size_t i = 0; i < plain.size(); ++i)
                Check(copy->GetNsrItem(static_cast<int>(i))->GetGH() == plain[i], "both sorts agree");
        }
        // The list opened on the saved payees, as at the next start: a new manager reads every payee from
        // the database, then the first page is shown; beside the same payees read with plain SQLCipher.
        kwo::Ref<kwo::INsrItems> saved = kwo_bench::MakeBenchPayees(*manager, count, 1);
        Check(manager->SaveNsrItems(saved.get(), "SAVETYPE=INSERT;", nullptr, 0) == 0,
              [&] { return manager->GetErrorInfo()->GetErrorMsg(); });
        peak.Restart();
        const auto opening = Clock::now();
        kwo::Ref<kwo::TTaxNsrManager> opened(new kwo::TTaxNsrManager);
        opened->SetResourceFolder(std::string(KWO_STAGE_DIR) + "/resources");
        opened->SetContext(db.get(), 1);
        Check(opened->Init(params, nullptr) == 0, "payee manager from the database");
        const int shown = showFirstPage(*opened);
        const double openedSeconds = Seconds(opening);
        const long openedKiB = peak.KiB();
        Check(opened->GetAllNsrItems()->GetCount() == count && shown == std::min(count, 1000),
              "the opened list");
        opened = nullptr;
        grid.DataList().clear();

        peak.Restart();
        const auto reading = Clock::now();
        const kwo_bench::RawPayees rawPayees = kwo_bench::RawLoadPayees(dir / "bench.db", "bench-key", 1);
        const double rawSeconds = Seconds(reading);
        const long rawKiB = peak.KiB();
        Check(rawPayees.rows.size() == static_cast<size_t>(count), "the raw side's payees");

        std::printf("payees: %d\n", count);
        std::printf("query to first page shown: %.3f s\n", firstPage);
        std::printf("sort by job number, payee list: %.3f s\n", listSort);
        std::printf("sort by job number, std::stable_sort with CompareJobNumber: %.3f s\n", plainSort);
        std::printf("ratio: %.2f (target <= 3)\n", listSort / plainSort);
        kwo_bench::Report("payee list sort by job number (" + std::to_string(count) + " payees)", listSort,
                          plainSort, listKiB, plainKiB);
        kwo_bench::Report("payee list first page shown (" + std::to_string(count) + " payees)", firstPage, -1,
                          firstPageKiB);
        kwo_bench::Report(
            "payee list opened from the database to its first page (" + std::to_string(count) + " payees)",
            openedSeconds, rawSeconds, openedKiB, rawKiB);
    }
    return 0;
}

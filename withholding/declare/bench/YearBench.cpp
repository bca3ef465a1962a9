// One agent's year of wages month by month, as the client runs it through its services against the
// staged local bureau run as its own process: every month the month's wage rows saved, the earlier
// months fetched and the month calculated, the month declared (checks, files, send) and its feedback
// fetched. Each month's stages print their times, the earlier months' download inside the calculation
// on a line of its own. Two rows for scripts/bench: December's month against February's, the first
// month that fetches the earlier months too, which the months declared before it must not make much
// dearer; and December's fetch of the eleven months before it (the bureau's answer made, sent, read and
// stored) beside the raw libraries' work on the same records (RawEarlierFetch). Run by hand or through
// scripts/bench: ykyj_year_bench [payees] (10000 unless given).
//
// It needs the staged corehub and WireLink modules, kwo-bureau and resources of the build
// (KWO_STAGE_DIR).

#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <unordered_map>
#include <vector>

#include "framework/accessors/GlobalVarsAccess.h"
#include "payees/manager/TaxNsrManager.h"
#include "testing/BenchSupport.h"
#include "withholding/calc/manager/TaxCalcManagerIntf.h"
#include "withholding/calc/previous/PreviousTaxManagerIntf.h"
#include "withholding/declare/DeclareManager.h"
#include "withholding/declare/bench/BenchAgent.h"
#include "withholding/declare/bench/RawEarlierFetch.h"
#include "withholding/items/CategoryManager.h"
#include "withholding/managers/ItemManagers.h"
#include "withholding/managers/WageManager.h"

namespace {

namespace fs = std::filesystem;
using kwo::Ref;
using kwo_bench::Check;
using kwo_bench::Clock;
using kwo_bench::Seconds;

// The year is one whose every month the client may declare now.
constexpr int kYear = 2025;
constexpr int kAgent = 7;

double Stage(int month, const char* name, Clock::time_point start) {
    const double seconds = Seconds(start);
    std::printf("month %2d  %-34s %9.3f s\n", month, name, seconds);
    std::fflush(stdout);
    return seconds;
}

// What the raw side of the fetch works on: the records the fetch stored for the month `sdyf`, each with
// its payee's document, and the earlier-period table's statements (read through the database layer, not
// timed).
kwo_bench::RawFetchWork StoredFetch(kwo::TTaxNsrManager& nsr, const std::string& sdyf) {
    kwo_bench::RawFetchWork work;
    work.agent = kAgent;
    work.month = sdyf;
    std::unordered_map<std::string, std::string> documents;  // payee id -> type, tab, number
    Ref<kwo::INsrItems> all = nsr.GetAllNsrItems();
    for (int i = 0; i < all->GetCount(); ++i) {
        Ref<kwo::INsrItem> p = all->GetNsrItem(i);
        const std::string document = p->GetZZLX() + '\t' + p->GetZZHM();
        documents.emplace(p->GetNSRID(), document);
        work.payees.emplace(document, p->GetNSRID());
    }
    Ref<kwo::IDBMechanism> db = kwo::GetGlobalVars()->GetDBMechanism();
    std::string columns;
    for (const char* c : kwo_bench::kEarlierColumns)
        columns += std::string(", ") + c;
    Ref<kwo::IDBQuery> q = db->NewQuery();
    Check(q->OpenSQL("SELECT NSRID, SDXM" + columns + " FROM KWO_YKYJ_WYLJB WHERE KJYWRID = " +
                     std::to_string(kAgent) + " AND SDYF = '" + sdyf + "' ORDER BY rowid"),
          [&] { return "the stored earlier months: " + q->GetLastErrorText(); });
    for (; !q->IsEof(); q->Next()) {
        Ref<kwo::IDBFields> f = q->GetFields();
        const auto document = documents.find(f->GetField(0)->AsString());
        Check(document != documents.end(), "the payee of a stored record");
        kwo_bench::EarlierRecord& r = work.records.emplace_back();
        const size_t tab = document->second.find('\t');
        r.type = document->second.substr(0, tab);
        r.number = document->second.substr(tab + 1);
        r.item = f->GetField(1)->AsString();
        for (size_t i = 0; i < kwo_bench::kEarlierAmountCount; ++i)
            r.amounts[i] = f->GetField(static_cast<int>(i) + 2)->AsFloat();
    }
    Ref<kwo::IDBQuery> schema = db->NewQuery();
    Check(
        schema->OpenSQL("SELECT sql FROM sqlite_master WHERE tbl_name = 'KWO_YKYJ_WYLJB' AND sql IS NOT NULL "
                        "ORDER BY type DESC"),
        "the earlier-period table's statements");
    for (; !schema->IsEof(); schema->Next())
        work.schema.push_back(schema->GetFields()->GetField(0)->AsString());
    return work;
}

}  // namespace

int main(int argc, char** argv) {
    const int payees = argc > 1 ? std::atoi(argv[1]) : 10'000;
    Check(payees > 0 && payees <= 1'000'000, "payees between 1 and 1000000");
    kwo_bench::BenchAgent agent("ykyj-year-bench", std::to_string(kYear) + "01");
    kwo::TTaxNsrManager* nsr = &agent.Payees();
    std::printf("one agent with %d payees, a year month by month\n", payees);

    std::vector<std::string> ids;
    {
        Ref<kwo::INsrItems> list = agent.NewPayees(payees);
        Check(nsr->SaveNsrItems(list.get(), "SAVETYPE=INSERT;", nullptr, 0) == 0,
              [&] { return nsr->GetErrorInfo()->GetErrorMsg(); });
        Ref<kwo::INsrItems> all = nsr->GetAllNsrItems();
        Check(all->GetCount() == payees, "every payee stored");
        for (int i = 0; i < payees; ++i)
            ids.push_back(all->GetNsrItem(i)->GetNSRID());
    }

    std::vector<double> costs;
    double fetch = 0;
    for (int month = 1; month <= 12; ++month) {
        char sdyf[8];
        std::snprintf(sdyf, sizeof sdyf, "%04d%02d", kYear, month);
        Check(kwo::GetGlobalVars()->GetSystemBusinessInfo()->SwitchSDYF(sdyf, 0, nullptr),
              std::string("month ") + sdyf);
        {
            Ref<kwo::TWageItemManager> wages = agent.NewWages();
            Ref<kwo::IKWO_YKYJ_TaxItems> rows = kwo_bench::BenchAgent::NewWageRows(
                *wages, ids, [month](int i) { return 8000 + (i * 7 + month * 311) % 60000; });
            Check(wages->SaveObjects(rows.get(), "SAVETYPE=INSERT;", nullptr) == 0,
                  [&] { return wages->GetErrorInfo()->GetErrorMsg(); });
        }
        // A clerk's months are weeks apart: what the month before wrote has long reached the disk when
        // the next begins. Here they follow each other at once, and a month would wait on the writes of
        // the one before it (its files and the bureau's) instead of on its own.
        ::sync();
        double cost = 0;
        {
            // The calculation as the client's step runs it: the earlier months fetched first (none in
            // January), then every payee's month calculated and the month totalled.
            Ref<kwo::IYKYJPreviousTaxManager> previous = kwo::GetYKYJPreviousTaxManager();
            Ref<kwo::IYKYJTaxCalcManager> calc = kwo::GetYKYJTaxCalcManager();
            Check(previous && calc, "calculation managers");
            const Clock::time_point start = Clock::now();
            if (month > 1) {
                Ref<kwo::IYKYJPreviousTaxItems> earlier;
                Check(previous->Download("", earlier, nullptr) == 0,
                      [&] { return previous->GetErrorInfo()->GetErrorMsg(); });
                fetch = Stage(month, "earlier months' download", start);
            }
            Check(calc->Init(nullptr), [&] { return calc->GetErrorInfo()->GetErrorMsg(); });
            Check(calc->CalcTax(static_cast<kwo::IProgressView*>(nullptr)) == 0,
                  [&] { return calc->GetErrorInfo()->GetErrorMsg(); });
            Check(calc->Summarize(nullptr), [&] { return calc->GetErrorInfo()->GetErrorMsg(); });
            cost += Stage(month, "calculation", start);
        }
        {
            Ref<kwo::IYKYJDeclareManager> declaring = kwo::GetKWO_YKYJ_CategoryManager()->GetDeclareManager();
            auto failure = [&] { return declaring->GetErrorInfo()->GetErrorMsg().substr(0, 300); };
            Clock::time_point start = Clock::now();
            Check(declaring->CanDeclare(), [&] { return "checks: " + failure(); });
            Ref<kwo::IYKYJDeclareInfo> record =
                kwo::Query<kwo::IYKYJDeclareInfo>(declaring->GetCurrentDeclareInfo().get());
            Check(static_cast<bool>(record), "the month's declaration");
            std::vector<std::string> files;
            Check(declaring->MakeDeclareFiles(record.get(), files, nullptr) == 0,
                  [&] { return "files: " + failure(); });
            Check(declaring->Declare(record.get(), nullptr) == 0, [&] { return "send: " + failure(); });
            cost += Stage(month, "declaration", start);
            start = Clock::now();
            Check(declaring->FeedBack(record.get(), nullptr) == 0, [&] { return "feedback: " + failure(); });
            Check(record->GetSBFKBZ() == 3, "the feedback says declared");
            cost += Stage(month, "feedback", start);
        }
        costs.push_back(cost);
    }
    kwo_bench::Report("year of " + std::to_string(payees) + " payees (December's month against February's)",
                      costs.back(), costs[1]);
    // December's fetch beside the raw libraries' work on the records it stored.
    const kwo_bench::BenchFolder folder("ykyj-year-raw");
    const double raw =
        kwo_bench::RawEarlierFetch(StoredFetch(*nsr, std::to_string(kYear) + "12"), folder.dir);
    std::printf("month 12  %-34s %9.3f s\n", "the same fetch with the raw libraries", raw);
    kwo_bench::Report(
        "earlier months' fetch of " + std::to_string(payees) + " payees (made, sent, read, stored)", fetch,
        raw);

    return 0;
}

// One agent with many payees, stage by stage as its year goes: the payees saved through the payee
// manager and each looked up by id and by document; then January, a month of wage rows saved through the
// wage manager and reloaded, the month calculation, and the declaring road against the staged local
// bureau run as its own process: the checks, the declaration files, the send and the feedback. The
// declaration files are the business documents and the envelope that packs them, made once; the send
// takes the files made. The business documents are then made once more alone, as a stage beside the
// month that its time leaves out: the clerk's month never makes them twice, and the stage only shows
// the documents' share of the files. The months up to November are then declared at the bureau outside
// the stages, as quickly as the bench can: January's wage rows and results carried to each month with the
// year's figures grown, and the month declared. December follows stage by
// stage as January did, with the fetch of the earlier months' figures from the bureau as a stage of its
// own before its calculation. Each stage starts with the database's page cache empty and prints its time
// and the most the process held during it; the run ends with each month's time from its fetch (or its
// calculation) to its feedback, the local bureau's peak over its whole run (its snapshot at the stop
// included) and the most the two processes held at the same moment. Run by hand or through scripts/bench
// --payees N: ykyj_scale_bench [payees] (100000 unless given).
//
// It needs the staged corehub and WireLink modules, kwo-bureau and resources of the build
// (KWO_STAGE_DIR).

#include <stdlib.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "framework/accessors/GlobalVarsAccess.h"
#include "outside/tessera/DBMechanism.h"
#include "payees/manager/TaxNsrManager.h"
#include "testing/BenchSupport.h"
#include "testing/JointPeak.h"
#include "withholding/calc/manager/TaxCalcManagerIntf.h"
#include "withholding/calc/previous/PreviousTaxManagerIntf.h"
#include "withholding/declare/DeclareManager.h"
#include "withholding/declare/YKYJDeclareInfo.h"
#include "withholding/declare/bench/BenchAgent.h"
#include "withholding/declare/documents/YKYJReportFileGenerator.h"
#include "withholding/items/CategoryManager.h"
#include "withholding/managers/ItemManagers.h"
#include "withholding/managers/WageManager.h"
#include "withholding/testing/BusinessDocuments.h"

namespace {

namespace fs = std::filesystem;
using kwo::Ref;
using kwo_bench::Check;
using kwo_bench::Clock;
using kwo_bench::Seconds;

// The year is one whose every month the client may declare now.
constexpr int kYear = 2025;
constexpr int kAgent = 7;

std::string Month(int year, int month) {
    char sdyf[8];
    std::snprintf(sdyf, sizeof sdyf, "%04d%02d", year, month);
    return sdyf;
}

std::string Month(int month) {
    return Month(kYear, month);
}

const char* MonthName(int month) {
    static constexpr const char* kNames[] = {"January",   "February", "March",    "April",
                                             "May",       "June",     "July",     "August",
                                             "September", "October",  "November", "December"};
    return kNames[month - 1];
}

// The stages of the run: each stage's time and the most the process held during it (what it holds
// from the stages before included), and each month's time from its fetch or calculation to its
// feedback.
class Stages {
  public:
    explicit Stages(kwo::IDBMechanism* db) : db_(db) {}

    // The start of a stage, with the connection's page cache emptied first. Every stage then reads the
    // pages it needs at every size: at 100,000 payees the pages the stage before read would still be in
    // the cache, at 1,000,000 they are not, and the per-payee comparison of the two sizes would measure
    // the cache the stage before left rather than the stage.
    Clock::time_point Start() {
        Ref<kwo::IDBCommand> shrink = db_->NewCommand();
        shrink->SetSQL("PRAGMA shrink_memory");
        Check(shrink->Execute(), "the page cache emptied");
        peak_.Restart();
        return Clock::now();
    }

    // The stage's line, of the month `month` ("" for the stages before the year); `inMonth`: the stage
    // is one of the month's, from its fetch or its calculation to its feedback.
    void End(const char* name, Clock::time_point start, const std::string& month = "", bool inMonth = false) {
        const double seconds = Seconds(start);
        const long peak = peak_.KiB();
        if (inMonth) {
            Total& total = months_[month];
            total.seconds += seconds;
            total.peak = std::max(total.peak, peak);
        }
        Line(name, month, seconds, peak);
    }

    // The month's line.
    void EndMonth(const std::string& month) {
        const Total& total = months_[month];
        Line("the month, fetch or calculation to feedback", month, total.seconds, total.peak);
    }

  private:
    struct Total {
        double seconds = 0;
        long peak = 0;
    };

    static void Line(const char* name, const std::string& month, double seconds, long peak) {
        std::printf("%-9s %-44s %9.3f s  %9.1f MiB\n", month.c_str(), name, seconds,
                    static_cast<double>(peak) / 1024);
        std::printf("kwo-stage\t%s\t%.4f\t%ld\t%s\n", name, seconds, peak,
                    month.empty() ? "-" : month.c_str());
        std::fflush(stdout);
    }

    kwo::IDBMechanism* db_;
    kwo_bench::PeakSince peak_;
    std::map<std::string, Total> months_;
};

// The agent's payee ids in the order of its list.
std::vector<std::string> PayeeIds(kwo::TTaxNsrManager& nsr, int payees) {
    Ref<kwo::INsrItems> all = nsr.GetAllNsrItems();
    Check(all->GetCount() == payees, "every payee stored");
    std::vector<std::string> ids;
    ids.reserve(static_cast<size_t>(payees));
    for (int i = 0; i < payees; ++i)
        ids.push_back(all->GetNsrItem(i)->GetNSRID());
    return ids;
}

// Payee i's wage of month `month`, in yuan.
int64_t Wage(int i, int month) {
    return 8000 + (i + (month - 1) * 311) % 30000;
}

// The month's wage rows saved and reloaded, as the stages of `name`.
void SaveWages(Stages& stages, kwo_bench::BenchAgent& agent, int payees, int month, const std::string& name) {
    Ref<kwo::TWageItemManager> wages = agent.NewWages();
    Ref<kwo::IKWO_YKYJ_TaxItems> rows;
    {
        // The ids only make the rows: a client saving its month holds no such list beside them.
        const std::vector<std::string> ids = PayeeIds(agent.Payees(), payees);
        rows = kwo_bench::BenchAgent::NewWageRows(*wages, ids, [month](int i) { return Wage(i, month); });
    }
    Clock::time_point start = stages.Start();
    Check(wages->SaveObjects(rows.get(), "SAVETYPE=INSERT;", nullptr) == 0,
          [&] { return wages->GetErrorInfo()->GetErrorMsg(); });
    stages.End("wage rows of the month saved", start, name);
    rows = nullptr;
    Ref<kwo::IKWO_YKYJ_TaxItems> loaded = wages->NewTaxItems();
    start = stages.Start();
    Check(wages->LoadObjects(loaded.get(), true, nullptr, nullptr, nullptr, false) == 0,
          [&] { return wages->GetErrorInfo()->GetErrorMsg(); });
    Check(loaded->GetCount() == payees, "every wage row reloaded");
    stages.End("wage rows of the month reloaded", start, name);
}

// The month declared through the declaring road; with `stages`, each step as a stage of `name`.
void Declare(int month, Stages* stages, const std::string& name) {
    Ref<kwo::IYKYJDeclareManager> declaring = kwo::GetKWO_YKYJ_CategoryManager()->GetDeclareManager();
    auto failure = [&] { return declaring->GetErrorInfo()->GetErrorMsg().substr(0, 300); };
    auto start = [&] { return stages ? stages->Start() : Clock::now(); };
    auto end = [&](const char* stage, Clock::time_point from) {
        if (stages)
            stages->End(stage, from, name, true);
    };
    Clock::time_point from = start();
    if (stages) {
        Check(declaring->CanDeclare(), [&] { return "checks: " + failure(); });
        end("checks before the declaration", from);
    }
    Ref<kwo::IYKYJDeclareInfo> record =
        kwo::Query<kwo::IYKYJDeclareInfo>(declaring->GetCurrentDeclareInfo().get());
    Check(static_cast<bool>(record), "the month's declaration of " + Month(month));
    std::vector<std::string> files;
    from = start();
    Check(declaring->MakeDeclareFiles(record.get(), files, nullptr) == 0,
          [&] { return "files: " + failure(); });
    end("declaration files", from);
    from = start();
    Check(declaring->Declare(record.get(), nullptr) == 0, [&] { return "send: " + failure(); });
    end("declaration sent to the local bureau", from);
    from = start();
    Check(declaring->FeedBack(record.get(), nullptr) == 0, [&] { return "feedback: " + failure(); });
    Check(record->GetSBFKBZ() == 3, "the feedback says declared");
    end("feedback of the declaration", from);
}

// The month from its fetch (after January) to its feedback, stage by stage.
void RunMonth(Stages& stages, int payees, int month) {
    const std::string name = MonthName(month);
    if (month > 1) {
        Ref<kwo::IYKYJPreviousTaxManager> previous = kwo::GetYKYJPreviousTaxManager();
        Check(static_cast<bool>(previous), "earlier-period manager");
        Ref<kwo::IYKYJPreviousTaxItems> earlier;
        const Clock::time_point start = stages.Start();
        Check(previous->Download("", earlier, nullptr) == 0,
              [&] { return previous->GetErrorInfo()->GetErrorMsg(); });
        // Every payee's wages of the months before, as November declared them.
        Check(earlier && earlier->GetCount() == payees, "the earlier months' figures of every payee");
        stages.End("earlier months' figures fetched", start, name, true);
    }
    {
        Ref<kwo::IYKYJTaxCalcManager> calc = kwo::GetYKYJTaxCalcManager();
        Check(static_cast<bool>(calc), "calculation manager");
        const Clock::time_point start = stages.Start();
        Check(calc->Init(nullptr), [&] { return calc->GetErrorInfo()->GetErrorMsg(); });
        Check(calc->CalcTax(static_cast<kwo::IProgressView*>(nullptr)) == 0,
              [&] { return calc->GetErrorInfo()->GetErrorMsg(); });
        Check(calc->Summarize(nullptr), [&] { return calc->GetErrorInfo()->GetErrorMsg(); });
        stages.End("month calculation", start, name, true);
    }
    Declare(month, &stages, name);
    {
        // After the month, so that the pages it reads are not the files stage's cache.
        const std::string next = month == 12 ? Month(kYear + 1, 1) : Month(month + 1);
        Ref<kwo::TYKYJDeclareInfo> info(new kwo::TYKYJDeclareInfo({Month(month), next, kAgent, "A007"}));
        kwo_bench::TBusinessDocumentsOnly generator;
        std::vector<std::string> files;
        const Clock::time_point start = stages.Start();
        generator.GenerateReportFile(info.get(), files, nullptr);
        Check(generator.written, generator.GetErrorInfo()->GetErrorMsg());
        stages.End("declaration documents alone, beside the month", start, name);
    }
    stages.EndMonth(name);
}

// The columns of January's results carried to month `month`: the key's columns as they are but the
// month, the rate and its deduction as they are, the year's figures grown to `month` months of January's
// (the tax withheld before the month `month` - 1 months of it, the tax of the month one month's).
std::string CarriedColumns(const std::vector<std::string>& columns, int month) {
    std::string select;
    for (const std::string& c : columns) {
        select += select.empty() ? "" : ", ";
        if (c == "SDYF")
            select += "'" + Month(month) + "'";
        else if (c == "KJYWRID" || c == "NSRID" || c == "SDXM" || c == "SL" || c == "SSKCS" || c == "SBSJBZ")
            select += c;
        else if (c == "YKJSE")
            select += "YINGKJSE * " + std::to_string(month - 1);
        else if (c == "YBTSE")
            select += "YINGKJSE";
        else
            select += c + " * " + std::to_string(month);
    }
    return select;
}

// The statement that carries January's wage rows to month `month` as the wage manager would have saved
// them there: the month's dates and months, a row id of the month's own, and the rows calculated (their
// change flags cleared, as the calculation clears them). Its columns are the table's as it stands.
std::string CarriedWageRows(kwo::IDBMechanism* db, int month) {
    Ref<kwo::IDBQuery> info = db->NewQuery();
    Check(info->OpenSQL("PRAGMA table_info(KWO_YKYJ_GZXJB)"), "the wage table's columns");
    const std::string later = "'+" + std::to_string(month - 1) + " months'";
    std::string names;
    std::string select;
    for (; !info->IsEof(); info->Next()) {
        const std::string c = info->GetFields()->FieldByName("name")->AsString();
        names += (names.empty() ? "" : ", ") + c;
        select += select.empty() ? "" : ", ";
        if (c == "SDYF" || c == "KJYF")
            select += "'" + Month(month) + "'";
        else if (c == "QSRQ")
            select += "date(QSRQ, " + later + ")";
        else if (c == "ZZRQ")
            select += "date(QSRQ, " + later + ", '+1 month', '-1 day')";
        else if (c == "WYID")
            select += "WYID || '-" + std::to_string(month) + "'";
        else if (c == "GXBZ")
            select += "0";
        else
            select += c;
    }
    return "INSERT INTO KWO_YKYJ_GZXJB (" + names + ") SELECT " + select +
           " FROM KWO_YKYJ_GZXJB WHERE KJYWRID = " + std::to_string(kAgent) + " AND SDYF = '" + Month(1) +
           "';";
}

// The months from February up to `last` declared at the local bureau, outside the stages: January's
// wage rows and results carried to each month, the year's figures grown (the wage save and the
// calculation are the stages the bench times in January and December, and cost a large agent minutes a
// month), its totals summed and the month declared, sent and its feedback fetched. The carried rows are
// written without the rollback journal and its syncs: they are the bench's own setting of the stage,
// which a failure ends anyway, and with the journal every month wrote each page of the wage table's key
// twice, synced, as the key holds each payee's months side by side. The rows written are the same; the
// connection's own settings are back before the month's totals and declaration.
void DeclareEarlierMonths(kwo::IDBMechanism* db, int last) {
    const Clock::time_point start = Clock::now();
    const std::vector<std::pair<const char*, std::vector<std::string>>> results = {
        {"KWO_YKYJ_GZXJJSB",
         {"KJYWRID", "SDYF", "NSRID", "SRE", "MSSR", "ZXKC", "QTKC", "ZXFJKC", "KCXMHJ", "JCFY", "YNSSDE",
          "SL", "SSKCS", "YNSE", "JMSE", "YINGKJSE", "YKJSE", "YBTSE", "ZYKCDJZE"}},
        {"KWO_YKYJ_GZXJFCB",
         {"KJYWRID", "SDYF", "NSRID", "SDXM", "SRE",  "MSSR",     "ZXKC",  "ZXFJKC", "QTKC",   "JCFY",
          "YNSSDE",  "SL",   "SSKCS", "YNSE", "JMSE", "YINGKJSE", "YKJSE", "YBTSE",  "SBSJBZ", "ZYKCDJZE"}},
    };
    for (int month = 2; month <= last; ++month) {
        Check(kwo::GetGlobalVars()->GetSystemBusinessInfo()->SwitchSDYF(Month(month), 0, nullptr),
              "month " + Month(month));
        Ref<kwo::IDBCommand> command = db->NewCommand();
        const std::string where = " WHERE KJYWRID = " + std::to_string(kAgent) + " AND SDYF = ";
        const Clock::time_point carried = Clock::now();
        std::string sql =
            "PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF; BEGIN;" + CarriedWageRows(db, month);
        for (const auto& [table, columns] : results) {
            std::string names;
            for (const std::string& c : columns)
                names += (names.empty() ? "" : ", ") + c;
            sql += std::string("INSERT INTO ") + table + " (" + names + ") SELECT " +
                   CarriedColumns(columns, month) + " FROM " + table + where + "'" + Month(1) + "';";
        }
        sql += std::string("COMMIT;") + kwo::tessera::kConnectionPragmas;
        Check(command->ExecSQL(sql), [&] { return "results carried: " + command->GetLastErrorText(); });
        const double carrying = Seconds(carried);
        Ref<kwo::IYKYJTaxCalcManager> calc = kwo::GetYKYJTaxCalcManager();
        Check(calc && calc->Init(nullptr) && calc->Summarize(nullptr),
              [&] { return "totals of " + Month(month) + ": " + calc->GetErrorInfo()->GetErrorMsg(); });
        Declare(month, nullptr, MonthName(month));
        // A million payees' months take minutes each: the run shows how far it is.
        std::printf("%s declared at the local bureau in %.1f s, its rows carried in %.1f s\n",
                    MonthName(month), Seconds(carried), carrying);
        std::fflush(stdout);
    }
    std::printf("the months from February to %s declared at the local bureau in %.1f s\n", MonthName(last),
                Seconds(start));
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    const int payees = argc > 1 ? std::atoi(argv[1]) : 100'000;
    Check(payees > 0 && payees <= 1'000'000, "payees between 1 and 1000000");
    kwo_bench::BenchAgent agent("ykyj-scale-bench", Month(1));
    kwo::TTaxNsrManager* nsr = &agent.Payees();
    Ref<kwo::IDBMechanism> db = kwo::GetGlobalVars()->GetDBMechanism();
    std::printf("one agent with %d payees\n", payees);
    kwo_bench::JointPeak joint(agent.BureauPid());
    Stages stages(db.get());

    {
        Ref<kwo::INsrItems> list = agent.NewPayees(payees);
        const Clock::time_point start = stages.Start();
        Check(nsr->SaveNsrItems(list.get(), "SAVETYPE=INSERT;", nullptr, 0) == 0,
              [&] { return nsr->GetErrorInfo()->GetErrorMsg(); });
        stages.End("payees saved", start);
    }
    {
        Ref<kwo::INsrItems> all = nsr->GetAllNsrItems();
        Check(all->GetCount() == payees, "every payee stored");
        // The ids are the benchmark's own list, not the look-ups' work: made room for before the clock
        // starts, so that its growth's fresh pages are not timed.
        std::vector<std::string> ids;
        ids.reserve(static_cast<size_t>(payees));
        const Clock::time_point start = stages.Start();
        for (int i = 0; i < payees; ++i) {
            Ref<kwo::INsrItem> p = all->GetNsrItem(i);
            Check(nsr->FindNsrItemByNSRID(p->GetNSRID()) &&
                      all->FindByDocument("201", kwo_bench::IdCard(i)) >= 0,
                  [&] { return "lookup of payee " + std::to_string(i); });
            ids.push_back(p->GetNSRID());
        }
        stages.End("payees looked up by id and by document", start);
    }
    SaveWages(stages, agent, payees, 1, MonthName(1));
    RunMonth(stages, payees, 1);
    DeclareEarlierMonths(db.get(), 11);
    Check(kwo::GetGlobalVars()->GetSystemBusinessInfo()->SwitchSDYF(Month(12), 0, nullptr),
          "month " + Month(12));
    SaveWages(stages, agent, payees, 12, MonthName(12));
    RunMonth(stages, payees, 12);

    // The bureau writes its snapshot as it stops: the joint peak is sampled through that too.
    std::printf("the local bureau's peak before its stop: %.1f MiB\n",
                static_cast<double>(agent.BureauPeakKiB()) / 1024);
    const long bureauPeak = agent.StopBureau();
    joint.Stop();
    std::printf("the local bureau's peak: %.1f MiB, both processes at once: %.1f MiB\n",
                static_cast<double>(bureauPeak) / 1024, static_cast<double>(joint.KiB()) / 1024);
    std::printf("kwo-peak\tbureau\t%ld\n", bureauPeak);
    std::printf("kwo-peak\tjoint\t%ld\n", joint.KiB());
    std::fflush(stdout);
    db = nullptr;
    return 0;
}

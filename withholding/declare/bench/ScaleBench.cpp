// One agent with many payees, stage by stage as a month goes: the payees saved through the payee
// manager and each looked up by id and by document, a month of wage rows saved through the wage manager
// and reloaded, the month calculation, the business documents of the declaration, and the declaring
// road against the staged local bureau run as its own process: the checks, the declaration files, the
// send and the feedback. Each stage starts with the database's page cache empty and prints its time and
// the most the process held during it; the run ends with the month's time from its calculation to its
// feedback and the local bureau's peak. Run by hand or through scripts/bench --payees N:
// ykyj_scale_bench [payees] (100000 unless given).
//
// It needs the staged corehub and WireLink modules, kwo-bureau and resources of the build
// (KWO_STAGE_DIR).

#include <stdlib.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "framework/accessors/GlobalVarsAccess.h"
#include "payees/manager/TaxNsrManager.h"
#include "testing/BenchSupport.h"
#include "withholding/calc/manager/TaxCalcManagerIntf.h"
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

// The stages of the run: each stage's time and the most the process held during it (what it holds
// from the stages before included), and the month's time from its calculation to its feedback.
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

    // The stage's line; `month`: the stage is one of the month's, from its calculation to its feedback.
    void End(const char* name, Clock::time_point start, bool month = false) {
        const double seconds = Seconds(start);
        const long peak = peak_.KiB();
        if (month) {
            monthSeconds_ += seconds;
            monthPeak_ = std::max(monthPeak_, peak);
        }
        Line(name, seconds, peak);
    }

    // The month's line, and the bureau's peak beside the client's.
    void EndMonth(long bureauPeakKiB) {
        Line("the month, calculation to feedback", monthSeconds_, monthPeak_);
        std::printf("the local bureau's peak: %.1f MiB\n", static_cast<double>(bureauPeakKiB) / 1024);
        std::printf("kwo-peak\tbureau\t%ld\n", bureauPeakKiB);
        std::fflush(stdout);
    }

  private:
    static void Line(const char* name, double seconds, long peak) {
        std::printf("%-44s %9.3f s  %9.1f MiB\n", name, seconds, static_cast<double>(peak) / 1024);
        std::printf("kwo-stage\t%s\t%.4f\t%ld\n", name, seconds, peak);
        std::fflush(stdout);
    }

    kwo::IDBMechanism* db_;
    kwo_bench::PeakSince peak_;
    double monthSeconds_ = 0;
    long monthPeak_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
    const int payees = argc > 1 ? std::atoi(argv[1]) : 100'000;
    Check(payees > 0 && payees <= 1'000'000, "payees between 1 and 1000000");
    kwo_bench::BenchAgent agent("ykyj-scale-bench", "202406");
    kwo::TTaxNsrManager* nsr = &agent.Payees();
    Ref<kwo::IDBMechanism> db = kwo::GetGlobalVars()->GetDBMechanism();
    std::printf("one agent with %d payees\n", payees);
    Stages stages(db.get());

    {
        Ref<kwo::INsrItems> list = agent.NewPayees(payees);
        const Clock::time_point start = stages.Start();
        Check(nsr->SaveNsrItems(list.get(), "SAVETYPE=INSERT;", nullptr, 0) == 0,
              [&] { return nsr->GetErrorInfo()->GetErrorMsg(); });
        stages.End("payees saved", start);
    }
    std::vector<std::string> ids;
    {
        Ref<kwo::INsrItems> all = nsr->GetAllNsrItems();
        Check(all->GetCount() == payees, "every payee stored");
        // The ids are the benchmark's own list, not the look-ups' work: made room for before the clock
        // starts, so that its growth's fresh pages are not timed.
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
    {
        Ref<kwo::TWageItemManager> wages = agent.NewWages();
        Ref<kwo::IKWO_YKYJ_TaxItems> rows =
            kwo_bench::BenchAgent::NewWageRows(*wages, ids, [](int i) { return 8000 + i % 30000; });
        // The ids only made the rows: a client saving its month holds no such list beside them.
        std::vector<std::string>().swap(ids);
        Clock::time_point start = stages.Start();
        Check(wages->SaveObjects(rows.get(), "SAVETYPE=INSERT;", nullptr) == 0,
              [&] { return wages->GetErrorInfo()->GetErrorMsg(); });
        stages.End("wage rows of the month saved", start);
        rows = nullptr;
        Ref<kwo::IKWO_YKYJ_TaxItems> loaded = wages->NewTaxItems();
        start = stages.Start();
        Check(wages->LoadObjects(loaded.get(), true, nullptr, nullptr, nullptr, false) == 0,
              [&] { return wages->GetErrorInfo()->GetErrorMsg(); });
        Check(loaded->GetCount() == payees, "every wage row reloaded");
        stages.End("wage rows of the month reloaded", start);
    }
    {
        Ref<kwo::IYKYJTaxCalcManager> calc = kwo::GetYKYJTaxCalcManager();
        Check(static_cast<bool>(calc), "calculation manager");
        const Clock::time_point start = stages.Start();
        Check(calc->CalcTax(static_cast<kwo::IProgressView*>(nullptr)) == 0,
              [&] { return calc->GetErrorInfo()->GetErrorMsg(); });
        Check(calc->Summarize(nullptr), [&] { return calc->GetErrorInfo()->GetErrorMsg(); });
        stages.End("month calculation", start, true);
    }
    {
        Ref<kwo::TYKYJDeclareInfo> info(new kwo::TYKYJDeclareInfo({"202406", "202407", 7, "A007"}));
        kwo_bench::TBusinessDocumentsOnly generator;
        std::vector<std::string> files;
        const Clock::time_point start = stages.Start();
        generator.GenerateReportFile(info.get(), files, nullptr);
        Check(generator.written, generator.GetErrorInfo()->GetErrorMsg());
        stages.End("declaration documents", start, true);
    }
    {
        Ref<kwo::IYKYJDeclareManager> declaring = kwo::GetKWO_YKYJ_CategoryManager()->GetDeclareManager();
        auto failure = [&] { return declaring->GetErrorInfo()->GetErrorMsg().substr(0, 300); };
        Clock::time_point start = stages.Start();
        Check(declaring->CanDeclare(), [&] { return "checks: " + failure(); });
        stages.End("checks before the declaration", start, true);
        Ref<kwo::IYKYJDeclareInfo> record =
            kwo::Query<kwo::IYKYJDeclareInfo>(declaring->GetCurrentDeclareInfo().get());
        Check(static_cast<bool>(record), "the month's declaration");
        std::vector<std::string> files;
        start = stages.Start();
        Check(declaring->MakeDeclareFiles(record.get(), files, nullptr) == 0,
              [&] { return "files: " + failure(); });
        stages.End("declaration files", start, true);
        start = stages.Start();
        Check(declaring->Declare(record.get(), nullptr) == 0, [&] { return "send: " + failure(); });
        stages.End("declaration sent to the local bureau", start, true);
        start = stages.Start();
        Check(declaring->FeedBack(record.get(), nullptr) == 0, [&] { return "feedback: " + failure(); });
        Check(record->GetSBFKBZ() == 3, "the feedback says declared");
        stages.End("feedback of the declaration", start, true);
    }

    stages.EndMonth(agent.BureauPeakKiB());
    db = nullptr;
    return 0;
}

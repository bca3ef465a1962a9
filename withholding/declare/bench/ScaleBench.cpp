// One agent with many payees, stage by stage as a month goes: the payees saved through the payee
// manager and each looked up by id and by document, a month of wage rows saved through the wage manager
// and reloaded, the month calculation, the business documents of the declaration, and the declaring
// road against the staged local bureau run as its own process: the checks, the declaration files, the
// send and the feedback. Each stage starts with the database's page cache empty and prints its time and
// the process's peak memory after it. Run by hand or through scripts/bench --payees N:
// ykyj_scale_bench [payees] (100000 unless given).
//
// It needs the staged corehub and WireLink modules, kwo-bureau and resources of the build
// (KWO_STAGE_DIR).

#include <stdlib.h>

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
using kwo_bench::PeakKiB;
using kwo_bench::Seconds;

// The start of a stage, with the connection's page cache emptied first. Every stage then reads the
// pages it needs at every size: at 100,000 payees the pages the stage before read would still be in
// the cache, at 1,000,000 they are not, and the per-payee comparison of the two sizes would measure the
// cache the stage before left rather than the stage.
Clock::time_point StageStart(kwo::IDBMechanism* db) {
    Ref<kwo::IDBCommand> shrink = db->NewCommand();
    shrink->SetSQL("PRAGMA shrink_memory");
    Check(shrink->Execute(), "the page cache emptied");
    return Clock::now();
}

void Stage(const char* name, Clock::time_point start) {
    const double seconds = Seconds(start);
    const long peak = PeakKiB();
    std::printf("%-44s %9.3f s  %9.1f MiB\n", name, seconds, static_cast<double>(peak) / 1024);
    std::printf("kwo-stage\t%s\t%.4f\t%ld\n", name, seconds, peak);
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    const int payees = argc > 1 ? std::atoi(argv[1]) : 100'000;
    Check(payees > 0 && payees <= 1'000'000, "payees between 1 and 1000000");
    kwo_bench::BenchAgent agent("ykyj-scale-bench", "202406");
    kwo::TTaxNsrManager* nsr = &agent.Payees();
    Ref<kwo::IDBMechanism> db = kwo::GetGlobalVars()->GetDBMechanism();
    std::printf("one agent with %d payees\n", payees);

    {
        Ref<kwo::INsrItems> list = agent.NewPayees(payees);
        const Clock::time_point start = StageStart(db.get());
        Check(nsr->SaveNsrItems(list.get(), "SAVETYPE=INSERT;", nullptr, 0) == 0,
              [&] { return nsr->GetErrorInfo()->GetErrorMsg(); });
        Stage("payees saved", start);
    }
    std::vector<std::string> ids;
    {
        Ref<kwo::INsrItems> all = nsr->GetAllNsrItems();
        Check(all->GetCount() == payees, "every payee stored");
        const Clock::time_point start = StageStart(db.get());
        for (int i = 0; i < payees; ++i) {
            Ref<kwo::INsrItem> p = all->GetNsrItem(i);
            Check(nsr->FindNsrItemByNSRID(p->GetNSRID()) &&
                      all->FindByDocument("201", kwo_bench::IdCard(i)) >= 0,
                  [&] { return "lookup of payee " + std::to_string(i); });
            ids.push_back(p->GetNSRID());
        }
        Stage("payees looked up by id and by document", start);
    }
    {
        Ref<kwo::TWageItemManager> wages = agent.NewWages();
        Ref<kwo::IKWO_YKYJ_TaxItems> rows =
            kwo_bench::BenchAgent::NewWageRows(*wages, ids, [](int i) { return 8000 + i % 30000; });
        Clock::time_point start = StageStart(db.get());
        Check(wages->SaveObjects(rows.get(), "SAVETYPE=INSERT;", nullptr) == 0,
              [&] { return wages->GetErrorInfo()->GetErrorMsg(); });
        Stage("wage rows of the month saved", start);
        rows = nullptr;
        Ref<kwo::IKWO_YKYJ_TaxItems> loaded = wages->NewTaxItems();
        start = StageStart(db.get());
        Check(wages->LoadObjects(loaded.get(), true, nullptr, nullptr, nullptr, false) == 0,
              [&] { return wages->GetErrorInfo()->GetErrorMsg(); });
        Check(loaded->GetCount() == payees, "every wage row reloaded");
        Stage("wage rows of the month reloaded", start);
    }
    {
        Ref<kwo::IYKYJTaxCalcManager> calc = kwo::GetYKYJTaxCalcManager();
        Check(static_cast<bool>(calc), "calculation manager");
        const Clock::time_point start = StageStart(db.get());
        Check(calc->CalcTax(static_cast<kwo::IProgressView*>(nullptr)) == 0,
              [&] { return calc->GetErrorInfo()->GetErrorMsg(); });
        Check(calc->Summarize(nullptr), [&] { return calc->GetErrorInfo()->GetErrorMsg(); });
        Stage("month calculation", start);
    }
    {
        Ref<kwo::TYKYJDeclareInfo> info(new kwo::TYKYJDeclareInfo({"202406", "202407", 7, "A007"}));
        kwo_bench::TBusinessDocumentsOnly generator;
        std::vector<std::string> files;
        const Clock::time_point start = StageStart(db.get());
        generator.GenerateReportFile(info.get(), files, nullptr);
        Check(generator.written, generator.GetErrorInfo()->GetErrorMsg());
        Stage("declaration documents", start);
    }
    {
        Ref<kwo::IYKYJDeclareManager> declaring = kwo::GetKWO_YKYJ_CategoryManager()->GetDeclareManager();
        auto failure = [&] { return declaring->GetErrorInfo()->GetErrorMsg().substr(0, 300); };
        Clock::time_point start = StageStart(db.get());
        Check(declaring->CanDeclare(), [&] { return "checks: " + failure(); });
        Stage("checks before the declaration", start);
        Ref<kwo::IYKYJDeclareInfo> record =
            kwo::Query<kwo::IYKYJDeclareInfo>(declaring->GetCurrentDeclareInfo().get());
        Check(static_cast<bool>(record), "the month's declaration");
        std::vector<std::string> files;
        start = StageStart(db.get());
        Check(declaring->MakeDeclareFiles(record.get(), files, nullptr) == 0,
              [&] { return "files: " + failure(); });
        Stage("declaration files", start);
        start = StageStart(db.get());
        Check(declaring->Declare(record.get(), nullptr) == 0, [&] { return "send: " + failure(); });
        Stage("declaration sent to the local bureau", start);
        start = StageStart(db.get());
        Check(declaring->FeedBack(record.get(), nullptr) == 0, [&] { return "feedback: " + failure(); });
        Check(record->GetSBFKBZ() == 3, "the feedback says declared");
        Stage("feedback of the declaration", start);
    }

    db = nullptr;
    return 0;
}

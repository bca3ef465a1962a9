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

#include "bureau/testing/BureauProcess.h"
#include "declaring/testing/DeclaringTesting.h"
#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/module/ServiceRegistry.h"
#include "outside/ravelin/Ravelin.h"
#include "payees/manager/IdCardNumber.h"
#include "payees/manager/TaxNsrManager.h"
#include "testing/BenchSupport.h"
#include "withholding/calc/insurance/InsuranceRegistration.h"
#include "withholding/calc/manager/TaxCalcManagerIntf.h"
#include "withholding/calc/manager/TaxCalcRegistration.h"
#include "withholding/calc/previous/PreviousRegistration.h"
#include "withholding/calc/reliefs/ReliefsRegistration.h"
#include "withholding/declare/DeclareManager.h"
#include "withholding/declare/DeclareRegistration.h"
#include "withholding/declare/SBCBManager.h"
#include "withholding/declare/YKYJDeclareInfo.h"
#include "withholding/declare/documents/YKYJReportFileGenerator.h"
#include "withholding/items/CategoryManager.h"
#include "withholding/managers/ItemManagers.h"
#include "withholding/managers/ManagerRegistration.h"
#include "withholding/managers/WageManager.h"
#include "withholding/testing/BusinessDocuments.h"
#include "withholding/testing/HubEnvironment.h"

namespace {

namespace fs = std::filesystem;
using kwo::Ref;
using kwo_bench::Check;
using kwo_bench::Clock;
using kwo_bench::PeakKiB;
using kwo_bench::Seconds;

// A valid resident identity card for payee i (a million distinct numbers).
std::string IdCard(int i) {
    char first17[32];
    std::snprintf(first17, sizeof first17, "%06d19900101%03d", 110000 + i / 1000, i % 1000);
    return std::string(first17) + kwo::IdCardCheckChar(first17);
}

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
    const fs::path dir = kwo_test::NewTestFolder("ykyj-scale-bench");
    Check(!dir.empty(), "temp folder");
    // The shipped resources with a communication file of the bench's own: the servers are the staged
    // local bureau, started as the client finds it, in a process of its own.
    const fs::path resources = kwo_test::LinkResources(dir, "MainCommunication.ncc");
    kwo_test::SetHubEnvironment(dir, "bench", resources);
    kwo::localbureau::BureauProcess bureau({"--port=0", "--data=" + (dir / "bureau").string()});
    Check(bureau.Ready(), [&] { return "local bureau: " + bureau.Output(); });
    kwo_test::WritePeerCommunications(resources / "Configs", bureau.Port(), bureau.CaFile(), 600);
    // The module's generator without the platform bridge, which the bench does not run.
    kwo::TYKYJDeclareManager::SetReportGeneratorFactory([] {
        return std::make_unique<kwo_declaring_test::TBridgeFreeGenerator<kwo::TYKYJReportFileGenerator>>();
    });
    Check(InitServiceFactory("KWOKHD"), "service library");
    kwo::RegisterItemManagers();
    kwo::RegisterDeclareClasses();
    kwo::RegisterPreviousClasses();
    kwo::RegisterTaxCalcManagerClasses();
    kwo::RegisterReliefsClasses();
    kwo::RegisterInsuranceClasses();
    Check(kwo_test::ExposeServiceClasses({kwo::IYKYJTaxCalcManager::IID, kwo::IYKYJPreviousTaxManager::IID,
                                          kwo::IYKYJDeclareManager::IID})
              .empty(),
          "service classes");
    Check(RavelinRegisterServiceClass(kwo::IKWO_YKYJ_SBCBManager::IID.ToString().c_str(),
                                      kwo::CreatorOf<kwo::TKWO_YKYJ_SBCBManager>()),
          "sub-table manager");
    for (const char* module : {"/corehub.so", "/WireLink.so"})
        Check(ServiceFactory()->LoadModule(std::string(KWO_STAGE_DIR) + module, ""), module);
    Ref<kwo::TTaxNsrManager> nsr;
    const std::string started =
        kwo_test::StartDeclaringAgent(resources, 7, "91310000MA1K000001", "测试扣缴单位", "202406", nsr);
    Check(started.empty(), started);
    Ref<kwo::IDBMechanism> db = kwo::GetGlobalVars()->GetDBMechanism();
    std::printf("one agent with %d payees\n", payees);

    {
        Ref<kwo::INsrItems> list = nsr->NewNsrItems();
        const kwo::DateTime employed = *kwo::DateTime::FromParts(2020, 1, 1);
        kwo::NsrMonthStateData employedSince;
        employedSince.sdyf = "202001";
        employedSince.sfgy = 10;
        for (int i = 0; i < payees; ++i) {
            Ref<kwo::INsrItem> p = nsr->NewNsrItem();
            p->SetZZHM(IdCard(i));
            p->DeriveFromProp("ZZHM");
            p->SetXM("职工" + std::to_string(i));
            p->SetGH("G" + std::to_string(i));
            p->SetGJ("156");
            p->SetSFGY(10);
            p->SetLXDH("138" + std::to_string(10'000'000 + i));
            p->SetRZSGRQ(employed);
            // Reported to the bureau before: the declaration names its registration number.
            p->SetZZRDJXH("DJ" + std::to_string(i));
            kwo::TNsrItem::From(p.get())->MonthStates().push_back(employedSince);
            list->AddNsrItem(p.get());
        }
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
            Check(nsr->FindNsrItemByNSRID(p->GetNSRID()) && all->FindByDocument("201", IdCard(i)) >= 0,
                  [&] { return "lookup of payee " + std::to_string(i); });
            ids.push_back(p->GetNSRID());
        }
        Stage("payees looked up by id and by document", start);
    }
    {
        Ref<kwo::TWageItemManager> wages(new kwo::TWageItemManager);
        wages->SetTaxNsrManager(nsr.get());
        Check(wages->Init() == 0, [&] { return wages->GetErrorInfo()->GetErrorMsg(); });
        Ref<kwo::IKWO_YKYJ_TaxItems> rows = wages->NewTaxItems();
        for (int i = 0; i < payees; ++i) {
            Ref<kwo::IKWO_YKYJ_TaxItem> row;
            Check(wages->NewTaxItem(row, "0101") == 0, "new row");
            row->SetNSRID(ids[static_cast<size_t>(i)]);
            row->SetSRE(kwo::Amount::FromYuan(8000 + i % 30000));
            rows->AddTaxItem(row.get());
        }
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

    kwo::ReleaseCategoryManagers();
    nsr = nullptr;
    db = nullptr;
    UnServiceFactory();
    kwo::TYKYJDeclareManager::SetReportGeneratorFactory(nullptr);
    bureau.Stop();
    kwo_test::ClearHubEnvironment(dir);
    return 0;
}

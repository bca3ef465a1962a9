// The non-resident report of a month with many income rows (each payee one comprehensive-income row,
// every tenth with a reduced tax explained by one stored reduction item, so the reduction schedule is
// written too), beside pugixml writing documents of the same shape and size (a detail row of 30
// children per row, a schedule row of 16 children per reduction) in the same run. Each size runs in its own
// process, so the peak memory reported is that size's. Run by hand: fjm_declaration_bench [rows ...] (default
// 100000).
//
// It needs the staged corehub module and resources of the build (KWO_STAGE_DIR).

#include <cstdlib>
#include <filesystem>
#include <string>

#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/module/ServiceRegistry.h"
#include "nonresident/declaration/FJMAttachedDocuments.h"
#include "nonresident/declaration/FJMDeclareInfo.h"
#include "nonresident/declaration/FJMDeclareManager.h"
#include "nonresident/declaration/FJMDeclareRegistration.h"
#include "nonresident/declaration/FJMGQZRFBManager.h"
#include "nonresident/declaration/FJMReportFileGenerator.h"
#include "nonresident/reliefs/FJMReliefsRegistration.h"
#include "outside/ravelin/Ravelin.h"
#include "payees/manager/NsrItem.h"
#include "payees/manager/TaxNsrManager.h"
#include "withholding/testing/BenchSupport.h"
#include "withholding/testing/BusinessDocuments.h"
#include "withholding/testing/DocumentsBench.h"
#include "withholding/testing/HubEnvironment.h"

namespace {

namespace fs = std::filesystem;
using kwo::Ref;
using kwo_bench::Check;
using kwo_bench::Clock;
using kwo_bench::PeakKiB;
using kwo_bench::Seconds;

constexpr kwo_bench::DocumentShape kShape{"fjmdkdjbgbYwbw", "fjmdkdjbgbMxLb", "fjmdkdjbgbMx", "fjmdkdjbgb",
                                          "30000"};

void RunSize(int rows) {
    const fs::path dir = kwo_test::NewTestFolder("fjm-declaration-bench");
    Check(!dir.empty(), "temp folder");
    kwo_test::SetHubEnvironment(dir, "bench");
    Check(InitServiceFactory("KWOKHD"), "service library");
    Check(ServiceFactory()->LoadModule(KWO_STAGE_DIR "/corehub.so", ""), "corehub");
    Ref<kwo::TTaxNsrManager> nsr;
    const std::string started = kwo_test::StartAgentMonth(7, "A007", "202406", nsr);
    Check(started.empty(), started);
    Ref<kwo::IDBMechanism> db = kwo::GetGlobalVars()->GetDBMechanism();

    // The month (not timed).
    Check(db->BeginTrans(), "transaction");
    Ref<kwo::IDBCommand> income = db->NewCommand();
    income->SetSQL(
        "INSERT INTO KWO_FJM_LDSDB (KJYWRID, SDYF, NSRID, SDXM, WYID, SRE, JCFY, YNSSDE, SL, SSKCS, YNSE, "
        "YINGKJSE, YBTSE, JMSE) VALUES (7, '202406', :N, '0102', :W, 30000, 5000, 25000, 20, 1410, 3590, "
        "3590, "
        "3590, :J)");
    Ref<kwo::IDBCommand> item = db->NewCommand();
    item->SetSQL(
        "INSERT INTO KWO_FJM_JMMXB (KJYWRID, NSRID, SDYF, SDXM, JMSX, JMXZ, JMJE, JMFS, SJLY) VALUES (7, :N, "
        "'202406', '0102', 'SXA031900042', '0005012710', 100, 0, 0)");
    for (int i = 0; i < rows; ++i) {
        const std::string id = "FJM" + std::to_string(1'000'000 + i);
        Ref<kwo::TNsrItem> p(new kwo::TNsrItem);
        p->SetNSRID(id);
        p->SetXM("Payee " + std::to_string(i));
        p->SetZZLX("208");
        p->SetZZHM("E" + std::to_string(10'000'000 + i));
        p->SetGJ("840");
        nsr->GetAllNsrItems()->AddNsrItem(p.get());
        Ref<kwo::IDBParamList> params = income->GetParams();
        params->GetParam(0)->SetAsString(id);
        params->GetParam(1)->SetAsString("W" + id);
        params->GetParam(2)->SetAsInteger(i % 10 == 0 ? 100 : 0);
        Check(income->Execute(), income->GetLastErrorText());
        if (i % 10 == 0) {
            item->GetParams()->GetParam(0)->SetAsString(id);
            Check(item->Execute(), item->GetLastErrorText());
        }
    }
    Check(db->CommitTrans(), "commit");
    kwo::RegisterFJMReliefsClasses();
    kwo::RegisterFJMDeclareClasses();
    for (const kwo::Guid& iid :
         {kwo::IKWO_FJM_JMXXManager::IID, kwo::IFJM_GQZRFB_Manager::IID, kwo::IFJMDeclareManager::IID}) {
        const std::string key = iid.ToString();
        Check(RavelinRegisterServiceClass(key.c_str(), kwo::FindServiceClass(key)), "attached forms");
    }
    const long before = PeakKiB();

    Ref<kwo::TFJMDeclareInfo> info(new kwo::TFJMDeclareInfo({"202406", "202407", 7, "A007"}));
    kwo_bench::TDocumentsOnly<kwo::TFJMReportFileGenerator> generator;
    std::vector<std::string> files;
    generator.GenerateReportFile(info.get(), files, nullptr);
    Check(generator.written, generator.GetErrorInfo()->GetErrorMsg());
    const long after = PeakKiB();
    const std::string temp = kwo::GetSubAppInfo()->GetTempPath();
    const std::uintmax_t bytes =
        fs::file_size(temp + kwo::kFJMDocument) + fs::file_size(temp + kwo::kFJMReliefDocument);
    const double pugi = kwo_bench::PugiDocuments(kShape, rows, (dir / "pugi.xml").string(),
                                                 (dir / "pugi-schedule.xml").string());
    kwo_bench::ReportDocuments("non-resident report", rows, generator.seconds, bytes, pugi,
                               fs::file_size(dir / "pugi.xml") + fs::file_size(dir / "pugi-schedule.xml"),
                               before, after);
    nsr = nullptr;
    db = nullptr;
    UnServiceFactory();
    kwo_test::ClearHubEnvironment(dir);
}

}  // namespace

int main(int argc, char** argv) {
    return kwo_bench::RunSizes(argc, argv, {"100000"},
                               [](const std::string& size) { RunSize(std::atoi(size.c_str())); });
}

// The classified report of a month with many income rows (each payee one incidental-income row, every
// tenth with a reduced tax explained by one stored reduction item, so the reduction schedule is written
// too), beside pugixml writing documents of the same shape and size (a detail row of 30 children per
// row, a schedule row of 16 children per reduction) in the same run. Each size runs in its own process,
// so the peak memory reported is that size's. Run by hand: flsd_documents_bench [rows ...] (default
// 100000).
//
// It needs the staged corehub module and resources of the build (KWO_STAGE_DIR).

#include <cstdlib>
#include <filesystem>
#include <string>

#include "classified/service/FLSDDeclareInfo.h"
#include "classified/service/FLSDDeclareManager.h"
#include "classified/service/FLSDGQZRFBManager.h"
#include "classified/service/FLSDRegistration.h"
#include "classified/service/FLSDReportFileGenerator.h"
#include "classified/service/KindManagers.h"
#include "classified/service/ReliefManager.h"
#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/module/ServiceRegistry.h"
#include "outside/ravelin/Ravelin.h"
#include "payees/manager/NsrItem.h"
#include "payees/manager/TaxNsrManager.h"
#include "testing/BenchSupport.h"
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

constexpr kwo_bench::DocumentShape kShape{"flsddkdjbgbYwbw", "flsddkdjbgbMxLb", "flsddkdjbgbMx",
                                          "flsddkdjbgb", "3000"};

void RunSize(int rows) {
    kwo_bench::BenchMonth month("flsd-documents-bench");
    Ref<kwo::IDBMechanism> db = month.db;

    // The month (not timed).
    Check(db->BeginTrans(), "transaction");
    Ref<kwo::IDBCommand> income = db->NewCommand();
    income->SetSQL(
        "INSERT INTO KWO_FLSD_MXB (KJYWRID, SDYF, KJYF, NSRID, SDXM, WYID, SRE, SREHS, YNSSDE, SL, YNSE, "
        "YINGKJSE, YBTSE, JMSE) VALUES (7, '202406', '202407', :N, '1001', :W, 3000, 3000, 3000, 20, 600, "
        "600, :Y, :J)");
    Ref<kwo::IDBCommand> item = db->NewCommand();
    item->SetSQL(
        "INSERT INTO KWO_FLSD_JMMXB (KJYWRID, WYID, NSRID, SDYF, SDXM, JMSX, JMXZ, JMJE, JMFS) VALUES (7, "
        ":W, "
        ":N, '202406', '1001', 'SXA031900042', '0005012710', 100, 0)");
    for (int i = 0; i < rows; ++i) {
        const std::string id = "FLSD" + std::to_string(1'000'000 + i);
        month.AddPayee(id, "Payee " + std::to_string(i), "201", "1101011990" + std::to_string(10'000'000 + i),
                       "156");
        const bool reduced = i % 10 == 0;
        Ref<kwo::IDBParamList> params = income->GetParams();
        params->ParamByName("N")->SetAsString(id);
        params->ParamByName("W")->SetAsString("W" + id);
        params->ParamByName("Y")->SetAsInteger(reduced ? 500 : 600);
        params->ParamByName("J")->SetAsInteger(reduced ? 100 : 0);
        Check(income->Execute(), income->GetLastErrorText());
        if (reduced) {
            item->GetParams()->ParamByName("W")->SetAsString("J" + id);
            item->GetParams()->ParamByName("N")->SetAsString(id);
            Check(item->Execute(), item->GetLastErrorText());
        }
    }
    Check(db->CommitTrans(), "commit");
    kwo::RegisterFLSDClasses();
    for (const kwo::Guid& iid : {kwo::IKWO_FLSD_JMXXManager::IID, kwo::IFLSD_GQZRFB_Manager::IID,
                                 kwo::IKWO_FLSD_DeclareManager::IID}) {
        const std::string key = iid.ToString();
        Check(RavelinRegisterServiceClass(key.c_str(), kwo::FindServiceClass(key)), "classified services");
    }
    Ref<kwo::TKWO_FLSD_DeclareInfo> info(new kwo::TKWO_FLSD_DeclareInfo({"202406", "202407", 7, "A007"}));
    kwo_bench::MeasureDocuments<kwo::TFLSDReportFileGenerator>("classified report", kShape, rows, info.get(),
                                                               {kwo::kFLSDDocument, kwo::kFLSDReliefDocument},
                                                               month.dir);
    kwo::UnregisterFLSDClasses();
}

}  // namespace

int main(int argc, char** argv) {
    return kwo_bench::RunSizes(argc, argv, {"100000"},
                               [](const std::string& size) { RunSize(std::atoi(size.c_str())); });
}

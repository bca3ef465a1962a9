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
#include "classified/service/FLSDKinds.h"
#include "classified/service/FLSDRegistration.h"
#include "classified/service/FLSDReportFileGenerator.h"
#include "classified/service/ReliefManager.h"
#include "declaring/testing/BusinessDocuments.h"
#include "declaring/testing/DocumentsBench.h"
#include "declaring/testing/HubEnvironment.h"
#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/module/ServiceRegistry.h"
#include "outside/ravelin/Ravelin.h"
#include "payees/manager/NsrItem.h"
#include "payees/manager/TaxNsrManager.h"
#include "testing/BenchSupport.h"

namespace {

using kwo::Ref;
using kwo_bench::Check;

constexpr kwo_bench::DocumentShape kShape{"flsddkdjbgbYwbw", "flsddkdjbgbMxLb", "flsddkdjbgbMx",
                                          "flsddkdjbgb", "3000"};

void RunSize(int rows) {
    kwo_bench::BenchMonth month("flsd-documents-bench");
    month.FillMonth(
        rows, "FLSD",
        "INSERT INTO KWO_FLSD_MXB (KJYWRID, SDYF, KJYF, NSRID, SDXM, WYID, SRE, SREHS, YNSSDE, SL, YNSE, "
        "YINGKJSE, YBTSE, JMSE) VALUES (7, '202406', '202407', :N, '1001', :W, 3000, 3000, 3000, 20, 600, "
        "600, :Y, :J)",
        "INSERT INTO KWO_FLSD_JMMXB (KJYWRID, WYID, NSRID, SDYF, SDXM, JMSX, JMXZ, JMJE, JMFS) VALUES (7, "
        ":W, :N, '202406', '1001', 'SXA031900042', '0005012710', 100, 0)",
        600, [&month](int i, const std::string& id) {
            month.AddPayee(id, "Payee " + std::to_string(i), "201",
                           "1101011990" + std::to_string(10'000'000 + i), "156");
        });
    kwo::RegisterFLSDClasses();
    Check(kwo_test::ExposeServiceClasses({kwo::IKWO_FLSD_JMXXManager::IID, kwo::IFLSD_GQZRFB_Manager::IID,
                                          kwo::IKWO_FLSD_DeclareManager::IID})
              .empty(),
          "classified services");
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

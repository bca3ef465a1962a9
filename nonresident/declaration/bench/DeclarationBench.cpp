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

#include "declaring/testing/BusinessDocuments.h"
#include "declaring/testing/DocumentsBench.h"
#include "declaring/testing/HubEnvironment.h"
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
#include "testing/BenchSupport.h"

namespace {

using kwo::Ref;
using kwo_bench::Check;

constexpr kwo_bench::DocumentShape kShape{"fjmdkdjbgbYwbw", "fjmdkdjbgbMxLb", "fjmdkdjbgbMx", "fjmdkdjbgb",
                                          "30000"};

void RunSize(int rows) {
    kwo_bench::BenchMonth month("fjm-declaration-bench");
    month.FillMonth(
        rows, "FJM",
        "INSERT INTO KWO_FJM_LDSDB (KJYWRID, SDYF, NSRID, SDXM, WYID, SRE, JCFY, YNSSDE, SL, SSKCS, YNSE, "
        "YINGKJSE, YBTSE, JMSE) VALUES (7, '202406', :N, '0102', :W, 30000, 5000, 25000, 20, 1410, 3590, "
        "3590, 3590, :J)",
        "INSERT INTO KWO_FJM_JMMXB (KJYWRID, NSRID, SDYF, SDXM, JMSX, JMXZ, JMJE, JMFS, SJLY) VALUES (7, :N, "
        "'202406', '0102', 'SXA031900042', '0005012710', 100, 0, 0)",
        0, [&month](int i, const std::string& id) {
            month.AddPayee(id, "Payee " + std::to_string(i), "208", "E" + std::to_string(10'000'000 + i),
                           "840");
        });
    kwo::kFJMReliefsClasses.Register();
    kwo::kFJMDeclareClasses.Register();
    Check(kwo_test::ExposeServiceClasses(
              {kwo::IKWO_FJM_JMXXManager::IID, kwo::IFJM_GQZRFB_Manager::IID, kwo::IFJMDeclareManager::IID})
              .empty(),
          "attached forms");
    Ref<kwo::TFJMDeclareInfo> info(new kwo::TFJMDeclareInfo({"202406", "202407", 7, "A007"}));
    kwo_bench::MeasureDocuments<kwo::TFJMReportFileGenerator>("non-resident report", kShape, rows, info.get(),
                                                              {kwo::kFJMDocument, kwo::kFJMReliefDocument},
                                                              month.dir);
}

}  // namespace

int main(int argc, char** argv) {
    return kwo_bench::RunSizes(argc, argv, {"100000"},
                               [](const std::string& size) { RunSize(std::atoi(size.c_str())); });
}

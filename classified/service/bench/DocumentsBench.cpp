// The classified report of a month with many income rows (each payee one incidental-income row, every
// tenth with a reduced tax explained by one stored reduction item, so the reduction schedule is written
// too), beside pugixml writing documents of the same shape and size (a detail row of 30 children per
// row, a schedule row of 16 children per reduction) in the same run. Each size runs in its own process,
// so the peak memory reported is that size's. Run by hand: flsd_documents_bench [rows ...] (default
// 100000).
//
// It needs the staged corehub module and resources of the build (KWO_STAGE_DIR).

#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <pugixml.hpp>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "classified/service/FLSDDeclareInfo.h"
#include "classified/service/FLSDDeclareManager.h"
#include "classified/service/FLSDGQZRFBManager.h"
#include "classified/service/FLSDReportFileGenerator.h"
#include "classified/service/KindManagers.h"
#include "classified/service/ReliefManager.h"
#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/module/ServiceRegistry.h"
#include "outside/ravelin/Ravelin.h"
#include "payees/manager/NsrItem.h"
#include "payees/manager/TaxNsrManager.h"
#include "withholding/testing/BenchSupport.h"
#include "withholding/testing/BusinessDocuments.h"
#include "withholding/testing/HubEnvironment.h"

namespace {

namespace fs = std::filesystem;
using kwo::Ref;
using kwo_bench::Check;
using kwo_bench::Clock;
using kwo_bench::PeakKiB;
using kwo_bench::Seconds;

double PugiDocument(int rows, const std::string& file, const std::string& scheduleFile) {
    const Clock::time_point start = Clock::now();
    pugi::xml_document doc;
    pugi::xml_node root = doc.append_child("taxML");
    root.append_attribute("xsi:type") = "flsddkdjbgbYwbw";
    pugi::xml_node details = root.append_child("body").append_child("flsddkdjbgbMxLb");
    for (int i = 0; i < rows; ++i) {
        const std::string xh = std::to_string(i + 1);
        const std::string name = "Payee " + std::to_string(i);
        pugi::xml_node row = details.append_child("flsddkdjbgbMx");
        for (int c = 0; c < 30; ++c) {
            const char* text = c == 0 ? xh.c_str() : c == 2 ? name.c_str() : c % 3 == 0 ? "3000" : "0";
            row.append_child("flsddkdjbgb").text().set(text);
        }
    }
    Check(doc.save_file(file.c_str(), "", pugi::format_raw), "pugixml save");
    pugi::xml_document schedule;
    pugi::xml_node list = schedule.append_child("taxML").append_child("jmsxxlb");
    for (int i = 0; i < rows; i += 10) {
        const std::string name = "Payee " + std::to_string(i);
        pugi::xml_node row = list.append_child("jmssxMx");
        for (int c = 0; c < 16; ++c)
            row.append_child("jmssx").text().set(c == 1 ? name.c_str() : "SXA031900042");
    }
    Check(schedule.save_file(scheduleFile.c_str(), "", pugi::format_raw), "pugixml save");
    return Seconds(start);
}

void RunSize(int rows) {
    const fs::path dir = kwo_test::NewTestFolder("flsd-documents-bench");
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
        "INSERT INTO KWO_FLSD_MXB (KJYWRID, SDYF, KJYF, NSRID, SDXM, WYID, SRE, SREHS, YNSSDE, SL, YNSE, "
        "YINGKJSE, YBTSE, JMSE) VALUES (7, '202406', '202407', :N, '1001', :W, 3000, 3000, 3000, 20, 600, "
        "600, :Y, :J)");
    Ref<kwo::IDBCommand> item = db->NewCommand();
    item->SetSQL(
        "INSERT INTO KWO_FLSD_JMMXB (KJYWRID, WYID, NSRID, SDYF, SDXM, JMSX, JMXZ, JMJE, JMFS) VALUES (7, :W, "
        ":N, '202406', '1001', 'SXA031900042', '0005012710', 100, 0)");
    for (int i = 0; i < rows; ++i) {
        const std::string id = "FLSD" + std::to_string(1'000'000 + i);
        Ref<kwo::TNsrItem> p(new kwo::TNsrItem);
        p->SetNSRID(id);
        p->SetXM("Payee " + std::to_string(i));
        p->SetZZLX("201");
        p->SetZZHM("1101011990" + std::to_string(10'000'000 + i));
        p->SetGJ("156");
        nsr->GetAllNsrItems()->AddNsrItem(p.get());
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
    const long before = PeakKiB();

    Ref<kwo::TKWO_FLSD_DeclareInfo> info(new kwo::TKWO_FLSD_DeclareInfo({"202406", "202407", 7, "A007"}));
    kwo_bench::TDocumentsOnly<kwo::TFLSDReportFileGenerator> generator;
    std::vector<std::string> files;
    generator.GenerateReportFile(info.get(), files, nullptr);
    Check(generator.written, generator.GetErrorInfo()->GetErrorMsg());
    const long after = PeakKiB();
    const std::string temp = kwo::GetSubAppInfo()->GetTempPath();
    const std::uintmax_t bytes =
        fs::file_size(temp + kwo::kFLSDDocument) + fs::file_size(temp + kwo::kFLSDReliefDocument);
    const double pugi = PugiDocument(rows, (dir / "pugi.xml").string(), (dir / "pugi-schedule.xml").string());
    std::printf(
        "rows %7d  documents %7.3f s (%6.1f MB)  pugixml alone %7.3f s (%6.1f MB)  ratio %.2f  peak before "
        "%7ld KiB, after %7ld KiB\n",
        rows, generator.seconds, static_cast<double>(bytes) / 1e6, pugi,
        static_cast<double>(fs::file_size(dir / "pugi.xml") + fs::file_size(dir / "pugi-schedule.xml")) / 1e6,
        generator.seconds / pugi, before, after);
    kwo_bench::Report("classified report (" + std::to_string(rows) + " rows)", generator.seconds, pugi);
    nsr = nullptr;
    db = nullptr;
    UnServiceFactory();
    kwo::UnregisterFLSDClasses();
    kwo_test::ClearHubEnvironment(dir);
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> sizes(argv + 1, argv + argc);
    if (sizes.empty())
        sizes = {"100000"};
    for (const std::string& size : sizes) {
        std::fflush(stdout);
        const pid_t child = fork();
        if (child == 0) {
            RunSize(std::atoi(size.c_str()));
            std::fflush(stdout);
            _exit(0);
        }
        int status = 0;
        waitpid(child, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
            return 1;
    }
    return 0;
}

// The business documents of a month with many wage payees (each with a calculation row, an income row
// and a cumulative row; with "s" before the size also a relief row and a health policy each), beside
// pugixml writing a document of the same shape and size (a detail row of 59 children and a summary row
// of 27 per payee) in the same run. With the schedules the time of the relief and health managers'
// loading (their Init) is shown apart. Each size runs in its own process, so the peak memory reported
// (getrusage) is that size's.
// Run by hand: ykyj_declare_documents_bench [[s]payees ...] (default 10000 100000 s10000).
//
// It needs the staged corehub module and resources of the build (KWO_STAGE_DIR).

#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <pugixml.hpp>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "declaring/testing/DocumentsBench.h"
#include "declaring/testing/HubEnvironment.h"
#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/module/FileHelpers.h"
#include "outside/ravelin/Ravelin.h"
#include "payees/manager/NsrItem.h"
#include "payees/manager/TaxNsrManager.h"
#include "testing/BenchSupport.h"
#include "withholding/calc/insurance/InsuranceRegistration.h"
#include "withholding/calc/reliefs/ReliefsRegistration.h"
#include "withholding/declare/YKYJDeclareInfo.h"
#include "withholding/items/CategoryManager.h"
#include "withholding/managers/ItemManagers.h"
#include "withholding/managers/ManagerRegistration.h"
#include "withholding/testing/BusinessDocuments.h"

namespace {

namespace fs = std::filesystem;
using kwo::Ref;
using kwo_bench::Check;
using kwo_bench::Clock;
using kwo_bench::PeakKiB;
using kwo_bench::Seconds;

void Insert(kwo::IDBCommand* cmd, const std::vector<std::string>& values) {
    Ref<kwo::IDBParamList> params = cmd->GetParams();
    for (size_t i = 0; i < values.size(); ++i)
        params->GetParam(static_cast<int>(i))->SetAsString(values[i]);
    Check(cmd->Execute(), [&] { return cmd->GetLastErrorText(); });
}

// pugixml alone writing a document of the shape of the withholding document.
double PugiDocument(int payees, const std::string& file) {
    const Clock::time_point start = Clock::now();
    pugi::xml_document doc;
    pugi::xml_node root = doc.append_child("taxML");
    root.append_attribute("xsi:type") = "zhsdykyjbgbYwbw";
    pugi::xml_node body = root.append_child("body");
    pugi::xml_node details = body.append_child("zhsdykyjbgbLjMxLb");
    pugi::xml_node summary = body.append_child("zhsdykyjbgbLjHzMxLb");
    for (int i = 0; i < payees; ++i) {
        const std::string xh = std::to_string(i + 1);
        const std::string name = "职工" + std::to_string(i);
        pugi::xml_node row = details.append_child("zhsdykyjbgbLjMx");
        for (int c = 0; c < 59; ++c) {
            const char* text = c == 0 ? xh.c_str() : c == 2 ? name.c_str() : c % 3 == 0 ? "10000" : "0";
            row.append_child("zhsdykyjbg").text().set(text);
        }
        pugi::xml_node sum = summary.append_child("zhsdykyjbgbLjHzMx");
        for (int c = 0; c < 27; ++c)
            sum.append_child("ljzxkcHj").text().set(c == 1 ? name.c_str() : "60000");
    }
    Check(doc.save_file(file.c_str(), "", pugi::format_raw), "pugixml save");
    return Seconds(start);
}

void RunSize(int payees, bool schedules) {
    const fs::path dir = kwo_test::NewTestFolder("ykyj-documents-bench");
    Check(!dir.empty(), "temp folder");
    kwo_test::SetHubEnvironment(dir, "bench");
    Check(InitServiceFactory("KWOKHD"), "service library");
    Check(ServiceFactory()->LoadModule(KWO_STAGE_DIR "/corehub.so", ""), "corehub");
    kwo::kItemManagerClasses.Register();
    kwo::kReliefsClasses.Register();
    kwo::kInsuranceClasses.Register();
    Ref<kwo::TTaxNsrManager> nsr;
    const std::string started = kwo_test::StartAgentMonth(7, "A007", "202406", nsr);
    Check(started.empty(), started);
    kwo::IGlobalVars* hub = kwo::GetGlobalVars();
    Ref<kwo::IDBMechanism> db = hub->GetDBMechanism();

    // The month (not timed).
    Check(db->BeginTrans(), "transaction");
    Ref<kwo::IDBCommand> calc = db->NewCommand();
    calc->SetSQL(
        "INSERT INTO KWO_YKYJ_GZXJFCB (KJYWRID, SDYF, NSRID, SDXM, SRE, MSSR, JCFY, ZXKC, YNSSDE, SL, YNSE, "
        "YINGKJSE, YKJSE, YBTSE) VALUES (7, '202406', :N, '0101', 60000, 0, 30000, 6000, 24000, 3, 720, 720, "
        "600, 120)");
    Ref<kwo::IDBCommand> income = db->NewCommand();
    income->SetSQL(
        "INSERT INTO KWO_YKYJ_GZXJB (KJYWRID, SDYF, NSRID, SDXM, WYID, QSRQ, ZZRQ, SRE, JCFY, BQZXKCHJ, "
        "JMSE, "
        "SYJKBX, YKJSE, BZ) VALUES (7, '202406', :N, '0101', :W, '2024-06-01', '2024-06-30', 10000, 5000, "
        "1000, "
        ":J, :H, 120, '')");
    Ref<kwo::IDBCommand> cumulative = db->NewCommand();
    cumulative->SetSQL(
        "INSERT INTO KWO_YKYJ_GZXJJSB (KJYWRID, SDYF, NSRID, SRE, JCFY, YNSSDE, SL, YNSE, YINGKJSE, YKJSE, "
        "YBTSE) VALUES (7, '202406', :N, 60000, 30000, 24000, 3, 720, 720, 600, 120)");
    Ref<kwo::IDBCommand> relief = db->NewCommand();
    relief->SetSQL(
        "INSERT INTO KWO_YKYJ_JMMXB (KJYWRID, SDYF, NSRID, SDXM, JMSX, JMXZ, JMJE, JMFS, SJLY) VALUES (7, "
        "'202406', :N, '0101', 'SXA031901000', '0099012799', 10, 0, 0)");
    Ref<kwo::IDBCommand> health = db->NewCommand();
    health->SetSQL(
        "INSERT INTO KWO_YKYJ_SYJKBXMXB (KJYWRID, SDYF, NSRID, SYSBM, QSRQ, ZZRQ, NDBF, YDBF, BQKCJE, "
        "BDSXRQ, "
        "SJLY) VALUES (7, '202406', :N, :S, '2024-01-01', '2024-12-31', 2400, 200, 100, '2023-05-01', 0)");
    for (int i = 0; i < payees; ++i) {
        const std::string id = kwo_bench::PayeeId(i);
        Ref<kwo::TNsrItem> p(new kwo::TNsrItem);
        p->SetNSRID(id);
        p->SetXM("职工" + std::to_string(i));
        p->SetZZLX("201");
        p->SetZZHM("110105198001" + std::to_string(100000 + i));
        p->SetGJ("156");
        nsr->GetAllNsrItems()->AddNsrItem(p.get());
        Insert(calc.get(), {id});
        Insert(income.get(), {id, "W" + id, schedules ? "10" : "0", schedules ? "100" : "0"});
        Insert(cumulative.get(), {id});
        if (schedules) {
            Insert(relief.get(), {id});
            Insert(health.get(), {id, "2018" + std::to_string(10000000000000 + i) + "1"});
        }
    }
    Check(db->CommitTrans(), "commit");
    const long before = PeakKiB();

    kwo_bench::PeakSince peak;
    Ref<kwo::TYKYJDeclareInfo> info(new kwo::TYKYJDeclareInfo({"202406", "202407", 7, "A007"}));
    kwo_bench::TBusinessDocumentsOnly generator;
    std::vector<std::string> files;
    generator.GenerateReportFile(info.get(), files, nullptr);
    Check(generator.written, generator.GetErrorInfo()->GetErrorMsg());
    const long after = peak.KiB();
    const std::string temp = hub->GetSubAppInfo()->GetTempPath();
    std::uintmax_t bytes = 0;
    for (const std::string& file : generator.GetFileList())
        bytes += fs::file_size(file);
    const std::uintmax_t mainBytes = fs::file_size(temp + kwo::kYKYJDocument);

    double managers = 0;
    {
        const Clock::time_point start = Clock::now();
        Ref<kwo::IKWO_YKYJ_CategoryManager> category = kwo::GetKWO_YKYJ_CategoryManager();
        Check(category->GetJMXXManager()->Init("202406", 0) == 0, "relief manager");
        Check(category->GetSYJKBXManager()->Init("202406", 0, true) == 0, "health manager");
        Check(category->GetSYYLBXManager()->Init("202406", true) == 0, "pension manager");
        managers = Seconds(start);
    }
    peak.Restart();
    const double pugi = PugiDocument(payees, (dir / "pugi.xml").string());
    const long pugiKiB = peak.KiB();
    const std::uintmax_t pugiBytes = fs::file_size(dir / "pugi.xml");
    std::printf(
        "%s payees %7d  documents %7.3f s (%zu files, %6.1f MB; main %6.1f MB), of it the managers' Init "
        "%6.3f s  pugixml alone %7.3f s (%6.1f MB)  ratio %.2f, without the managers' Init %.2f  "
        "peak before %7ld KiB, after %7ld KiB\n",
        schedules ? "with schedules   " : "without schedules", payees, generator.seconds,
        generator.GetFileList().size(), static_cast<double>(bytes) / 1e6,
        static_cast<double>(mainBytes) / 1e6, managers, pugi, static_cast<double>(pugiBytes) / 1e6,
        generator.seconds / pugi, (generator.seconds - managers) / pugi, before, after);
    kwo_bench::Report(
        "declaration documents (" + std::to_string(payees) + (schedules ? " with schedules)" : ")"),
        generator.seconds, pugi, after, pugiKiB);

    kwo::ReleaseCategoryManagers();
    nsr = nullptr;
    db = nullptr;
    UnServiceFactory();
    kwo_test::ClearHubEnvironment(dir);
}

}  // namespace

int main(int argc, char** argv) {
    // "s10000": 10,000 payees with the schedules.
    return kwo_bench::RunSizes(argc, argv, {"10000", "100000", "s10000"}, [](const std::string& size) {
        const bool schedules = size.starts_with("s");
        RunSize(std::atoi(size.c_str() + (schedules ? 1 : 0)), schedules);
    });
}

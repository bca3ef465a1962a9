#pragma once
// What the benchmarks of a month's declaration documents share: pugixml writing documents of the same
// shape and size as a module's (a detail list with a fixed number of children per row, and a reduction
// schedule of 16 children for every tenth row), and each size run in a process of its own, so that the
// peak memory reported is that size's. A benchmark including it defines KWO_STAGE_DIR.

#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <pugixml.hpp>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "declaring/DeclareInfo.h"
#include "declaring/testing/BusinessDocuments.h"
#include "declaring/testing/HubEnvironment.h"
#include "framework/accessors/GlobalVarsAccess.h"
#include "outside/ravelin/Ravelin.h"
#include "payees/manager/NsrItem.h"
#include "payees/manager/TaxNsrManager.h"
#include "testing/BenchSupport.h"

namespace kwo_bench {

// The names of a module's detail document: its business type, list and row elements.
struct DocumentShape {
    const char* type;    // "fjmdkdjbgbYwbw"
    const char* list;    // "fjmdkdjbgbMxLb"
    const char* row;     // "fjmdkdjbgbMx"
    const char* cell;    // "fjmdkdjbgb"
    const char* amount;  // the text of every third cell
};

// pugixml building and saving the detail document of `rows` rows (30 children each: the number, the
// name, amounts) and the schedule; the seconds it took.
inline double PugiDocuments(const DocumentShape& shape, int rows, const std::string& file,
                            const std::string& scheduleFile) {
    const Clock::time_point start = Clock::now();
    pugi::xml_document doc;
    pugi::xml_node root = doc.append_child("taxML");
    root.append_attribute("xsi:type") = shape.type;
    pugi::xml_node details = root.append_child("body").append_child(shape.list);
    for (int i = 0; i < rows; ++i) {
        const std::string xh = std::to_string(i + 1);
        const std::string name = "Payee " + std::to_string(i);
        pugi::xml_node row = details.append_child(shape.row);
        for (int c = 0; c < 30; ++c) {
            const char* text = c == 0 ? xh.c_str() : c == 1 ? name.c_str() : c % 3 == 0 ? shape.amount : "0";
            row.append_child(shape.cell).text().set(text);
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

// The run's line for the log and scripts/bench's table: the module's documents (`seconds`, `bytes`)
// beside pugixml's of the same shape, and the peak memory before and after writing them (the row's peak:
// the pugixml reference comes after).
inline void ReportDocuments(const std::string& path, int rows, double seconds, std::uintmax_t bytes,
                            double pugi, std::uintmax_t pugiBytes, long before, long after) {
    std::printf(
        "rows %7d  documents %7.3f s (%6.1f MB)  pugixml alone %7.3f s (%6.1f MB)  ratio %.2f  peak before "
        "%7ld KiB, after %7ld KiB\n",
        rows, seconds, static_cast<double>(bytes) / 1e6, pugi, static_cast<double>(pugiBytes) / 1e6,
        seconds / pugi, before, after);
    Report(path + " (" + std::to_string(rows) + " rows)", seconds, pugi, after);
}

// The month a documents benchmark fills: a folder of its own, the service library with corehub, agent 7
// ("A007") in 202406 and its payee manager; all of it ended with the object.
struct BenchMonth {
    explicit BenchMonth(const char* name) : dir(kwo_test::NewTestFolder(name)) {
        Check(!dir.empty(), "temp folder");
        kwo_test::SetHubEnvironment(dir, "bench");
        Check(InitServiceFactory("KWOKHD"), "service library");
        Check(ServiceFactory()->LoadModule(KWO_STAGE_DIR "/corehub.so", ""), "corehub");
        const std::string started = kwo_test::StartAgentMonth(7, "A007", "202406", nsr);
        Check(started.empty(), started);
        db = kwo::GetGlobalVars()->GetDBMechanism();
    }
    ~BenchMonth() {
        nsr = nullptr;
        db = nullptr;
        UnServiceFactory();
        kwo_test::ClearHubEnvironment(dir);
    }
    BenchMonth(const BenchMonth&) = delete;
    BenchMonth& operator=(const BenchMonth&) = delete;

    // A payee of the agent, as the payee manager lists it.
    void AddPayee(const std::string& id, const std::string& name, const char* zzlx, const std::string& zzhm,
                  const char* gj) {
        kwo::Ref<kwo::TNsrItem> p(new kwo::TNsrItem);
        p->SetNSRID(id);
        p->SetXM(name);
        p->SetZZLX(zzlx);
        p->SetZZHM(zzhm);
        p->SetGJ(gj);
        nsr->GetAllNsrItems()->AddNsrItem(p.get());
    }

    // The month's rows the documents are written from (not timed), in one transaction: for each of `rows`
    // payees "<prefix><1,000,000 + i>" (added by `payee(i, id)`) a row of `incomeSQL`, and for every
    // tenth a relief of 100 in a row of `reliefSQL`. The statements name the payee :N, the income row's
    // id :W ("W" and the payee) and its relief :J; the relief row its own id :W ("J" and the payee) where
    // it has one; the income row what is due after the relief :Y where it has one, of `due` before it.
    void FillMonth(int rows, const char* prefix, const std::string& incomeSQL, const std::string& reliefSQL,
                   int due, const std::function<void(int, const std::string&)>& payee) {
        Check(db->BeginTrans(), "transaction");
        kwo::Ref<kwo::IDBCommand> income = db->NewCommand();
        income->SetSQL(incomeSQL);
        kwo::Ref<kwo::IDBCommand> relief = db->NewCommand();
        relief->SetSQL(reliefSQL);
        for (int i = 0; i < rows; ++i) {
            const std::string id = prefix + std::to_string(1'000'000 + i);
            payee(i, id);
            const bool reduced = i % 10 == 0;
            kwo::Ref<kwo::IDBParamList> params = income->GetParams();
            params->ParamByName("N")->SetAsString(id);
            params->ParamByName("W")->SetAsString("W" + id);
            params->ParamByName("J")->SetAsInteger(reduced ? 100 : 0);
            if (kwo::Ref<kwo::IDBParam> left = params->ParamByName("Y"))
                left->SetAsInteger(reduced ? due - 100 : due);
            Check(income->Execute(), income->GetLastErrorText());
            if (reduced) {
                if (kwo::Ref<kwo::IDBParam> own = relief->GetParams()->ParamByName("W"))
                    own->SetAsString("J" + id);
                relief->GetParams()->ParamByName("N")->SetAsString(id);
                Check(relief->Execute(), relief->GetLastErrorText());
            }
        }
        Check(db->CommitTrans(), "commit");
    }

    std::filesystem::path dir;
    kwo::Ref<kwo::TTaxNsrManager> nsr;
    kwo::Ref<kwo::IDBMechanism> db;
};

// Times the module's generator `Generator` writing the business documents of `info` (the files
// `documents` of the temporary folder), then pugixml writing documents of `shape` in `dir`, and reports
// both under `path`.
template <class Generator>
void MeasureDocuments(const std::string& path, const DocumentShape& shape, int rows,
                      kwo::IKWO_DeclareInfo* info, const std::vector<std::string>& documents,
                      const std::filesystem::path& dir) {
    const long before = PeakKiB();
    TDocumentsOnly<Generator> generator;
    std::vector<std::string> files;
    generator.GenerateReportFile(info, files, nullptr);
    Check(generator.written, generator.GetErrorInfo()->GetErrorMsg());
    const long after = PeakKiB();
    const std::string temp = kwo::GetSubAppInfo()->GetTempPath();
    std::uintmax_t bytes = 0;
    for (const std::string& document : documents)
        bytes += std::filesystem::file_size(temp + document);
    const double pugi =
        PugiDocuments(shape, rows, (dir / "pugi.xml").string(), (dir / "pugi-schedule.xml").string());
    ReportDocuments(
        path, rows, generator.seconds, bytes, pugi,
        std::filesystem::file_size(dir / "pugi.xml") + std::filesystem::file_size(dir / "pugi-schedule.xml"),
        before, after);
}

// Runs `run` for every size of the command line as it stands (default `fallback`), each in a child
// process; 1 when one failed.
inline int RunSizes(int argc, char** argv, const std::vector<std::string>& fallback,
                    const std::function<void(const std::string&)>& run) {
    std::vector<std::string> sizes(argv + 1, argv + argc);
    if (sizes.empty())
        sizes = fallback;
    for (const std::string& size : sizes) {
        std::fflush(stdout);
        const pid_t child = fork();
        if (child == 0) {
            run(size);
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

}  // namespace kwo_bench

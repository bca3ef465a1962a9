// The start-up transfer of 100,000 old-rules payees (main, change and secondary records) into an empty
// database, beside plain SQLCipher prepared statements that read the same rows from the old file and
// insert them into a fresh empty database, in the same run. Run by hand: newshell_transfer_bench
// [payees]; the last line gives the ratio (target <= 2).

#include <stdlib.h>

#include <QCoreApplication>

#include <cstdio>
#include <filesystem>
#include <string>

#include "payees/testing/PayeesBench.h"
#include "shell/newshell/DBTransfer.h"
#include "testing/BenchSupport.h"
#include "testing/RawSqlite.h"

namespace fs = std::filesystem;
using kwo_bench::Check;
using kwo_bench::Clock;
using kwo_bench::Seconds;

namespace {

// An empty database: the shipped schema's first rows taken out again.
kwo::Ref<kwo::IDBMechanism> NewDatabase(const fs::path& file) {
    return kwo_bench::NewTransferDatabase(
        file, {"DELETE FROM KJYWRXXB", "DELETE FROM KJYWRXXBMFB", "DELETE FROM PZB_NEW",
               "DELETE FROM NSRJCXXZB", "DELETE FROM NSRJCXXFB", "DELETE FROM NSRJCXXBDB",
               "DELETE FROM CZYXXB", "DELETE FROM SHCAXXB", "DELETE FROM USERPZB"});
}

}  // namespace

int main(int argc, char** argv) {
    const int count = argc > 1 ? std::atoi(argv[1]) : 100'000;
    QCoreApplication app(argc, argv);
    const kwo_bench::BenchFolder run("shell-transfer-bench");
    const fs::path& dir = run.dir;
    for (const char* folder :
         {"inst/AppModules/GRSDS", "inst/AppModules/KWOKHD", "inst/Modules", "inst/AppComs/Main"})
        fs::create_directories(dir / folder);
    std::fclose(std::fopen((dir / "inst/Modules/DiVadozor.so").c_str(), "w"));
    std::FILE* settings = std::fopen((dir / "inst/AppComs/Main/KxStatic.cfg").c_str(), "w");
    std::fputs("[StaticInfo]\nEXECDEVICETYPE=\n", settings);
    std::fclose(settings);
    {
        // The old database: one agent and its in-service payees with identity cards and full addresses.
        kwo::Ref<kwo::IDBMechanism> old = NewDatabase(dir / "old.db");
        Check(old->BeginTrans(), "begin");
        kwo::Ref<kwo::IDBCommand> c = old->NewCommand();
        Check(c->ExecSQL("INSERT INTO KJYWRXXB (KJYWRID, KJYWRBM, KJYWRMC, BMBH, BMMC) VALUES (1, "
                         "'91310000MA1K000001', '测试单位', '', '')") &&
                  c->ExecSQL("INSERT INTO KJYWRXXBMFB (KJYWRID, KJYWRBM, FBMSBSFQY, BMBH, YXBZ) VALUES (1, "
                             "'91310000MA1K000001', 0, '', 1)"),
              [&] { return c->GetLastErrorText(); });
        kwo_bench::WriteOldPayees(old.get(), count, true);
        Check(old->CommitTrans(), "commit");

        kwo::Ref<kwo::IDBMechanism> target = NewDatabase(dir / "new.db");
        NewDatabase(dir / "raw.db")->Close();

        auto start = Clock::now();
        kwo::shell::TDBTransfer::TOptions options;
        options.programFolder = (dir / "inst/AppModules/KWOKHD").string();
        options.source = old;
        options.target = target;
        options.askTips = [] { return true; };
        options.logFolder = (dir / "Log").string();
        options.userDataFolder = (dir / "data/KWOKHD").string();
        std::string message;
        options.showInfo = [&message](const std::string& text) { message = text; };
        kwo::shell::TDBTransfer transfer(std::move(options));
        transfer.Execute();
        const double ours = Seconds(start);
        Check(message.find(std::to_string(count) + "位人员") != std::string::npos,
              "every payee copied: " + message);

        old->Close();
        const double raw =
            kwo_bench::RawCopyTables(dir / "old.db", dir / "raw.db", kwo_bench::kTransferKey,
                                     {"KJYWRXXB", "KJYWRXXBMFB", "NSRJCXXZB", "NSRJCXXFB", "NSRJCXXBDB"});
        kwo_bench::ReportTransfer("start-up transfer", count, ours, raw);
    }
    return 0;
}

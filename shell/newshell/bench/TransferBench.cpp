// The start-up transfer of 100,000 old-rules payees (main, change and secondary records) into an empty
// database, beside plain SQLCipher prepared statements that read the same rows from the old file and
// insert them into a fresh empty database, in the same run. Run by hand: newshell_transfer_bench
// [payees]; the last line gives the ratio (target <= 2).

#include <sqlite3.h>
#include <stdlib.h>

#include <QCoreApplication>

#include <cstdio>
#include <filesystem>
#include <string>

#include "schema/SchemaLift.h"
#include "shell/newshell/DBTransfer.h"
#include "testing/BenchSupport.h"
#include "withholding/testing/RawSqlite.h"

namespace fs = std::filesystem;
using kwo_bench::Check;
using kwo_bench::Clock;
using kwo_bench::RawCopyTable;
using kwo_bench::RawExec;
using kwo_bench::RawOpen;
using kwo_bench::Seconds;

namespace {

const std::string kKey = "bench-key";
const char* const kTables[] = {"KJYWRXXB", "KJYWRXXBMFB", "NSRJCXXZB", "NSRJCXXFB", "NSRJCXXBDB"};

kwo::Ref<kwo::IDBMechanism> NewDatabase(const fs::path& file) {
    std::string error;
    kwo::Ref<kwo::IDBMechanism> db = kwo::OpenDBMechanism(file.string(), kKey, error);
    Check(static_cast<bool>(db), error);
    kwo::Ref<kwo::ISchemaLift> lift(new kwo::TSchemaLift);
    Check(lift->Execute(std::string(KWO_STAGE_DIR) + "/resources/Configs/DBUpgrade.xml", db.get(), nullptr) ==
              0,
          "schema");
    kwo::Ref<kwo::IDBCommand> c = db->NewCommand();
    for (const char* table : {"KJYWRXXB", "KJYWRXXBMFB", "PZB_NEW", "NSRJCXXZB", "NSRJCXXFB", "NSRJCXXBDB",
                              "CZYXXB", "SHCAXXB", "USERPZB"})
        Check(c->ExecSQL(std::string("DELETE FROM ") + table), c->GetLastErrorText());
    return db;
}

}  // namespace

int main(int argc, char** argv) {
    const int count = argc > 1 ? std::atoi(argv[1]) : 100'000;
    QCoreApplication app(argc, argv);
    std::string pattern = (fs::temp_directory_path() / "shell-transfer-bench-XXXXXX").string();
    Check(mkdtemp(pattern.data()) != nullptr, "temporary folder");
    const fs::path dir = pattern;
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
              c->GetLastErrorText());
        kwo::Ref<kwo::IDBCommand> zb = old->NewCommand();
        zb->SetSQL(
            "INSERT INTO NSRJCXXZB (KJYWRID, NSRID, GH, XM, ZZLX, ZZHM, GJ, XB, CSNY, NSRZT, SFGY, RZSGRQ, "
            "LXDH, LXDZ_SHENG, LXDZ_SHI, LXDZ_QX, LXDZ_JD, LXDZ, HJSZD_SHENG, HJSZD_SHI, HJSZD_QX, HJSZD_JD, "
            "HJSZD_XXDZ, RZZT, SBZT, NSRSBH, ZZRDAH) VALUES (1, :ID, :GH, :XM, '10', :ZZHM, '156', '1', "
            "'1990-03-07', 0, 1, '2020-01-01', '13800138000', '310000', '310100', '310101', '310101001', "
            "'某路1号', '310000', '310100', '310101', '310101001', '某路2号', 2, 2, 'X', 'Y')");
        kwo::Ref<kwo::IDBCommand> bdb = old->NewCommand();
        bdb->SetSQL(
            "INSERT INTO NSRJCXXBDB (KJYWRID, NSRID, SDYF, BDYF, NSRZT, SFGY, SFCJLSGL, SFGD, GXSJ) "
            "VALUES (1, :ID, '201901', '999999', 0, 1, 0, 0, '2019-01-01')");
        kwo::Ref<kwo::IDBCommand> fb = old->NewCommand();
        fb->SetSQL("INSERT INTO NSRJCXXFB (KJYWRID, NSRID) VALUES (1, :ID)");
        for (int i = 0; i < count; ++i) {
            char id[24];
            std::snprintf(id, sizeof id, "N%09d", i);
            zb->GetParams()->ParamByName("ID")->SetAsString(id);
            zb->GetParams()->ParamByName("GH")->SetAsString(std::to_string(i));
            zb->GetParams()->ParamByName("XM")->SetAsString("人员" + std::to_string(i));
            zb->GetParams()->ParamByName("ZZHM")->SetAsString("110105" + std::to_string(100000000000 + i));
            bdb->GetParams()->ParamByName("ID")->SetAsString(id);
            fb->GetParams()->ParamByName("ID")->SetAsString(id);
            Check(zb->Execute() && bdb->Execute() && fb->Execute(), "old rows");
        }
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
        start = Clock::now();
        sqlite3* from = RawOpen(dir / "old.db", kKey);
        sqlite3* to = RawOpen(dir / "raw.db", kKey);
        RawExec(to, "BEGIN IMMEDIATE");
        for (const char* table : kTables)
            RawCopyTable(from, to, table);
        RawExec(to, "COMMIT");
        sqlite3_close(to);
        sqlite3_close(from);
        const double raw = Seconds(start);

        std::printf("payees: %d\n", count);
        std::printf("start-up transfer from the old-rules database: %.3f s\n", ours);
        std::printf("plain SQLCipher copy of the same rows: %.3f s\n", raw);
        kwo_bench::Report("start-up transfer of " + std::to_string(count) + " old-rules payees", ours, raw);
        std::printf("ratio: %.2f (target <= 2)\n", ours / raw);
    }
    std::error_code ec;
    fs::remove_all(dir, ec);
    return 0;
}

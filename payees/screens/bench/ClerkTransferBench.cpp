// The copy of 100,000 old-rules payees (main, change and secondary records) into the current database
// through the payee list's transfer, beside plain SQLCipher statements that read the same rows from the
// old file and insert them into a fresh copy of the current one, in the same run. Run by hand:
// payeescreens_transfer_bench [payees]; the last line gives the ratio (target <= 2).

#include <sqlite3.h>
#include <stdlib.h>

#include <QApplication>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "outside/ravelin/Ravelin.h"
#include "payees/screens/ClerkIncrementalTrans.h"
#include "schema/SchemaLift.h"
#include "testing/BenchSupport.h"
#include "ui/views/ViewServices.h"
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

kwo::Ref<kwo::IDBMechanism> NewDatabase(const fs::path& file) {
    std::string error;
    kwo::Ref<kwo::IDBMechanism> db = kwo::OpenDBMechanism(file.string(), kKey, error);
    Check(static_cast<bool>(db), error);
    kwo::Ref<kwo::ISchemaLift> lift(new kwo::TSchemaLift);
    Check(lift->Execute(std::string(KWO_STAGE_DIR) + "/resources/Configs/DBUpgrade.xml", db.get(), nullptr) ==
              0,
          "schema");
    kwo::Ref<kwo::IDBCommand> c = db->NewCommand();
    Check(c->ExecSQL("INSERT INTO KJYWRXXBMFB (KJYWRID, KJYWRBM, FBMSBSFQY, BMBH, YXBZ) "
                     "VALUES (1, '91310000MA1K000001', 0, '', 1)"),
          c->GetLastErrorText());
    return db;
}

}  // namespace

int main(int argc, char** argv) {
    const int count = argc > 1 ? std::atoi(argv[1]) : 100'000;
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    std::string pattern = (fs::temp_directory_path() / "transfer-bench-XXXXXX").string();
    Check(mkdtemp(pattern.data()) != nullptr, "temporary folder");
    const fs::path dir = pattern;
    setenv("KWO_DATA_DIR", dir.c_str(), 1);
    Check(InitServiceFactory("KWOKHD"), "service library");
    {
        // The old database: in-service payees with identity cards and full addresses.
        kwo::Ref<kwo::IDBMechanism> old = NewDatabase(dir / "old.db");
        Check(old->BeginTrans(), "begin");
        kwo::Ref<kwo::IDBCommand> zb = old->NewCommand();
        zb->SetSQL(
            "INSERT INTO NSRJCXXZB (KJYWRID, NSRID, GH, XM, ZZLX, ZZHM, GJ, XB, CSNY, NSRZT, SFGY, RZSGRQ, "
            "LXDH, LXDZ_SHENG, LXDZ_SHI, LXDZ_QX, LXDZ, HJSZD_SHENG, HJSZD_SHI, HJSZD_QX, HJSZD_XXDZ, "
            "RZZT, SBZT, NSRSBH, ZZRDAH) VALUES (1, :ID, :GH, :XM, '10', :ZZHM, '156', '1', '1990-03-07', 0, "
            "1, '2020-01-01', '13800138000', '310000', '310100', '310101', '某路1号', '310000', '310100', "
            "'310101', '某路2号', 2, 2, 'X', 'Y')");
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

        kwo::Ref<kwo::IDBMechanism> current = NewDatabase(dir / "current.db");
        NewDatabase(dir / "raw.db")->Close();

        auto start = Clock::now();
        kwo::payeescreens::TClerkIncrementalTrans transfer(current.get(), old.get(), nullptr);
        kwo::Ref<kwo::IProgressView> progress = kwo::ui::GetUIService()->GetProgressView();
        Check(transfer.Transfer(progress.get()), transfer.Message());
        const double ours = Seconds(start);
        Check(transfer.Copied() == static_cast<size_t>(count), "every payee copied");

        old->Close();
        start = Clock::now();
        sqlite3* from = RawOpen(dir / "old.db", kKey, "PRAGMA journal_mode = WAL");
        sqlite3* to = RawOpen(dir / "raw.db", kKey, "PRAGMA journal_mode = WAL");
        RawExec(to, "BEGIN IMMEDIATE");
        for (const char* table : {"NSRJCXXBDB", "NSRJCXXZB", "NSRJCXXFB"})
            RawCopyTable(from, to, table);
        RawExec(to, "COMMIT");
        sqlite3_close(to);
        sqlite3_close(from);
        const double raw = Seconds(start);

        std::printf("payees: %d\n", count);
        std::printf("transfer from the old-rules database: %.3f s\n", ours);
        std::printf("plain SQLCipher copy of the same rows: %.3f s\n", raw);
        kwo_bench::Report("transfer of " + std::to_string(count) + " old-rules payees", ours, raw);
        std::printf("ratio: %.2f (target <= 2)\n", ours / raw);
    }
    UnServiceFactory();
    std::error_code ec;
    fs::remove_all(dir, ec);
    return 0;
}

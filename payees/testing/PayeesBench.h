#pragma once
// What the payee benchmarks share: a ciphered file with the shipped schema, and for the transfers from
// the old-rules database the old file's payees and the run's lines. A benchmark including it defines
// KWO_STAGE_DIR.

#include <stdlib.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <initializer_list>
#include <string>

#include "outside/ravelin/Ravelin.h"
#include "payees/manager/IdCardNumber.h"
#include "payees/manager/TaxNsrManager.h"
#include "schema/SchemaLift.h"
#include "testing/BenchSupport.h"

namespace kwo_bench {

// The run of a payee benchmark: its own folder as the client's data folder and the service library
// started; both ended with the object.
struct PayeesRun : BenchFolder {
    explicit PayeesRun(const std::string& prefix) : BenchFolder(prefix) {
        setenv("KWO_DATA_DIR", dir.c_str(), 1);
        Check(InitServiceFactory("KWOKHD"), "service library");
    }
    ~PayeesRun() { UnServiceFactory(); }
};

// A new ciphered database `file` with the shipped schema.
inline kwo::Ref<kwo::IDBMechanism> NewLiftedDatabase(const std::filesystem::path& file,
                                                     const std::string& key) {
    std::string error;
    kwo::Ref<kwo::IDBMechanism> db = kwo::OpenDBMechanism(file.string(), key, error);
    Check(static_cast<bool>(db), error);
    kwo::Ref<kwo::ISchemaLift> lift(new kwo::TSchemaLift);
    Check(lift->Execute(std::string(KWO_STAGE_DIR) + "/resources/Configs/DBUpgrade.xml", db.get(), nullptr) ==
              0,
          "schema");
    return db;
}

// `count` payees of `agent` made by `m` as a clerk would enter them: a valid identity card each (the
// details derived from it), a name, a job number, a telephone, an address and a hire date in 2020, and
// the ids the save would give them (PayeeId), so that a raw side can store the same rows.
inline kwo::Ref<kwo::INsrItems> MakeBenchPayees(kwo::ITaxNsrManager& m, int count, int64_t agent) {
    kwo::Ref<kwo::INsrItems> list = m.NewNsrItems();
    const auto start = *kwo::DateTime::FromParts(2020, 1, 1);
    for (int i = 0; i < count; ++i) {
        auto p = m.NewNsrItem();
        char buf[32];
        std::snprintf(buf, sizeof buf, "%06d19900101%03d", 110000 + i / 1000, i % 1000);
        std::string first17(buf);
        p->SetZZHM(first17 + kwo::IdCardCheckChar(first17));
        p->DeriveFromProp("ZZHM");
        p->SetNSRID(PayeeId(i));
        p->SetKJYWRID(agent);
        p->SetXM("纳税人" + std::to_string(i));
        std::snprintf(buf, sizeof buf, "G%06d", i);
        p->SetGH(buf);
        p->SetLXDH("138" + std::to_string(10'000'000 + i));
        p->SetRZSGRQ(start.AddDays(i % 365));
        p->SetLXDZ("北京市朝阳区建国路" + std::to_string(i) + "号");
        list->AddNsrItem(p.get());
    }
    return list;
}

// The key of the transfer benchmarks' files.
inline const std::string kTransferKey = "bench-key";

// A database of a transfer benchmark: NewLiftedDatabase under kTransferKey, then `statements` run on it.
inline kwo::Ref<kwo::IDBMechanism> NewTransferDatabase(const std::filesystem::path& file,
                                                       std::initializer_list<std::string> statements) {
    kwo::Ref<kwo::IDBMechanism> db = NewLiftedDatabase(file, kTransferKey);
    kwo::Ref<kwo::IDBCommand> c = db->NewCommand();
    for (const std::string& statement : statements)
        Check(c->ExecSQL(statement), c->GetLastErrorText());
    return db;
}

// `count` in-service payees of agent 1 in the old file, with identity cards and full addresses, each with
// its change and secondary records, in the caller's transaction. `streets`: the addresses name their
// street too, as the later old files do.
inline void WriteOldPayees(kwo::IDBMechanism* old, int count, bool streets) {
    const std::string street = streets ? "'310101001', " : "";
    kwo::Ref<kwo::IDBCommand> zb = old->NewCommand();
    zb->SetSQL(
        std::string("INSERT INTO NSRJCXXZB (KJYWRID, NSRID, GH, XM, ZZLX, ZZHM, GJ, XB, CSNY, NSRZT, ") +
        "SFGY, RZSGRQ, LXDH, LXDZ_SHENG, LXDZ_SHI, LXDZ_QX, " + (streets ? "LXDZ_JD, " : "") +
        "LXDZ, HJSZD_SHENG, HJSZD_SHI, HJSZD_QX, " + (streets ? "HJSZD_JD, " : "") +
        "HJSZD_XXDZ, RZZT, SBZT, NSRSBH, ZZRDAH) VALUES (1, :ID, :GH, :XM, '10', :ZZHM, '156', '1', "
        "'1990-03-07', 0, 1, '2020-01-01', '13800138000', '310000', '310100', '310101', " +
        street + "'某路1号', '310000', '310100', '310101', " + street + "'某路2号', 2, 2, 'X', 'Y')");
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
}

// The run's lines: the transfer (`what`, as "transfer") of `count` payees beside the raw copy.
inline void ReportTransfer(const std::string& what, int count, double ours, double raw) {
    std::printf("payees: %d\n", count);
    std::printf("%s from the old-rules database: %.3f s\n", what.c_str(), ours);
    std::printf("plain SQLCipher copy of the same rows: %.3f s\n", raw);
    Report(what + " of " + std::to_string(count) + " old-rules payees", ours, raw);
    std::printf("ratio: %.2f (target <= 2)\n", ours / raw);
}

}  // namespace kwo_bench

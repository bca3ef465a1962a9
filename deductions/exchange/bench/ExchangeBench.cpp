// Storing a whole-year download of five records per payee (two children, a rent, a supported parent and a
// degree course) handed in as one package: judging, the statement batch, the monthly amounts and the
// clean-up in one transaction; beside the same rows (heads, rows and amounts) inserted directly into
// SQLCipher with prepared statements in the same run. Run by hand: deductexchange_bench [payees]

#include <sqlite3.h>

#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "deductions/deductcore/DBYLImpl.h"
#include "deductions/deductcore/JXJYImpl.h"
#include "deductions/deductcore/SYLRImpl.h"
#include "deductions/deductcore/ZFDKImpl.h"
#include "deductions/deductcore/ZFZJImpl.h"
#include "deductions/deductcore/ZNJYImpl.h"
#include "deductions/exchange/CategoryMgrImpl.h"
#include "deductions/exchange/bench/RawZip.h"
#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/core/TextCodec.h"
#include "framework/module/ServiceRegistry.h"
#include "outside/ravelin/Ravelin.h"
#include "payees/manager/NsrItem.h"
#include "transport/NetUtils.h"
#include "withholding/testing/BenchSupport.h"
#include "withholding/testing/HubEnvironment.h"

namespace {

using kwo::Ref;
using kwo_bench::Check;
using kwo_bench::Clock;
using kwo_bench::Seconds;
using nlohmann::json;

int64_t Ms(int y, int m, int d) {
    return (kwo::DaysFromCivil(y, m, d) - kwo::DaysFromCivil(1970, 1, 1)) * 86'400'000 - 8 * 3'600'000;
}

json Record(const std::string& id, const char* kind, const std::string& cjxh, json body) {
    return {{"zrrdah", "DA" + id},
            {"kclxdm", kind},
            {"cjxh", cjxh},
            {"cjlsh", "LS"},
            {"kcnd", "2019"},
            {"yxbz", "Y"},
            {"zxgxsj", "2019-02-01 10:00:00"},
            {"cjrlxDm", "01"},
            {"kcyxqq", "2019-01-01"},
            {"kcyxqz", "2019-12-31"},
            {"bmxxxx", body.dump()}};
}

json Spouse(json b) {
    b.update({{"nsrpoxm", "null"}, {"nsrposfzjlxDm", "201"}, {"nsrposfzjhm", "null"}, {"sfypo", "N"}});
    return b;
}

std::vector<json> RecordsOf(const std::string& id) {
    std::vector<json> out;
    for (int c = 1; c <= 2; ++c)
        out.push_back(Record(id, "0201", "C" + std::to_string(c) + id,
                             Spouse({{"xm", "小" + std::to_string(c)},
                                     {"sfzjlxDm", "201"},
                                     {"sfzjhm", "11010520120501" + std::to_string(c) + id},
                                     {"gjhdqszDm", "156"},
                                     {"csrq", Ms(2012, 5, 1)},
                                     {"jdxx", "实验小学"},
                                     {"jdgjhdqszDm", "156"},
                                     {"sjyjdDm", "20"},
                                     {"sjyrqq", Ms(2018, 9, 1)},
                                     {"yjbysj", nullptr},
                                     {"zjsjysj", ""},
                                     {"fpbl", "50"},
                                     {"ywzy", "child" + std::to_string(c)}})));
    out.push_back(Record(id, "0205", "R" + id,
                         Spouse({{"czflxDm", "0"},
                                 {"czrxm", "房东"},
                                 {"czrsfzjlxDm", "201"},
                                 {"czrsfzjhm", "110105197001010011"},
                                 {"zsh", ""},
                                 {"zfzlhtbh", "ZL"},
                                 {"fwszdDm", "110105"},
                                 {"jzdxxdz", "朝阳路"},
                                 {"zlrqq", Ms(2019, 1, 1)},
                                 {"zlrqz", Ms(2019, 12, 31)},
                                 {"gzcsxzqhDm", "110100"},
                                 {"fwzslxDm", "01"},
                                 {"ywzy", "rent"}})));
    out.push_back(Record(id, "0206", "E" + id,
                         {{"xm", "老人"},
                          {"sfzjlxDm", "201"},
                          {"sfzjhm", "110105195001010011"},
                          {"gjhdqszDm", "156"},
                          {"csrq", Ms(1950, 1, 1)},
                          {"ynsrgxDm", "1"},
                          {"nsrsf", "10"},
                          {"ftfsDm", "1"},
                          {"ftje", "2000"},
                          {"ywzy", "parent"},
                          {"nsrpoxm", "null"},
                          {"nsrposfzjlxDm", "201"},
                          {"nsrposfzjhm", "null"}}));
    out.push_back(Record(id, "0202", "X" + id,
                         {{"sfxljy", true},
                          {"ywzy", "degree"},
                          {"xljxjyjd", "20"},
                          {"rxsj", Ms(2018, 9, 1)},
                          {"yjbysj", Ms(2022, 7, 1)}}));
    return out;
}

void Exec(sqlite3* db, const std::string& sql) {
    Check(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK, sql + sqlite3_errmsg(db));
}

// The same heads, rows and amounts through prepared statements, in one transaction, into `file`.
double Direct(int payees, const std::vector<std::string>& schema, const std::string& file) {
    std::remove(file.c_str());
    sqlite3* db = nullptr;
    Check(sqlite3_open(file.c_str(), &db) == SQLITE_OK, "open");
    Check(sqlite3_key(db, "bench-key", 9) == SQLITE_OK, "key");
    for (const std::string& create : schema)
        Exec(db, create);
    auto prepare = [db](const std::string& sql) {
        sqlite3_stmt* s = nullptr;
        Check(sqlite3_prepare_v2(db, sql.c_str(), -1, &s, nullptr) == SQLITE_OK, sql + sqlite3_errmsg(db));
        return s;
    };
    const char* heads[] = {"KWO_ZXFJKC_ZNJYZB", "KWO_ZXFJKC_ZFZJZCZB", "KWO_ZXFJKC_SYLRZB",
                           "KWO_ZXFJKC_JXJYZB"};
    std::vector<sqlite3_stmt*> head;
    for (const char* t : heads)
        head.push_back(
            prepare(std::string("REPLACE INTO ") + t +
                    " (KJYWRID, NSRID, BSND, WYSBH, YBLSH, SBBZ, FKXX, GXSJ, SFYBS) VALUES (7, ?, '2019', "
                    "?, '', 2, '', '2019-02-01 10:00:00', 1)"));
    const char* rows[] = {"KWO_ZXFJKC_ZNJYMXB", "KWO_ZXFJKC_ZNJYMXB", "KWO_ZXFJKC_ZFZJZCMXB",
                          "KWO_ZXFJKC_SYLRMXB", "KWO_ZXFJKC_XLJYMXB"};
    std::vector<sqlite3_stmt*> row;
    for (const char* t : rows)
        row.push_back(
            prepare(std::string("REPLACE INTO ") + t +
                    " (KJYWRID, NSRID, WYID, BSND, KCYXQQ, KCYXQZ, CJSJ, CJLY, CZZT, FKXX, SBBZ, CJXH, "
                    "CJYBLSH, TMZY) VALUES (7, ?, ?, '2019', '2019-01-01', '2019-12-31', "
                    "'2019-02-01 10:00:00', '0', 0, '', 2, ?, 'LS', ?)"));
    sqlite3_stmt* amount = prepare(
        "INSERT INTO KWO_ZXFJKC_KCJEB (KJYWRID, BSND, NSRID, KCLX, KCYXQQ, KCYXQZ, KCJE, YDBZ) VALUES (7, "
        "'2019', ?, "
        "?, '2019-01-01', '2019-12-31', 1000, 1)");
    auto text = [](sqlite3_stmt* s, int i, const std::string& v) {
        sqlite3_bind_text(s, i, v.c_str(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
    };
    auto step = [](sqlite3_stmt* s) {
        Check(sqlite3_step(s) == SQLITE_DONE, "step");
        sqlite3_reset(s);
    };
    const auto start = Clock::now();
    Exec(db, "BEGIN");
    for (int i = 0; i < payees; ++i) {
        const std::string id = "N" + std::to_string(i);
        for (sqlite3_stmt* s : head) {
            text(s, 1, id);
            text(s, 2, "S" + id);
            step(s);
        }
        int n = 0;
        for (sqlite3_stmt* s : row) {
            text(s, 1, id);
            text(s, 2, "W" + std::to_string(n) + id);
            text(s, 3, "C" + std::to_string(n) + id);
            text(s, 4, "T" + std::to_string(n++));
            step(s);
        }
        for (const char* kind : {"0201", "0201", "0205", "0206", "0202"}) {
            text(amount, 1, id);
            text(amount, 2, kind);
            step(amount);
        }
    }
    Exec(db, "COMMIT");
    const double seconds = Seconds(start);
    for (sqlite3_stmt* s : head)
        sqlite3_finalize(s);
    for (sqlite3_stmt* s : row)
        sqlite3_finalize(s);
    sqlite3_finalize(amount);
    sqlite3_close(db);
    std::remove(file.c_str());
    return seconds;
}

}  // namespace

int main(int argc, char** argv) {
    const int payees = argc > 1 ? std::atoi(argv[1]) : 20000;
    const auto dir = kwo_test::NewTestFolder("deductexchange-bench");
    kwo_test::SetHubEnvironment(dir, "bench");
    Check(InitServiceFactory("KWOKHD"), "factory");
    Check(ServiceFactory()->LoadModule(KWO_STAGE_DIR "/corehub.so", ""), "corehub");
    kwo::RegisterServiceClass(kwo::IKWO_ZXFJKC_ZNJYManager::IID,
                              kwo::CreatorOf<kwo::TKWO_ZXFJKC_ZNJYManager>());
    kwo::RegisterServiceClass(kwo::IKWO_ZXFJKC_ZFDKZCManager::IID,
                              kwo::CreatorOf<kwo::TKWO_ZXFJKC_ZFDKZCManager>());
    kwo::RegisterServiceClass(kwo::IKWO_ZXFJKC_ZFZJZCManager::IID,
                              kwo::CreatorOf<kwo::TKWO_ZXFJKC_ZFZJZCManager>());
    kwo::RegisterServiceClass(kwo::IKWO_ZXFJKC_SYLRManager::IID,
                              kwo::CreatorOf<kwo::TKWO_ZXFJKC_SYLRManager>());
    kwo::RegisterServiceClass(kwo::IKWO_ZXFJKC_JXJYManager::IID,
                              kwo::CreatorOf<kwo::TKWO_ZXFJKC_JXJYManager>());
    kwo::RegisterServiceClass(kwo::IKWO_ZXFJKC_DBYLManager::IID,
                              kwo::CreatorOf<kwo::TKWO_ZXFJKC_DBYLManager>());
    for (const kwo::Guid& iid : {kwo::IKWO_ZXFJKC_ZNJYManager::IID, kwo::IKWO_ZXFJKC_ZFDKZCManager::IID,
                                 kwo::IKWO_ZXFJKC_ZFZJZCManager::IID, kwo::IKWO_ZXFJKC_SYLRManager::IID,
                                 kwo::IKWO_ZXFJKC_JXJYManager::IID, kwo::IKWO_ZXFJKC_DBYLManager::IID}) {
        const std::string key = iid.ToString();
        Check(RavelinRegisterServiceClass(key.c_str(), kwo::FindServiceClass(key)), "register");
    }
    Ref<kwo::TTaxNsrManager> nsr;
    Check(kwo_test::StartAgentMonth(7, "A007", "201903", nsr).empty(), "agent month");

    // The payees, and the package: lists of 1000 records.
    json lists = json::array();
    json list = json::array();
    int total = 0;
    auto close = [&] {
        if (list.empty())
            return;
        lists.push_back({{"xh", lists.size() + 1},
                         {"fkmx",
                          {{"bcjls", list.size()},
                           {"zjls", 0},
                           {"compressZxfjkcMxListBase64",
                            kwo::EncodeBase64(kwo_bench::RawZip("list.json", list.dump()))}}}});
        list = json::array();
    };
    for (int i = 0; i < payees; ++i) {
        const std::string id = "N" + std::to_string(i);
        Ref<kwo::TNsrItem> p(new kwo::TNsrItem);
        p->SetKJYWRID(7);
        p->SetNSRID(id);
        p->SetXM("张" + id);
        p->SetZZLX("201");
        p->SetZZHM("1101051980010100" + id);
        p->SetZZRDZDAH("DA" + id);
        nsr->GetAllNsrItems()->AddNsrItem(p.get());
        for (json& r : RecordsOf(id)) {
            list.push_back(std::move(r));
            ++total;
            if (list.size() == 1000)
                close();
        }
    }
    close();
    lists[0]["fkmx"]["zjls"] = total;
    const std::string content = *kwo::Utf8ToGbk(lists.dump());
    lists = json();

    Ref<kwo::TKWO_ZXFJKC_CategoryManager> service(new kwo::TKWO_ZXFJKC_CategoryManager);
    auto start = Clock::now();
    Check(service->AnalyticZXFJKXInfoFromFKNR(content, nullptr) == 0, service->GetErrorInfo()->GetErrorMsg());
    const double ours = Seconds(start);
    Check(service->StoredRecords() == total, "every record stored");
    Ref<kwo::IDBQuery> amounts = kwo::GetDBMechanism()->NewQuery();
    Check(amounts->OpenSQL("SELECT count(DISTINCT NSRID || KCLX) FROM KWO_ZXFJKC_KCJEB") &&
              amounts->GetFields()->GetField(0)->AsInteger() == payees * 4,
          "the amounts of every payee and kind");

    std::vector<std::string> schema;
    Ref<kwo::IDBQuery> q = kwo::GetDBMechanism()->NewQuery();
    Check(q->OpenSQL(
              "SELECT sql FROM sqlite_master WHERE tbl_name IN ('KWO_ZXFJKC_ZNJYZB', 'KWO_ZXFJKC_ZNJYMXB', "
              "'KWO_ZXFJKC_ZFZJZCZB', 'KWO_ZXFJKC_ZFZJZCMXB', 'KWO_ZXFJKC_SYLRZB', 'KWO_ZXFJKC_SYLRMXB', "
              "'KWO_ZXFJKC_JXJYZB', 'KWO_ZXFJKC_XLJYMXB', 'KWO_ZXFJKC_KCJEB') AND sql IS NOT NULL"),
          "schema");
    for (; !q->IsEof(); q->Next())
        schema.push_back(q->GetFields()->GetField(0)->AsString());
    // The raw file lies in this run's own folder: runs side by side do not meet.
    const double raw = Direct(payees, schema, (dir / "direct.db").string());

    kwo_bench::Report("unit download of deductions (" + std::to_string(total) + " records of " +
                          std::to_string(payees) + " payees, stored with amounts)",
                      ours, raw);
    std::printf("peak memory: %.1f MiB\n", static_cast<double>(kwo_bench::PeakKiB()) / 1024);
    service = nullptr;
    nsr = nullptr;
    UnServiceFactory();
    kwo_test::ClearHubEnvironment(dir);
    return 0;
}

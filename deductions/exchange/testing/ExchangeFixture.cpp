/*
 * Builds the surroundings an exchange test runs in, takes them down again, and makes the
 * bureau-side JSON the tests feed to the local peer. SetUp starts the peer first, then loads the
 * service modules, and only then registers the kinds and enters agent 7; TearDown drops the
 * database and payee references before the factory goes. The body builders give the fields of one
 * kind, which BureauRecord packs as a string into a unit record and PersonRecord extends with the
 * common keys. The other helpers write rows straight to the tables or read them back through
 * managers and SQL.
 */
#include "deductions/exchange/testing/ExchangeFixture.h"

#include <fstream>
#include <sstream>

#include "deductions/testing/DeductKinds.h"
#include "deductions/testing/KnownPayee.h"
#include "framework/core/TextCodec.h"

#include "bureau/testing/TestCertificates.h"
#include "declaring/testing/HubEnvironment.h"
#include "declaring/testing/PeerEnvironment.h"
#include "deductions/exchange/ZXFJKCDeclareMgrBase.h"
#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/module/ServiceRegistry.h"
#include "outside/ravelin/Ravelin.h"
#include "payees/manager/NsrItem.h"

namespace fs = std::filesystem;

namespace exchange_test {

namespace {

// The service's kinds and its category service, as the deductcore module registers them.
const std::vector<kwo_test::DeductKind>& Kinds() {
    // Built once and shared, so TearDown unregisters the same kinds that SetUp registered.
    static const std::vector<kwo_test::DeductKind> kinds = [] {
        std::vector<kwo_test::DeductKind> all = kwo_test::ServiceKinds();
        all.push_back(kwo_test::KindOf<kwo::IKWO_ZXFJKC_CategoryManager, kwo::TKWO_ZXFJKC_CategoryManager>());
        return all;
    }();
    return kinds;
}

}  // namespace

// Binary mode keeps the report's \r\n line ends, which the tests compare. Bytes that do not decode
// as GBK give an empty string, so the failure shows as a text mismatch.
std::string ReadReport(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    std::optional<std::string> utf8 = kwo::GbkToUtf8(bytes.str());
    return utf8 ? *utf8 : std::string();
}

// Midnight in China is 16:00 UTC of the day before, hence the 8 hours taken off the whole days.
// Ms(1970, 1, 2) is 86'400'000 - 28'800'000 = 57'600'000.
int64_t Ms(int y, int m, int d) {
    return (kwo::DaysFromCivil(y, m, d) - kwo::DaysFromCivil(1970, 1, 1)) * 86'400'000 - 8 * 3'600'000;
}

// Takes the kind's fields by value and overwrites any common key they already hold: a Loan's own
// kcyxqq would give way to the one set here.
json PersonRecord(json kind, const std::string& cjxh, const char* cjrlxDm, int64_t cjrq, const char* yxbz) {
    kind.update({{"cjlsh", "LS"},
                 {"cjxh", cjxh},
                 {"sbkcnd", "2019"},
                 {"yxbz", yxbz},
                 {"cjrlxDm", cjrlxDm},
                 {"cjrq", cjrq},
                 {"kcyxqq", Ms(2019, 1, 1)},
                 {"kcyxqz", Ms(2019, 12, 31)}});
    // A ywzy the builder set is kept; only a body without one falls back to its cjxh.
    if (!kind.contains("ywzy"))
        kind["ywzy"] = cjxh;
    return kind;
}

// The body goes in as dumped text, not as a nested object, so a reader has to parse bmxxxx a
// second time. The deduction year is fixed at 2019.
std::string BureauRecord::Text() const {
    return json({{"zrrdah", zrrdah},
                 {"kclxdm", kclxdm},
                 {"cjxh", cjxh},
                 {"cjlsh", cjlsh},
                 {"kcnd", "2019"},
                 {"yxbz", yxbz},
                 {"zxgxsj", zxgxsj},
                 {"cjrlxDm", cjrlxDm},
                 {"kcyxqq", kcyxqq},
                 {"kcyxqz", kcyxqz},
                 {"bmxxxx", body.dump()}})
        .dump();
}

namespace {

// The fields of a payee without a spouse. Name and number hold the four-letter text "null", not a
// JSON null.
json Spouse() {
    return {{"nsrpoxm", "null"}, {"nsrposfzjlxDm", "201"}, {"nsrposfzjhm", "null"}, {"sfypo", "N"}};
}

}  // namespace

// The ywzy joins name and number, so two bodies for the same child carry the same one. The absent
// dates come in two shapes, a JSON null for yjbysj and an empty string for zjsjysj.
json ChildBody(const std::string& name, const std::string& zzhm, const std::string& fpbl) {
    json b = Spouse();
    b.update({{"xm", name},
              {"sfzjlxDm", "201"},
              {"sfzjhm", zzhm},
              {"gjhdqszDm", "156"},
              {"csrq", Ms(2012, 5, 1)},
              {"jdxx", "实验小学"},
              {"jdgjhdqszDm", "156"},
              {"sjyjdDm", "20"},
              {"sjyrqq", Ms(2018, 9, 1)},
              {"yjbysj", nullptr},
              {"zjsjysj", ""},
              {"fpbl", fpbl},
              {"ywzy", name + zzhm}});
    return b;
}

// The figures agree with each other: March 2015 to March 2035 is 20 years, or 240 months.
json Loan(const std::string& fdlxDm) {
    return {{"fdlxDm", fdlxDm},         {"dkyhmc", "建设银行"},      {"zfdkhtbh", "HT-1"},
            {"schkrq", Ms(2015, 3, 1)}, {"dkjsrq", Ms(2035, 3, 1)},  {"dkys", "240"},
            {"kcyxqq", Ms(2019, 1, 1)}, {"kcyxqz", Ms(2019, 12, 31)}};
}

// An empty loan list still yields the key with an empty array, unlike the co-supporters of
// ElderlyBody.
json LoanBody(const std::vector<json>& loans, const std::string& sfgzkc, const std::string& fpbl) {
    json b = Spouse();
    b.update({{"fwszdDm", "110105"},
              {"jzdxxdz", "朝阳路1号"},
              {"fwzslxDm", "02"},
              {"zsh", "ZS-1"},
              {"sfgzkc", sfgzkc},
              {"fpbl", fpbl},
              {"dkrsfbr", "Y"},
              {"ywzy", "房贷"},
              {"zxfjkcFdxxYwxxDTOS", loans}});
    return b;
}

// The bounds are milliseconds as Ms gives them. The district code has nine digits here and six in
// LoanBody.
json RentBody(const std::string& ywzy, int64_t from, int64_t to) {
    json b = Spouse();
    b.update({{"czflxDm", "0"},
              {"czrxm", "房东"},
              {"czrsfzjlxDm", "201"},
              {"czrsfzjhm", "110105197001010011"},
              {"zsh", ""},
              {"zfzlhtbh", "ZL-1"},
              {"fwszdDm", "110105001"},
              {"jzdxxdz", "朝阳路2号"},
              {"zlrqq", from},
              {"zlrqz", to},
              {"gzcsxzqhDm", "110100"},
              {"fwzslxDm", "01"},
              {"ywzy", ywzy}});
    return b;
}

// Lists the spouse fields itself instead of starting from Spouse(), because this kind has no sfypo
// key. The share is raw JSON, so a test can pass a number, a text or null.
json ElderlyBody(const std::string& name, const std::string& nsrsf, const json& ftje,
                 const std::vector<json>& coSupporters) {
    json b = {{"xm", name},           {"sfzjlxDm", "201"},      {"sfzjhm", "110105195001010011"},
              {"gjhdqszDm", "156"},   {"csrq", Ms(1950, 1, 1)}, {"ynsrgxDm", "1"},
              {"nsrsf", nsrsf},       {"ftfsDm", "1"},          {"ftje", ftje},
              {"ywzy", name},         {"nsrpoxm", "null"},      {"nsrposfzjlxDm", "201"},
              {"nsrposfzjhm", "null"}};
    // Without co-supporters the key is missing altogether rather than an empty array.
    if (!coSupporters.empty())
        b["zxfjkcGtsyrxxYwxxDTOS"] = coSupporters;
    return b;
}

// The sfxljy flag is a JSON boolean, where other bodies use "Y" and "N" texts, and there are no
// spouse fields.
json DegreeBody(const std::string& ywzy) {
    return {{"sfxljy", true},
            {"ywzy", ywzy},
            {"xljxjyjd", "20"},
            {"rxsj", Ms(2018, 9, 1)},
            {"yjbysj", Ms(2022, 7, 1)}};
}

// A failed ASSERT leaves the remaining steps undone, but googletest still calls TearDown, which
// then meets members that are null.
void ExchangeTest::SetUp() {
    dir_ = kwo_test::NewTestFolder("deductexchange");
    ASSERT_FALSE(dir_.empty());
    const fs::path resources = kwo_test::LinkResources(dir_, "MainCommunication.ncc");
    peer_ = kwo_test::StartPeerEnvironment(dir_, "exchange", resources);

    const fs::path serviceConfig = kwo_test::LinkHubModules(dir_);
    ASSERT_TRUE(InitServiceFactory("KWOKHD"));
    factory_ = ServiceFactory();
    ASSERT_TRUE(factory_->LoadConfig(serviceConfig.string(), 0)) << factory_->GetLastErrorText();
    // Asked for after LoadConfig, since the hub comes from a module loaded there.
    kwo::IGlobalVars* hub = kwo::GetGlobalVars();
    db_ = hub->GetDBMechanism();
    ASSERT_TRUE(db_) << hub->GetErrorInfo()->GetErrorMsg();

    kwo::SetZXFJKCExchangeFactory(kwo::MakeZXFJKCExchange);
    ASSERT_EQ(kwo_test::RegisterDeductKinds(Kinds()), "");
    ASSERT_EQ(kwo_test::StartAgentMonth(kAgent, "A007", "201903", nsr_), "");
    // The serial set here is the one Bureau() files its records under; if the two differed, the
    // agent's downloads would not find them.
    Ref<kwo::IKjywrInfo> agent = hub->GetKjywrInfo();
    agent->SetDJXH(kDjxh);
    ASSERT_TRUE(hub->SetKjywrInfo(agent.get()));
    ASSERT_TRUE(hub->GetUserConfig()->WriteValue("A007", "cryptType", "0006"));
    factory_->GetSharedParams()->SetValue("ZXFJKC.WaitMs", "0");
}

// The database and payee references are dropped while the modules that made them are still loaded.
// The folder is cleared last, after the peer that was started on it has stopped.
void ExchangeTest::TearDown() {
    db_ = nullptr;
    nsr_ = nullptr;
    UnServiceFactory();
    factory_ = nullptr;
    kwo_test::UnregisterDeductKinds(Kinds());
    kwo::SetZXFJKCExchangeFactory(nullptr);
    peer_.reset();
    kwo_test::ClearHubEnvironment(dir_);
}

Ref<kwo::INsrItem> ExchangeTest::AddPayee(const std::string& nsrid) {
    return Ref<kwo::INsrItem>(kwo_test::AddKnownPayee(nsr_.get(), nsrid).get());
}

// One transaction holds the inserts, as a test may ask for thousands of payees. A child's number
// ends in the last two digits of the payee's id (00123 gives ...0023), so numbers repeat after a
// hundred payees while WYID stays unique.
Ref<kwo::IKWO_ZXFJKC_SBZBItems> ExchangeTest::StoredChildren(int count) {
    db_->BeginTrans();
    for (int i = 1; i <= count; ++i) {
        char id[16];
        std::snprintf(id, sizeof id, "%05d", i);
        AddPayee(id);
        Exec("INSERT INTO KWO_ZXFJKC_ZNJYZB (KJYWRID, NSRID, BSND, SBBZ) VALUES (7, '" + std::string(id) +
             "', '2019', 0)");
        Exec(
            "INSERT INTO KWO_ZXFJKC_ZNJYMXB (KJYWRID, NSRID, BSND, WYID, SBBZ, CZZT, CJLY, ZNXM, ZNZZLX, "
            "ZNZZHM, "
            "ZNCSNY, ZNGJDQ, SJYJD, SJYRQQ, JDGJDQ, JDXX, FPBL, KCYXQQ, KCYXQZ) VALUES (7, '" +
            std::string(id) + "', '2019', 'W" + id + "', 0, 0, '1', '小" + id +
            "', '201', '1101052010010100" + std::string(id).substr(3) +
            "', '2010-01-01', '156', '20', '2016-09-01', '156', '实验小学', 100, '2019-01-01', "
            "'2019-12-31')");
    }
    EXPECT_TRUE(db_->CommitTrans());
    return Load(kwo::GetKWO_ZXFJKC_ZNJYManager());
}

// Uses EXPECT because ASSERT cannot return from a function with a result. The second list LoadData
// takes is dropped here.
Ref<kwo::IKWO_ZXFJKC_SBZBItems> ExchangeTest::Load(kwo::IKWO_ZXFJKC_Manager* manager) {
    Ref<kwo::IKWO_ZXFJKC_SBZBItems> heads, invalid;
    EXPECT_TRUE(manager->LoadData("2019", heads, invalid, nullptr)) << manager->GetErrorInfo()->GetErrorMsg();
    return heads;
}

void ExchangeTest::Bureau(const std::vector<BureauRecord>& records) {
    std::vector<std::string> texts;
    for (const BureauRecord& r : records)
        texts.push_back(r.Text());
    peer_->Deductions().SetRecords(kDjxh, "2019", std::move(texts));
}

// The first call creates and registers the service and later calls find that one. The pointer is
// borrowed: the local reference ends on return, so it relies on the factory's registration.
kwo::IKWO_ZXFJKC_CategoryManager* ExchangeTest::Service() {
    Ref<kwo::IKWO_ZXFJKC_CategoryManager> found = factory_->Find<kwo::IKWO_ZXFJKC_CategoryManager>();
    if (!found) {
        found = factory_->Create<kwo::IKWO_ZXFJKC_CategoryManager>();
        factory_->RegisterService(kwo::IKWO_ZXFJKC_CategoryManager::IID, found.get());
    }
    return found.get();
}

// Null if the registered service is of another class.
kwo::TKWO_ZXFJKC_CategoryManager* ExchangeTest::Impl() {
    return dynamic_cast<kwo::TKWO_ZXFJKC_CategoryManager*>(Service());
}

// The three columns must be filled for a result, since || with a null gives null.
std::string ExchangeTest::Download(const std::string& sfql) {
    return Scalar(
        "SELECT YBLSH || '|' || FKBZ || '|' || SCFWDSJ FROM KWO_ZXFJKC_XZB WHERE KJYWRID = 7 AND SFQL = '" +
        sfql + "' AND KCND = '2019'");
}

}  // namespace exchange_test

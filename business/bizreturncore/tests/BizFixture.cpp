/*
 * Builds a complete environment for each test and takes it down again: a data folder, the bureau
 * peer, the loaded modules, a database with its schema and a logged-in agent. A test then scripts
 * an assessment as a JSON answer of the peer and has the assessment service download it, so the
 * declaration managers read it from the database as they would in use. The assessment service is
 * one cached instance, while Annual and Prepay return a new manager at every call.
 */
#include "BizFixture.h"

#include <nlohmann/json.hpp>

#include <cstdlib>

#include "bureau/testing/TestCertificates.h"
#include "declaring/testing/HubEnvironment.h"
#include "declaring/testing/PeerEnvironment.h"
#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/module/ServiceRegistry.h"
#include "outside/ravelin/Ravelin.h"

namespace biz_test {

// The steps depend on one another: modules and classes must be in place before the hub is asked
// for its database, and the schema before the agent is set. A failed ASSERT leaves this function
// alone, so a derived SetUp has to check for a fatal failure before it goes on.
void BizTest::SetUp() {
    dir_ = kwo_test::NewTestFolder("bizreturn");
    ASSERT_FALSE(dir_.empty());
    const fs::path resources = kwo_test::LinkResources(dir_, "MainCommunication.ncc");
    configs_ = resources / "Configs";
    peer_ = kwo_test::StartPeerEnvironment(dir_, "biz", resources);
    // The last argument overwrites the value, so a folder left in the environment by an earlier
    // test is not used again.
    setenv("KWO_REPORT_DIR", (dir_ / "pdf").c_str(), 1);

    ASSERT_TRUE(InitServiceFactory("KWOKHD"));
    ASSERT_EQ(kwo_test::LoadStagedModules({"corehub.so", "WireLink.so", "StageBridge.so"}), "");
    kwo::RegisterServiceClass(kwo::IHDXXManager::IID, kwo::CreatorOf<kwo::THDXXManager>());
    kwo::RegisterServiceClass(kwo::ICZZSInfoManager::IID, kwo::CreatorOf<kwo::TCZZSInfoManager>());
    kwo::RegisterServiceClass(kwo::IYJSBManager::IID, kwo::CreatorOf<kwo::TYJSBManager>());
    ASSERT_EQ(kwo_test::ExposeServiceClasses(
                  {kwo::IHDXXManager::IID, kwo::ICZZSInfoManager::IID, kwo::IYJSBManager::IID}),
              "");
    hub_ = kwo::GetGlobalVars();
    db_ = hub_->GetDBMechanism();
    ASSERT_TRUE(db_) << hub_->GetErrorInfo()->GetErrorMsg();
    ASSERT_EQ(kwo_test::LiftSchema(db_.get(), "", configs_ / "DBUpgrade.xml"), "");
    Ref<kwo::IKjywrInfo> agent = hub_->NewKjywrInfo();
    // The tests' own SQL selects rows by KJYWRID = 7, so it relies on this number.
    agent->SetKJYWRID(kAgent);
    agent->SetKJYWRBM(kAgentCode);
    agent->SetKJYWRMC("测试合伙企业");
    agent->SetDJXH("10113100000012345");
    agent->SetSWDJZH("SW-0007");
    ASSERT_TRUE(hub_->SetKjywrInfo(agent.get()));
}

// Runs against the order of SetUp: the references to the hub and its database go first, then the
// factory that supplied them, then the registered classes, the peer and last the folder.
void BizTest::TearDown() {
    db_ = nullptr;
    hub_ = nullptr;
    UnServiceFactory();
    for (const kwo::Guid& iid : {kwo::IHDXXManager::IID, kwo::ICZZSInfoManager::IID, kwo::IYJSBManager::IID})
        kwo::UnregisterServiceClass(iid);
    peer_.reset();
    kwo_test::ClearHubEnvironment(dir_);
}

void BizTest::ScriptAssessment(int zsfs, const std::string& ajsbz, int qylx, const char* hdsl,
                               const std::vector<Investor>& investors, const std::string& yjse,
                               const std::string& snsr, const char* sbqxdm, const char* hdse) {
    nlohmann::json data;
    // The outer braces make an array with one element, and the pairs inside become that element's
    // object. The enterprise is valid from 2011 to 2030, which covers every period the tests
    // declare.
    data["qyhdxx"] = nlohmann::json::array({{{"id", 11},
                                             {"qylx", qylx},
                                             {"zsfs", zsfs},
                                             {"hdsl", hdsl},
                                             {"hdse", hdse},
                                             {"ajsbz", ajsbz},
                                             {"sbqxdm", sbqxdm},
                                             {"yxqq", "2011-01-01"},
                                             {"yxqz", "2030-12-31"}}});
    // Set before the loop so that an empty investor list is sent as an empty array and not as a
    // missing entry.
    data["tzzxx"] = nlohmann::json::array();
    for (const Investor& i : investors)
        data["tzzxx"].push_back({{"xm", i.xm},
                                 {"zzlx", 201},
                                 {"zzhm", i.zzhm},
                                 {"fpbl", i.fpbl},
                                 {"nsrsbh", "NSR" + i.zzhm},
                                 {"gjdm", "156"},
                                 {"gj", "中国"},
                                 {"yxqq", i.yxqq},
                                 {"yxqz", i.yxqz}});
    // The text must be valid JSON, since parse throws on anything else.
    data["yjse"] = nlohmann::json::parse(yjse);
    data["snsr"] = nlohmann::json::parse(snsr);
    peer_->SetJsonAnswer("J950", data.dump());
}

void BizTest::Assess(int zsfs, const std::string& ajsbz, int qylx, const char* hdsl,
                     const std::vector<Investor>& investors, const std::string& yjse, const std::string& snsr,
                     const char* sbqxdm, const char* hdse) {
    ScriptAssessment(zsfs, ajsbz, qylx, hdsl, investors, yjse, snsr, sbqxdm, hdse);
    // The answer is replaced at each call, so a test may assess again to play a changed
    // assessment. A failed download ends this helper but not the test that called it.
    ASSERT_EQ(Hdxx()->DownloadHDXX(nullptr), 0) << Hdxx()->GetErrorInfo()->GetErrorMsg();
}

Ref<kwo::IHDXXManager> BizTest::Hdxx() {
    return kwo::GetCachedService(hdxx_, "");
}

Ref<kwo::ICZZSInfoManager> BizTest::Annual() {
    // A new manager starts without a declaration in memory, which lets a test show that figures
    // were really loaded and not remembered.
    return Ref<kwo::ICZZSInfoManager>(new kwo::TCZZSInfoManager);
}

Ref<kwo::IYJSBManager> BizTest::Prepay() {
    return Ref<kwo::IYJSBManager>(new kwo::TYJSBManager);
}

}  // namespace biz_test

/*
 * Builds the surroundings the query tests run in and takes them down again. SetUp makes only the
 * temporary folder; a test or derived fixture then calls Start, which lays out the resources,
 * starts the peer, loads the modules, upgrades the database and sets the current agent, in that
 * order. Until Start has run, hub_, db_ and script_ are null. TearDown releases everything in the
 * opposite direction and also copes with a Start that ended early.
 */
#include "views/reportlookup/tests/QueryFixture.h"

#include <fstream>

#include "bureau/testing/TestCertificates.h"
#include "declaring/testing/HubEnvironment.h"
#include "declaring/testing/PeerEnvironment.h"
#include "framework/accessors/GlobalVarsAccess.h"
#include "testing/ShownTexts.h"

namespace fs = std::filesystem;

void QueryTest::SetUp() {
    dir_ = kwo_test::NewTestFolder("reportlookup");
    ASSERT_FALSE(dir_.empty());
}

void QueryTest::Start(const std::string& ownFolder) {
    // Resources: links to the staged ones, the communication file and `ownFolder` the test's own.
    const fs::path stage = kwo_test::StagedResources();
    resources_ = dir_ / "resources";
    fs::create_directories(resources_ / "Configs");
    for (const auto& entry : fs::directory_iterator(stage))
        if (entry.path().filename() != "Configs" && entry.path().filename() != ownFolder)
            fs::create_directory_symlink(entry.path(), resources_ / entry.path().filename());
    // Configs is a real folder with one link per entry, so a test can replace a single entry
    // through "Configs/<name>" without writing into the stage.
    for (const auto& entry : fs::directory_iterator(stage / "Configs"))
        if (entry.path().filename() != "MainCommunication.ncc" &&
            "Configs/" + entry.path().filename().string() != ownFolder)
            fs::create_symlink(entry.path(), resources_ / "Configs" / entry.path().filename());
    if (!ownFolder.empty())
        fs::create_directories(resources_ / ownFolder);
    peer_ = kwo_test::StartPeerEnvironment(dir_, "reportlookup", resources_);
    ASSERT_TRUE(InitServiceFactory("KWOKHD"));
    ASSERT_EQ(kwo_test::LoadStagedModules({"corehub.so", "WireLink.so", "StageBridge.so", "Corvane.so"}), "");
    hub_ = kwo::GetGlobalVars();
    db_ = hub_->GetDBMechanism();
    ASSERT_TRUE(db_);
    ASSERT_EQ(kwo_test::LiftSchema(db_.get(), "", resources_ / "Configs" / "DBUpgrade.xml"), "");
    kwo::Ref<kwo::IKjywrInfo> agent = hub_->NewKjywrInfo();
    agent->SetKJYWRID(7);
    agent->SetKJYWRBM("91310000MA1K000007");
    agent->SetKJYWRMC("上海申报测试有限公司");
    // The screen and data tests register their reports at the peer under this same number.
    agent->SetDJXH("10013100000000000007");
    agent->SetNSRSBH("91310000MA1K000007");
    ASSERT_TRUE(hub_->SetKjywrInfo(agent.get()));
    script_ = kwo::Query<kwo::IUIScript>(kwo::GetUIService().get());
    ASSERT_TRUE(script_);
}

void QueryTest::TearDown() {
    // The references are dropped while the service factory still exists; the factory is absent if
    // Start never got that far.
    script_ = nullptr;
    db_ = nullptr;
    hub_ = nullptr;
    if (ServiceFactory())
        UnServiceFactory();
    peer_.reset();
    kwo_test::ClearHubEnvironment(dir_);
}

std::vector<kwo::UIRequest> QueryTest::Shown() {
    return script_->Shown();
}

std::vector<std::string> QueryTest::ShownTexts() {
    return kwo_test::ShownTexts(script_.get(), true);
}

#include "hub/netmanagers/tests/NetTestFixture.h"

#include <stdlib.h>

#include <fstream>
#include <sstream>

#include "bureau/testing/TestCertificates.h"
#include "framework/module/ServiceLocator.h"
#include "framework/services/BaseFuncsIntf.h"
#include "outside/ravelin/Ravelin.h"
#include "testing/TestFolder.h"
#include "tests/support/KindsWithoutPlugins.h"

namespace fs = std::filesystem;

void NetTest::SetUp() {
    dir_ = kwo_test::NewTestFolder("netmanagers-test");
    ASSERT_FALSE(dir_.empty());
    configs_ = dir_ / "resources" / "Configs";
    fs::create_directories(configs_);
    for (const char* name : {"Action.ini", "cryptConfig.xml", "proxy.ini"})
        fs::copy_file(fs::path(KWO_SOURCE_DIR) / "resources" / "Configs" / name, configs_ / name);
    // These tests load no plug-in module of their own.
    ASSERT_TRUE(kwo_test::WriteKindsWithoutPlugins(
        fs::path(KWO_SOURCE_DIR) / "resources" / "Configs" / "cryptConfig.xml", configs_));
    setenv("KWO_DATA_DIR", (dir_ / "data").c_str(), 1);
    setenv("KWO_RESOURCE_DIR", (dir_ / "resources").c_str(), 1);
    fs::create_directory_symlink(fs::path(KWO_STAGE_DIR) / "resources" / "Dicts",
                                 dir_ / "resources" / "Dicts");
    setenv("KWO_CRYPT_KEY", kCryptKey, 1);
    BeforeStart();

    // The modules as the program loads them: a ServiceConfig.app beside them.
    fs::path modules = dir_ / "modules";
    fs::create_directories(modules);
    for (const char* name : {"corehub.so", "WireLink.so"})
        fs::create_symlink(fs::path(KWO_STAGE_DIR) / name, modules / name);
    std::ofstream(modules / "ServiceConfig.app") << "[Modules]\ncorehub.so\nWireLink.so\n";

    ASSERT_TRUE(InitServiceFactory("KWOKHD"));
    factory_ = ServiceFactory();
    ASSERT_TRUE(factory_->LoadConfig((modules / "ServiceConfig.app").string(), 0))
        << factory_->GetLastErrorText();
    hub_ = kwo::GetGlobalVars();
    ASSERT_NE(hub_, nullptr);

    peer_ = std::make_unique<kwo::localbureau::BureauPeer>(kwo::localbureau::ProgramCertificates());
    WriteCommunications();
    SetAction("Common", "PollInterval", "0");
    SetAgent();
}

void NetTest::TearDown() {
    // The clients go first, so that the peer finds no connection kept alive when it stops.
    hub_ = nullptr;
    UnServiceFactory();
    factory_ = nullptr;
    peer_.reset();
    for (const char* name : {"KWO_DATA_DIR", "KWO_RESOURCE_DIR", "KWO_CRYPT_KEY"})
        unsetenv(name);
    std::error_code ec;
    fs::remove_all(dir_, ec);
}

void NetTest::SetAgent(const std::string& djxh, const std::string& cryptType) {
    kwo::Ref<kwo::IKjywrInfo> agent = hub_->NewKjywrInfo();
    agent->SetKJYWRID(7);
    agent->SetKJYWRBM(kAgentCode);
    agent->SetKJYWRMC("测试扣缴单位");
    agent->SetDJXH(djxh);
    agent->SetZGSWJG("13101000000");
    ASSERT_TRUE(hub_->SetKjywrInfo(agent.get()));
    ASSERT_TRUE(hub_->GetUserConfig()->WriteValue(kAgentCode, "cryptType", cryptType));
}

void NetTest::SetAction(const std::string& section, const std::string& key, const std::string& value) {
    kwo::Ref<kwo::IBaseFuncs> base = hub_->GetBaseFuncs();
    ASSERT_TRUE(base->WriteIniString((configs_ / "Action.ini").string(), section, key, value));
}

void NetTest::WriteCommunications(int sxfwPort) {
    auto one = [&](const char* name, const char* action, int port) {
        return std::string("<COMMUNICATION><NAME>") + name + "</NAME><TIMEOUT>10</TIMEOUT><ROOTCERT>" +
               kwo::localbureau::ProgramCertificates().caCert +
               "</ROOTCERT><SERVERS><SERVER><SERVERIP>https://127.0.0.1</SERVERIP><PORT>" +
               std::to_string(port) + "</PORT><SERVERACTION>" + action +
               "</SERVERACTION></SERVER></SERVERS></COMMUNICATION>";
    };
    std::ofstream(configs_ / "MainCommunication.ncc")
        << "<?xml version=\"1.0\" encoding=\"UTF-8\"?><CONFIG><COMMUNICATIONS>"
        << one("SBZS", "sbzs", peer_->Port()) << one("DKDJ", "dkdj", peer_->Port())
        << one("SXFW", "sxfw", sxfwPort ? sxfwPort : peer_->Port()) << "</COMMUNICATIONS></CONFIG>";
}

std::string NetTest::WriteFile(const std::string& name, const std::string& bytes) {
    fs::path file = dir_ / "in" / name;
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
    return file.string();
}

std::string NetTest::ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void NetTest::SetShared(const std::string& name, const std::string& value) {
    factory_->GetSharedParams()->SetValue(name, value);
}

void NetTest::RemoveShared(const std::string& name) {
    factory_->GetSharedParams()->Remove(name);
}

std::vector<std::string> NetTest::FilesUnder(const fs::path& folder) {
    std::vector<std::string> out;
    std::error_code ec;
    if (!fs::exists(folder, ec))
        return out;
    for (const auto& e : fs::recursive_directory_iterator(folder))
        if (e.is_regular_file())
            out.push_back(fs::relative(e.path(), folder).string());
    return out;
}

// The report of the installation's agents (J117) against the local bureau peer over real HTTPS: the
// body in the company manager's order, the MAC header on that request and on no later one.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "bureau/BureauPeer.h"
#include "bureau/testing/TestCertificates.h"
#include "declaring/testing/HubEnvironment.h"
#include "declaring/testing/PeerEnvironment.h"
#include "framework/accessors/GlobalVarsAccess.h"
#include "shell/olddesk/UpgradeYKYJ.h"

namespace {

using kwo::olddesk::ReportAgents;

class AgentsReportTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = kwo_test::NewTestFolder("olddesk-j117");
        ASSERT_FALSE(dir_.empty());
        const auto resources = kwo_test::LinkResources(dir_, "MainCommunication.ncc");
        peer_ = kwo_test::StartPeerEnvironment(dir_, "olddesk", resources);
        ASSERT_TRUE(InitServiceFactory("KWOKHD"));
        ASSERT_EQ(kwo_test::LoadStagedModules({"corehub.so", "WireLink.so", "StageBridge.so"}), "");
    }
    void TearDown() override {
        UnServiceFactory();
        peer_.reset();
        kwo_test::ClearHubEnvironment(dir_);
    }
    std::vector<kwo::localbureau::SeenRequest> J117Requests() {
        std::vector<kwo::localbureau::SeenRequest> seen;
        for (const auto& r : peer_->Seen())
            if (r.path.find("J117") != std::string::npos)
                seen.push_back(r);
        return seen;
    }

    std::filesystem::path dir_;
    std::unique_ptr<kwo::localbureau::BureauPeer> peer_;
};

TEST_F(AgentsReportTest, TheAgentsGoInTheirOrderWithTheMacOnThatRequestOnly) {
    ReportAgents({{"10113100000000003", "91310000MA1FL0AB3X"},
                  {"10113100000000001", "91310000MA1FL0AB1X"},
                  {"10113100000000002", "91310000MA1FL0AB2X"}},
                 "00-16-3E-01-02-03");
    ReportAgents({}, "00-16-3E-01-02-03");
    const std::vector<std::string> bodies = peer_->Reports().ReportedAgents();
    ASSERT_EQ(bodies.size(), 2u);
    const auto first = nlohmann::json::parse(bodies[0]);
    ASSERT_EQ(first["qyxxList"].size(), 3u);
    EXPECT_EQ(first["qyxxList"][0],
              (nlohmann::json{{"djxh", "10113100000000003"}, {"nsrsbh", "91310000MA1FL0AB3X"}}));
    EXPECT_EQ(first["qyxxList"][2]["djxh"], "10113100000000002");
    EXPECT_EQ(nlohmann::json::parse(bodies[1]), (nlohmann::json{{"qyxxList", nlohmann::json::array()}}));
    for (const auto& request : J117Requests())
        EXPECT_EQ(request.Header("mac"), "00-16-3E-01-02-03");

    // The next request of the shared client goes without it.
    kwo::Ref<kwo::IWireLink> link = kwo::GetWireLinkJson();
    kwo::Ref<kwo::INetInfo> next = link->NewNetInfo("J117");
    next->SetRequestData(R"({"qyxxList":[]})");
    EXPECT_EQ(link->HttpPost(next.get()), 0) << link->GetErrorInfo()->GetErrorMsg();
    const auto requests = J117Requests();
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests.back().Header("mac"), "");
}

TEST_F(AgentsReportTest, ARefusedReportIsSwallowed) {
    peer_->SetJsonRefusal("J117", "服务暂不可用");
    ReportAgents({{"10113100000000001", "91310000MA1FL0AB1X"}}, "00-16-3E-01-02-03");
    EXPECT_EQ(J117Requests().size(), 1u);
    EXPECT_TRUE(peer_->Reports().ReportedAgents().empty());
}

}  // namespace

#pragma once
// The client's database as the first start after an installation finds it, for the tests that start
// the shell in the frame: the shipped schema, one agent (1, "91310000MA1FL0AB21") in the income month
// 202602, the clerk 王会计 with the local password "Secret#2026", the login tips read and the agent's
// declaration security type "0006". Header only (each test target has its own service library).

#include <gtest/gtest.h>

#include <filesystem>

#include "framework/corehub/GlobalVarsIntf.h"
#include "outside/corvane/CZYManagerIntf.h"
#include "outside/ravelin/Ravelin.h"
#include "schema/SchemaLiftIntf.h"

namespace shell_test {

inline constexpr const char* kInstalledAgentCode = "91310000MA1FL0AB21";
inline constexpr const char* kInstalledPassword = "Secret#2026";

// Call with ASSERT_NO_FATAL_FAILURE.
inline void PrepareInstalledClient(kwo::IGlobalVars& hub, const std::filesystem::path& resources) {
    auto db = hub.GetDBMechanism();
    ASSERT_TRUE(db);
    auto lift = ServiceFactory()->Create<kwo::ISchemaLift>();
    ASSERT_TRUE(lift);
    ASSERT_EQ(lift->Execute((resources / "Configs" / "DBUpgrade.xml").string(), db.get(), nullptr), 0)
        << lift->GetErrorMsg();
    ASSERT_TRUE(
        db->NewCommand()->ExecSQL("INSERT INTO KJYWRXXB (KJYWRID, NSRSBH, KJYWRBM, KJYWRMC) VALUES "
                                  "(1, '91310000MA1FL0AB21', '91310000MA1FL0AB21', '上海测试科技有限公司')"))
        << db->GetLastErrorText();
    kwo::Ref<kwo::IKjywrInfo> agent = hub.NewKjywrInfo();
    agent->SetKJYWRID(1);
    agent->SetKJYWRBM(kInstalledAgentCode);
    ASSERT_TRUE(hub.SetKjywrInfo(agent.get()));
    ASSERT_TRUE(hub.GetSystemBusinessInfo()->SwitchSDYF("202602", 0, nullptr));
    auto czy = ServiceFactory()->Create<kwo::ICZYManager>();
    ASSERT_TRUE(czy);
    ASSERT_EQ(czy->SetPassword(kInstalledPassword), 0) << czy->GetErrorText();
    czy->SetXM("王会计");
    czy->SetSJ("13812345678");
    czy->SetGW("办税人员");
    ASSERT_EQ(czy->Save(), 0);
    ASSERT_TRUE(hub.GetUserConfig()->WriteValue("LoginTips", "TypeChange", "1"));
    ASSERT_TRUE(hub.GetUserConfig()->WriteValue(kInstalledAgentCode, "cryptType", "0006"));
}

}  // namespace shell_test

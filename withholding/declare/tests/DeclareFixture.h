#pragma once
// Each test runs with its own data folder and a fresh service library with the real global services
// (corehub) over an encrypted database that carries the shipped schema, agent 7 (code "A007") as the
// current agent and the income month 202406. The sub-table manager is a class of the host program, so
// that its accessor finds it through the factory as the module's callers do.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/module/ServiceRegistry.h"
#include "outside/ravelin/Ravelin.h"
#include "withholding/declare/SBCBManager.h"
#include "withholding/testing/HubEnvironment.h"

namespace ykyj_declare_test {

namespace fs = std::filesystem;
using kwo::Amount;
using kwo::Ref;

inline Amount A(const char* text) {
    return *Amount::Parse(text);
}

class DeclareTest : public ::testing::Test {
  public:
    static constexpr int kAgent = 7;
    static constexpr const char* kMonth = "202406";

  protected:
    void SetUp() override {
        dir_ = kwo_test::NewTestFolder("ykyj-declare");
        ASSERT_FALSE(dir_.empty());
        kwo_test::SetHubEnvironment(dir_, "ykyj");
        ASSERT_TRUE(InitServiceFactory("KWOKHD"));
        ASSERT_TRUE(RavelinRegisterServiceClass(kwo::IKWO_YKYJ_SBCBManager::IID.ToString().c_str(),
                                                kwo::CreatorOf<kwo::TKWO_YKYJ_SBCBManager>()));
        ASSERT_TRUE(ServiceFactory()->LoadModule(KWO_STAGE_DIR "/corehub.so", ""))
            << ServiceFactory()->GetLastErrorText();
        hub_ = kwo::GetGlobalVars();
        db_ = hub_->GetDBMechanism();
        ASSERT_TRUE(db_) << hub_->GetErrorInfo()->GetErrorMsg();
        ASSERT_EQ(kwo_test::LiftSchema(db_.get(), "KWO_YKYJ_SBZB"), "");
        Ref<kwo::IKjywrInfo> agent = hub_->NewKjywrInfo();
        agent->SetKJYWRID(kAgent);
        agent->SetKJYWRBM("A007");
        ASSERT_TRUE(hub_->SetKjywrInfo(agent.get()));
        ASSERT_TRUE(hub_->GetSystemBusinessInfo()->SwitchSDYF(kMonth, 0, nullptr));
    }
    void TearDown() override {
        db_ = nullptr;
        hub_ = nullptr;
        UnServiceFactory();
        kwo_test::ClearHubEnvironment(dir_);
    }

    void Exec(const std::string& sql) {
        Ref<kwo::IDBCommand> cmd = db_->NewCommand();
        ASSERT_TRUE(cmd->ExecSQL(sql)) << cmd->GetLastErrorText() << "\n" << sql;
    }
    std::string Scalar(const std::string& sql) {
        Ref<kwo::IDBQuery> q = db_->NewQuery();
        EXPECT_TRUE(q->OpenSQL(sql)) << q->GetLastErrorText() << "\n" << sql;
        return q->IsEof() ? std::string() : q->GetFields()->GetField(0)->AsString();
    }
    int Count(const std::string& table, const std::string& where = "") {
        return std::stoi(Scalar("SELECT count(*) FROM " + table + (where.empty() ? "" : " WHERE " + where)));
    }

    fs::path dir_;
    kwo::IGlobalVars* hub_ = nullptr;
    Ref<kwo::IDBMechanism> db_;
};

}  // namespace ykyj_declare_test

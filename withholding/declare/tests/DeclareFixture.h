#pragma once
// Each test runs with its own data folder and a fresh service library with the real global services
// (corehub) over an encrypted database that carries the shipped schema, agent 7 (code "A007") as the
// current agent and the income month 202406. The sub-table manager is a class of the host program, so
// that its accessor finds it through the factory as the module's callers do.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "declaring/testing/HubEnvironment.h"
#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/module/ServiceRegistry.h"
#include "outside/ravelin/Ravelin.h"
#include "testing/DatabaseTest.h"
#include "withholding/declare/SBCBManager.h"

namespace ykyj_declare_test {

namespace fs = std::filesystem;
using kwo::Amount;
using kwo::Ref;

inline Amount A(const char* text) {
    return *Amount::Parse(text);
}

class DeclareTest : public kwo_test::DatabaseTest {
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
        ASSERT_EQ(kwo_test::StartHub(kAgent, kMonth, "KWO_YKYJ_SBZB", hub_, db_), "");
    }
    void TearDown() override {
        db_ = nullptr;
        hub_ = nullptr;
        UnServiceFactory();
        kwo_test::ClearHubEnvironment(dir_);
    }

    fs::path dir_;
    kwo::IGlobalVars* hub_ = nullptr;
};

}  // namespace ykyj_declare_test

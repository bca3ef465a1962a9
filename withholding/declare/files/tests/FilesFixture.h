#pragma once
// Each test runs with its own data folder and a fresh service library with the real global services
// (corehub: database, settings, dictionaries) and the real HTTP client (WireLink) over an encrypted
// database that carries the shipped schema, agent 7 ("A007") as the current agent and the income month
// 202406. The item managers are the module's full ones; the payees come from a real payee manager that
// is the factory's service, so that every manager finds it.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "declaring/testing/HubEnvironment.h"
#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/core/TextCodec.h"
#include "framework/module/FileHelpers.h"
#include "outside/ravelin/Ravelin.h"
#include "payees/manager/NsrItem.h"
#include "payees/manager/TaxNsrManager.h"
#include "payees/testing/StoredPayee.h"
#include "testing/DatabaseTest.h"
#include "withholding/items/CategoryManager.h"
#include "withholding/items/ItemDicts.h"
#include "withholding/managers/ItemManagers.h"
#include "withholding/managers/ManagerRegistration.h"
#include "withholding/testing/LawStandards.h"

namespace ykyj_files_test {

namespace fs = std::filesystem;
using kwo::Amount;
using kwo::Ref;

inline Amount A(const char* text) {
    return *Amount::Parse(text);
}

class FilesTest : public kwo_test::DatabaseTest {
  public:
    static constexpr int kAgent = 7;
    static constexpr const char* kMonth = "202406";

  protected:
    void SetUp() override {
        dir_ = kwo_test::NewTestFolder("ykyj-files");
        ASSERT_FALSE(dir_.empty());
        kwo_test::SetHubEnvironment(dir_, "ykyj");
        if (!sysConfig_.empty()) {
            fs::create_directories(dir_ / "data" / "KWOKHD");
            std::ofstream(dir_ / "data" / "KWOKHD" / "SysConfig.ini") << sysConfig_;
        }
        dicts_ = Ref<kwo::TItemDictsTable>(new kwo::TItemDictsTable);
        kwo_test::SetLawStandards(dicts_.get());
        kwo::SetItemDicts(dicts_.get());
        ASSERT_TRUE(InitServiceFactory("KWOKHD"));
        ASSERT_EQ(kwo_test::LoadStagedModules({"corehub.so", "WireLink.so"}), "");
        kwo::kItemManagerClasses.Register();
        ASSERT_EQ(kwo_test::StartAgent(kAgent, "A007", kMonth, "KWO_YKYJ_WYLJBBG", hub_, db_,
                                       [](kwo::IKjywrInfo* agent) {
                                           agent->SetKJYWRMC("测试扣缴单位");
                                           agent->SetDJXH("10117");
                                           agent->SetSWDJZH("SW007");
                                           agent->SetZGSWJG("13301");
                                           agent->SetXSJGDM("X01");
                                           agent->SetDZBSZH("DZ7");
                                       }),
                  "");
        ASSERT_EQ(kwo_test::StartPayeeService(db_.get(), kAgent, nsr_), "");
    }
    void TearDown() override {
        kwo::ReleaseCategoryManagers();
        kwo::kItemManagerClasses.Unregister();
        nsr_ = nullptr;
        db_ = nullptr;
        hub_ = nullptr;
        UnServiceFactory();
        kwo::SetItemDicts(nullptr);
        kwo_test::ClearHubEnvironment(dir_);
    }

    // A payee of the agent with the employment type and state, registered (ZZRDJXH) unless told not.
    Ref<kwo::INsrItem> AddPayee(const std::string& nsrid, const std::string& name, int employment = 10,
                                int state = 0, bool reported = true) {
        Ref<kwo::TNsrItem> p = kwo_test::NewEmployee(nsrid, name, employment, state);
        EXPECT_EQ(kwo_test::AddStoredPayee(nsr_.get(), db_.get(), p.get(), reported), "");
        return Ref<kwo::INsrItem>(p.get());
    }

    // This installation's system settings, written before the services start when not empty.
    std::string sysConfig_;
    fs::path dir_;
    kwo::IGlobalVars* hub_ = nullptr;
    Ref<kwo::TItemDictsTable> dicts_;
    Ref<kwo::TTaxNsrManager> nsr_;
};

}  // namespace ykyj_files_test

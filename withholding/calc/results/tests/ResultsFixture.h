#pragma once
// Each test runs with its own data folder and a fresh service library with the real global services
// (corehub) over an encrypted database that carries the shipped schema and resources (the export
// template among them), agent 7 as the current agent and the income month 202406. The payees come from
// a real payee manager registered in the factory; the calculation tables are filled with SQL.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "declaring/testing/HubEnvironment.h"
#include "framework/accessors/GlobalVarsAccess.h"
#include "outside/ravelin/Ravelin.h"
#include "payees/manager/NsrItem.h"
#include "payees/manager/TaxNsrManager.h"
#include "testing/DatabaseTest.h"
#include "testing/RecordingView.h"
#include "withholding/calc/results/ResultsRegistration.h"
#include "withholding/items/CategoryManager.h"

namespace ykyj_results_test {

namespace fs = std::filesystem;
using kwo::Ref;

using kwo_test::TRecordingView;

class ResultsTest : public kwo_test::DatabaseTest {
  public:
    static constexpr int kAgent = 7;
    static constexpr const char* kMonth = "202406";

  protected:
    void SetUp() override {
        dir_ = kwo_test::NewTestFolder("ykyj-results");
        ASSERT_FALSE(dir_.empty());
        kwo_test::SetHubEnvironment(dir_, "results");
        ASSERT_TRUE(InitServiceFactory("KWOKHD"));
        factory_ = ServiceFactory();
        ASSERT_EQ(kwo_test::StartHub(kAgent, kMonth, "", hub_, db_), "");
        ASSERT_EQ(kwo_test::StartPayeeService(db_.get(), kAgent, nsr_), "");
        kwo::kResultsClasses.Register();
        category_ = kwo::GetKWO_YKYJ_CategoryManager();
    }
    void TearDown() override {
        category_ = nullptr;
        nsr_ = nullptr;
        kwo::ReleaseCategoryManagers();
        kwo::kResultsClasses.Unregister();
        db_ = nullptr;
        hub_ = nullptr;
        UnServiceFactory();
        factory_ = nullptr;
        kwo_test::ClearHubEnvironment(dir_);
    }

    Ref<kwo::INsrItem> AddPayee(const std::string& nsrid, const std::string& gh = "") {
        Ref<kwo::TNsrItem> p(new kwo::TNsrItem);
        p->SetNSRID(nsrid);
        p->SetGH(gh);
        p->SetXM("张" + nsrid);
        p->SetZZLX("201");
        p->SetZZHM("11010519800101" + nsrid);
        p->SetGJ("156");
        p->SetSFGY(10);
        nsr_->GetAllNsrItems()->AddNsrItem(p.get());
        return Ref<kwo::INsrItem>(p.get());
    }

    fs::path dir_;
    kwo::IServiceFactory* factory_ = nullptr;
    kwo::IGlobalVars* hub_ = nullptr;
    Ref<kwo::TTaxNsrManager> nsr_;
    Ref<kwo::IKWO_YKYJ_CategoryManager> category_;
};

}  // namespace ykyj_results_test

#pragma once
// Each test runs with its own data folder and a fresh service library with the real global services
// (corehub) and code dictionaries, over an encrypted database with the shipped schema: agent 7 is
// the current agent, 202406 the income month, and the agent's local annual average wage is 100,000.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "declaring/testing/HubEnvironment.h"
#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/module/ServiceRegistry.h"
#include "nonresident/items/FJMKinds.h"
#include "outside/ravelin/Ravelin.h"
#include "payees/manager/NsrItem.h"
#include "testing/AmountPrint.h"
#include "testing/DatabaseTest.h"

namespace fjm_test {

namespace fs = std::filesystem;
using kwo::Amount;
using kwo::Ref;

inline Amount A(const char* text) {
    return *Amount::Parse(text);
}

class FJMTest : public kwo_test::DatabaseTest {
  public:
    static constexpr int kAgent = 7;
    static constexpr const char* kMonth = "202406";

  protected:
    // The installation's SysConfig.ini, written before the services start; none when empty.
    virtual std::string SystemSettings() const { return {}; }

    void SetUp() override {
        dir_ = kwo_test::NewTestFolder("fjm-items");
        ASSERT_FALSE(dir_.empty());
        kwo_test::SetHubEnvironment(dir_, "fjm", kwo_test::LinkResources(dir_, ""));
        if (const std::string settings = SystemSettings(); !settings.empty()) {
            fs::create_directories(dir_ / "data" / "KWOKHD");
            std::ofstream(dir_ / "data" / "KWOKHD" / "SysConfig.ini") << settings;
        }
        ASSERT_TRUE(InitServiceFactory("KWOKHD"));
        factory_ = ServiceFactory();
        ASSERT_EQ(kwo_test::StartHub(kAgent, kMonth, "PZB_NEW", hub_, db_), "");
        // The agent's local annual average wage, as the bureau's rules give it.
        Exec(
            "INSERT INTO PZB_NEW (KJYWRID, LXID, GZXX) VALUES (7, 'pjgzxxGz', "
            "'{\"npjgzLb\":[{\"pjgz\":\"100000\",\"yxqq\":\"20000101\"}],\"ypjgzLb\":[]}')");
    }
    void TearDown() override {
        db_ = nullptr;
        hub_ = nullptr;
        UnServiceFactory();
        factory_ = nullptr;
        kwo_test::ClearHubEnvironment(dir_);
    }

  public:
    // A payee of the agent: a resident identity card, employment type `employment`.
    static Ref<kwo::INsrItem> Payee(const std::string& nsrid, int employment = 29) {
        Ref<kwo::INsrItem> p(new kwo::TNsrItem);
        p->SetNSRID(nsrid);
        p->SetXM("张三" + nsrid);
        p->SetZZLX("208");
        p->SetZZHM("E" + nsrid);
        p->SetGJ("840");
        p->SetSFGY(employment);
        return p;
    }

    // A row of the kind for agent 7, payee P1, the month and the income, ready to pass the checks.
    static Ref<kwo::IKWO_FJM_TaxItem> Row(kwo::TFJMKind kind, const char* sre,
                                          const std::string& month = kMonth, int employment = 29) {
        Ref<kwo::IKWO_FJM_TaxItem> row = kwo::NewFJMTaxItem(kind);
        Fill(row.get(), sre, month, employment);
        return row;
    }
    static void Fill(kwo::IKWO_FJM_TaxItem* row, const char* sre, const std::string& month = kMonth,
                     int employment = 29) {
        row->SetKJYWRID(kAgent);
        row->SetNSRID("P1");
        row->SetNsr(Payee("P1", employment).get());
        row->SetSDYF(month);
        row->SetKJYF(month);
        row->SetSRE(A(sre));
    }

    // An amount of a row by property name, with all its decimals.
    static Amount Get(kwo::IKWO_FJM_TaxItem* row, const std::string& prop) {
        const int index = row->IndexOfProp(prop);
        EXPECT_GE(index, 0) << prop;
        kwo::PropValue value = index >= 0 ? row->GetPropValue(index) : kwo::PropValue();
        const Amount* amount = std::get_if<Amount>(&value);
        EXPECT_TRUE(amount) << prop;
        return amount ? *amount : Amount();
    }
    static void Set(kwo::IKWO_FJM_TaxItem* row, const std::string& prop, const std::string& text) {
        std::string error;
        ASSERT_TRUE(row->SetPropTextByName(prop, text, &error)) << prop << ": " << error;
    }

  protected:
    fs::path dir_;
    kwo::IServiceFactory* factory_ = nullptr;
    kwo::IGlobalVars* hub_ = nullptr;
};

// The entries of a row's error list as "Type|PropName|RowId|ErrorMsg", in order.
std::vector<std::string> Entries(kwo::IKWO_FJM_TaxItem* row);

}  // namespace fjm_test

#pragma once
// Each test runs with its own data folder and a fresh service library with the real global services
// (corehub: database, settings, dictionaries) over an encrypted database that carries the shipped
// schema and resources, agent 7 as the current agent and the income month 202406. The payees come from a
// real payee manager whose list the tests fill; income rows are written straight into the tables.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "framework/accessors/GlobalVarsAccess.h"
#include "payees/manager/TaxNsrManager.h"
#include "testing/DatabaseTest.h"
#include "withholding/calc/insurance/SYJKBXManager.h"
#include "withholding/calc/insurance/SYYLBXManager.h"

namespace ykyj_insurance_test {

using kwo::Amount;
using kwo::Ref;

Amount A(const char* text);

class InsuranceTest : public kwo_test::DatabaseTest {
  public:
    static constexpr int kAgent = 7;
    static constexpr const char* kMonth = "202406";

  protected:
    void SetUp() override;
    void TearDown() override;

    // A payee of the agent (resident identity card "1101051980010" + id), state normal unless given.
    Ref<kwo::INsrItem> AddPayee(const std::string& nsrid, int state = 0);
    // An income row of a kind's table with its insurance amounts.
    void AddIncome(const std::string& table, const std::string& nsrid, const std::string& sdxm,
                   const char* sre, const char* syjkbx, const char* syylbx, const std::string& month = kMonth,
                   int agent = kAgent);
    // A stored policy row of the health schedule.
    void AddHealthRow(const std::string& nsrid, const std::string& sysbm, const char* bqkcje,
                      const std::string& month = kMonth, int agent = kAgent);
    void AddPensionRow(const std::string& nsrid, const std::string& account, const char* bqkcje,
                       const std::string& month = kMonth, int agent = kAgent);
    // The payee's normal state over the months, as the payee manager keeps it.
    void AddPayeeState(const std::string& nsrid, const std::string& from = "202401", int agent = kAgent);

    Ref<kwo::TKWO_YKYJ_SYJKBXManager> Health();
    Ref<kwo::TKWO_YKYJ_SYYLBXManager> Pension();

  public:
    // A health policy row of the payee that passes its own check.
    static Ref<kwo::IKWO_YKYJ_SYJKBXItem> HealthRow(kwo::INsrItem* payee, const std::string& sysbm,
                                                    const char* bqkcje);
    static Ref<kwo::IKWO_YKYJ_SYYLBXItem> PensionRow(kwo::INsrItem* payee, const std::string& account,
                                                     const char* bqkcje, const char* ydbf = "1000");

  protected:
    void SwitchMonth(const std::string& month);
    // A report file's text (written as GBK).
    static std::string Report(const std::string& file);

    std::filesystem::path dir_;
    kwo::IGlobalVars* hub_ = nullptr;
    Ref<kwo::TTaxNsrManager> nsr_;
};

}  // namespace ykyj_insurance_test

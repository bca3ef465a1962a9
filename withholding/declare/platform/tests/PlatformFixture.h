#pragma once
// Each test runs with its own data and resource folders (the shipped resources, the tax-risk server of
// MainCommunication.ncc pointing at a local bureau peer over HTTPS), a fresh service library with
// corehub and WireLink loaded as modules, an encrypted database with the shipped schema, agent 7 as
// the current agent and the income month 202406. The payees come from a real payee manager registered
// in the factory and from NSRJCXXZB rows; the item, schedule, voucher and platform managers are the
// real ones the category manager hands out.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "bureau/BureauPeer.h"
#include "framework/accessors/GlobalVarsAccess.h"
#include "payees/manager/NsrItem.h"
#include "payees/manager/TaxNsrManager.h"
#include "testing/DatabaseTest.h"
#include "withholding/declare/platform/ZBXSYJKBXManager.h"
#include "withholding/declare/platform/ZBXSYYLBXManager.h"

namespace ykyj_platform_test {

using kwo::Amount;
using kwo::Ref;

inline Amount A(const char* text) {
    return *Amount::Parse(text);
}

class PlatformTest : public kwo_test::DatabaseTest {
  public:
    static constexpr int kAgent = 7;
    static constexpr const char* kMonth = "202406";

  protected:
    void SetUp() override;
    void TearDown() override;

    // A payee of the agent with a resident identity card "11010519800101" + the id, known to the payee
    // manager and stored in NSRJCXXZB (of another agent: stored only, and no payee is handed back).
    // `sfgy` is the employment from 202401 on.
    Ref<kwo::TNsrItem> AddPayee(const std::string& nsrid, int agent = kAgent, int sfgy = 10);
    static std::string Zzhm(const std::string& nsrid) { return "11010519800101" + nsrid; }
    // An income row of the month.
    void AddIncome(const std::string& table, const std::string& nsrid, const std::string& sdxm,
                   const char* sre, const char* syjkbx = "0", const char* syylbx = "0");
    // The voucher of the month and kind, as the voucher manager stores it.
    void AddVoucher(int kind, const std::string& sfpz);

    Ref<kwo::TKWO_YKYJ_ZBXSYJKBXManager> Health();
    Ref<kwo::TKWO_YKYJ_ZBXSYYLBXManager> Pension();

    std::filesystem::path dir_;
    std::unique_ptr<kwo::localbureau::BureauPeer> peer_;
    kwo::IServiceFactory* factory_ = nullptr;
    kwo::IGlobalVars* hub_ = nullptr;
    Ref<kwo::TTaxNsrManager> nsr_;
};

}  // namespace ykyj_platform_test

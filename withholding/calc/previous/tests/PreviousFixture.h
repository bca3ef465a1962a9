#pragma once
// Each test runs with its own data and resource folders (the shipped resources, with the servers of
// MainCommunication.ncc pointing at a local bureau peer over HTTPS), a fresh service library with
// corehub and WireLink loaded through a ServiceConfig.app, an encrypted database with the shipped
// schema, agent 7 (registration serial "DJ007") as the current agent and the income month 202403. The
// payees come from a real payee manager registered in the factory; the declaration and calculation
// managers are the real ones.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bureau/BureauPeer.h"
#include "framework/accessors/GlobalVarsAccess.h"
#include "payees/manager/NsrItem.h"
#include "payees/manager/TaxNsrManager.h"
#include "testing/DatabaseTest.h"
#include "withholding/calc/previous/PreviousTaxManager.h"

namespace ykyj_previous_test {

using kwo::Amount;
using kwo::Ref;

inline Amount A(const char* text) {
    return *Amount::Parse(text);
}

// One record element of a J078 business file; every amount element present.
using J078Fields = std::vector<std::pair<std::string, std::string>>;
J078Fields J078Element(const std::string& zzhm, const std::string& sdxm, const std::string& sre,
                       const std::string& ykjse = "0.00");

class PreviousTest : public kwo_test::DatabaseTest {
  public:
    static constexpr int kAgent = 7;
    static constexpr const char* kDjxh = "DJ007";
    static constexpr const char* kMonth = "202403";

  protected:
    void SetUp() override;
    void TearDown() override;

    // A payee of the agent with a resident identity card "11010519800101000" + the id's last digit.
    Ref<kwo::INsrItem> AddPayee(const std::string& nsrid, const std::string& zzhm);
    void SwitchMonth(const std::string& month);
    void SetSource(const std::string& text);

    // The stored record of a payee and income item as "SRE/MSSR/YKJSE/GXBZ"; empty when none.
    std::string Stored(const std::string& nsrid, const std::string& sdxm);

    std::filesystem::path dir_;
    std::unique_ptr<kwo::localbureau::BureauPeer> peer_;
    kwo::IServiceFactory* factory_ = nullptr;
    kwo::IGlobalVars* hub_ = nullptr;
    Ref<kwo::TTaxNsrManager> nsr_;
    Ref<kwo::TYKYJPreviousTaxManager> manager_;
};

}  // namespace ykyj_previous_test

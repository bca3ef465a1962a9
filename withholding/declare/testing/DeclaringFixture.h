#pragma once
// The declaring road's test world: a fresh service library with the real global services (corehub)
// and the real HTTP client (WireLink) over an encrypted database with the shipped schema; the module's
// item, calculation, relief, insurance and declaration services registered as prepaycore registers
// them; a real payee manager; and the local bureau peer over HTTPS on 127.0.0.1 with its declaration
// desk, reached through the message managers as configured in the test's own Configs folder.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "bureau/BureauPeer.h"
#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/module/FileHelpers.h"
#include "framework/module/ServiceRegistry.h"
#include "outside/ravelin/Ravelin.h"
#include "payees/manager/NsrItem.h"
#include "payees/manager/TaxNsrManager.h"
#include "schema/SchemaLift.h"
#include "testing/DatabaseTest.h"
#include "withholding/calc/insurance/InsuranceRegistration.h"
#include "withholding/calc/manager/TaxCalcManager.h"
#include "withholding/calc/manager/TaxCalcRegistration.h"
#include "withholding/calc/previous/PreviousRegistration.h"
#include "withholding/calc/reliefs/ReliefsRegistration.h"
#include "withholding/declare/DeclareRegistration.h"
#include "withholding/declare/SBCBManager.h"
#include "withholding/items/CategoryManager.h"
#include "withholding/items/ItemDicts.h"
#include "withholding/managers/ItemManagers.h"

namespace ykyj_declaring_test {

namespace fs = std::filesystem;
using kwo::Amount;
using kwo::Ref;
using kwo::localbureau::BureauPeer;

inline Amount A(const char* text) {
    return *Amount::Parse(text);
}

class DeclaringTest : public kwo_test::DatabaseTest {
  public:
    static constexpr int kAgent = 7;
    static constexpr const char* kMonth = "202406";
    static constexpr const char* kAgentCode = "91310000MA1K000001";

  protected:
    void SetUp() override;
    void TearDown() override;

    // The bureau's servers answer within `seconds` or the client gives up.
    void WriteCommunications(int seconds);
    // A payee of the agent (reported to the bureau) with the employment type.
    Ref<kwo::INsrItem> AddPayee(const std::string& nsrid, int employment = 10, int state = 0);
    // Income rows of the month, flagged as changed.
    void WageRow(const std::string& nsrid, const std::string& sdxm, const char* sre);
    void LabourRow(const std::string& nsrid, const std::string& sdxm, const std::string& wyid,
                   const char* sre, const char* fy = "0");
    void KindRow(const std::string& table, const std::string& nsrid, const std::string& sdxm, const char* sre,
                 const std::string& extraColumns = "", const std::string& extraValues = "");
    // Payees and one month of every kind, calculated and summarized into the month's record.
    void CalculatedMonth();

    static std::string ReadText(const fs::path& file);
    // The entries of the status file: section, key, value in file order.
    std::vector<std::string> StatusEntries() const;

    // The module's declaration manager and the month's record as the screens see them.
    Ref<kwo::IYKYJDeclareManager> Manager();
    Ref<kwo::IYKYJDeclareInfo> Current();
    // The record as stored now.
    Ref<kwo::IYKYJDeclareInfo> Stored();
    std::string ErrorText() { return Manager()->GetErrorInfo()->GetErrorMsg(); }
    // The feedback report after a FeedBack (error code 2 names its file).
    std::string Report();

    fs::path dir_;
    fs::path configs_;
    std::unique_ptr<BureauPeer> peer_;
    kwo::IGlobalVars* hub_ = nullptr;
    Ref<kwo::TItemDictsTable> dicts_;
    Ref<kwo::TTaxNsrManager> nsr_;
};

}  // namespace ykyj_declaring_test

#pragma once
// Each test runs the withholding screens over the real global services (corehub) and an encrypted
// database with the shipped schema, agent 7 in the income month 202406, a real payee manager whose
// list the tests fill, and the withholding managers reached as the screens reach them: through the
// service factory. Dialogs are answered through the scriptable user-interface service; what the
// screens hand to the frame is recorded.

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bureau/BureauPeer.h"
#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/services/UIServiceIntf.h"
#include "outside/ravelin/Ravelin.h"
#include "payees/manager/NsrItem.h"
#include "payees/manager/TaxNsrManager.h"
#include "testing/DatabaseTest.h"
#include "ui/views/IntelligentSearch.h"
#include "withholding/items/CategoryManager.h"
#include "withholding/items/ItemDicts.h"
#include "withholding/managers/ItemManagerIntf.h"
#include "withholding/screens/YKYJViewReportFill.h"

namespace ykyj_screens_test {

namespace fs = std::filesystem;
using kwo::Amount;
using kwo::Ref;

class ScreensTest : public kwo_test::DatabaseTest {
  public:
    static constexpr int kAgent = 7;
    static constexpr const char* kMonth = "202406";

  protected:
    void SetUp() override;
    void TearDown() override;

    static void Settle();
    // A payee of the agent (in the payee table and the payee manager's list), employed since January.
    // `sfgy` is the employment kind (10 employee, 29 other: paid labour remuneration).
    Ref<kwo::INsrItem> AddPayee(const std::string& nsrid, const std::string& name, int sfgy = 10);
    // `count` payees "P0001".. with wage rows of 1000, 1010, .. saved through the wage manager.
    void AddWageRows(int count);
    // The agent switched to January 2024, a month without earlier months to fetch or to have declared,
    // its declaration record read anew.
    void SwitchToJanuary();
    // The month as declared (SBBZ 2) with the feedback flag.
    void MarkDeclared(int sbbz, int sbfkbz);

    // The fill list of the kind, shown and loaded (its rows come 10 ms after the first show).
    std::unique_ptr<kwo::ykyjscreens::TFrm_YKYJView_ReportFill> OpenFillList(
        const std::string& sdxm = "0101", const std::string& code = "06-02-01-00");

    // The local bureau peer over HTTPS as the bureau's servers (declarations enabled), with the real HTTP
    // client; set before SetUp runs (in the test class's constructor).
    bool withBureau_ = false;
    std::unique_ptr<kwo::localbureau::BureauPeer> peer_;

    std::vector<std::string> Messages();
    Ref<kwo::IKWO_YKYJ_CategoryManager> Category() const { return category_; }

    fs::path dir_;
    kwo::IGlobalVars* hub_ = nullptr;
    Ref<kwo::TItemDictsTable> dicts_;
    Ref<kwo::TTaxNsrManager> nsr_;
    Ref<kwo::IKWO_YKYJ_CategoryManager> category_;
    Ref<kwo::IUIScript> script_;
    std::vector<std::string> frameCalls_;  // "<key> <params>" of each function the frame was asked for
};

// Picks a payee in one of the row editor's search boxes as the clerk does: opens the box, types, clicks
// the first entry left; false when nothing matched.
bool PickPayee(kwo::ui::TIntelligentSearch& box, const QString& typed);

}  // namespace ykyj_screens_test

#pragma once
// The non-resident screens as a clerk meets them: the real frame with the real modules (global
// services, HTTP client, platform bridge, menu manager, the non-resident services and screens) over an
// encrypted database with the shipped schema, agent 7 in the income month 202406, a real payee manager
// whose list the tests fill, and the local bureau peer over HTTPS. Dialogs are answered through the
// scriptable user-interface service or, for the screens' own dialogs, by their buttons.

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "framework/accessors/GlobalVarsAccess.h"
#include "nonresident/managers/TaxItemManagerIntf.h"
#include "outside/fenwick/MainFrame.h"
#include "outside/ravelin/UIServiceIntf.h"
#include "payees/manager/TaxNsrManager.h"
#include "tests/bureau/BureauPeer.h"
#include "ui/declaring/FrmDeclareMgr.h"
#include "ui/declaring/FrmTaxListBase.h"

namespace fjm_screens_test {

namespace fs = std::filesystem;
using kwo::Amount;
using kwo::Ref;

// The screen behind a widget the frame shows. The screens live in their module, which carries its own
// copy of their meta-objects, so the class is told by its name rather than by qobject_cast.
template <class T>
T* As(QWidget* widget) {
    return widget && widget->inherits(T::staticMetaObject.className()) ? static_cast<T*>(widget) : nullptr;
}

class ScreensTest : public ::testing::Test {
  public:
    static constexpr int kAgent = 7;
    static constexpr const char* kMonth = "202406";
    static constexpr const char* kAgentCode = "91350200XXXX";

  protected:
    void SetUp() override;
    void TearDown() override;

    static void Settle();
    // A non-resident payee of the agent (employment type 10 employee, 29 other), registered with the
    // bureau unless asked otherwise.
    void AddPayee(const std::string& nsrid, const std::string& name, int sfgy = 29, bool registered = true);
    Ref<kwo::IKWO_FJM_TaxItemManager> Manager(const std::string& kindName);
    // A saved row of the kind for the payee with the income.
    void AddRow(const std::string& kindName, const std::string& nsrid, const char* sre);

    // The frame opens the function as the menu would; the screen (null when none opened).
    QWidget* Open(const std::string& code, const std::string& params = "");
    kwo::ui::TFrmDeclareMgr* OpenDeclareView();
    // The screen the frame shows last.
    QWidget* LastView();

    void Exec(const std::string& sql);
    std::string Scalar(const std::string& sql);
    std::vector<std::string> Messages();
    std::string LogText();

    fs::path dir_;
    std::unique_ptr<kwo::bureau_test::BureauPeer> peer_;
    std::unique_ptr<kwo::fenwick::TMainFrame> frame_;
    kwo::IGlobalVars* hub_ = nullptr;
    Ref<kwo::IDBMechanism> db_;
    Ref<kwo::TTaxNsrManager> nsr_;
    Ref<kwo::IUIScript> script_;
};

}  // namespace fjm_screens_test

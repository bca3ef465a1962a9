#pragma once
// The non-resident screens as a clerk meets them, in the frame with the non-resident services and
// screens and the bureau peer knowing the non-resident report category.

#include "declaring/screens/FrmDeclareMgr.h"
#include "declaring/screens/FrmTaxListBase.h"
#include "declaring/screens/testing/DeclaringScreensTest.h"
#include "nonresident/managers/TaxItemManagerIntf.h"

namespace fjm_screens_test {

namespace fs = std::filesystem;
using kwo::Amount;
using kwo::Ref;
using kwo::ui::testing::As;

class ScreensTest : public kwo::ui::testing::DeclaringScreensTest {
  protected:
    ScreensTest();

    Ref<kwo::IKWO_FJM_TaxItemManager> Manager(const std::string& kindName);
    // A saved row of the kind for the payee with the income.
    void AddRow(const std::string& kindName, const std::string& nsrid, const char* sre);
    kwo::ui::TFrmDeclareMgr* OpenDeclareView();
};

}  // namespace fjm_screens_test

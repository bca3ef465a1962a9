#pragma once
// The classified income screens as a clerk meets them, in the frame with the classified services and
// screens and the bureau peer knowing the classified report category.

#include <QComboBox>
#include <functional>

#include "classified/service/TaxItemManagerIntf.h"
#include "declaring/screens/testing/DeclaringScreensTest.h"

namespace flsd_screens_test {

namespace fs = std::filesystem;
using kwo::Amount;
using kwo::Ref;
using kwo::ui::testing::As;

class ClassScreensTest : public kwo::ui::testing::DeclaringScreensTest {
  protected:
    ClassScreensTest();

    // A resident payee (identity card) of the agent.
    void AddResident(const std::string& nsrid, const std::string& name, bool registered = true) {
        AddPayee(nsrid, name, 29, registered, "201");
    }
    Ref<kwo::IKWO_FLSD_TaxItemManager> Manager(const std::string& kindName);
    // A saved row of the kind for the payee with the income (and the item, else the kind's own), filled
    // further by `fill` before its tax is computed.
    void AddRow(const std::string& kindName, const std::string& nsrid, const char* sre,
                const std::string& sdxm = "", const std::function<void(kwo::IKWO_FLSD_TaxItem&)>& fill = {});

    kwo::ui::TFrmDeclareMgr* OpenDeclareView();
    // Picks the entry of a choice box as a click would.
    static void Choose(QComboBox& box, const QString& text);
    // The list's first row opened for changing, `check` answering the editor.
    static void ModifyFirstRow(kwo::ui::TfrmTaxListBase& list, const std::function<void(QWidget&)>& check);
};

}  // namespace flsd_screens_test

#pragma once
// A declaring view module's screens as a clerk meets them: the real frame with the real modules
// (global services, HTTP client, platform bridge, menu manager, the module's services and screens)
// over an encrypted database with the shipped schema, agent 7 in the income month 202406, a real payee
// manager whose list the tests fill, and the local bureau peer over HTTPS, which knows the module's
// report category. Dialogs are answered through the scriptable user-interface service or, for the
// screens' own dialogs, by their buttons.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bureau/BureauPeer.h"
#include "declaring/KindServices.h"
#include "declaring/screens/FrmDeclareMgr.h"
#include "declaring/screens/FrmTaxListBase.h"
#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/services/UIServiceIntf.h"
#include "outside/fenwick/MainFrame.h"
#include "payees/manager/TaxNsrManager.h"
#include "testing/DatabaseTest.h"
#include "ui/views/IntelligentSearch.h"
#include "ui/views/PopMenuControl.h"

namespace kwo::ui::testing {

namespace fs = std::filesystem;

// The screen behind a widget the frame shows. The screens live in their module, which carries its own
// copy of their meta-objects, so the class is told by its name rather than by qobject_cast.
template <class T>
T* As(QWidget* widget) {
    return widget && widget->inherits(T::staticMetaObject.className()) ? static_cast<T*>(widget) : nullptr;
}

// What differs between the declaring modules' screen tests.
struct DeclaringModules {
    const char* folder;   // the test folder's name, "fjm-screens"
    const char* hubName;  // the hub environment's name
    localbureau::ReportCategory category;
    // The module files after the frame's own (corehub, WireLink, StageBridge, Corvane).
    std::vector<std::string> modules;
};

// Every test starts the frame and its modules anew and stops them again. Qt keeps registrations that
// point into a view module for the life of the process (the meta-types of the values its widgets
// store), so the screens module stays mapped between the tests: its code is loaded once, as in the
// client, where modules go only when the program ends.
class KeepModuleEnvironment : public ::testing::Environment {
  public:
    explicit KeepModuleEnvironment(std::string path) : path_(std::move(path)) {}
    void SetUp() override;

  private:
    std::string path_;
    void* handle_ = nullptr;
};

class DeclaringScreensTest : public kwo_test::DatabaseTest {
  public:
    static constexpr int kAgent = 7;
    static constexpr const char* kMonth = "202406";
    static constexpr const char* kAgentCode = "91350200XXXX";

  protected:
    explicit DeclaringScreensTest(DeclaringModules modules) : modules_(std::move(modules)) {}
    void SetUp() override;
    void TearDown() override;

    static void Settle();
    // A payee of the agent (employment type 10 employee, 29 other) with a document of kind `zzlx`,
    // registered with the bureau unless asked otherwise, with the job number `gh`.
    void AddPayee(const std::string& nsrid, const std::string& name, int sfgy = 29, bool registered = true,
                  const std::string& zzlx = "208", const std::string& gh = "");

    // The frame opens the function as the menu would; the screen (null when none opened).
    QWidget* Open(const std::string& code, const std::string& params = "");
    // The screen the frame shows last.
    QWidget* LastView();
    // The list of a kind, opened as the frame opens it (without a view to notify), and loaded.
    TfrmTaxListBase* OpenList(const std::string& code, int timeoutMs = 5000);
    // The kind's list opened from the declaration view, as the clerk clicks its name; loaded.
    TfrmTaxListBase* OpenFromDeclareView(TFrmDeclareMgr& view, const QString& kind);
    static QTreeWidgetItem* RowNamed(QTreeWidget* grid, const QString& name);
    // A kind of a module's kind table is offered only through the shipped configuration: each is a
    // report of the category configuration under its manager's GUID, the menu file holds the report's
    // function code, the declaration screen's `grid` shows it under the report's caption, and its import
    // template ships. The shipped configuration and the kinds' menu entries are the ones the table
    // writes, so that none of them can go its own way.
    static void ExpectKindsOffered(const TKindFamily& family, const std::vector<const TKindEntry*>& kinds,
                                   QTreeWidget* grid);
    // Typed as a clerk does: Latin text key by key into the focused edit, other text as the input
    // method commits it.
    static void TypeText(QLineEdit* edit, const QString& text);
    // A payee picked in a search box as a clerk does: a click opens the box's pop-up, the text is typed
    // there and the first entry it finds is clicked. False when it found none.
    static bool PickPayee(TIntelligentSearch& box, const QString& typed);
    // The payee an income editor shows, as "name  document kind  document number".
    static QString PayeeShown(TfrmTaxEditBase& editor);
    // A click opens the grid cell's editor, the text is typed (or chosen from its list) and Enter
    // takes it.
    static void TypeInGridCell(QTableView* grid, int row, int column, const QString& text);
    static QString GridText(QTableView* grid, int row, int column);
    // A click on the drop-down button opens its menu and a click on the row of that caption chooses it,
    // as the clerk does; whatever the entry opens runs inside (answer it beforehand). With a screenshot
    // name the open menu is saved over its window first. False when the menu shows no such row.
    static bool ChoosePopEntry(TPopControl& control, const QString& caption, const QString& screenshot = {});
    static QString Cell(TfrmTaxListBase& list, int row, const char* prop);
    // The rows-per-page box set as a clerk does: the number typed, Enter pressed.
    static void TypePageSize(TfrmTaxListBase& list, int size);
    // A click on the header of the column of the property.
    static void ClickHeader(TfrmTaxListBase& list, const char* prop);
    // The column's texts of every page from the shown one on, paging forward with the paging bar's
    // button; `pages` counts the pages seen.
    static QStringList PagedColumn(TfrmTaxListBase& list, const char* prop, int* pages = nullptr);
    // Rows for ordering a list: payee "P100" on, saved in this order, which is neither that of their
    // incomes (three rows to an income) nor that of their payees' names.
    struct OrderRow {
        std::string nsrid;
        int income;
        QString name;
    };
    static std::vector<OrderRow> OrderRows(int count);
    // The names of the rows by income or by name; rows of equal value in the order they were saved.
    static QStringList OrderedNames(std::vector<OrderRow> rows, bool byName, bool ascending);

    // The month's accepted declaration paid from the payment screen, opened as its navigation entry
    // opens it: the payment modules must be among the test's ("settlecore.so", "settlescreens.so").
    // The screen shows `amount` to pay, the clerk confirms the debit with the agent's agreement and
    // the wait runs to its end; then nothing is left to pay. `proof`, when given, answers the dialog in
    // which the filer proves himself before the debit goes. Call with ASSERT_NO_FATAL_FAILURE.
    void PayFromThePaymentScreen(const QString& amount, const QString& screenshot,
                                 const std::function<void(QWidget&)>& proof = {});

    // A kind's month as the declaration view shows it: its payees, income and tax (the tax payable, to
    // withhold and to pay being one where nothing was withheld or reduced before).
    struct KindFigures {
        int payees;
        QString income;
        QString tax;
    };
    // A kind's list changed beside an open declaration view, the list opened from the navigation.
    struct ListBesideView {
        std::string viewCode;  // "09-01-00-00"
        std::string listCode;  // "09-02-05-00"
        QString kind;          // the kind's row on the view and on its send step
        // The editor of 添加 given a second payee and its income; the editor of the row of the payee
        // named `changedPayee` its new income.
        std::function<void(TfrmTaxEditBase&)> addRow;
        QString changedPayee;
        std::function<void(TfrmTaxEditBase&)> changeRow;
        KindFigures before, added, changed;
    };
    // The view open on its send step; the list opened from the navigation, a row added and saved in its
    // editor, 返回: the view's income step and send step show the month with the row. The list opened
    // again, a row's income changed and saved, and the view's page chosen on the tab bar with
    // the list still open: both steps show the changed month. Call with ASSERT_NO_FATAL_FAILURE.
    void ExpectTheViewFollowsAListBesideIt(const ListBesideView& c);

    std::vector<std::string> Messages();
    std::string LogText();

    DeclaringModules modules_;
    // Written as the installation's user SysConfig.ini before the services start, when not empty.
    std::string systemSettings_;
    fs::path dir_;
    std::unique_ptr<localbureau::BureauPeer> peer_;
    std::unique_ptr<fenwick::TMainFrame> frame_;
    IGlobalVars* hub_ = nullptr;
    Ref<TTaxNsrManager> nsr_;
    Ref<IUIScript> script_;
};

}  // namespace kwo::ui::testing

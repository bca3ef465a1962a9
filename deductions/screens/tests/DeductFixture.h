/*
 * Runs the deduction screens in a real main frame and works them with mouse and keyboard events.
 * SetUp starts the peer, the services and the agent's month in that order, then fetches the script
 * that answers message boxes. List screens come from Open and are driven by the static helpers,
 * while modal editors go through RunModal, whose steps usually wrap the dialog in Editor. Both
 * block while a dialog or question is up, so answers and steps must be in place before the action
 * that raises it. Afterwards Messages, Scalar and the grid helpers read back what was shown and
 * stored.
 */
#pragma once
// The deduction screens opened through the frame, as the program loads them: corehub, WireLink and the
// deduction modules over a real encrypted database, the local bureau peer, and payees with their heads.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>

#include "bureau/BureauPeer.h"
#include "bureau/testing/TestCertificates.h"
#include "declaring/testing/HubEnvironment.h"
#include "declaring/testing/PeerEnvironment.h"
#include "deductions/deductcore/ZNJYImpl.h"
#include "deductions/exchange/ZXFJKCExp.h"
#include "deductions/screens/ZXFJKCViewEntry.h"
#include "deductions/testing/KnownPayee.h"
#include "framework/accessors/GlobalVarsAccess.h"
#include "outside/fenwick/MainFrame.h"
#include "outside/ravelin/Ravelin.h"
#include "payees/manager/NsrItem.h"
#include "testing/ShownTexts.h"
#include "ui/kit/testing/ModalAnswers.h"
#include "ui/kit/testing/ScreenTest.h"
#include "ui/viewentry/ViewEmbedding.h"
#include "ui/views/IntelligentSearch.h"
#include "ui/views/IntelligentSearchPop.h"
#include "ui/views/PopMenuControl.h"
#include "ui/views/WendrixDateEdit.h"

namespace deductscreens_test {

namespace fs = std::filesystem;
using kwo::Ref;

// View codes for Open, which passes them to the frame as they are.
constexpr const char* kChildrenList = "08-03-00-00";
constexpr const char* kIllnessList = "08-04-00-00";
constexpr const char* kElderlyList = "08-06-00-00";

// Picks a payee in an editor's name box by typing into its pop-up and taking the first match.
inline void PickPayeeIn(QWidget& dialog, const QString& name) {
    // The cast is not checked at run time, so the dialog's edtXM has to be a TIntelligentSearch. A
    // missing widget stays null through the cast and is caught by the assert.
    auto* box =
        static_cast<kwo::ui::TIntelligentSearch*>(dialog.findChild<QWidget*>(QStringLiteral("edtXM")));
    ASSERT_NE(box, nullptr);
    box->ShowPopup();
    QApplication::processEvents();
    kwo::ui::testing::TypeInto(*box->Popup()->Edit(), name);
    // The Down key goes to the pop-up's edit and Return to its list, so the name must match at
    // least one payee. With several matches the first is taken, so a test needs names that tell
    // its payees apart.
    QTest::keyClick(box->Popup()->Edit(), Qt::Key_Down);
    QTest::keyClick(box->Popup()->List(), Qt::Key_Return);
    // Handling one event can post another, so a single round may stop halfway. Three rounds let
    // the choice reach the fields that depend on it.
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
}

// What the tests do inside a modal editor: its grids, cells and buttons by their names and captions.
struct Editor {
    // A reference, so an Editor is valid only while its dialog exists and is best made inside the
    // steps.
    QWidget& d;

    QString Title() const { return d.findChild<QLabel*>(QStringLiteral("lblSysTitle"))->text(); }
    // Grid 0 is the frame "VSTEdit" and grid 1 is "VSTEdit1"; the table sits inside the frame. A
    // missing frame gives null, and Column, Rows, Cell and Edit use the result directly, so they
    // need a grid that exists.
    QTableView* Grid(int index = 0) const {
        const QString name = index == 0 ? QStringLiteral("VSTEdit") : QStringLiteral("VSTEdit%1").arg(index);
        QWidget* frame = d.findChild<QWidget*>(name);
        return frame ? frame->findChild<QTableView*>(QStringLiteral("vstMain")) : nullptr;
    }
    int Column(const char* caption, int grid = 0) const {
        QAbstractItemModel* m = Grid(grid)->model();
        for (int c = 0; c < m->columnCount(); ++c)
            if (m->headerData(c, Qt::Horizontal).toString() == QString::fromUtf8(caption))
                return c;
        // An unknown caption marks the test as failed but lets it run on with column 0, so later
        // failures in the same test may just be a result of this one.
        ADD_FAILURE() << "no column " << caption;
        return 0;
    }
    int Rows(int grid = 0) const { return Grid(grid)->model()->rowCount(); }
    QString Cell(int row, const char* caption, int grid = 0) const {
        return Grid(grid)->model()->index(row, Column(caption, grid)).data().toString();
    }
    // Clicks the cell as a person does; the editor it opens, or null.
    QWidget* Edit(int row, const char* caption, int grid = 0) const {
        QTableView* view = Grid(grid);
        const QModelIndex at = view->model()->index(row, Column(caption, grid));
        // visualRect is measured in the viewport. Without the scroll, a cell out of view would
        // give a point outside it and the click would miss.
        view->scrollTo(at);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(at).center());
        QApplication::processEvents();
        QWidget* focus = QApplication::focusWidget();
        // A cell editor is a widget below the view that has the focus. When the click opens none,
        // the focus stays on the view, its viewport or elsewhere, and the result is null. Callers
        // use that null to show that a cell can't be edited.
        return focus && view->isAncestorOf(focus) && focus != view && focus != view->viewport() ? focus
                                                                                                : nullptr;
    }
    void Settle() const {
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
    }
    void Type(int row, const char* caption, const QString& text, int grid = 0) const {
        auto* edit = qobject_cast<QLineEdit*>(Edit(row, caption, grid));
        ASSERT_NE(edit, nullptr) << caption;
        kwo::ui::testing::TypeInto(*edit, text);
        // An empty text gives TypeInto nothing to type, so the old content is cleared here
        // explicitly.
        if (text.isEmpty())
            edit->clear();
        // Return commits the text to the model. Without it the cell would keep its old value while
        // the editor is open.
        QTest::keyClick(edit, Qt::Key_Return);
        Settle();
    }
    void Choose(int row, const char* caption, const QString& entry, int grid = 0) const {
        auto* combo = qobject_cast<QComboBox*>(Edit(row, caption, grid));
        ASSERT_NE(combo, nullptr) << caption;
        // The entry must match the whole text, as findText does by default. It returns -1 when
        // there is no such entry, and the assert then names it.
        const int at = combo->findText(entry);
        ASSERT_GE(at, 0) << entry.toStdString();
        // Setting the index from code does not send the combo's activated signal, so the Return
        // that follows hands the choice to the grid.
        combo->setCurrentIndex(at);
        QTest::keyClick(combo, Qt::Key_Return);
        Settle();
    }
    // If the button opens a question or a dialog, mouseClick returns after that has been answered
    // or closed. Push the answer first.
    void Click(const char* name) const {
        QWidget* b = d.findChild<QWidget*>(QString::fromLatin1(name));
        ASSERT_NE(b, nullptr) << name;
        QTest::mouseClick(b, Qt::LeftButton);
        Settle();
    }
    bool Enabled(const char* name) const {
        QWidget* w = d.findChild<QWidget*>(QString::fromLatin1(name));
        // A widget that does not exist counts as not enabled, and in Shown as not visible, so a
        // mistyped name passes a check for false.
        return w && w->isEnabled();
    }
    bool Shown(const char* name) const {
        QWidget* w = d.findChild<QWidget*>(QString::fromLatin1(name));
        return w && w->isVisible();
    }
    void PickPayee(const QString& name) const { PickPayeeIn(d, name); }
    QLineEdit* Line(const char* name) const { return d.findChild<QLineEdit*>(QString::fromLatin1(name)); }
};

// Every test gets its own folder, peer, frame and services, so that payees and heads saved by one
// are not seen by the next.
class DeductScreenTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = kwo_test::NewTestFolder("deductscreens");
        ASSERT_FALSE(dir_.empty());
        const fs::path resources = kwo_test::LinkResources(dir_, "MainCommunication.ncc");
        peer_ = kwo_test::StartPeerEnvironment(dir_, "deductscreens", resources);
        const fs::path serviceConfig =
            kwo_test::LinkHubModules(dir_, {"deductcore.so", "deductscreens.so", "FamilyMembers.so"});
        frame_ = std::make_unique<kwo::fenwick::TMainFrame>();
        std::string error;
        // When an assert in SetUp fails, googletest skips the test body but still runs TearDown,
        // which therefore has to cope with members that were never filled.
        ASSERT_TRUE(frame_->StartServices(serviceConfig.string(), error)) << error;
        // Starts March 2019 for agent 7. The queries on KJYWRID = 7 and the year 2019 in the heads
        // and workbooks depend on these values. An empty result means success, otherwise it is the
        // error text.
        ASSERT_EQ(kwo_test::StartAgentMonth(7, "A007", "201903", payees_), "");
        kwo::IGlobalVars* hub = kwo::GetGlobalVars();
        Ref<kwo::IKjywrInfo> agent = hub->GetKjywrInfo();
        agent->SetDJXH("DJ007");
        ASSERT_TRUE(hub->SetKjywrInfo(agent.get()));
        ASSERT_TRUE(hub->GetUserConfig()->WriteValue("A007", "cryptType", "0006"));
        ServiceFactory()->GetSharedParams()->SetValue("ZXFJKC.WaitMs", "0");
        frame_->resize(1180, 640);
        frame_->show();
        Settle();
        // The services have to be running before the script can be found, so this comes last.
        // Tests may use script_ without a null check because SetUp stops when it is missing.
        script_ = kwo::Query<kwo::IUIScript>(ServiceFactory()->FindNamed<kwo::IUIService>("Default"));
        ASSERT_TRUE(script_);
    }
    void TearDown() override {
        // Roughly the reverse of SetUp: the script goes before the frame whose services supplied
        // it, the peer after the frame, and the folder is cleared last, when what was built on it
        // has been let go.
        script_ = nullptr;
        frame_.reset();
        payees_ = nullptr;
        peer_.reset();
        kwo_test::ClearHubEnvironment(dir_);
    }
    static void Settle() {
        for (int i = 0; i < 3; ++i) {
            QApplication::processEvents();
            // processEvents does not carry out deleteLater by itself. Sending the deferred deletes
            // here makes closed widgets really disappear, so findChild can't return a dying one.
            QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
    // Waits until no list's scheduled reload (its short timer) is still due, and what it started ran.
    static void Reloaded() {
        // Looks through all top-level widgets for an active timer named tmrInit. The name is the
        // link to the lists: a list whose reload timer is called something else would not be
        // waited for.
        auto due = [] {
            for (QWidget* top : QApplication::topLevelWidgets())
                for (QTimer* t : top->findChildren<QTimer*>(QStringLiteral("tmrInit")))
                    if (t->isActive())
                        return true;
            return false;
        };
        // Polls for up to two minutes and goes on as soon as no timer is due. The Settle
        // afterwards lets the reload's own events finish before a test reads rows.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !due(); }, 120'000)) << "a list's reload never ran";
        Settle();
    }
    // The button counts from 1 in the order shown. The value carries what the user would enter,
    // such as the chosen folder or file.
    static kwo::UIAnswer Answer(int button, const std::string& value = {}) {
        kwo::UIAnswer a;
        a.button = button;
        a.value = value;
        return a;
    }
    QWidget* Open(const char* code) {
        const intptr_t handle = frame_->OpenView(code, "");
        Settle();
        QWidget* s = kwo::ui::ViewFromHandle(handle);
        // A view that could not be opened gives null and skips the wait, so tests assert on the
        // result before they use it.
        if (s)
            Reloaded();
        return s;
    }
    static void SettleDialog() {
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
    }
    // Opens a modal dialog by `open` and runs `steps` in it; one still open afterwards is closed by
    // "取消", its changes dropped when it asks.
    void RunModal(const std::function<void()>& open, const std::function<void(QWidget&)>& steps) {
        bool ran = false;
        // Registered before open() is called, because open() does not return until the dialog has
        // closed. The captured locals stay valid for the same reason.
        kwo::ui::testing::AnswerNextModal([&](QWidget& dialog) {
            SettleDialog();
            steps(dialog);
            ran = true;
            // The first round clicks cancel without an answer, enough for a dialog with no
            // changes. If it is still visible, the second round pushes 2, "不保存" in the close
            // question, and clicks again.
            for (int answer : {0, 2}) {
                if (!dialog.isVisible())
                    break;
                if (answer)
                    script_->PushAnswer(Answer(answer));
                if (QWidget* cancel = dialog.findChild<QWidget*>(QStringLiteral("btnCancel")))
                    QTest::mouseClick(cancel, Qt::LeftButton);
                SettleDialog();
            }
        });
        open();
        Settle();
        // Catches an open() that raised no dialog: the steps, with their checks, would otherwise
        // be skipped without a word. The line after it finds registered steps that were left
        // unused.
        EXPECT_TRUE(ran);
        EXPECT_TRUE(kwo::ui::testing::ModalAnswersDone());
    }
    // The list's row opened by a double click.
    void RunOnRow(QWidget* list, int row, const std::function<void(QWidget&)>& steps) {
        RunModal(
            [&] {
                // The row is selected by a single click before the double click, so the list
                // already has it as its selection when the editor opens.
                Pick(list, {row});
                QTableView* grid = Grid(list);
                QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {},
                                   grid->visualRect(grid->model()->index(row, 1)).center());
            },
            steps);
    }
    // The module's classes are its own copies: its widgets are found by name.
    static QTableView* Grid(QWidget* s) { return s->findChild<QTableView*>(QStringLiteral("vstMain")); }
    static int Rows(QWidget* s) { return Grid(s)->model()->rowCount(); }
    static QString Cell(QWidget* s, int row, const char* caption) {
        QAbstractItemModel* m = Grid(s)->model();
        for (int c = 0; c < m->columnCount(); ++c)
            if (m->headerData(c, Qt::Horizontal).toString() == QString::fromUtf8(caption))
                return m->index(row, c).data().toString();
        // A missing column gives this text instead of a failure, so a comparison with the expected
        // value fails and shows why.
        return QStringLiteral("<no column>");
    }
    // Clicks rows as a person does, holding Ctrl after the first.
    static void Pick(QWidget* s, std::initializer_list<int> rows) {
        QTableView* grid = Grid(s);
        // Starts from an empty selection, so the rows picked are exactly those passed in.
        grid->clearSelection();
        bool first = true;
        for (int row : rows) {
            const QRect r = grid->visualRect(grid->model()->index(row, 1));
            // Ctrl adds a row to the selection where a plain click would replace it: for {0, 2}
            // row 0 gets a plain click and row 2 a Ctrl click.
            QTest::mouseClick(grid->viewport(), Qt::LeftButton,
                              first ? Qt::KeyboardModifiers() : Qt::ControlModifier, r.center());
            first = false;
        }
        Settle();
    }
    static void Click(QWidget* s, const char* name) {
        QWidget* b = s->findChild<QWidget*>(QString::fromLatin1(name));
        ASSERT_NE(b, nullptr) << name;
        QTest::mouseClick(b, Qt::LeftButton);
        Settle();
    }
    static void Choose(QWidget* s, const char* pop, int item) {
        auto* p = static_cast<kwo::ui::TPopControl*>(s->findChild<QWidget*>(QString::fromLatin1(pop)));
        ASSERT_NE(p, nullptr) << pop;
        // The menu has to be opened before an item can be selected. Items count from 0; on the
        // import button 0 runs the import and 1 saves the template.
        p->DoClick();
        Settle();
        p->Menu()->Select(item);
        Settle();
    }
    std::vector<std::string> Messages() const { return kwo_test::ShownTexts(script_.get()); }
    void Exec(const std::string& sql) {
        Ref<kwo::IDBCommand> cmd = kwo::GetDBMechanism()->NewCommand();
        // A failing assert returns from Exec alone. The calling test is marked as failed but
        // carries on.
        ASSERT_TRUE(cmd->ExecSQL(sql)) << sql;
    }
    std::string Scalar(const std::string& sql) {
        Ref<kwo::IDBQuery> q = kwo::GetDBMechanism()->NewQuery();
        q->SetSQL(sql);
        // A failed query and a query without rows both give "". A COUNT(*) always has a row, so
        // comparing it with "0" tells an empty table from an error.
        if (!q->Open() || q->IsEof())
            return {};
        return q->GetFields()->GetField(0)->AsString();
    }
    // A payee known to the bureau with a children's head of 2019 saved as an editor saves it, then set to
    // the declaration status.
    Ref<kwo::INsrItem> Payee(const std::string& nsrid, const std::string& name) {
        // Registers the payee and saves no head; Child calls this first and then adds the head.
        // The last argument for P001 is "GP001".
        return Ref<kwo::INsrItem>(kwo_test::AddKnownPayee(payees_.get(), nsrid, name, "G" + nsrid).get());
    }
    void Child(const std::string& nsrid, const std::string& name, int sbbz, const std::string& fkxx = {}) {
        Ref<kwo::INsrItem> p = Payee(nsrid, name);
        kwo::IKWO_ZXFJKC_ZNJYManager* children = kwo::GetKWO_ZXFJKC_ZNJYManager();
        Ref<kwo::IKWO_ZXFJKC_SBZB> head = children->NewSBZB();
        head->SetNsr(p.get());
        head->SetBSND("2019");
        // The new head has no rows. This adds the one that GetSBMXB(0) fetches below.
        ASSERT_TRUE(head->AddChildItem());
        Ref<kwo::IKWO_ZXFJKC_SBMXBItems> rows = head->GetChildrenItems();
        Ref<kwo::IKWO_ZXFJKC_ZNJYMXB> row = kwo::Query<kwo::IKWO_ZXFJKC_ZNJYMXB>(rows->GetSBMXB(0));
        row->SetBSND("2019");
        row->SetGX("2");
        row->SetZNXM(name + "之子");
        row->SetZNZZLX("201");
        // Fifteen fixed characters and the last three of the payee's id give 18, so P001 gets a
        // number ending in 001. The id needs at least three characters, and payees whose last
        // three differ get children with different numbers.
        row->SetZNZZHM("110105201001010" + nsrid.substr(nsrid.size() - 3));
        row->SetZNCSNY(*kwo::DateTime::FromParts(2010, 1, 1));
        row->SetZNGJDQ("156");
        row->SetSJYJD("20");
        row->SetSJYRQQ(*kwo::DateTime::FromParts(2016, 9, 1));
        row->SetJDGJDQ("156");
        row->SetJDXX("实验小学");
        row->SetFPBL(*kwo::Amount::Parse("100"));
        row->SetCJLY("1");
        // Called once the row's dates are filled in and before the save, so that the stored row
        // has its deduction period.
        children->CalcMXItemKCYXQQZ("2019", row.get());
        ASSERT_TRUE(children->SaveObject(head.get(), "", nullptr, true))
            << children->GetErrorInfo()->GetErrorMsg();
        // SaveObject is given no declaration status, so it is written straight into the table, for
        // every children's head of this payee. The text of fkxx goes into the statement as it
        // stands and must not contain a single quote.
        if (sbbz != 0 || !fkxx.empty())
            Exec("UPDATE KWO_ZXFJKC_ZNJYZB SET SBBZ = " + std::to_string(sbbz) + ", FKXX = '" + fkxx +
                 "' WHERE NSRID = '" + nsrid + "'");
    }
    int Row(QWidget* s, const char* name) {
        for (int i = 0; i < Rows(s); ++i)
            if (Cell(s, i, "姓名") == QString::fromUtf8(name))
                return i;
        // No row with that name gives -1; with several, the first counts.
        return -1;
    }

    fs::path dir_;
    std::unique_ptr<kwo::localbureau::BureauPeer> peer_;
    std::unique_ptr<kwo::fenwick::TMainFrame> frame_;
    Ref<kwo::TTaxNsrManager> payees_;
    Ref<kwo::IUIScript> script_;
};

}  // namespace deductscreens_test

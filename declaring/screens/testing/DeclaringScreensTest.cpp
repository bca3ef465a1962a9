/*
 * Drives the declaring screens as a clerk would, by mouse, keyboard and dialogs, inside a main
 * frame whose services run against a simulated peer and a fresh folder. SetUp builds that world in
 * a fixed order and TearDown takes it apart from the references down to the folder. The helpers in
 * between open views, type, click and read back shown texts, and most of them end in Settle so
 * that the next step sees the finished screen. Dialogs run their own event loop inside the click
 * that opens them, so their answers are queued with AnswerNextModal before that click. The longer
 * checks at the end are built from these helpers.
 */
#include "declaring/screens/testing/DeclaringScreensTest.h"

#include <dlfcn.h>

#include <QComboBox>
#include <QDir>
#include <QHeaderView>
#include <QInputMethodEvent>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QTreeWidget>
#include <algorithm>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

#include "bureau/testing/TestCertificates.h"
#include "declaring/screens/DeclareRoutines.h"
#include "declaring/screens/FrmTaxEditBase.h"
#include "declaring/testing/HubEnvironment.h"
#include "declaring/testing/PeerEnvironment.h"
#include "framework/module/ServiceLocator.h"
#include "framework/services/DebuggerIntf.h"
#include "hub/corehub/ClientFolders.h"
#include "outside/corvane/MenuManagerIntf.h"
#include "outside/ravelin/Ravelin.h"
#include "payees/manager/NsrItem.h"
#include "payees/testing/StoredPayee.h"
#include "testing/ShownTexts.h"
#include "ui/kit/testing/ModalAnswers.h"
#include "ui/kit/testing/ScreenTest.h"
#include "ui/viewentry/ViewEmbedding.h"
#include "ui/views/IntelligentSearchPop.h"
#include "ui/views/VSTFrame.h"

namespace kwo::ui::testing {

// RTLD_NODELETE keeps the library mapped even after every handle to it is closed, so code and
// statics in it outlast any later unloading. RTLD_NOW makes an unresolved symbol fail here, with
// dlerror's text, and not at some later call.
void KeepModuleEnvironment::SetUp() {
    handle_ = dlopen(path_.c_str(), RTLD_NOW | RTLD_NODELETE);
    ASSERT_NE(handle_, nullptr) << dlerror();
}

// Files come first, then the services that read them, then the data. The folder, the peer, the
// linked modules and the settings must stand before StartServices; the schema must be lifted
// before payees are stored; the agent and the month are set before the payees and the menus start.
// A fatal assertion ends the set-up at once, so later members may still be null when TearDown
// runs.
void DeclaringScreensTest::SetUp() {
    dir_ = kwo_test::NewTestFolder(modules_.folder);
    ASSERT_FALSE(dir_.empty());
    const fs::path resources = kwo_test::LinkResources(dir_, "MainCommunication.ncc");
    peer_ = kwo_test::StartPeerEnvironment(dir_, modules_.hubName, resources);
    peer_->EnableDeclarations();
    peer_->Declarations().LearnCategory(modules_.category);
    std::vector<std::string> names = {"StageBridge.so", "Corvane.so"};
    names.insert(names.end(), modules_.modules.begin(), modules_.modules.end());
    const fs::path serviceConfig = kwo_test::LinkHubModules(dir_, names);
    fs::create_directory_symlink(resources, serviceConfig.parent_path() / "resources");
    // Written before the services start, so that they find the settings in place; with no settings
    // given, no file is made.
    if (!systemSettings_.empty()) {
        const fs::path data = dir_ / "data" / kClientAppCode;
        fs::create_directories(data);
        std::ofstream(data / "SysConfig.ini") << systemSettings_;
    }

    frame_ = std::make_unique<fenwick::TMainFrame>();
    std::string error;
    ASSERT_TRUE(frame_->StartServices(serviceConfig.string(), error)) << error;
    frame_->resize(1440, 860);
    frame_->show();
    hub_ = GetGlobalVars();
    ASSERT_NE(hub_, nullptr);
    db_ = hub_->GetDBMechanism();
    ASSERT_TRUE(db_);
    // The helper answers with an error text, so an empty string means success and a failure prints
    // its reason. The same convention holds for StartPayees and AddStoredPayee below.
    ASSERT_EQ(kwo_test::LiftSchema(db_.get(), "", resources / "Configs" / "DBUpgrade.xml"), "");
    Ref<IKjywrInfo> agent = hub_->NewKjywrInfo();
    agent->SetKJYWRID(kAgent);
    agent->SetKJYWRBM(kAgentCode);
    agent->SetKJYWRMC("测试扣缴单位");
    agent->SetDJXH("10113100000012345");
    agent->SetZGSWSKFJ_DM("13502000000");
    agent->SetZGSWSKFJ_MC("测试税务所");
    ASSERT_TRUE(hub_->SetKjywrInfo(agent.get()));
    ASSERT_TRUE(hub_->GetUserConfig()->WriteValue(kAgentCode, "cryptType", "0006"));
    ASSERT_TRUE(hub_->GetSystemBusinessInfo()->SwitchSDYF(kMonth, 0, nullptr));
    ASSERT_EQ(kwo_test::StartPayees(db_.get(), kAgent, nsr_, resources), "");
    // Puts this fixture's own payee manager behind the interface, so that whoever asks the factory
    // for it gets the object AddPayee writes to.
    ServiceFactory()->RegisterService(ITaxNsrManager::IID, static_cast<ITaxNsrManager*>(nsr_.get()));
    Ref<IMenuManager> menus = GetMenuManager();
    ASSERT_TRUE(menus);
    ASSERT_EQ(menus->Init("00"), 0) << menus->GetErrorText();
    script_ = Query<IUIScript>(ServiceFactory()->FindNamed<IUIService>("Default"));
    ASSERT_TRUE(script_);
    if (Ref<IDebugger> debugger = ServiceFactory()->GetDebugger())
        debugger->SetEnabled(true);
}

// The references are dropped while the frame and its services still exist, then the frame goes,
// then the peer it talked to. The folder is cleared last, when the fixture holds nothing that was
// opened from it.
void DeclaringScreensTest::TearDown() {
    script_ = nullptr;
    nsr_ = nullptr;
    db_ = nullptr;
    hub_ = nullptr;
    frame_.reset();
    peer_.reset();
    kwo_test::ClearHubEnvironment(dir_);
}

// Handling one event often posts another, hence several rounds. Objects released with deleteLater
// need the explicit call: processEvents alone does not deliver their deletion when no event loop
// has been returned to, and closed views would linger.
void DeclaringScreensTest::Settle() {
    for (int i = 0; i < 3; ++i) {
        QApplication::processEvents();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// The whole text is selected first, so what is typed replaces it. An empty `text` types no key at
// all and leaves the old content selected, not erased.
void DeclaringScreensTest::TypeText(QLineEdit* edit, const QString& text) {
    edit->setFocus();
    edit->selectAll();
    // Key clicks are made only for plain ASCII. A text with even one other character, such as a
    // Chinese name, goes in whole as an input method's commit, which replaces the selection in the
    // same way.
    if (std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; })) {
        QTest::keyClicks(edit, text);
        return;
    }
    QInputMethodEvent commit;
    commit.setCommitString(text);
    QApplication::sendEvent(edit, &commit);
}

// Takes the first entry the popup lists for the typed text, so `typed` must be narrow enough to
// put the wanted payee on top. False means that nothing was listed or that the popup stayed open
// after the click.
bool DeclaringScreensTest::PickPayee(TIntelligentSearch& box, const QString& typed) {
    QTest::mouseClick(&box, Qt::LeftButton);
    Settle();
    // The click may leave the popup closed; it is then opened directly, since the typing below
    // needs its edit.
    if (!box.Popup()->isVisible())
        box.ShowPopup();
    TypeText(box.Popup()->Edit(), typed);
    QListWidget* list = box.Popup()->List();
    if (list->count() == 0)
        return false;
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
    Settle();
    return !box.Popup()->isVisible();
}

QString DeclaringScreensTest::PayeeShown(TfrmTaxEditBase& editor) {
    return editor.edtXM->Text() + QStringLiteral("  ") + editor.edtEdtZZLX->text() + QStringLiteral("  ") +
           editor.edtZZHM->Text();
}

void DeclaringScreensTest::TypeInGridCell(QTableView* grid, int row, int column, const QString& text) {
    const QModelIndex index = grid->model()->index(row, column);
    // The cell must be in view before its rectangle is taken: the click goes to viewport
    // coordinates, and a cell outside would not receive it.
    grid->scrollTo(index);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(index).center());
    Settle();
    // The cell's editor is recognised by having taken the focus. If the grid still has it, the
    // cell did not open for editing and the step fails.
    QWidget* editor = QApplication::focusWidget();
    ASSERT_TRUE(editor && editor != grid) << "no editor in column " << column;
    if (auto* combo = qobject_cast<QComboBox*>(editor))
        combo->setCurrentIndex(combo->findText(text));
    else if (auto* line = qobject_cast<QLineEdit*>(editor))
        TypeText(line, text);
    // Return ends the editing, so the value reaches the model before the caller reads the grid.
    QTest::keyClick(editor, Qt::Key_Return);
    Settle();
}

QString DeclaringScreensTest::GridText(QTableView* grid, int row, int column) {
    return grid->model()->index(row, column).data().toString();
}

void DeclaringScreensTest::AddPayee(const std::string& nsrid, const std::string& name, int sfgy,
                                    bool registered, const std::string& zzlx, const std::string& gh) {
    Ref<TNsrItem> p(new TNsrItem);
    p->SetNSRID(nsrid);
    p->SetGH(gh);
    p->SetXM(name);
    p->SetZZLX(zzlx);
    // The number is a fixed prefix plus the payee's id, so different ids give different numbers.
    // With the id "1001", kind "201" gets 14 + 4 = 18 characters, and any other kind gets
    // "E12341001".
    p->SetZZHM((zzlx == "201" ? "11010119900101" : "E1234") + nsrid);
    p->SetGJ(zzlx == "201" ? "156" : "840");
    p->SetSFGY(sfgy);
    p->SetRZSGRQ(*DateTime::FromParts(2024, 1, 1));
    NsrMonthStateData month;
    month.sdyf = "202401";
    // The month's state repeats the payee's own value, so both places agree whichever one is read.
    month.sfgy = sfgy;
    p->MonthStates().push_back(month);
    ASSERT_EQ(kwo_test::AddStoredPayee(nsr_.get(), db_.get(), p.get(), registered), "");
}

// The frame answers -1 when the view could not be opened; this becomes null, so callers check the
// pointer before use.
QWidget* DeclaringScreensTest::Open(const std::string& code, const std::string& params) {
    const intptr_t handle = frame_->OpenView(code, params);
    Settle();
    return handle == -1 ? nullptr : ViewFromHandle(handle);
}

QWidget* DeclaringScreensTest::LastView() {
    const std::vector<intptr_t> views = frame_->Views();
    return views.empty() ? nullptr : ViewFromHandle(views.back());
}

// A list loads its rows after it opens: it is ready once its load timer has stopped and it is
// enabled again. Running out of time records a failure but still returns the list; only a view of
// another type, or none, gives null.
TfrmTaxListBase* DeclaringScreensTest::OpenList(const std::string& code, int timeoutMs) {
    auto* list = As<TfrmTaxListBase>(Open(code, "Handle=0;"));
    EXPECT_TRUE(list) << code;
    if (list) {
        EXPECT_TRUE(
            QTest::qWaitFor([&] { return !list->tmrLoad->isActive() && list->isEnabled(); }, timeoutMs));
    }
    Settle();
    return list;
}

TfrmTaxListBase* DeclaringScreensTest::OpenFromDeclareView(TFrmDeclareMgr& view, const QString& kind) {
    QTreeWidgetItem* row = RowNamed(view.VSTFLSDGrid, kind);
    EXPECT_TRUE(row) << kind.toStdString();
    if (!row)
        return nullptr;
    const QRect cell = view.VSTFLSDGrid->visualItemRect(row);
    // The height comes from the row's rectangle, while the distance from the left edge is fixed,
    // which keeps the click near the start of the row however wide the tree is.
    QTest::mouseClick(view.VSTFLSDGrid->viewport(), Qt::LeftButton, {}, QPoint(40, cell.center().y()));
    Settle();
    auto* list = As<TfrmTaxListBase>(LastView());
    EXPECT_TRUE(list) << ::testing::PrintToString(Messages());
    if (list) {
        EXPECT_TRUE(QTest::qWaitFor([&] { return !list->tmrLoad->isActive() && list->isEnabled(); }, 5000));
    }
    Settle();
    return list;
}

// The iterator walks nested items too, not just the top level. The first item whose first column
// equals the name wins; null when there is none.
QTreeWidgetItem* DeclaringScreensTest::RowNamed(QTreeWidget* grid, const QString& name) {
    for (QTreeWidgetItemIterator it(grid); *it; ++it)
        if ((*it)->text(0) == name)
            return *it;
    return nullptr;
}

// `row` counts within the page on show, not within all the rows found; PagedColumn turns the pages
// to read the rest.
QString DeclaringScreensTest::Cell(TfrmTaxListBase& list, int row, const char* prop) {
    auto& grid = *list.Grid();
    return grid.Model().CellText(row, grid.Columns().IndexOfPropName(QString::fromUtf8(prop)));
}

// The size is applied by the Return key; typing alone is not relied on.
void DeclaringScreensTest::TypePageSize(TfrmTaxListBase& list, int size) {
    TypeText(list.edtPageNum, QString::number(size));
    QTest::keyClick(list.edtPageNum, Qt::Key_Return);
    Settle();
}

void DeclaringScreensTest::ClickHeader(TfrmTaxListBase& list, const char* prop) {
    const int column = list.Grid()->Columns().IndexOfPropName(QString::fromUtf8(prop));
    ASSERT_GE(column, 0) << prop;
    QHeaderView* header = list.Grid()->Frame()->vstMain->horizontalHeader();
    // The middle of the section, in the header's viewport: a column at 120 that is 80 wide is
    // clicked at 160. One scrolled off to the left, at -100, gives -60 and fails the check below.
    const int x = header->sectionViewportPosition(column) + header->sectionSize(column) / 2;
    ASSERT_GE(x, 0) << prop << " is scrolled out of the grid";
    QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(x, header->height() / 2));
    Settle();
}

// Reads from the page on show to the last one, and leaves the list on that last page. Callers
// wanting the whole column must start on the first page. `pages` may be null.
QStringList DeclaringScreensTest::PagedColumn(TfrmTaxListBase& list, const char* prop, int* pages) {
    QStringList texts;
    int seen = 0;
    for (;;) {
        ++seen;
        for (int row = 0; row < static_cast<int>(list.Grid()->DataList().size()); ++row)
            texts << Cell(list, row, prop);
        // A disabled button marks the last page. The bound ends the loop should the button never
        // become disabled, so that a faulty list fails a comparison and does not hang the run.
        if (!list.btnPageNext->isEnabled() || seen > 1000)
            break;
        QTest::mouseClick(list.btnPageNext, Qt::LeftButton);
        Settle();
    }
    if (pages)
        *pages = seen;
    return texts;
}

// Makes rows whose stored order, income order and name order all differ, with ties in the income.
// With 25 rows, row 1 gets 1000 + 100 * (7 / 3) = 1200 and "Payee 11", while rows 0, 11 and 18
// share the income 1000. The names stay distinct as long as `count` is no multiple of 11, and
// their two digits keep text order equal to number order up to 100 rows.
std::vector<DeclaringScreensTest::OrderRow> DeclaringScreensTest::OrderRows(int count) {
    std::vector<OrderRow> rows;
    for (int i = 0; i < count; ++i)
        rows.push_back({"P" + std::to_string(100 + i), 1000 + 100 * (((i * 7) % count) / 3),
                        QStringLiteral("Payee %1").arg((i * 11) % count, 2, 10, QChar('0'))});
    return rows;
}

// The expected order for a sorted list. The sort is stable because rows of equal value must keep
// their stored order; the vector is taken by value, so the caller's stored order survives for the
// next call.
QStringList DeclaringScreensTest::OrderedNames(std::vector<OrderRow> rows, bool byName, bool ascending) {
    std::stable_sort(rows.begin(), rows.end(), [&](const OrderRow& a, const OrderRow& b) {
        if (byName)
            return ascending ? a.name < b.name : b.name < a.name;
        // Descending swaps the operands; reversing an ascending result would also reverse the
        // ties. Of 25 rows, P100, P111 and P118 keep that order both ways.
        return ascending ? a.income < b.income : b.income < a.income;
    });
    QStringList names;
    for (const OrderRow& row : rows)
        names << row.name;
    return names;
}

// Checks that an open declare view takes up changes made in a list opened beside it, by two ways
// back: the list closed by its button after a row is added, and the view's tab chosen while the
// list stays open after a row is changed. `c` gives the figures expected before, after the first
// and after the second.
void DeclaringScreensTest::ExpectTheViewFollowsAListBesideIt(const ListBesideView& c) {
    // A guarded pointer, since the view could be closed on the way; viewShown then answers false
    // instead of reading a dead object.
    QPointer<TFrmDeclareMgr> view = As<TFrmDeclareMgr>(Open(c.viewCode));
    ASSERT_TRUE(view);
    auto* pages = frame_->findChild<QTabWidget*>();
    ASSERT_TRUE(pages);
    const auto viewShown = [&] {
        return view && pages->currentWidget() && pages->currentWidget()->isAncestorOf(view);
    };
    // The totals above and the kind's own row must show the same figures, so no other kind may add
    // to the totals in the prepared data.
    const auto expectSendStep = [&](const KindFigures& f) {
        EXPECT_EQ(view->lblRS->text(), QString::number(f.payees));
        EXPECT_EQ(view->lblSRZE->text(), f.income);
        EXPECT_EQ(view->lblYNSE->text(), f.tax);
        EXPECT_EQ(view->lblYINGKJSE->text(), f.tax);
        QTreeWidgetItem* sent = RowNamed(view->declareGrid, c.kind);
        ASSERT_TRUE(sent);
        EXPECT_EQ(sent->text(1), QString::number(f.payees));
        EXPECT_EQ(sent->text(2), f.income);
        EXPECT_EQ(sent->text(3), f.tax);
    };
    // What the clerk reads: the send step if the view shows it, the income step's row of the kind, then
    // the send step again, each step chosen by its guide button.
    const auto expectFigures = [&](const KindFigures& f, const char* when) {
        SCOPED_TRACE(when);
        ASSERT_TRUE(viewShown());
        // Read before any guide button is pressed, so that this part proves the view renewed its
        // figures by itself and not because a step was chosen.
        if (view->Step() == 3) {
            SCOPED_TRACE("the send step as shown");
            // A fatal assertion inside a lambda leaves only that lambda. The wrapper passes the
            // stop on to the caller; without it the checks would carry on after a missing row.
            ASSERT_NO_FATAL_FAILURE(expectSendStep(f));
        }
        QTest::mouseClick(view->btnTXBB, Qt::LeftButton);
        Settle();
        ASSERT_EQ(view->Step(), 1);
        QTreeWidgetItem* row = RowNamed(view->VSTFLSDGrid, c.kind);
        ASSERT_TRUE(row);
        EXPECT_EQ(row->text(1), QStringLiteral("已填写"));
        EXPECT_EQ(row->text(2), QString::number(f.payees));
        EXPECT_EQ(row->text(3), f.income);
        EXPECT_EQ(row->text(4), f.tax);
        EXPECT_EQ(row->text(5), f.tax);
        QTest::mouseClick(view->btnSBBBS, Qt::LeftButton);
        Settle();
        ASSERT_EQ(view->Step(), 3);
        expectSendStep(f);
    };
    // The editor answered by `type`, then saved and closed by its buttons.
    const auto edit = [](const std::function<void(TfrmTaxEditBase&)>& type) {
        // The handler runs later, from within the dialog's own loop, so it holds a copy of `type`.
        return [type](QWidget& dialog) {
            auto* editor = As<TfrmTaxEditBase>(&dialog);
            ASSERT_TRUE(editor);
            type(*editor);
            ASSERT_TRUE(ClickButton(*editor, QStringLiteral("保存")));
            ASSERT_TRUE(ClickButton(*editor, QStringLiteral("关闭")));
        };
    };
    ASSERT_NO_FATAL_FAILURE(expectFigures(c.before, "opened"));

    TfrmTaxListBase* list = OpenList(c.listCode);
    ASSERT_TRUE(list);
    // Queued before the click, because the click does not return until the editor has closed.
    AnswerNextModal(edit(c.addRow));
    QTest::mouseClick(list->btn_Add, Qt::LeftButton);
    ASSERT_TRUE(ModalAnswersDone());
    Settle();
    // Becomes null when the list is destroyed. The wait needs both the list gone and the view's
    // page in front; `list` itself must not be used after this and is assigned anew below.
    QPointer<TfrmTaxListBase> closing(list);
    ASSERT_TRUE(ClickButton(*list, QStringLiteral("返回")));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !closing && viewShown(); }, 10000));
    Settle();
    ASSERT_NO_FATAL_FAILURE(expectFigures(c.added, "a row added, back from the list"));

    list = OpenList(c.listCode);
    ASSERT_TRUE(list);
    int changed = -1;
    // Only the page on show is searched, so the payee's row has to be on the list's first page.
    // Should the name occur twice, the last one is taken.
    for (int i = 0; i < static_cast<int>(list->Grid()->DataList().size()); ++i)
        if (Cell(*list, i, "XM") == c.changedPayee)
            changed = i;
    ASSERT_GE(changed, 0);
    list->Grid()->Frame()->vstMain->selectRow(changed);
    AnswerNextModal(edit(c.changeRow));
    ASSERT_TRUE(list->RunMenuItemByName(QStringLiteral("M_Modify")));
    ASSERT_TRUE(ModalAnswersDone());
    Settle();
    int index = -1;
    // The tab is found by which page contains the view, as its position depends on what else is
    // open. The list is left open here, unlike the first time.
    for (int i = 0; i < pages->count(); ++i)
        if (pages->widget(i)->isAncestorOf(view))
            index = i;
    ASSERT_GE(index, 0);
    QTest::mouseClick(pages->tabBar(), Qt::LeftButton, {}, pages->tabBar()->tabRect(index).center());
    Settle();
    ASSERT_NO_FATAL_FAILURE(expectFigures(c.changed, "a row changed, the view's page chosen"));
}

// Pays the whole amount due and proves it by exactly one new debit at the peer and a due amount of
// 0.00. `proof`, when given, answers a dialog expected between the choice of agreement and the
// wait; leave it empty when that dialog does not come, or the answers would meet the wrong
// dialogs.
void DeclaringScreensTest::PayFromThePaymentScreen(const QString& amount, const QString& screenshot,
                                                   const std::function<void(QWidget&)>& proof) {
    peer_->EnablePayments();
    // The registration number, tax office code and account name repeat those of the agent in
    // SetUp; change them together.
    peer_->Payments().SetAgreements({{{"sfxyh", "3101"},
                                      {"djxh", "10113100000012345"},
                                      {"skssswjgDm", "13502000000"},
                                      {"jkzh", "62223101"},
                                      {"jkzhmc", "测试扣缴单位"},
                                      {"yhhbMc", "测试银行"},
                                      {"sfxyztDm", "02"},
                                      {"sfxyyztgRq", "2019-05-01"}}});
    // Counted beforehand, so that debits from an earlier payment in the same test do not matter.
    const size_t debitsBefore = peer_->Payments().Debits().size();
    QWidget* screen = Open("07-01-00-00");
    ASSERT_TRUE(screen) << ::testing::PrintToString(Messages());
    auto* due = screen->findChild<QLabel*>(QStringLiteral("lblYBTSE"));
    ASSERT_TRUE(due);
    ASSERT_TRUE(QTest::qWaitFor([&] { return due->text() == amount; }, 20000))
        << due->text().toStdString() << " " << ::testing::PrintToString(Messages());
    // The whole amount shows, up to the largest the label has room for.
    for (const QString& shown : {amount, QStringLiteral("9,999,999,999.99")})
        EXPECT_GE(due->contentsRect().width(), due->fontMetrics().horizontalAdvance(shown))
            << shown.toStdString();
    SaveScreenshot(*frame_, screenshot);
    AnswerNextModal([](QWidget& choice) {
        // The agreement ticked as the clerk ticks it: a click on its row's box, or the space bar.
        QTableView* agreements = choice.findChild<QTableView*>();
        ASSERT_TRUE(agreements && agreements->model()->rowCount() == 1);
        const QModelIndex box = agreements->model()->index(0, 0);
        QTest::mouseClick(agreements->viewport(), Qt::LeftButton, {}, agreements->visualRect(box).center());
        // The click may tick the box or merely select its cell. Space toggles, so it is pressed
        // only when the box is still unticked; pressed regardless, it would take the tick away
        // again.
        if (box.data(Qt::CheckStateRole).toInt() != Qt::Checked)
            QTest::keyClick(agreements, Qt::Key_Space);
        ASSERT_EQ(box.data(Qt::CheckStateRole).toInt(), Qt::Checked);
        ASSERT_TRUE(ClickButton(choice, QStringLiteral("确认扣款")));
    });
    if (proof)
        AnswerNextModal(proof);
    // The wait's clock runs as fast as the events come.
    AnswerNextModal([](QWidget& wait) {
        // With an interval of 0 each timer fires as soon as the event loop is free, so the
        // countdown ends without its normal delay.
        for (QTimer* clock : wait.findChildren<QTimer*>())
            clock->setInterval(0);
    });
    ASSERT_TRUE(ClickButton(*screen, QStringLiteral("立即缴款")));
    // The click can return before the dialogs have all appeared; the due amount is read only after
    // every queued answer has been used.
    ASSERT_TRUE(QTest::qWaitFor([] { return ModalAnswersDone(); }, 20000))
        << ::testing::PrintToString(Messages());
    ASSERT_TRUE(QTest::qWaitFor([&] { return due->text() == QStringLiteral("0.00"); }, 20000))
        << due->text().toStdString() << " " << ::testing::PrintToString(Messages());
    EXPECT_EQ(peer_->Payments().Debits().size(), debitsBefore + 1);
    SaveScreenshot(*frame_, screenshot + QStringLiteral("-paid"));
}

std::vector<std::string> DeclaringScreensTest::Messages() {
    return kwo_test::ShownTexts(script_.get());
}

// Empty when there is no debugger, and also when the log file is missing or has nothing in it.
std::string DeclaringScreensTest::LogText() {
    Ref<IDebugger> debugger = ServiceFactory()->GetDebugger();
    if (!debugger)
        return {};
    std::ifstream in(debugger->GetLogFile(), std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// True means that the entry was clicked, not that its action succeeded. False means that the menu
// did not open or has no such caption.
bool DeclaringScreensTest::ChoosePopEntry(TPopControl& control, const QString& caption,
                                          const QString& screenshot) {
    QTest::mouseClick(&control, Qt::LeftButton);
    TFrmPopMenuControl* menu = control.Menu();
    if (!menu->isVisible())
        return false;
    const auto& rows = menu->Shown();
    const auto row =
        std::find_if(rows.begin(), rows.end(), [&](const TPopRec& r) { return r.Caption == caption; });
    if (row == rows.end()) {
        // Closed again, so that the open menu does not catch the clicks of the next step.
        menu->hide();
        return false;
    }
    if (!screenshot.isEmpty()) {
        // The menu is a window of its own: drawn over the screen it drops from.
        QWidget* window = control.window();
        QImage shot = Render(*window);
        QPainter painter(&shot);
        painter.drawImage(window->mapFromGlobal(menu->pos()), Render(*menu));
        painter.end();
        QDir().mkpath(ScreenshotFolder());
        shot.save(QDir(ScreenshotFolder()).filePath(screenshot + ".png"), "PNG");
    }
    const int k = static_cast<int>(row - rows.begin());
    // Entries lie below a margin of 10 pixels, each ItemHeight tall, and the click goes to the
    // middle of one. With a height of 30 the third entry (k = 2) is clicked at 10 + 60 + 15 = 85.
    const QPoint at(menu->width() / 2, 10 + k * control.ItemHeight() + control.ItemHeight() / 2);
    QTest::mouseMove(menu, at);
    QTest::mouseClick(menu, Qt::LeftButton, {}, at);
    return true;
}

// Holds the staged configuration and menu files to the kinds table, then follows each kind through
// them: its report by interface id, the report's code in the menu file, its caption in the grid
// and its import template on disk.
void DeclaringScreensTest::ExpectKindsOffered(const TKindFamily& family,
                                              const std::vector<const TKindEntry*>& kinds,
                                              QTreeWidget* grid) {
    const fs::path configs = fs::path(KWO_STAGE_DIR) / "resources" / "Configs";
    std::stringstream config, menus;
    config << std::ifstream(configs / family.configFile).rdbuf();
    menus << std::ifstream(configs / "Menus.cfg").rdbuf();
    EXPECT_EQ(config.str(), KindCategoryConfig(family, kinds)) << "run the module's kinds generator";
    // Adding the kinds' lines to the file must change nothing, which holds only when they are
    // already there as generated.
    EXPECT_EQ(menus.str(), WithKindMenuLines(menus.str(), family, kinds))
        << "run the module's kinds generator";
    std::set<std::string> menuKeys;
    for (std::string line; std::getline(menus, line);)
        menuKeys.insert(line.substr(0, line.find('|')));
    const std::regex reportPattern(
        R"re(<Report CLASS="(\{[^"]+\})" CAPTION="([^"]+)"[^>]*NbFuncCode="([^"]+)")re");
    std::map<Guid, std::pair<std::string, std::string>> reports;  // caption, function code
    // Kept in a variable because the regex iterators point into it; a temporary string would be
    // gone before the loop ran.
    const std::string text = config.str();
    for (std::sregex_iterator it(text.begin(), text.end(), reportPattern), end; it != end; ++it)
        reports[Guid::Parse((*it)[1].str())] = {(*it)[2].str(), (*it)[3].str()};
    for (const TKindEntry* kind : kinds) {
        SCOPED_TRACE(kind->names.managerClass);
        auto report = reports.find(kind->managerIid);
        // Fatal, because the entry is dereferenced next; the checks after it are not, so one run
        // reports all that a kind lacks.
        ASSERT_NE(report, reports.end()) << "the kind is missing from the category configuration";
        const auto& [caption, code] = report->second;
        EXPECT_TRUE(menuKeys.count(code)) << code << " is no entry of the menu file";
        EXPECT_TRUE(RowNamed(grid, QString::fromStdString(caption))) << caption;
        EXPECT_TRUE(fs::exists(fs::path(KWO_STAGE_DIR) / "resources" / "Help" / "zy" /
                               (std::string(kind->names.caption) + ".xlsx")))
            << "the kind has no import template";
    }
}

}  // namespace kwo::ui::testing

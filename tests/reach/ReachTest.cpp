// The client as installed: the frame loads the shipped module list from the program folder and starts
// the client as the portal asks for it, the clerk logs in, and every entry of the navigation and every
// cell of the home page is opened as the clerk clicks it. Each must show its own screen, known by its
// title or its main control (ReachScreens.h), and none may answer that it has no screen or raise an
// error or a warning as it opens; each shows its lists' rows and its controls whole (PageFit.h). Each screen
// is saved as a screenshot, and the entries opened are listed on the test's output. And no view module
// answers a code that nothing opens.
//
// The data folder is prepared as the first start leaves it (InstalledClient.h): the first start itself,
// on an empty data folder through the same shipped start, is the road test's first step.

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <nlohmann/json.hpp>
#include <set>

#include "bureau/BureauPeer.h"
#include "bureau/BureauProgram.h"
#include "bureau/testing/TestCertificates.h"
#include "declaring/testing/HubEnvironment.h"
#include "framework/services/ListServiceIntf.h"
#include "framework/services/UIServiceIntf.h"
#include "outside/corvane/NoticeManagerIntf.h"
#include "outside/fenwick/ClientStart.h"
#include "outside/fenwick/FramePlace.h"
#include "outside/fenwick/MainFrame.h"
#include "shell/newshell/tests/InstalledClient.h"
#include "shell/newshell/tests/ShellTestFolder.h"
#include "tests/reach/PageFit.h"
#include "tests/reach/ReachScreens.h"
#include "ui/kit/testing/ModalAnswers.h"
#include "ui/kit/testing/ScreenTest.h"
#include "ui/viewentry/ViewEmbedding.h"
#include "ui/viewentry/ViewEntryAbi.h"

namespace fs = std::filesystem;

namespace {

using namespace kwo::ui::testing;

class ReachTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // A data folder of its own; the modules, menu and resources are the staged ones, as shipped.
        folder_ = std::make_unique<shell_test::ShellTestFolder>("reach", std::initializer_list<const char*>{},
                                                                std::initializer_list<const char*>{});
        // The bureau is the local peer over HTTPS: the staged configuration but for the communication
        // file. It knows the agent's business-income assessment, which the business payment screens
        // fetch before they open.
        peer_ = std::make_unique<kwo::localbureau::BureauPeer>(kwo::localbureau::ProgramCertificates());
        peer_->EnableDeclarations();
        peer_->EnablePayments();
        nlohmann::json assessment;
        assessment["qyhdxx"] = nlohmann::json::array({{{"id", 11},
                                                       {"qylx", 3},
                                                       {"zsfs", 1},
                                                       {"hdsl", "0"},
                                                       {"hdse", "0"},
                                                       {"ajsbz", "1"},
                                                       {"sbqxdm", "01"},
                                                       {"yxqq", "2011-01-01"},
                                                       {"yxqz", "2030-12-31"}}});
        assessment["tzzxx"] = nlohmann::json::array();
        assessment["yjse"] = nlohmann::json::array();
        assessment["snsr"] = nlohmann::json::array();
        peer_->SetJsonAnswer("J950", assessment.dump());
        kwo_test::LinkConfigsToPeer(folder_->resources / "Configs", peer_->Port(),
                                    kwo::localbureau::ProgramCertificates().caCert);
        frame_ = std::make_unique<kwo::fenwick::TMainFrame>();
        std::string error;
        ASSERT_TRUE(frame_->StartServices(KWO_STAGE_DIR "/ServiceConfig.app", error, KWO_STAGE_DIR "/"))
            << error;
        frame_->resize(1280, 800);
        hub_ = ServiceFactory()->Find<kwo::IGlobalVars>();
        ASSERT_TRUE(hub_);
        ASSERT_NO_FATAL_FAILURE(shell_test::PrepareInstalledClient(*hub_, folder_->resources));
        // The agent is registered with the bureau, which serves it the local bureau's notices: one that
        // pops up and one that does not.
        ASSERT_TRUE(hub_->GetDBMechanism()->NewCommand()->ExecSQL(
            "UPDATE KJYWRXXB SET DJXH = '10013100000000000001' WHERE KJYWRID = 1"));
        hub_->GetKjywrInfo()->SetDJXH("10013100000000000001");
        peer_->Messages().SetStandingNotices(kwo::localbureau::StandingNotices());
        script_ = kwo::Query<kwo::IUIScript>(hub_->GetUIService().get());
        ASSERT_TRUE(script_);
        frame_->show();

        AnswerNextModal([](QWidget& login) {
            ASSERT_TRUE(ClickButton(login, QStringLiteral("原本地登录")));
            for (QLineEdit* edit : login.findChildren<QLineEdit*>())
                if (edit->isVisible() && edit->echoMode() == QLineEdit::Password)
                    TypeInto(*edit, QString::fromLatin1(shell_test::kInstalledPassword));
            ClickButton(login, QStringLiteral("登录"));
        });
        // The start the portal asks for ("M9", the new-rules client), as the frame program takes it.
        ASSERT_TRUE(kwo::fenwick::StartClient(*frame_, KWO_STAGE_DIR, "M9"));
        ASSERT_TRUE(ModalAnswersDone());
        // A dialog a screen raises on its own (not through the user-interface service, whose requests
        // are recorded) is noted, an error or a warning against the screen that raised it, and closed,
        // so that one screen's window never stops the walk.
        QObject::connect(&dialogWatch_, &QTimer::timeout, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal)
                return;
            QString text = modal->windowTitle();
            for (QLabel* label : modal->findChildren<QLabel*>())
                text += QLatin1Char(' ') + label->text();
            dialogs_.push_back(text.toStdString());
            SaveScreenshot(*modal, QStringLiteral("reach_dialog_%1").arg(++dialogCount_));
            dialogTitles_.push_back(modal->windowTitle().toStdString());
            auto* box = qobject_cast<QMessageBox*>(modal);
            if (box && (box->icon() == QMessageBox::Critical || box->icon() == QMessageBox::Warning))
                faults_.push_back(text.toStdString());
            if (auto* dialog = qobject_cast<QDialog*>(modal))
                dialog->reject();
            else
                modal->close();
        });
        dialogWatch_.start(50);
        // The home page fetched the bureau's notices after it showed: they are in the store, and the
        // one that pops up came up by itself.
        kwo::Ref<kwo::INoticeManager> notices = ServiceFactory()->Find<kwo::INoticeManager>();
        if (!notices)
            notices = ServiceFactory()->Create<kwo::INoticeManager>();
        ASSERT_TRUE(notices);
        const auto stored = [&notices] {
            kwo::NoticeQuery all;
            all.valid = 0;
            kwo::NoticeInfos list;
            return notices->LoadNotices(all, list) == 0 ? list.size() : size_t{0};
        };
        EXPECT_TRUE(QTest::qWaitFor([&] { return stored() == 2; }, 20000)) << stored();
        EXPECT_TRUE(QTest::qWaitFor(
            [this] {
                return std::any_of(dialogs_.begin(), dialogs_.end(), [](const std::string& d) {
                    return d.find("申报期提醒") != std::string::npos;
                });
            },
            20000))
            << "no pop-up notice: " << ::testing::PrintToString(dialogs_);
        SaveScreenshot(*frame_, QStringLiteral("reach_home_notices"));
        dialogs_.clear();
        faults_.clear();
        Settle();
        script_->ClearScript();
    }
    void TearDown() override {
        dialogWatch_.stop();
        script_ = nullptr;
        hub_ = nullptr;
        frame_.reset();
        peer_.reset();
        folder_.reset();
    }
    static void Settle() {
        for (int i = 0; i < 10; ++i)
            QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // The requests of the user-interface service since the last call.
    std::vector<kwo::UIRequest> Shown() {
        std::vector<kwo::UIRequest> shown = script_->Shown();
        script_->ClearScript();
        return shown;
    }
    static std::vector<std::string> Texts(const std::vector<kwo::UIRequest>& shown) {
        std::vector<std::string> texts;
        for (const kwo::UIRequest& r : shown)
            texts.push_back(r.text);
        return texts;
    }
    void MarkNoticesUnread() {
        kwo::Ref<kwo::INoticeManager> notices = ServiceFactory()->Find<kwo::INoticeManager>();
        ASSERT_TRUE(notices);
        kwo::NoticeQuery all;
        all.valid = 0;
        kwo::NoticeInfos list;
        ASSERT_EQ(notices->LoadNotices(all, list), 0) << notices->GetErrorText();
        ASSERT_FALSE(list.empty());
        for (kwo::NoticeInfo& n : list) {
            n.read = false;
            n.readTime.clear();
        }
        ASSERT_EQ(notices->SaveNotices(list), 0) << notices->GetErrorText();
    }
    std::set<intptr_t> ViewSet() const {
        const std::vector<intptr_t> views = frame_->Views();
        return {views.begin(), views.end()};
    }
    // Runs `click` and checks that it put up the screen `expected` names (a page of its own, or for a
    // window the frame shows modally, that window), said nothing of a missing screen, raised no error
    // and no warning, and saves the frame (or the window) as `shot`.
    QWidget* ExpectScreen(const std::string& what, const QString& shot, const std::function<void()>& click,
                          const reach::ReachScreen* expected, bool modal = false) {
        SCOPED_TRACE(what);
        const std::set<intptr_t> before = ViewSet();
        dialogs_.clear();
        dialogTitles_.clear();
        faults_.clear();
        click();
        QWidget* opened = nullptr;
        // The page comes up once the click's events ran (some screens load on their first timer).
        if (!modal)
            (void)QTest::qWaitFor(
                [&] {
                    for (intptr_t view : ViewSet())
                        if (!before.count(view))
                            opened = kwo::ui::ViewFromHandle(view);
                    return opened != nullptr;
                },
                5000);
        Settle();
        const std::vector<kwo::UIRequest> shown = Shown();
        const std::vector<std::string> told = Texts(shown);
        for (const kwo::UIRequest& r : shown) {
            EXPECT_EQ(r.text.find("没有可以打开的界面"), std::string::npos) << r.text;
            EXPECT_EQ(r.text.find("界面失败"), std::string::npos) << r.text;
            EXPECT_TRUE(r.kind != kwo::UIKind::Error && r.kind != kwo::UIKind::Warning)
                << "raised as it opened: " << r.caption << " " << r.text;
        }
        EXPECT_TRUE(faults_.empty()) << "raised as it opened: " << ::testing::PrintToString(faults_);
        EXPECT_NE(expected, nullptr) << "no expected screen for " << what;
        std::string shownAs;
        if (modal) {
            EXPECT_EQ(dialogs_.size(), 1u) << "no window; told: " << ::testing::PrintToString(told);
            shownAs = dialogs_.empty() ? std::string() : dialogs_.front();
            if (expected && !dialogTitles_.empty()) {
                EXPECT_EQ(dialogTitles_.front(), expected->title) << shownAs;
            }
        } else {
            EXPECT_NE(opened, nullptr) << "no screen; told: " << ::testing::PrintToString(told)
                                       << " dialogs: " << ::testing::PrintToString(dialogs_);
            if (opened) {
                shownAs =
                    opened->windowTitle().toStdString() + " [" + opened->objectName().toStdString() + "]";
                if (expected) {
                    EXPECT_TRUE(reach::Shows(*opened, *expected))
                        << "opened " << shownAs << ", not " << reach::Describe(*expected);
                }
            }
            SaveScreenshot(*frame_, shot);
            if (opened)
                reach::ExpectPageFits(*opened, what);
        }
        std::cout << "opened " << what << " -> "
                  << (modal ? "reach_dialog_" + std::to_string(dialogCount_) : shot.toStdString()) << ".png ("
                  << shownAs << ")" << std::endl;
        return opened;
    }

    std::unique_ptr<shell_test::ShellTestFolder> folder_;
    std::unique_ptr<kwo::localbureau::BureauPeer> peer_;
    std::unique_ptr<kwo::fenwick::TMainFrame> frame_;
    kwo::Ref<kwo::IGlobalVars> hub_;
    kwo::Ref<kwo::IUIScript> script_;
    QTimer dialogWatch_;
    std::vector<std::string> dialogs_;
    std::vector<std::string> dialogTitles_;
    std::vector<std::string> faults_;  // errors and warnings raised as dialogs of their own
    int dialogCount_ = 0;
};

TEST_F(ReachTest, EveryNavigationEntryOpensAScreen) {
    // The menu entries of the navigation (the shell's own entries, which open dialogs or programs, are
    // the shell's tests' concern).
    std::vector<std::pair<std::string, QString>> entries;
    for (QTreeWidgetItemIterator it(frame_->Navigation()); *it; ++it) {
        const QString key = (*it)->data(0, Qt::UserRole).toString();
        if (!key.isEmpty())
            entries.emplace_back(key.toStdString(), (*it)->text(0));
    }
    ASSERT_GT(entries.size(), 40u);
    // Every entry is read whole at the panel's width on this screen.
    reach::ExpectEntriesWhole(*frame_->Navigation(), "the navigation");
    std::set<std::string> keys;
    for (const auto& [key, caption] : entries) {
        EXPECT_TRUE(keys.insert(key).second) << "listed twice: " << key;
        QTreeWidgetItem* item = nullptr;
        for (QTreeWidgetItemIterator it(frame_->Navigation()); *it && !item; ++it)
            if ((*it)->data(0, Qt::UserRole).toString().toStdString() == key)
                item = *it;
        ASSERT_NE(item, nullptr) << key;
        frame_->Navigation()->scrollToItem(item);
        frame_->Navigation()->setCurrentItem(item);
        // The message centre's entries are windows of their own. The pop-up notice showed after the
        // login already; the clerk asks for it again once it is unread.
        const bool modal = key.find("300-12-01-") != std::string::npos;
        if (key.find("300-12-01-01") != std::string::npos) {
            ASSERT_NO_FATAL_FAILURE(MarkNoticesUnread());
        }
        QWidget* opened = ExpectScreen(
            key + " " + caption.toStdString(), QStringLiteral("reach_nav_") + QString::fromStdString(key),
            [&] { emit frame_->Navigation()->itemClicked(item, 0); }, reach::NavigationScreen(key), modal);
        // The wage list is opened by its function code alone here, not from the withholding main view
        // that names its income item: it still finds its kind and names itself after it.
        if (opened && key.ends_with("300-08-10-01-01")) {
            EXPECT_EQ(opened->windowTitle(), caption);
        }
    }
}

TEST_F(ReachTest, EveryJobCellOfTheHomePageOpensAScreen) {
    ASSERT_FALSE(frame_->Views().empty());
    const intptr_t homeHandle = frame_->Views().front();
    QWidget* home = kwo::ui::ViewFromHandle(homeHandle);
    ASSERT_NE(home, nullptr);
    ASSERT_EQ(home->objectName(), QStringLiteral("Tfrm_KWOHomePage"));
    // The page builds its cells anew on every showing, in the grid's order: the title, two empty
    // cells, then the six jobs, the payment's last.
    auto cells = [home] {
        std::vector<QWidget*> found;
        for (QWidget* w : home->findChildren<QWidget*>())
            if (w->inherits("kwo::shell::TFlowGridCell"))
                found.push_back(w);
        return found;
    };
    ASSERT_EQ(cells().size(), 9u);
    for (size_t i = 3; i < 9; ++i) {
        frame_->EmbedView(homeHandle);  // back to the home page, as the clerk goes back to it
        Settle();
        const std::vector<QWidget*> shown = cells();
        ASSERT_EQ(shown.size(), 9u);
        ExpectScreen(
            "home cell " + std::to_string(i) + " " + shown[i]->accessibleName().toStdString(),
            QStringLiteral("reach_home_cell_%1").arg(i), [&] { QTest::mouseClick(shown[i], Qt::LeftButton); },
            reach::HomeCellScreen(shown[i]->accessibleName().toStdString()));
    }
}

// The four steps of the withholding main view, each opened as the clerk clicks it, on a month declared
// and waiting for the bureau's feedback, so that the last step says so beside its caption: every step's
// caption and hint, every list's columns and entries, every control of the step shown whole.
TEST_F(ReachTest, TheDeclarationStepsShowTheirCaptionsAndListsWhole) {
    ASSERT_TRUE(hub_->GetDBMechanism()->NewCommand()->ExecSQL(
        "INSERT INTO KWO_YKYJ_SBZB (KJYWRID, SDYF, SBCS, SBBZ, SBFKBZ) VALUES (1, '202602', 1, 2, 0)"));
    QTreeWidgetItem* entry = nullptr;
    for (QTreeWidgetItemIterator it(frame_->Navigation()); *it && !entry; ++it)
        if ((*it)->data(0, Qt::UserRole).toString().endsWith(QStringLiteral("300-06-01-00-00")))
            entry = *it;
    ASSERT_NE(entry, nullptr);
    frame_->Navigation()->setCurrentItem(entry);
    QWidget* main = ExpectScreen(
        "the main view", QStringLiteral("reach_steps_1"),
        [&] { emit frame_->Navigation()->itemClicked(entry, 0); },
        reach::NavigationScreen(entry->data(0, Qt::UserRole).toString().toStdString()));
    ASSERT_NE(main, nullptr);
    // The steps, left to right.
    std::vector<QWidget*> steps;
    for (QWidget* w : main->findChildren<QWidget*>())
        if (w->property("textsWhole").isValid() && w->isVisible())
            steps.push_back(w);
    std::sort(steps.begin(), steps.end(), [main](QWidget* a, QWidget* b) {
        return a->mapTo(main, QPoint()).x() < b->mapTo(main, QPoint()).x();
    });
    ASSERT_EQ(steps.size(), 4u);
    EXPECT_EQ(steps[3]->accessibleName(), QStringLiteral("4 申报表报送(请及时获取反馈)"));
    for (size_t i = 0; i < steps.size(); ++i) {
        const std::string step = steps[i]->accessibleName().toStdString();
        SCOPED_TRACE(step);
        QTest::mouseClick(steps[i], Qt::LeftButton);
        Settle();
        SaveScreenshot(*frame_, QStringLiteral("reach_steps_%1").arg(i + 1));
        reach::ExpectPageFits(*main, step);
    }
}

namespace {

// The steps of a declaration page, left to right (their buttons tell whether their texts show whole).
std::vector<QWidget*> StepsOf(QWidget& page) {
    std::vector<QWidget*> steps;
    for (QWidget* w : page.findChildren<QWidget*>())
        if (w->property("textsWhole").isValid() && w->isVisible())
            steps.push_back(w);
    std::sort(steps.begin(), steps.end(), [&page](QWidget* a, QWidget* b) {
        return a->mapTo(&page, QPoint()).x() < b->mapTo(&page, QPoint()).x();
    });
    return steps;
}

bool InsideList(QWidget& w, QWidget& step) {
    // A list or a box of text, not the part of the page that scrolls down to them.
    for (QWidget* around = w.parentWidget(); around && around != &step; around = around->parentWidget())
        if (qobject_cast<QAbstractItemView*>(around) ||
            (qobject_cast<QAbstractScrollArea*>(around) && !qobject_cast<QScrollArea*>(around)))
            return true;
    return false;
}

// Fails the running test where a list of `step` cuts an amount or a column's caption, or does not show
// a row's name (its first column) and its figures together: a column past the list's visible width, a
// sideways scroll bar, or a name cut.
void ExpectRowsInSight(QWidget& step) {
    for (QAbstractItemView* list : step.findChildren<QAbstractItemView*>()) {
        if (!list->isVisible())
            continue;
        QHeaderView* header = nullptr;
        if (auto* tree = qobject_cast<QTreeView*>(list))
            header = tree->header();
        else if (auto* table = qobject_cast<QTableView*>(list))
            header = table->horizontalHeader();
        if (header && header->isVisible())
            for (const std::string& cut : reach::CutCaptions(*header))
                ADD_FAILURE() << "cut: " << cut << " in " << list->objectName().toStdString();
        for (const std::string& cut : reach::CutAmounts(*list))
            ADD_FAILURE() << "cut: " << cut;
        for (const std::string& cut : reach::CutNames(*list))
            ADD_FAILURE() << "cut: " << cut;
        EXPECT_FALSE(list->horizontalScrollBar()->isVisible())
            << list->objectName().toStdString() << " scrolls sideways by "
            << list->horizontalScrollBar()->maximum() << " of " << list->viewport()->width();
    }
}

// What a clerk reads and clicks on a send step: its steps' captions, and every label and button shown
// outside its lists and its result box (the month, the figures, the type, the state, the actions and
// the export of the result).
std::vector<QWidget*> SendStepParts(QWidget& page, QWidget& step) {
    std::vector<QWidget*> parts = StepsOf(page);
    for (QWidget* w : step.findChildren<QWidget*>()) {
        if (!w->isVisible() || InsideList(*w, step))
            continue;
        if (auto* label = qobject_cast<QLabel*>(w); label && !label->text().isEmpty())
            parts.push_back(w);
        else if (auto* button = qobject_cast<QAbstractButton*>(w); button && !button->text().isEmpty())
            parts.push_back(w);
    }
    return parts;
}

// Fails the running test where the send step `step` of `page` does not show its parts and its lists'
// figures whole and in sight together, and its result whole.
void ExpectSendStepInSight(QWidget& page, QWidget& step, const std::string& what) {
    SCOPED_TRACE(what);
    const std::vector<QWidget*> parts = SendStepParts(page, step);
    auto* state = step.findChild<QLabel*>(QStringLiteral("lblStatus"));
    ASSERT_NE(state, nullptr);
    EXPECT_FALSE(state->text().isEmpty());
    EXPECT_NE(std::find(parts.begin(), parts.end(), state), parts.end()) << "no state shown";
    EXPECT_TRUE(std::any_of(parts.begin(), parts.end(), [](QWidget* w) {
        return qobject_cast<QAbstractButton*>(w) != nullptr;
    })) << "no action shown";
    for (const std::string& fault : reach::OutOfSight(page, parts))
        ADD_FAILURE() << fault;
    ExpectRowsInSight(step);
    // The result box shows its whole text: it needs no scrolling of its own, and the step scrolls down
    // to it where the page is too low for it.
    for (QPlainTextEdit* result : step.findChildren<QPlainTextEdit*>()) {
        if (!result->isVisible())
            continue;
        EXPECT_FALSE(result->toPlainText().isEmpty());
        EXPECT_EQ(result->verticalScrollBar()->maximum(), 0)
            << "the result needs scrolling in a box " << result->height()
            << " high: " << result->toPlainText().toStdString();
        QScrollArea* area = nullptr;
        for (QWidget* around = result->parentWidget(); around && around != &page && !area;
             around = around->parentWidget())
            area = qobject_cast<QScrollArea*>(around);
        const QRect seen = reach::SeenPart(page);
        const auto place = [&] { return QRect(result->mapTo(&page, QPoint()), result->size()); };
        if (!area) {
            for (const std::string& fault : reach::OutOfSight(page, {result}))
                ADD_FAILURE() << fault;
            continue;
        }
        // Scrolled down to as far as it goes, the box shows whole, or, taller than the part that
        // scrolls, from its top to the part's bottom with nothing of it beyond the scrolling's reach.
        QApplication::processEvents();
        area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
        QApplication::processEvents();
        const QRect scrolled(area->viewport()->mapTo(&page, QPoint()), area->viewport()->size());
        const QRect shown = seen.intersected(scrolled);
        const QRect box = place();
        EXPECT_TRUE(box.left() >= shown.left() && box.right() <= shown.right() &&
                    box.bottom() <= shown.bottom() &&
                    (box.top() >= shown.top() || box.height() > shown.height()))
            << "the result at " << box.x() << "," << box.y() << " " << box.width() << "x" << box.height()
            << " scrolled down to, in the part shown " << shown.x() << "," << shown.y() << " "
            << shown.width() << "x" << shown.height();
        SaveScreenshot(*page.window(),
                       QStringLiteral("reach_send_result_%1").arg(QString::fromStdString(what)));
        area->verticalScrollBar()->setValue(0);
        QApplication::processEvents();
    }
}

}  // namespace

// The send step of every declaring family, on a month with large figures: the steps' captions, the
// figures, the state and the actions whole and in sight together without scrolling (wrapping under one
// another where the page is narrow), the figures of the lists uncut and their captions whole (on two
// lines where the list is narrow) with no sideways scroll, and the bureau's answer whole in its box, in
// a frame of the size the client first opens at. The classified month is still to be sent (its step offers
// 发送申报); the non-resident month was declared and answered (作废申报 and 更正申报); the comprehensive one
// was refused by the bureau and is to be sent again (发送申报), under the bureau's answer.
TEST_F(ReachTest, TheSendStepOfEveryFamilyShowsItsFiguresStateAndActionsTogether) {
    // The frame as a new user's client first opens it on this screen: a share of the screen, centred.
    if (QScreen* screen = frame_->screen()) {
        QRect first(QPoint(), kwo::fenwick::FirstFrameSize(screen->availableGeometry()));
        first.moveCenter(screen->availableGeometry().center());
        frame_->setGeometry(first);
        Settle();
    }
    // The bureau's answer of a month declared, on ten lines, the second one long.
    const auto answer = [](const char* income, const char* tax) {
        std::string text = std::string("申报成功，请及时缴纳税款。\n本次申报人数1人，收入总额") + income +
                           "元，应扣缴税额" + tax + "元。";
        for (int line = 1; line <= 7; ++line)
            text += "\n第" + std::to_string(line) + "项：所得项目已受理，申报数据已入库。";
        return text + "\n申报日期：2026-03-05";
    };
    auto exec = [this](const std::string& sql) {
        ASSERT_TRUE(hub_->GetDBMechanism()->NewCommand()->ExecSQL(sql))
            << sql << ": " << hub_->GetDBMechanism()->GetLastErrorText();
    };
    // A dividend of 8,000,000.00 at 20%.
    exec(
        "INSERT INTO KWO_FLSD_MXB (KJYWRID, WYID, NSRID, SDYF, KJYF, SDXM, SRE, SREHS, YNSSDE, SL, YNSE, "
        "YINGKJSE, YKJSE, YBTSE) VALUES (1, 'W1', 'P1', '202602', '202603', '0701', 8000000, 8000000, "
        "8000000, 20, 1600000, 1600000, 0, 1600000)");
    // A foreign employee's wage of 8,000,000.00 less 5,000.00 at the monthly table's 45% less 15,160.00.
    exec(
        "INSERT INTO KWO_FJM_LDSDB (KJYWRID, WYID, NSRID, SDYF, KJYF, SDXM, SRE, SREHS, JCFY, YNSSDE, SL, "
        "YNSE, YINGKJSE, YKJSE, YBTSE) VALUES (1, 'W2', 'P2', '202602', '202603', '0102', 8000000, 8000000, "
        "5000, 7995000, 45, 3582590, 3582590, 0, 3582590)");
    exec(std::string("INSERT INTO KWO_FJM_SBZB (KJYWRID, SDYF, KJYF, SBRS, SBRC, SBCS, SRE, YNSE, YINGKJSE, "
                     "YKJSE, YBTSE, SBLX, SBBZ, SBFKBZ, SBFKXX, ZFBZ, KKFKBZ) VALUES (1, '202602', '202603', "
                     "1, 1, 1, 8000000, 3582590, 3582590, 0, 3582590, 0, 2, 3, '") +
         answer("8,000,000.00", "3,582,590.00") + "', -2, 0)");
    // A first wage of 162,000.00 less 5,000.00 at the cumulative table's 20% less 16,920.00, declared and
    // refused by the bureau, whose answer the step shows.
    exec(
        "INSERT INTO KWO_YKYJ_GZXJB (KJYWRID, NSRID, WYID, QSRQ, ZZRQ, SDYF, KJYF, SDXM, SRE, JCFY, KCJJCHJ) "
        "VALUES (1, 'P3', 'W3', '2026-02-01', '2026-02-28', '202602', '202603', '0101', 162000, 5000, 5000)");
    exec(
        "INSERT INTO KWO_YKYJ_SBCB (KJYWRID, SDYF, SDXM, KJYF, SBRS, SBRC, SRE, KCJJCHJ, YBTSE, GXBZ) VALUES "
        "(1, '202602', '0101', '202603', 1, 1, 162000, 5000, 14480, 1)");
    exec(
        "INSERT INTO KWO_YKYJ_SBZB (KJYWRID, SDYF, KJYF, SBRS, SBRC, SBCS, SRE, YNSE, YINGKJSE, YKJSE, "
        "YBTSE, "
        "SBLX, SBBZ, SBFKBZ, SBFKXX, ZFBZ, KKFKBZ) VALUES (1, '202602', '202603', 1, 1, 1, 162000, 14480, "
        "14480, "
        "0, 14480, 0, 1, 4, "
        "'申报失败，请修改后重新申报。\n第1行：纳税人识别号P3的身份证件号码与登记信息不一致，"
        "请核实后重新采集人员信息。\n第2行：本期收入不能为负数。\n第3行：累计减除费用有误。"
        "\n第4行：累计专项扣除有误。\n第5行：累计子女教育有误。\n第6行：累计继续教育有误。"
        "\n第7行：累计住房贷款利息有误。\n第8行：累计住房租金有误。\n第9行：累计赡养老人有误。"
        "\n反馈时间：2026-03-05', -2, 0)");
    // The family's page opened from the navigation, its income step's figures whole, and its send step
    // (the last) clicked: the part named `part` that the step shows.
    const auto openSendStep = [this](const char* tail, const char* name, const char* part,
                                     QWidget*& page) -> QWidget* {
        QTreeWidgetItem* item = nullptr;
        for (QTreeWidgetItemIterator it(frame_->Navigation()); *it && !item; ++it)
            if ((*it)->data(0, Qt::UserRole).toString().endsWith(QString::fromLatin1(tail)))
                item = *it;
        EXPECT_NE(item, nullptr) << tail;
        if (!item)
            return nullptr;
        frame_->Navigation()->setCurrentItem(item);
        page = ExpectScreen(
            name, QStringLiteral("reach_send_%1_1").arg(QLatin1String(name)),
            [&] { emit frame_->Navigation()->itemClicked(item, 0); },
            reach::NavigationScreen(item->data(0, Qt::UserRole).toString().toStdString()));
        if (!page)
            return nullptr;
        // The income step lists its kinds once shown.
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                const QList<QAbstractItemView*> lists = page->findChildren<QAbstractItemView*>();
                return std::any_of(lists.begin(), lists.end(), [](QAbstractItemView* list) {
                    return list->isVisible() && list->model() && list->model()->rowCount() > 0;
                });
            },
            10000));
        Settle();
        {
            SCOPED_TRACE("step 1");
            ExpectRowsInSight(*page);
        }
        const std::vector<QWidget*> steps = StepsOf(*page);
        EXPECT_GE(steps.size(), 3u);
        if (steps.empty())
            return nullptr;
        QTest::mouseClick(steps.back(), Qt::LeftButton);
        QWidget* shown = nullptr;
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                shown = page->findChild<QWidget*>(QString::fromLatin1(part));
                return shown && shown->isVisible();
            },
            10000))
            << part;
        return shown;
    };
    struct Family {
        const char* entry;
        const char* name;
    };
    for (const Family& family :
         {Family{"300-05-01-00-00", "classified"}, Family{"300-09-01-00-00", "nonresident"}}) {
        SCOPED_TRACE(family.name);
        QWidget* page = nullptr;
        QWidget* sent = openSendStep(family.entry, family.name, "pnlSent", page);
        ASSERT_NE(sent, nullptr);
        Settle();
        SaveScreenshot(*frame_, QStringLiteral("reach_send_%1_3").arg(QLatin1String(family.name)));
        ExpectSendStepInSight(*page, *sent, family.name);
    }

    QWidget* main = nullptr;
    QWidget* declare = openSendStep("300-06-01-00-00", "comprehensive", "Tfrm_YKYJReportDeclare", main);
    ASSERT_NE(declare, nullptr);
    // The bureau's answer is in the result box once the step's first timer ran.
    auto* fetch = declare->findChild<QTimer*>(QStringLiteral("tmrFK"));
    ASSERT_NE(fetch, nullptr);
    auto* result = declare->findChild<QPlainTextEdit*>();
    ASSERT_NE(result, nullptr);
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return !fetch->isActive() && !result->toPlainText().isEmpty(); }, 20000))
        << ::testing::PrintToString(Texts(Shown())) << ::testing::PrintToString(dialogs_);
    Settle();
    SaveScreenshot(*frame_, QStringLiteral("reach_send_comprehensive_4"));
    ExpectSendStepInSight(*main, *declare, "comprehensive");
}

// The month's calculation, the second step of the withholding main view, as the clerk clicks it: its
// list shows its rows above its 合计 row, and its summary lines, buttons and fields are whole.
TEST_F(ReachTest, TheCalculationStepShowsItsRowsAndItsControlsWhole) {
    QTreeWidgetItem* entry = nullptr;
    for (QTreeWidgetItemIterator it(frame_->Navigation()); *it && !entry; ++it)
        if ((*it)->data(0, Qt::UserRole).toString().endsWith(QStringLiteral("300-06-01-00-00")))
            entry = *it;
    ASSERT_NE(entry, nullptr);
    frame_->Navigation()->setCurrentItem(entry);
    emit frame_->Navigation()->itemClicked(entry, 0);
    QWidget* main = nullptr;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            for (intptr_t view : frame_->Views())
                if (QWidget* w = kwo::ui::ViewFromHandle(view); w && w->objectName() == "Tfrm_YKYJView_Main")
                    main = w;
            return main && main->isVisible();
        },
        5000));
    QWidget* step = main->findChild<QWidget*>(QStringLiteral("btnTaxCalc"));
    ASSERT_NE(step, nullptr);
    QTest::mouseClick(step, Qt::LeftButton, {}, step->rect().center());
    QWidget* calc = nullptr;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            calc = main->findChild<QWidget*>(QStringLiteral("Tfrm_YKYJCalcTax"));
            return calc && calc->isVisible();
        },
        10000));
    Settle();
    EXPECT_TRUE(faults_.empty()) << ::testing::PrintToString(faults_);
    auto* footer = calc->findChild<QWidget*>(QStringLiteral("vstFooter"));
    auto* rows = calc->findChild<QWidget*>(QStringLiteral("vstMain"));
    ASSERT_NE(footer, nullptr);
    ASSERT_NE(rows, nullptr);
    EXPECT_GE(footer->mapTo(main, QPoint()).y(), rows->mapTo(main, QPoint(0, rows->height())).y())
        << "the 合计 row lies over the rows";
    SaveScreenshot(*frame_, QStringLiteral("reach_calculation_step"));
    reach::ExpectPageFits(*main, "税款计算");
}

// The screens the withholding main view opens by their own codes: the fill lists of its income kinds.
constexpr const char* kOpenedByScreens[] = {
    "06-02-01-01", "06-02-01-02", "06-02-01-03", "06-02-01-04", "06-02-02-00",
    "06-02-03-00", "06-02-04-00", "06-02-05-00", "06-02-06-00",
};

// A screen that is open comes forward when the clerk asks for it again, instead of a second page of it;
// after the clerk switched the income month on the home page, no page of the month before stays open
// (another module's neither), and the screen is opened afresh for that month, still as the one page of
// its title.
TEST_F(ReachTest, AnOpenScreenComesForwardAndAnotherMonthOpensItAfresh) {
    const intptr_t homeHandle = frame_->Views().front();
    QWidget* home = kwo::ui::ViewFromHandle(homeHandle);
    ASSERT_NE(home, nullptr);
    QTreeWidgetItem* entry = nullptr;
    for (QTreeWidgetItemIterator it(frame_->Navigation()); *it && !entry; ++it)
        if ((*it)->data(0, Qt::UserRole).toString().endsWith(QStringLiteral("300-06-01-00-00")))
            entry = *it;
    ASSERT_NE(entry, nullptr);
    auto* pages = frame_->findChild<QTabWidget*>();
    ASSERT_NE(pages, nullptr);
    const QString title = QStringLiteral("预扣预缴主界面");
    const auto mainViews = [&] {
        std::vector<QWidget*> found;
        for (intptr_t view : frame_->Views())
            if (QWidget* w = kwo::ui::ViewFromHandle(view); w && w->objectName() == "Tfrm_YKYJView_Main")
                found.push_back(w);
        return found;
    };
    const auto pagesTitled = [&] {
        int n = 0;
        for (int i = 0; i < pages->count(); ++i)
            n += pages->tabText(i) == title ? 1 : 0;
        return n;
    };
    const auto openMain = [&] {
        frame_->Navigation()->setCurrentItem(entry);
        emit frame_->Navigation()->itemClicked(entry, 0);
        Settle();
    };
    openMain();
    ASSERT_EQ(mainViews().size(), 1u);
    QPointer<QWidget> first = mainViews().front();
    // From the home page, twice more.
    for (int i = 0; i < 2; ++i) {
        frame_->EmbedView(homeHandle);
        Settle();
        openMain();
    }
    ASSERT_EQ(mainViews().size(), 1u);
    EXPECT_EQ(mainViews().front(), first.data());
    EXPECT_EQ(pagesTitled(), 1);
    EXPECT_EQ(pages->tabText(pages->currentIndex()), title) << "the open screen came forward";
    SaveScreenshot(*frame_, QStringLiteral("reach_open_screen_forward"));

    // Another module's page open beside it: the classified declaration of the month.
    QTreeWidgetItem* classified = nullptr;
    for (QTreeWidgetItemIterator it(frame_->Navigation()); *it && !classified; ++it)
        if ((*it)->data(0, Qt::UserRole).toString().endsWith(QStringLiteral("300-05-01-00-00")))
            classified = *it;
    ASSERT_NE(classified, nullptr);
    frame_->Navigation()->setCurrentItem(classified);
    emit frame_->Navigation()->itemClicked(classified, 0);
    Settle();
    ASSERT_EQ(frame_->Views().size(), 3u) << "the home page, the main page and the classified page";

    // The clerk picks January of the shown year on the home page's month drop-down.
    frame_->EmbedView(homeHandle);
    Settle();
    const std::string before = hub_->GetSystemBusinessInfo()->GetSDYF();
    auto* monthButton = home->findChild<QAbstractButton*>(QStringLiteral("dtSDYF"));
    ASSERT_NE(monthButton, nullptr);
    QTest::mouseClick(monthButton, Qt::LeftButton);
    QWidget* dropDown = nullptr;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->objectName() == QStringLiteral("TFrmRQ") && w->isVisible())
                    dropDown = w;
            return dropDown != nullptr;
        },
        5000));
    QAbstractButton* january = nullptr;
    for (QAbstractButton* b : dropDown->findChildren<QAbstractButton*>())
        if (b->text() == QStringLiteral("1月"))
            january = b;
    ASSERT_NE(january, nullptr);
    QTest::mouseClick(january, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return hub_->GetSystemBusinessInfo()->GetSDYF() != before; }, 10000));
    EXPECT_TRUE(hub_->GetSystemBusinessInfo()->GetSDYF().ends_with("01"));
    Settle();
    EXPECT_TRUE(QTest::qWaitFor([&] { return frame_->Views().size() == 1u; }, 10000))
        << "pages of the month before still open: " << pages->count();
    EXPECT_EQ(frame_->Views().front(), homeHandle);
    SaveScreenshot(*frame_, QStringLiteral("reach_month_switched"));

    openMain();
    ASSERT_EQ(mainViews().size(), 1u);
    EXPECT_NE(mainViews().front(), first.data()) << "opened afresh for the month";
    EXPECT_EQ(pagesTitled(), 1);
    EXPECT_EQ(pages->tabText(pages->currentIndex()), title);
    SaveScreenshot(*frame_, QStringLiteral("reach_open_screen_new_month"));

    // The classified declaration, open on the month before, opens again on the month now chosen.
    const auto monthText = [](const std::string& month) {
        return QString::fromStdString(month.substr(0, 4) + "年" + month.substr(4, 2) + "月");
    };
    const QString now = monthText(hub_->GetSystemBusinessInfo()->GetSDYF());
    const QString earlier = monthText(before);
    frame_->Navigation()->setCurrentItem(classified);
    emit frame_->Navigation()->itemClicked(classified, 0);
    Settle();
    QWidget* declaration = kwo::ui::ViewFromHandle(frame_->Views().back());
    ASSERT_NE(declaration, nullptr);
    QStringList months;
    for (QLabel* label : declaration->findChildren<QLabel*>())
        if (label->isVisible() && (label->text().contains(now) || label->text().contains(earlier)))
            months << label->text();
    EXPECT_FALSE(months.isEmpty()) << "no month shown on the classified declaration";
    for (const QString& text : months)
        EXPECT_TRUE(text.contains(now)) << text.toStdString();
    SaveScreenshot(*frame_, QStringLiteral("reach_classified_new_month"));
}

// "返回" on an income kind's list is back to the declaration view of its module, the one page of it:
// opened when it was not open (rather than the page beside the list's, another module's), brought
// forward when it was, whether the clerk opened the list from the navigation or from the view's own
// list of kinds.
TEST_F(ReachTest, BackOnAKindListIsBackToItsDeclarationView) {
    auto* pages = frame_->findChild<QTabWidget*>();
    ASSERT_NE(pages, nullptr);
    const auto shown = [&] { return pages->tabText(pages->currentIndex()); };
    const auto pagesTitled = [&](const QString& title) {
        int n = 0;
        for (int i = 0; i < pages->count(); ++i)
            n += pages->tabText(i) == title ? 1 : 0;
        return n;
    };
    // The open page of `title`, null when none is.
    const auto pageTitled = [&](const QString& title) -> QWidget* {
        for (intptr_t view : frame_->Views())
            if (QWidget* w = kwo::ui::ViewFromHandle(view); w && w->windowTitle() == title)
                return w;
        return nullptr;
    };
    // The navigation's entry of `tail` clicked, and the page of `title` shown.
    const auto open = [&](const char* tail, const QString& title) -> QWidget* {
        QTreeWidgetItem* entry = nullptr;
        for (QTreeWidgetItemIterator it(frame_->Navigation()); *it && !entry; ++it)
            if ((*it)->data(0, Qt::UserRole).toString().endsWith(QString::fromLatin1(tail)))
                entry = *it;
        EXPECT_NE(entry, nullptr) << tail;
        if (!entry)
            return nullptr;
        frame_->Navigation()->setCurrentItem(entry);
        emit frame_->Navigation()->itemClicked(entry, 0);
        EXPECT_TRUE(QTest::qWaitFor([&] { return shown() == title && pageTitled(title); }, 10000))
            << tail << " shows " << shown().toStdString();
        Settle();
        return pageTitled(title);
    };
    // 返回 clicked on the list shown: the list closes and the page of `title` shows.
    const auto back = [&](const QString& list, const QString& title, const char* what) {
        SCOPED_TRACE(what);
        QWidget* page = pageTitled(list);
        ASSERT_NE(page, nullptr);
        ASSERT_TRUE(ClickButton(*page, QStringLiteral("返回")));
        EXPECT_TRUE(QTest::qWaitFor([&] { return !pageTitled(list) && shown() == title; }, 10000))
            << "shows " << shown().toStdString();
        Settle();
        EXPECT_EQ(pagesTitled(title), 1);
        EXPECT_EQ(pagesTitled(list), 0);
    };
    const QString classified = QStringLiteral("一般分类所得代扣代缴申报");
    const QString nonresident = QStringLiteral("非居民代扣代缴申报");
    const QString wages = QStringLiteral("外籍人员正常工资薪金");
    QPointer<QWidget> classifiedPage = open("300-05-01-00-00", classified);
    ASSERT_TRUE(classifiedPage);
    // The non-resident wages opened from the navigation beside the classified page.
    ASSERT_TRUE(open("300-09-02-01-00", wages));
    ASSERT_EQ(pageTitled(nonresident), nullptr);
    back(wages, nonresident, "from the navigation, the view not open");
    QPointer<QWidget> nonresidentPage = pageTitled(nonresident);
    ASSERT_TRUE(nonresidentPage);
    SaveScreenshot(*frame_, QStringLiteral("reach_back_to_declaration"));
    // Again from the navigation, the view open: the same page comes forward.
    ASSERT_TRUE(open("300-09-02-01-00", wages));
    back(wages, nonresident, "from the navigation, the view open");
    EXPECT_EQ(pageTitled(nonresident), nonresidentPage.data());
    // From the view's list of kinds: the kind's name clicked (its report's name there).
    auto* kinds = nonresidentPage->findChild<QTreeWidget*>(QStringLiteral("VSTFLSDGrid"));
    ASSERT_NE(kinds, nullptr);
    QTreeWidgetItem* kind = nullptr;
    for (QTreeWidgetItemIterator it(kinds); *it && !kind; ++it)
        if ((*it)->text(0) == QStringLiteral("正常工资薪金"))
            kind = *it;
    ASSERT_NE(kind, nullptr);
    kinds->scrollToItem(kind);
    const QRect name = kinds->visualItemRect(kind);
    QTest::mouseClick(
        kinds->viewport(), Qt::LeftButton, {},
        QPoint(kinds->header()->sectionViewportPosition(0) + kinds->indentation() + 20, name.center().y()));
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown() == wages && pageTitled(wages); }, 10000))
        << "shows " << shown().toStdString();
    Settle();
    back(wages, nonresident, "from the declaration view");
    EXPECT_EQ(pageTitled(nonresident), nonresidentPage.data());
    // A classified kind's list goes back to the classified view.
    ASSERT_TRUE(open("300-05-02-01-00", QStringLiteral("利息、股息、红利所得")));
    back(QStringLiteral("利息、股息、红利所得"), classified, "a classified kind");
    EXPECT_EQ(pageTitled(classified), classifiedPage.data());
    EXPECT_TRUE(faults_.empty()) << ::testing::PrintToString(faults_);
}

TEST_F(ReachTest, NoViewModuleAnswersACodeThatNothingOpens) {
    // What opens a screen: an entry of the menu (the navigation's, and those its screens open, such as
    // the record editors), and the codes the screens open themselves.
    kwo::Ref<kwo::IMenuManager> menus = ServiceFactory()->Find<kwo::IMenuManager>();
    ASSERT_TRUE(menus);
    std::set<std::string> opened(std::begin(kOpenedByScreens), std::end(kOpenedByScreens));
    for (const kwo::MenuEntry& entry : menus->GetEntries())
        if (!entry.function.empty())
            opened.insert(entry.function);
    kwo::Ref<kwo::IStringList> modules = ServiceFactory()->GetModules();
    ASSERT_TRUE(modules);
    int answered = 0;
    for (int i = 0; i < modules->GetCount(); ++i) {
        void* handle = dlopen(modules->Get(i).c_str(), RTLD_NOW | RTLD_NOLOAD);
        ASSERT_NE(handle, nullptr) << modules->Get(i);
        auto codesOf =
            reinterpret_cast<KwoInternalViewCodesFn>(dlsym(handle, KWO_EXPORT_INTERNAL_VIEW_CODES));
        const bool viewModule =
            dlsym(handle, KWO_EXPORT_INTERNAL_VIEW_CENTER) || dlsym(handle, "ShowScjyPayTaxReceiptsView");
        dlclose(handle);
        EXPECT_EQ(viewModule, codesOf != nullptr) << modules->Get(i) << ": a view module lists its codes";
        if (!codesOf)
            continue;
        std::string codes(codesOf(nullptr, 0), '\0');
        ASSERT_EQ(codesOf(codes.data(), codes.size()), codes.size());
        codes.pop_back();
        size_t start = 0;
        for (size_t bar = codes.find('|'); bar != std::string::npos; bar = codes.find('|', start)) {
            const std::string code = codes.substr(start, bar - start);
            start = bar + 1;
            ++answered;
            EXPECT_TRUE(opened.count(code)) << fs::path(modules->Get(i)).filename().string() << " answers "
                                            << code << ", which nothing opens";
        }
    }
    EXPECT_GT(answered, 0);
}

}  // namespace

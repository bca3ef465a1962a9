#pragma once
// The road a clerk takes through the client, in the frame on a data folder of its own that starts
// empty, with the shipped modules, configuration and resources and the shipped local bureau program
// over HTTPS. The steps of a month are the fixture's, each as the clerk goes it (typing, clicking,
// answering each dialog by its buttons), each screen saved as a screenshot under the test's prefix;
// a test strings them together and checks what it is about between them.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <vector>

#include "bureau/BureauPeer.h"
#include "bureau/testing/BureauProcess.h"
#include "bureau/testing/TestCertificates.h"
#include "declaring/testing/HubEnvironment.h"
#include "framework/corehub/GlobalVarsIntf.h"
#include "outside/corvane/CZYManagerIntf.h"
#include "outside/fenwick/ClientStart.h"
#include "outside/fenwick/MainFrame.h"
#include "outside/ravelin/Ravelin.h"
#include "tests/road/RoadSteps.h"
#include "ui/kit/testing/ModalAnswers.h"
#include "ui/kit/testing/ScreenTest.h"
#include "ui/viewentry/ViewEmbedding.h"

namespace road_test {

namespace fs = std::filesystem;
using namespace kwo::ui::testing;
using namespace road;

// The registration serial number the bureau gives the first agent it registers.
inline constexpr const char* kRegistered = "10190000000000001";
// The declaration password the clerk sets for the agent on its first declaration.
inline constexpr const char* kDeclarationPassword = "Decl#2026ab";
// The payees the clerk adds, in the order added.
inline constexpr const char* kPayeeNames[] = {"张伟", "王芳", "李娜"};

class RoadTest : public ::testing::Test {
  protected:
    // The client as installed: the staged program folder with its shipped module list, frame
    // configuration and resources, and a data folder of its own that is empty. Nothing is prepared that
    // the client does at its start (schema, password, month): the clerk's road does it.
    void SetUp() override {
        root_ = kwo_test::NewTestFolder("road");
        ASSERT_FALSE(root_.empty());
        const fs::path resources = InstallClient(root_);
        ASSERT_FALSE(resources.empty());
        // The bureau as a user's client meets it: the staged program, its certificates made in the
        // user's data folder on its first start.
        bureau_ = std::make_unique<kwo::localbureau::BureauProcess>(std::vector<std::string>{"--port=0"});
        ASSERT_TRUE(bureau_->Ready()) << bureau_->Output();
        ASSERT_NO_FATAL_FAILURE(UseBureau(resources, *bureau_));
        unanswered_ = GuardUnansweredModals(300'000);
        // The bureau's notice pops up when its messages have come down, at a time of its own: read, and
        // closed once its countdown has let the close button go.
        notices_ = AnswerEveryModal(
            [](QWidget& w) {
                for (QLabel* label : w.findChildren<QLabel*>())
                    if (label->text() == QStringLiteral("申报期提醒"))
                        return true;
                return false;
            },
            [this](QWidget& notice) {
                QPushButton* close = nullptr;
                for (QPushButton* b : notice.findChildren<QPushButton*>())
                    if (b->text() == QStringLiteral("关闭"))
                        close = b;
                if (!close || !close->isEnabled())
                    return;
                if (noticesRead_++ == 0)
                    Shot(notice, QStringLiteral("04_notice"));
                close->click();
            });
        StartFrame();
    }
    void TearDown() override {
        notices_.reset();
        unanswered_.reset();
        hub_ = nullptr;
        frame_.reset();
        if (bureau_) {
            EXPECT_EQ(bureau_->Stop(), 0) << "the bureau ended on its own";
        }
        bureau_.reset();
        for (const char* name : {"KWO_DATA_DIR", "KWO_RESOURCE_DIR"})
            unsetenv(name);
        std::error_code ec;
        fs::remove_all(root_, ec);
    }
    void StartFrame() { road::StartFrame(frame_, hub_); }
    bool StartClient() { return road::StartClient(*frame_); }

    // Answers the next modal dialog that is no progress view: those show while the client works and
    // close by themselves.
    static void AnswerNextDialog(ModalAnswer answer, int timeoutMs = 10000) {
        AnswerNextModal(
            [answer, timeoutMs](QWidget& modal) {
                if (!modal.findChild<QProgressBar*>()) {
                    answer(modal);
                    return;
                }
                QTimer::singleShot(20, qApp, [answer, timeoutMs] { AnswerNextDialog(answer, timeoutMs); });
            },
            timeoutMs);
    }
    // Answers the next modal dialog that offers a button of `caption`; the progress views and the
    // waits the client shows before it (which may hide and show again on a loaded machine) are passed by.
    static void AnswerNextWithButton(const QString& caption, ModalAnswer answer, int timeoutMs = 120'000) {
        AnswerNextDialog(
            [caption, answer, timeoutMs](QWidget& modal) {
                if (FindButton(modal, caption)) {
                    answer(modal);
                    return;
                }
                QTimer::singleShot(20, qApp, [caption, answer, timeoutMs] {
                    AnswerNextWithButton(caption, answer, timeoutMs);
                });
            },
            timeoutMs);
    }
    static void WaitForAnswers() {
        EXPECT_TRUE(QTest::qWaitFor([] { return ModalAnswersDone(); }, 120'000));
        for (int i = 0; i < 5; ++i)
            QApplication::processEvents();
    }
    // Clicks a home page cell and waits for the screen it opens.
    QWidget* OpenFromHome(const QString& caption) {
        QWidget* home = View(0);
        QWidget* cell = home ? HomeCell(*home, caption) : nullptr;
        EXPECT_NE(cell, nullptr) << caption.toStdString();
        if (!cell)
            return nullptr;
        QTest::mouseClick(cell, Qt::LeftButton);
        // The screen the click put in front: a new page, or the page of that screen open before.
        QWidget* opened = nullptr;
        (void)QTest::qWaitFor([&] { return (opened = road::ScreenInFront(*frame_)) != nullptr; }, 5000);
        return opened;
    }

    QWidget* View(size_t index) const { return road::ViewAt(*frame_, index); }

    // The requests of a bureau action (ACTION_CODE) the bureau answered, from its journal, once there
    // are `count` of them (the journal is written before the answer goes out).
    bool Answered(const char* action, int count) const {
        const fs::path journal = root_ / "data" / "bureau" / "journal";
        auto answered = [&] { return road::JournalCount(journal, action); };
        static_cast<void>(QTest::qWaitFor([&] { return answered() >= count; }, 5000));
        const int found = answered();
        EXPECT_EQ(found, count) << action;
        return found == count;
    }

    // The steps of the road, to be called with ASSERT_NO_FATAL_FAILURE; each leaves the screen it ends
    // on in the members below.
    //
    // 1. The first start on the empty data folder up to the home page, with the bureau's notice read.
    void FirstStart();
    // The home page's month box set to the month.
    void PickIncomeMonth(int year, int month);
    // 2. Three payees added through the payee list, submitted to the bureau and their feedback fetched.
    void AddPayees();
    // 3. The month's withholding opened from the home page's cell (main_).
    void OpenWithholding();
    // 4. The month's normal wages typed in, one row per payee through the record editor, and back to
    // the main view.
    void TypeWages();
    // 5. Step 2 of the main view opened (calc_); the dialogs it raises are the caller's to answer first.
    void OpenCalculation();
    // Steps 1 to 5 for January: the wages of the three payees typed in and calculated.
    void CalculatedJanuary();
    // 6. Step 4 of the main view opened (declare_), its own feedback fetch of the opening done.
    void OpenDeclaration();
    // 7. The month's first send: the declaration password set (the new agent's first), mistyped once,
    // then typed right.
    void SendFirstDeclaration();
    // A send of the month's record with "发送申报" that the bureau takes; the screen saved as `shot`.
    void SendDeclaration(const QString& shot);
    // The answers to the agent's first check of the declaration password (set in place of the default
    // one, mistyped once, then typed right), for the action that brings it up.
    void AnswerFirstPasswordCheck();
    // The answer to a later check of the declaration password: typed right.
    void AnswerDeclarationPassword();
    // 8. The feedback fetched: the month reads declared.
    void FetchFeedback();
    // 9. The month's tax paid from the home page's payment cell through the three-party agreement, once
    // the screen shows `dueText` due.
    void PayMonth(const QString& dueText);

    // The screenshot of the widget under the test's prefix.
    void Shot(QWidget& widget, const QString& name) const { SaveScreenshot(widget, prefix_ + name); }
    // A column of the income month's declaration record, empty when there is none.
    std::string DeclarationColumn(const char* column) const;
    // The result boxes of the declaration step hold the text.
    bool DeclarePaneHas(const QString& text) const;
    // The declaration step's head reads the month declared successfully ("申报成功…").
    bool ShowsDeclared() const;
    QTabWidget* Pages() const { return frame_->findChild<QTabWidget*>(); }
    // The main view's step button `step` clicked and the screen it opens found by its class (`opened`).
    void OpenStep(int step, const char* view, QWidget*& opened);
    // Brings the home page's tab to the front.
    void GoHome();
    // Brings the main view's tab to the front.
    void ShowMainView();

    QString prefix_ = QStringLiteral("road_");
    fs::path root_;
    std::unique_ptr<kwo::localbureau::BureauProcess> bureau_;
    std::unique_ptr<QTimer> unanswered_;  // fails the road on a dialog it does not expect
    std::unique_ptr<QTimer> notices_;     // reads and closes the bureau's notice whenever it comes
    int noticesRead_ = 0;
    std::unique_ptr<kwo::fenwick::TMainFrame> frame_;
    kwo::Ref<kwo::IGlobalVars> hub_;
    QWidget* home_ = nullptr;
    QWidget* main_ = nullptr;
    QWidget* calc_ = nullptr;
    QWidget* declare_ = nullptr;
    QWidget* pay_ = nullptr;
};

}  // namespace road_test

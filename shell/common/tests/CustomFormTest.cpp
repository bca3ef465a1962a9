// The shell's module pages in the frame: what the frame hears of F1, of the page tools and of a page's
// end.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <thread>
#include <vector>

#include "outside/frameinfo/FrameLibrary.h"
#include "outside/frameinfo/FrameMessage.h"
#include "shell/common/CustomDlgNew.h"
#include "shell/common/CustomForm.h"
#include "ui/kit/testing/ScreenTest.h"

namespace {

using kwo::shell::Tfrm_CustomEx;

// The frame's main window as far as the pages need it: it records each message.
class RecordingFrame : public QWidget {
  public:
    std::vector<std::pair<int, std::string>> heard;

  protected:
    bool event(QEvent* e) override {
        if (e->type() == kwo::frame::kFrameMessageEvent) {
            auto* m = static_cast<kwo::frame::TFrameMessageEvent*>(e);
            heard.emplace_back(m->Code(), m->Text());
            return true;
        }
        return QWidget::event(e);
    }
};

TEST(CustomForm, TheFrameHearsHelpPageToolsAndTheEnd) {
    RecordingFrame frameWindow;
    kwo::frame::SetMainFrameWindow(&frameWindow);
    auto* page = new Tfrm_CustomEx("06-01-00-00");
    auto* field = new QLineEdit(page);
    page->show();
    field->setFocus();
    QTest::keyClick(field, Qt::Key_F1);
    ASSERT_EQ(frameWindow.heard.size(), 1u);
    EXPECT_EQ(frameWindow.heard[0].first, 1296);

    // Closing in the normal state says nothing; maximised it says "reset" first.
    QTest::mouseClick(page->spToolPageMax, Qt::LeftButton);
    EXPECT_EQ(page->PageState(), 2);
    EXPECT_EQ(frameWindow.heard.back(), (std::pair<int, std::string>{1329, "max"}));
    const std::string address = std::to_string(reinterpret_cast<intptr_t>(page));
    frameWindow.heard.clear();
    QTest::mouseClick(page->spToolPageClose, Qt::LeftButton);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(frameWindow.heard.size(), 2u);
    EXPECT_EQ(frameWindow.heard[0], (std::pair<int, std::string>{1329, "reset"}));
    EXPECT_EQ(frameWindow.heard[1], (std::pair<int, std::string>{1302, "06-01-00-00|" + address}));
    kwo::frame::SetMainFrameWindow(nullptr);
}

// The desk's dialogs: F1 asks the frame for help, a fixed dialog does not maximise from its title, a
// dialog shown without waiting frees itself when closed, and a dialog asked for from another thread
// is made, shown and destroyed in the frame's thread.
TEST(CustomDialogs, TheDesksDialogsHelpStayTheirSizeAndLiveInTheFramesThread) {
    RecordingFrame frameWindow;
    kwo::frame::SetMainFrameWindow(&frameWindow);
    auto* dialog = new kwo::shell::Tfrm_DKDJCustomDlg;
    dialog->SetTitle(QStringLiteral("取消启用登录密码"));
    auto* field = new QLineEdit(dialog->pnlDlgClient);
    dialog->btn_Max->hide();
    dialog->btn_Restore->hide();
    dialog->show();
    QApplication::processEvents();
    kwo::ui::testing::SaveScreenshot(*dialog, QStringLiteral("olddesk_dialog_base"));
    field->setFocus();
    QTest::keyClick(field, Qt::Key_F1);
    ASSERT_EQ(frameWindow.heard.size(), 1u);
    EXPECT_EQ(frameWindow.heard[0].first, 1296);
    const QRect before = dialog->geometry();
    QTest::mouseDClick(dialog->lblSysTitle, Qt::LeftButton);
    EXPECT_EQ(dialog->geometry(), before);
    EXPECT_FALSE(dialog->IsMaximized());

    QPointer<QWidget> alive(dialog);
    dialog->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(alive.isNull()) << "a dialog shown without waiting frees itself";

    // From a worker thread: the dialog lives in the GUI thread and the worker gets its answer.
    std::thread::id madeIn;
    int answer = 0;
    std::thread worker([&] {
        answer = kwo::shell::Tfrm_CustomDlgNew::ShowModalInMainThread([&]() -> QDialog* {
            madeIn = std::this_thread::get_id();
            auto* asked = new kwo::shell::Tfrm_DKDJCustomDlg;
            QTimer::singleShot(0, asked, [asked] { asked->done(QDialog::Accepted); });
            return asked;
        });
    });
    QTRY_VERIFY_WITH_TIMEOUT(answer != 0, 5000);
    worker.join();
    EXPECT_EQ(answer, QDialog::Accepted);
    EXPECT_EQ(madeIn, std::this_thread::get_id());

    // Without a frame window a worker's dialog is not made.
    kwo::frame::SetMainFrameWindow(nullptr);
    bool made = false;
    std::thread lone([&] {
        answer = kwo::shell::Tfrm_CustomDlgNew::ShowModalInMainThread([&]() -> QDialog* {
            made = true;
            return nullptr;
        });
    });
    lone.join();
    EXPECT_EQ(answer, -1);
    EXPECT_FALSE(made);
}

TEST(CustomDialogs, ComboBoxesTakeTheUsersInputMethodOrLatinInput) {
    using kwo::shell::TImeMode;
    struct Case {
        TImeMode mode;
        const char* configured;
        TImeMode result;
        const char* name;
        bool latin;
    } cases[] = {
        {TImeMode::Chinese, "搜狗拼音", TImeMode::Open, "搜狗拼音", false},
        {TImeMode::Open, "", TImeMode::Open, "-请选择-", false},
        {TImeMode::Close, "搜狗拼音", TImeMode::Close, "英语", true},
        {TImeMode::Latin, "搜狗拼音", TImeMode::Close, "英语", true},
    };
    for (const Case& c : cases) {
        QComboBox box;
        EXPECT_EQ(
            kwo::shell::Tfrm_DKDJCustomDlg::SetComboImeMode(box, c.mode, QString::fromUtf8(c.configured)),
            c.result);
        EXPECT_EQ(box.property("imeName").toString(), QString::fromUtf8(c.name));
        EXPECT_EQ(box.inputMethodHints().testFlag(Qt::ImhLatinOnly), c.latin);
    }
}

// The online help around a desk page hears of its showing, its closing and the strip's buttons.
TEST(CustomForm, TheOnlineHelpHearsThePageAndItsStrip) {
    std::vector<std::string> heard;
    auto note = [&heard](const char* what) {
        return [&heard, what](const std::string& code) { heard.push_back(std::string(what) + " " + code); };
    };
    auto* page = new Tfrm_CustomEx("06-01-00-00");
    auto* strip = new kwo::shell::TOnlineHelpStrip(
        *page, "93-100-04", {note("shown"), note("closed"), note("guide"), note("questions")});
    page->resize(600, 400);
    page->show();
    EXPECT_FALSE(strip->isVisible()) << "hidden until the desk shows it";
    strip->show();
    QTest::mouseClick(strip->imgYWZY, Qt::LeftButton);
    QTest::mouseClick(strip->imgCJWT, Qt::LeftButton);
    page->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(heard, (std::vector<std::string>{"shown 93-100-04", "guide 93-100-04", "questions 93-100-04",
                                               "closed 93-100-04"}));
}

}  // namespace

[[maybe_unused]] ::testing::Environment* const gQtEnvironment =
    ::testing::AddGlobalTestEnvironment(new kwo::ui::testing::QtApplicationEnvironment);

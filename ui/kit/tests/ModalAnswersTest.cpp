// The guard of the road tests: a dialog no step answers fails the test with what it says and is closed,
// so the road goes on instead of waiting in it; a dialog a step answers, or a progress view, is left be.

#include "ui/kit/testing/ModalAnswers.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

namespace kwo::ui::testing {
namespace {

TEST(ModalAnswersTest, ADialogNoStepAnswersFailsTheTestWithItsTextAndIsClosed) {
    const std::unique_ptr<QTimer> guard = GuardUnansweredModals(1500);
    QMessageBox box(QMessageBox::Warning, QStringLiteral("提示"),
                    QStringLiteral("网络连接失败，请稍后再试。"));
    int result = -1;
    EXPECT_NONFATAL_FAILURE(result = box.exec(), "网络连接失败，请稍后再试。");
    EXPECT_FALSE(box.isVisible());
    EXPECT_NE(result, -1);
}

TEST(ModalAnswersTest, AnAnsweredDialogAndAProgressViewAreLeftToTheirSteps) {
    const std::unique_ptr<QTimer> guard = GuardUnansweredModals(1500);
    // A progress view outlasts the patience and closes by itself.
    QDialog progress;
    auto* layout = new QVBoxLayout(&progress);
    layout->addWidget(new QProgressBar(&progress));
    QTimer::singleShot(4000, &progress, &QDialog::accept);
    EXPECT_EQ(progress.exec(), QDialog::Accepted);
    // A dialog a step answers is the step's, however long the step waits in it.
    QMessageBox box(QMessageBox::Question, QStringLiteral("提示"), QStringLiteral("确定要作废吗？"),
                    QMessageBox::Yes | QMessageBox::No);
    AnswerNextModal([&box](QWidget&) {
        bool shown = false;
        QTimer::singleShot(4000, &box, [&shown] { shown = true; });
        ASSERT_TRUE(QTest::qWaitFor([&shown] { return shown; }, 20000));
        box.button(QMessageBox::Yes)->click();
    });
    EXPECT_EQ(box.exec(), QMessageBox::Yes);
}

// A notice that comes at a time of its own is the standing answer's: the answer waiting for the step's
// next dialog is not spent on it, and the guard leaves it to the standing answer however long it waits.
TEST(ModalAnswersTest, ADialogAStandingAnswerKnowsPassesTheStepsAnswerBy) {
    const std::unique_ptr<QTimer> guard = GuardUnansweredModals(1500);
    int notices = 0;
    const std::unique_ptr<QTimer> standing =
        AnswerEveryModal([](QWidget& w) { return w.windowTitle() == QStringLiteral("申报期提醒"); },
                         [&notices](QWidget& w) {
                             auto* box = qobject_cast<QMessageBox*>(&w);
                             QAbstractButton* close = box ? box->button(QMessageBox::Close) : nullptr;
                             if (close && close->isEnabled()) {
                                 ++notices;
                                 close->click();
                             }
                         });
    std::string answered;
    AnswerNextModal([&answered](QWidget& w) {
        answered = w.windowTitle().toStdString();
        if (auto* box = qobject_cast<QMessageBox*>(&w))
            box->button(QMessageBox::Yes)->click();
    });
    QMessageBox notice(QMessageBox::Information, QStringLiteral("申报期提醒"),
                       QStringLiteral("请在每月征期内完成上月代扣代缴税款的申报和缴纳。"),
                       QMessageBox::Close);
    // Its close button is held back longer than the guard's patience.
    notice.button(QMessageBox::Close)->setEnabled(false);
    QTimer::singleShot(3000, &notice, [&notice] { notice.button(QMessageBox::Close)->setEnabled(true); });
    EXPECT_EQ(notice.exec(), QMessageBox::Close);
    EXPECT_EQ(notices, 1);
    EXPECT_FALSE(ModalAnswersDone());
    QMessageBox question(QMessageBox::Question, QStringLiteral("确认"), QStringLiteral("确定要作废吗？"),
                         QMessageBox::Yes | QMessageBox::No);
    EXPECT_EQ(question.exec(), QMessageBox::Yes);
    EXPECT_EQ(answered, "确认");
}

}  // namespace
}  // namespace kwo::ui::testing

// The user-interface service's requests shown as Qt dialogs once a frame runs.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <QApplication>
#include <QCheckBox>
#include <QFileDialog>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QThread>
#include <QTimer>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <thread>

#include "outside/fenwick/MainFrame.h"
#include "outside/fenwick/QtPresenter.h"
#include "outside/fenwick/QtProgressView.h"
#include "outside/ravelin/Ravelin.h"
#include "ui/kit/FileChooser.h"
#include "ui/kit/testing/ScreenTest.h"

namespace {

namespace fs = std::filesystem;

// Drives the user-interface service and checks that its requests appear as real Qt dialogs whose
// answers come back to the caller. The fixture starts the services in a TMainFrame, switches the
// frame to Qt dialogs and takes the "Default" service. A modal request blocks until its dialog
// closes, so a test first arms a NextDialog, whose timer fires inside the dialog's own event loop
// and answers it there. The waiting notice and the progress view return at once and are checked
// directly.
TEST(QtFileFilter, TurnsTheServicesFilterIntoQtsForm) {
    struct Case {
        const char* filter;
        const char* qt;
    };
    // Names and patterns alternate between bars: a pair becomes "name (patterns)", pairs are
    // joined by ";;", semicolons turn into spaces and blanks around the separators go. Text
    // without a bar, such as "*.zip", passes through unchanged.
    const Case cases[] = {
        {"Excel文件|*.xls;*.xlsx", "Excel文件 (*.xls *.xlsx)"},
        {"Excel文件|*.xls;*.xlsx|所有文件|*.*", "Excel文件 (*.xls *.xlsx);;所有文件 (*.*)"},
        {"文本文件 | *.txt ; *.csv", "文本文件 (*.txt *.csv)"},
        {"*.zip", "*.zip"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(kwo::fenwick::QtFileFilter(c.filter), QString::fromUtf8(c.qt)) << c.filter;
}

// Acts on the next modal dialog as soon as it is open, then stops looking.
class NextDialog {
  public:
    // Must be built before the call that opens the dialog, as that call does not return until the
    // dialog is answered. The object has to live through the call, since the lambda uses its
    // members.
    explicit NextDialog(std::function<void(QWidget*)> act) : act_(std::move(act)) {
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            if (QWidget* dialog = QApplication::activeModalWidget()) {
                // Stopped before acting, so that events processed during the action cannot start
                // it a second time.
                timer_.stop();
                act_(dialog);
            }
        });
        timer_.start(1);
    }

  private:
    QTimer timer_;
    std::function<void(QWidget*)> act_;
};

void ClickButton(QWidget* dialog, const QString& caption) {
    for (QPushButton* b : dialog->findChildren<QPushButton*>())
        if (b->text() == caption)
            return b->click();
    ADD_FAILURE() << "no button " << caption.toStdString();
}

class QtDialogsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        char pattern[] = "/tmp/fenwick-ui-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
        setenv("KWO_DATA_DIR", dir_.c_str(), 1);
        frame_ = std::make_unique<kwo::fenwick::TMainFrame>();
        std::string error;
        // A fatal failure here skips the test body but still runs TearDown, which therefore copes
        // with an empty frame_ and ui_.
        ASSERT_TRUE(frame_->StartServices(std::string(FENWICK_TEST_MODULES) + "/ServiceConfig.app", error))
            << error;
        frame_->show();
        frame_->UseQtDialogs();
        ui_ = ServiceFactory()->FindNamed<kwo::IUIService>("Default");
        ASSERT_TRUE(ui_);
    }
    void TearDown() override {
        ui_ = nullptr;
        frame_.reset();
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

    fs::path dir_;
    std::unique_ptr<kwo::fenwick::TMainFrame> frame_;
    kwo::Ref<kwo::IUIService> ui_;
};

TEST_F(QtDialogsTest, AQuestionWithButtonsAnswersTheNumberOfTheClickedOne) {
    QString text;
    NextDialog answer([&](QWidget* dialog) {
        text = static_cast<QMessageBox*>(dialog)->text();
        ClickButton(dialog, QStringLiteral("覆盖"));
    });
    // Buttons are numbered from one in the order of the list: 追加 is 1, 覆盖 is 2.
    EXPECT_EQ(ui_->AskWithButtons("导入", "文件已存在，如何处理？", "追加;覆盖;取消"), 2);
    EXPECT_EQ(text, QStringLiteral("文件已存在，如何处理？"));
}

TEST_F(QtDialogsTest, AConfirmationWithATickBoxAnswersBoth) {
    NextDialog answer([](QWidget* dialog) {
        dialog->findChild<QCheckBox*>()->setChecked(true);
        ClickButton(dialog, QStringLiteral("是"));
    });
    bool dontAsk = false;
    EXPECT_EQ(ui_->ShowConfirmEx("确定要删除所选人员吗？", dontAsk, "不再提示"), 1);
    EXPECT_TRUE(dontAsk);
}

// The file chooser opens in the clerk's documents folder (XDG), never the program's, and next time in
// the folder the clerk chose from; a name the service proposes stands in that folder.
TEST_F(QtDialogsTest, TheFileChooserOpensInTheDocumentsFolderThenWhereTheClerkChoseLast) {
    const fs::path documents = dir_ / "文档";
    const fs::path elsewhere = dir_ / "工资表";
    fs::create_directories(documents);
    fs::create_directories(elsewhere);
    std::ofstream(elsewhere / "一月.xlsx") << "x";
    const QByteArray home = qgetenv("HOME");
    const QByteArray xdg = qgetenv("XDG_CONFIG_HOME");
    // The user-dirs file below names its folder through $HOME, so both variables must point into
    // the test's folder for the documents folder to resolve to dir_ / "文档".
    qputenv("HOME", QByteArray::fromStdString(dir_.string()));
    qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString((dir_ / "config").string()));
    fs::create_directories(dir_ / "config");
    std::ofstream(dir_ / "config" / "user-dirs.dirs") << "XDG_DOCUMENTS_DIR=\"$HOME/文档\"\n";

    QString opened;
    NextDialog pick([&](QWidget* dialog) {
        auto* chooser = static_cast<QFileDialog*>(dialog);
        opened = chooser->directory().absolutePath();
        chooser->setDirectory(QString::fromStdString(elsewhere.string()));
        chooser->selectFile(QStringLiteral("一月.xlsx"));
        // accept() is protected in QFileDialog but public and virtual in QDialog, so the cast
        // still reaches the chooser's own version.
        static_cast<QDialog*>(chooser)->accept();  // as its own button does
    });
    std::string name;
    EXPECT_TRUE(ui_->OpenFileDialog(name, "导入文件", 0, "Excel文件|*.xlsx"));
    EXPECT_EQ(opened.toStdString(), documents.string());
    EXPECT_EQ(name, (elsewhere / "一月.xlsx").string());

    QString again;
    NextDialog save([&](QWidget* dialog) {
        auto* chooser = static_cast<QFileDialog*>(dialog);
        again = chooser->directory().absolutePath();
        chooser->reject();
    });
    std::string proposed = "错误数据.xlsx";
    EXPECT_FALSE(ui_->SaveFileDialog(proposed, "导出", ".xlsx", "Excel文件|*.xlsx"));
    EXPECT_EQ(again.toStdString(), elsewhere.string());
    // A bare name is joined to the given folder, while an absolute path stands as it is, even with
    // no folder given.
    EXPECT_EQ(
        kwo::ui::ChooserStart(QStringLiteral("错误数据.xlsx"), QString::fromStdString(elsewhere.string()))
            .toStdString(),
        (elsewhere / "错误数据.xlsx").string());
    EXPECT_EQ(kwo::ui::ChooserStart(QStringLiteral("/tmp/a.xlsx"), {}).toStdString(), "/tmp/a.xlsx");
    qputenv("HOME", home);
    // qgetenv gives an empty array for a variable that was not set, so an empty value is put back
    // by unsetting it.
    if (xdg.isEmpty())
        qunsetenv("XDG_CONFIG_HOME");
    else
        qputenv("XDG_CONFIG_HOME", xdg);
}

TEST_F(QtDialogsTest, TypedTextComesBack) {
    NextDialog answer([](QWidget* dialog) {
        auto* input = static_cast<QInputDialog*>(dialog);
        input->setTextValue(QStringLiteral("2024年度"));
        input->accept();
    });
    std::string text = "旧值";
    EXPECT_TRUE(ui_->InputText("请输入备注：", text));
    EXPECT_EQ(text, "2024年度");
}

TEST_F(QtDialogsTest, TheWaitingNoticeStaysUpWithoutAnAnswerUntilClosed) {
    // Searches afresh at each call, since the label may be gone after closing. The null is cast
    // because both returns of the lambda must have one type.
    auto notice = [] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == QStringLiteral("waitNotice") && w->isVisible())
                return qobject_cast<QLabel*>(w);
        return static_cast<QLabel*>(nullptr);
    };
    ui_->ShowWaitNotice("正在处理，请稍等...");
    ASSERT_NE(notice(), nullptr);
    EXPECT_EQ(notice()->text(), QStringLiteral("正在处理，请稍等..."));
    kwo::ui::testing::SaveScreenshot(*notice(), "wait_notice");
    ui_->CloseWaitNotice();
    // Runs a deletion that closing may have left to deleteLater; no event loop is running here to
    // do it.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(notice(), nullptr);
}

TEST_F(QtDialogsTest, AJobInAnotherThreadGetsItsDialogInTheWindowsThread) {
    std::atomic<bool> done = false;
    std::atomic<bool> inGuiThread = false;
    bool answer = false;
    NextDialog click([&](QWidget* dialog) {
        inGuiThread = dialog->thread() == QThread::currentThread();
        ClickButton(dialog, QStringLiteral("是"));
    });
    std::thread job([&] {
        answer = ui_->ShowConfirm("继续计算吗？");
        // Set before the event is posted: the other way round, the loop could wake, still read
        // false and wait again with nothing left to wake it.
        done = true;
        QMetaObject::invokeMethod(
            qApp, [] {}, Qt::QueuedConnection);  // wakes the loop below
    });
    // The dialog needs this thread's event loop, so joining straight away would leave the job
    // waiting for an answer and this thread waiting for the job.
    while (!done)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    job.join();
    EXPECT_TRUE(answer);
    EXPECT_TRUE(inGuiThread);
}

TEST_F(QtDialogsTest, TheProgressDialogShowsTheJobAndItsStages) {
    kwo::Ref<kwo::fenwick::TQtProgressView> progress(new kwo::fenwick::TQtProgressView(frame_.get()));
    progress->Start("正在导入人员信息", 10, "导入");
    QProgressDialog* dialog = progress->Dialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("导入"));
    EXPECT_EQ(dialog->labelText(), QStringLiteral("正在导入人员信息"));

    struct Step {
        int low, high, position, bar, percent;
    };
    // The bar is placed within the stage, low + (high - low) * position / 10: position 5 of stage
    // 50 to 100 gives 50 + 50 * 5 / 10 = 75. The percentage covers the stage alone, so it is 50
    // there.
    const Step steps[] = {
        {0, 100, 0, 0, 0}, {0, 100, 5, 50, 50}, {50, 100, 5, 75, 50}, {50, 100, 10, 100, 100}};
    for (const Step& s : steps) {
        progress->BeginStage(s.low, s.high);
        progress->SetPosition(s.position);
        EXPECT_EQ(dialog->value(), s.bar);
        EXPECT_EQ(progress->GetPercent(), s.percent);
        EXPECT_EQ(progress->GetPosition(), s.position);
    }
    progress->EndStage();
    progress->SetText("正在校验");
    EXPECT_EQ(dialog->labelText(), QStringLiteral("正在校验"));
    EXPECT_EQ(progress->GetText(), "正在校验");
    progress->Finish();
    EXPECT_FALSE(dialog->isVisible());
}

}  // namespace

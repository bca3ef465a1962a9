// The old-rules client's first start as installed: the frame program on the shipped module list and
// program folder, a data folder of its own that is empty, and the start the portal asks for ("93").
// Nothing is prepared that the desk does at its start: it makes and upgrades its own database and shows
// its main desk in the frame, raising no error, no warning and no box that tells of a failure.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "declaring/testing/HubEnvironment.h"
#include "framework/corehub/GlobalVarsIntf.h"
#include "framework/services/TesseraIntf.h"
#include "outside/fenwick/ClientStart.h"
#include "outside/fenwick/MainFrame.h"
#include "outside/frameinfo/FrameLibrary.h"
#include "outside/ravelin/Ravelin.h"
#include "ui/kit/testing/ScreenTest.h"
#include "ui/viewentry/ViewEmbedding.h"

namespace fs = std::filesystem;

namespace {

using namespace kwo::ui::testing;

class DeskFirstStartTest : public ::testing::Test {
  protected:
    void SetUp() override {
        root_ = kwo_test::NewTestFolder("olddesk-first");
        ASSERT_FALSE(root_.empty());
        const fs::path resources = kwo_test::LinkResources(root_, "cryptConfig.xml");
        fs::create_symlink(kwo_test::StagedResources() / "Configs" / "cryptConfig.xml",
                           resources / "Configs" / "cryptConfig.xml");
        setenv("KWO_DATA_DIR", (root_ / "data").c_str(), 1);
        setenv("KWO_RESOURCE_DIR", resources.c_str(), 1);
        frame_ = std::make_unique<kwo::fenwick::TMainFrame>();
        std::string error;
        ASSERT_TRUE(frame_->StartServices(KWO_STAGE_DIR "/ServiceConfig.app", error, KWO_STAGE_DIR "/"))
            << error;
        frame_->resize(1280, 800);
        frame_->UseQtDialogs();
    }
    void TearDown() override {
        frame_.reset();
        for (const char* name : {"KWO_DATA_DIR", "KWO_RESOURCE_DIR"})
            unsetenv(name);
        std::error_code ec;
        fs::remove_all(root_, ec);
    }

    // The desk among the frame's pages, once it is there.
    QWidget* Desk() const {
        for (intptr_t view : frame_->Views())
            if (QWidget* page = kwo::ui::ViewFromHandle(view);
                page && page->objectName() == QStringLiteral("Tfrm_MainViewer"))
                return page;
        return nullptr;
    }

    fs::path root_;
    std::unique_ptr<kwo::fenwick::TMainFrame> frame_;
};

TEST_F(DeskFirstStartTest, AnEmptyDataFolderReachesTheMainDesk) {
    const fs::path deskDb = fs::path(kwo::frame::GetSubAppUserPath("93")) / "Data" / "Data.db";
    ASSERT_FALSE(fs::exists(deskDb));
    // Every window the start raises is noted with its title and text. A message box is read and
    // closed by its button, as the clerk closes it; an error or a warning is a failure of the start.
    std::vector<std::string> windows;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&windows] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible())
            return;
        QString text = modal->windowTitle();
        for (QLabel* label : modal->findChildren<QLabel*>())
            text += QLatin1Char(' ') + label->text();
        windows.push_back(text.toStdString());
        SaveScreenshot(*modal, QStringLiteral("olddesk_first_start_%1").arg(windows.size()));
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            EXPECT_NE(box->icon(), QMessageBox::Critical) << text.toStdString();
            EXPECT_NE(box->icon(), QMessageBox::Warning) << text.toStdString();
            // Nor may a plain box tell of a failure.
            for (const char* failure : {"失败", "错误", "异常"})
                EXPECT_FALSE(text.contains(QString::fromUtf8(failure))) << text.toStdString();
            if (QAbstractButton* ok = box->button(QMessageBox::Ok))
                ok->click();
            else
                box->reject();
        } else if (auto* dialog = qobject_cast<QDialog*>(modal)) {
            dialog->reject();
        } else {
            modal->close();
        }
    });
    watch.start(20);
    ASSERT_TRUE(kwo::fenwick::StartClient(*frame_, KWO_STAGE_DIR, "93")) << ::testing::PrintToString(windows);
    frame_->show();
    // The desk is up once it shows its cells, and its start-up chain has run once the month box shows.
    const auto cells = [this] {
        int found = 0;
        if (QWidget* desk = Desk())
            for (QWidget* w : desk->findChildren<QWidget*>())
                found += w->inherits("kwo::shell::TFlowGridCell") && w->isVisible() ? 1 : 0;
        return found;
    };
    ASSERT_TRUE(QTest::qWaitFor([&] { return Desk() && Desk()->isVisible() && cells() > 0; }, 30000))
        << "no main desk; windows: " << ::testing::PrintToString(windows);
    QWidget* desk = Desk();
    auto* month = desk->findChild<QWidget*>(QStringLiteral("dtSDYF"));
    ASSERT_NE(month, nullptr);
    EXPECT_TRUE(QTest::qWaitFor([&] { return month->isVisible(); }, 30000));
    for (int i = 0; i < 10; ++i)
        QApplication::processEvents();
    watch.stop();
    for (const std::string& w : windows)
        std::cout << "window: " << w << std::endl;
    EXPECT_TRUE(month->isVisible());
    EXPECT_TRUE(qobject_cast<QAbstractButton*>(month) &&
                qobject_cast<QAbstractButton*>(month)->text().endsWith(QStringLiteral("月")));
    // The desk made its own database under the sub-application's user folder, with the shipped schema.
    ASSERT_TRUE(fs::exists(deskDb)) << deskDb;
    kwo::Ref<kwo::IGlobalVars> hub = ServiceFactory()->Find<kwo::IGlobalVars>();
    ASSERT_TRUE(hub);
    std::string error;
    kwo::Ref<kwo::IDBMechanism> db = kwo::OpenDBMechanism(deskDb.string(), hub->GetDBConfigKey(), error);
    ASSERT_TRUE(db) << error;
    kwo::Ref<kwo::IDBQuery> tables = db->NewQuery();
    ASSERT_TRUE(tables->OpenSQL("SELECT count(*) FROM sqlite_master WHERE name IN ('KJYWRXXB', 'SBZB')"));
    EXPECT_EQ(tables->GetFields()->GetField(0)->AsInteger(), 2) << "the schema lifted";
    SaveScreenshot(*frame_, QStringLiteral("olddesk_first_start_desk"));
}

}  // namespace

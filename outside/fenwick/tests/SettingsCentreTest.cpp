// The frame's settings centre and its backup page, over a real encrypted database file.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <QApplication>
#include <QLabel>
#include <QTest>
#include <filesystem>
#include <map>
#include <memory>

#include "framework/core/ParamText.h"
#include "outside/fenwick/BackupPage.h"
#include "outside/fenwick/DBBackup.h"
#include "outside/fenwick/MainFrame.h"
#include "outside/fenwick/SettingsCentre.h"
#include "outside/frameinfo/FrameLibrary.h"
#include "outside/ravelin/Ravelin.h"
#include "outside/tessera/DatabaseFiles.h"
#include "ui/kit/testing/ScreenTest.h"

namespace {

namespace fs = std::filesystem;
using kwo::fenwick::BackupSettings;
using kwo::fenwick::BackupSource;
using kwo::fenwick::TSettingsCentre;

// Tests the settings centre, the backup functions and the backup page against database files in a
// temporary folder. The fixture fills a database with a single KJYWRXX row; the restore tests
// delete that row, restore a copy and count again with Agents(), so the count tells whether the
// data came back. Questions and messages go through the "Default" service, whose IUIScript side
// lets a test queue an answer with PushAnswer and read what was shown with Shown. Pages opened
// through ShowTestPage leave their trace in g_shown, which SetUp clears.
constexpr const char* kKey = "frame-backup-test-key";

// Filled from a plain function, which cannot capture a test's state. The key is the parent, so the
// size counts the parents that received a page.
std::map<intptr_t, intptr_t> g_shown;  // parent control -> application handle, as the exports saw them

// Has to match the signature the settings centre calls, since the test hands it over as a void
// pointer. The parent handle is a QWidget pointer carried as an integer, and that widget owns the
// label.
void ShowTestPage(intptr_t app, intptr_t parent, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t,
                  intptr_t) {
    g_shown[parent] = app;
    new QLabel(QStringLiteral("缴款模式设置页"), reinterpret_cast<QWidget*>(parent));
}

class SettingsCentreTest : public ::testing::Test {
  protected:
    void SetUp() override {
        char pattern[] = "/tmp/fenwick-settings-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
        setenv("KWO_DATA_DIR", dir_.c_str(), 1);
        source_.database = dir_ / "Data.db";
        source_.key = kKey;
        std::string error;
        // The folder is new, so this creates the database file under kKey.
        db_ = kwo::OpenDBMechanism(source_.database.string(), kKey, error);
        ASSERT_TRUE(db_) << error;
        Exec("CREATE TABLE KJYWRXX (KJYWRID INTEGER PRIMARY KEY, KJYWRMC TEXT)");
        Exec("INSERT INTO KJYWRXX VALUES (1, '上海测试科技有限公司')");
        frame_ = std::make_unique<kwo::fenwick::TMainFrame>();
        ASSERT_TRUE(InitServiceFactory("KWOKHD"));
        script_ = kwo::Query<kwo::IUIScript>(ServiceFactory()->FindNamed<kwo::IUIService>("Default"));
        ASSERT_TRUE(script_);
        g_shown.clear();
    }
    void TearDown() override {
        script_ = nullptr;
        frame_.reset();
        UnServiceFactory();
        // The connection is closed before the folder with its file is removed.
        db_ = nullptr;
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    void Exec(const std::string& sql) {
        auto command = db_->NewCommand();
        ASSERT_TRUE(command->ExecSQL(sql)) << command->GetLastErrorText();
    }
    int Agents() {
        auto q = db_->NewQuery();
        EXPECT_TRUE(q->OpenSQL("SELECT COUNT(1) AS N FROM KJYWRXX"));
        return q->GetFields()->FieldByName("N")->AsInteger();
    }
    // Nothing creates the folder beforehand; the first BackupNow has to.
    BackupSettings Settings(int keep) const {
        BackupSettings s;
        s.enable = true;
        s.folder = dir_ / "backups";
        s.autoDelete = true;
        s.saveLastCnt = keep;
        return s;
    }

    fs::path dir_;
    BackupSource source_;
    kwo::Ref<kwo::IDBMechanism> db_;
    std::unique_ptr<kwo::fenwick::TMainFrame> frame_;
    kwo::Ref<kwo::IUIScript> script_;
};

TEST_F(SettingsCentreTest, ListsTheShellsPagesNotHiddenAndTheBackupPageAndFillsTheChosenOne) {
    auto find = [](const std::string& name) -> void* {
        return name == "ShowPayTaxModeSet" || name == "ShowTaxInfoMgr" || name == "ShowLogPwdMgr"
                   ? reinterpret_cast<void*>(&ShowTestPage)
                   : nullptr;
    };
    // Gets neither a service nor a restart callback, as the page is merely shown here.
    auto backupPage = [this](const std::string&, QWidget* parent) -> QWidget* {
        return new kwo::fenwick::TDBBackupPage(source_, nullptr, nullptr, parent);
    };
    // The login password entry is hidden with the sub-application's prefix, tax information without.
    TSettingsCentre centre("FunTitle=系统设置;NoVisibleMenus=KWOKHD01003-01-02-00-00|01003-01-01-00-00|;",
                           find, backupPage, 77);
    EXPECT_EQ(centre.windowTitle(), QStringLiteral("系统设置"));
    EXPECT_EQ(centre.Listed(), (std::vector<std::string>{"01003-01-06-00-00", "01010-01-10-00-00"}));
    // The constructor has already filled the first page, before the window is shown; 77 is the
    // application handle passed to it.
    ASSERT_EQ(g_shown.size(), 1u) << "the first entry is shown at once";
    EXPECT_EQ(g_shown.begin()->second, 77);
    EXPECT_EQ(reinterpret_cast<QWidget*>(g_shown.begin()->first), centre.CurrentPage());

    centre.resize(900, 560);
    centre.show();
    centre.lstEntries->setCurrentRow(1);
    QApplication::processEvents();
    kwo::fenwick::TDBBackupPage* page = nullptr;  // not a meta-object class: found by its C++ type
    for (QWidget* child : centre.CurrentPage()->findChildren<QWidget*>())
        if (!page)
            page = dynamic_cast<kwo::fenwick::TDBBackupPage*>(child);
    ASSERT_NE(page, nullptr);
    kwo::ui::testing::SaveScreenshot(centre, QStringLiteral("fenwick_settings_centre"));
    // Back to the first page: made once, not again.
    EXPECT_TRUE(centre.Open("01003-01-06-00-00"));
    EXPECT_EQ(g_shown.size(), 1u);
    // A hidden entry cannot be opened by its code either.
    EXPECT_FALSE(centre.Open("01003-01-02-00-00"));
}

TEST_F(SettingsCentreTest, TheCentresKeyOpensItInThePagesOfTheFrame) {
    std::string params = "FunTitle=系统设置;NoVisibleMenus=;curSubApp=KWOKHD;";
    EXPECT_EQ(kwo::frame::ExecuteFuncEx("", "KWOKHD01010-01-09", params), 0) << params;
    ASSERT_EQ(frame_->Views().size(), 1u);
    EXPECT_EQ(kwo::ui::ViewFromHandle(frame_->Views()[0])->windowTitle(), QStringLiteral("系统设置"));
}

TEST_F(SettingsCentreTest, BackupsKeepTheLastOnesAndAreDueOncePerDay) {
    const BackupSettings settings = Settings(2);
    EXPECT_TRUE(kwo::fenwick::BackupDue(settings, source_, QDate(2026, 3, 2)));
    // With two to keep, the third backup pushes out the one of 1 March 09:00. The times are passed
    // in, so the file names are known beforehand: 2 March 17:30:05 becomes 20260302173005.
    const QDateTime times[] = {QDateTime(QDate(2026, 3, 1), QTime(9, 0)),
                               QDateTime(QDate(2026, 3, 2), QTime(8, 0)),
                               QDateTime(QDate(2026, 3, 2), QTime(17, 30, 5))};
    fs::path made;
    std::string error;
    for (const QDateTime& at : times)
        ASSERT_TRUE(kwo::fenwick::BackupNow(settings, source_, at, made, error)) << error;
    EXPECT_EQ(made.filename(), "Data_20260302173005.bak");
    // The list runs from the newest backup to the oldest.
    EXPECT_EQ(kwo::fenwick::ListBackups(settings.folder, source_),
              (std::vector<fs::path>{settings.folder / "Data_20260302173005.bak",
                                     settings.folder / "Data_20260302080000.bak"}));
    // Due is judged by the day: 2 March already has a backup, 3 March has none.
    EXPECT_FALSE(kwo::fenwick::BackupDue(settings, source_, QDate(2026, 3, 2)));
    EXPECT_TRUE(kwo::fenwick::BackupDue(settings, source_, QDate(2026, 3, 3)));
    BackupSettings off = settings;
    off.enable = false;
    EXPECT_FALSE(kwo::fenwick::BackupDue(off, source_, QDate(2026, 3, 3)));
    // Without deletion every backup stays.
    BackupSettings keepAll = settings;
    keepAll.autoDelete = false;
    ASSERT_TRUE(
        kwo::fenwick::BackupNow(keepAll, source_, QDateTime(QDate(2026, 3, 3), QTime(9, 0)), made, error));
    // Two kept from before plus the new one make three, although saveLastCnt is still 2.
    EXPECT_EQ(kwo::fenwick::ListBackups(settings.folder, source_).size(), 3u);
    // A copy opens with the key only.
    std::string openError;
    EXPECT_TRUE(kwo::OpenDBMechanism(made.string(), kKey, openError)) << openError;
    EXPECT_FALSE(kwo::OpenDBMechanism(made.string(), "wrong", openError));

    BackupSettings nowhere = settings;
    nowhere.folder.clear();
    // An empty folder makes the backup fail with a message instead of falling back to some default
    // place.
    EXPECT_FALSE(kwo::fenwick::BackupNow(nowhere, source_, times[0], made, error));
    EXPECT_EQ(error, "未设置数据备份路径。");
}

TEST_F(SettingsCentreTest, TheBackupPageBacksUpNowAndRestoresAChosenCopyAfterAConfirmation) {
    // The registration hands the frame its settings; the frame keeps them.
    ASSERT_TRUE(kwo::frame::SetAutoDBSaveRestoreEx(
        "Enable=1;HintWhenBak=0;BackupPath=" + (dir_ / "backups").string() + ";AutoDelete=1;SaveLastCnt=5;"));
    EXPECT_EQ(kwo::fenwick::LoadBackupSettings().saveLastCnt, 5);
    int restarts = 0;
    // The callback counts restarts in place of ending the program.
    kwo::fenwick::TDBBackupPage page(source_, ServiceFactory()->FindNamed<kwo::IUIService>("Default"),
                                     [&restarts] { ++restarts; });
    page.resize(640, 420);
    page.show();
    EXPECT_EQ(page.lstBackups->count(), 0);
    EXPECT_FALSE(page.btnRestore->isEnabled());

    QTest::mouseClick(page.btnBackup, Qt::LeftButton);
    ASSERT_EQ(page.lstBackups->count(), 1);
    ASSERT_FALSE(script_->Shown().empty());
    // Searching backwards from position 0 matches at the start alone, which leaves the path that
    // follows unchecked.
    EXPECT_EQ(script_->Shown().back().text.rfind("备份成功，备份文件：", 0), 0u)
        << script_->Shown().back().text;
    kwo::ui::testing::SaveScreenshot(page, QStringLiteral("fenwick_backup_page"));

    // The backup holds one row and the live database now none, so Agents() shows whether a restore
    // took place.
    Exec("DELETE FROM KJYWRXX");
    page.lstBackups->setCurrentRow(0);
    // Declined: nothing changes.
    script_->PushAnswer({0, false, ""});
    // The answer is queued before the click, because the page asks its question while the click is
    // being handled. A first value of 0 declines, 1 confirms.
    QTest::mouseClick(page.btnRestore, Qt::LeftButton);
    EXPECT_EQ(Agents(), 0);
    EXPECT_EQ(restarts, 0);
    script_->PushAnswer({1, false, ""});
    QTest::mouseClick(page.btnRestore, Qt::LeftButton);
    EXPECT_EQ(script_->Shown().back().text, "数据恢复成功，系统将重新启动。");
    // db_ has stayed open through the restore and reads the restored row without being reopened.
    EXPECT_EQ(Agents(), 1);
    EXPECT_EQ(restarts, 1);
}

TEST_F(SettingsCentreTest, ABackupFromBeforeTheInstallationKeyIsRekeyedAndRestored) {
    const fs::path backup = dir_ / "Data_20190101000000.bak";
    std::string error;
    ASSERT_TRUE(kwo::BackupDatabaseFile(source_.database.string(), kKey, backup.string(), error)) << error;
    // Turns the copy into one made under the former key: it was written with kKey and is
    // re-encrypted with the value BackupSource has by default.
    ASSERT_TRUE(kwo::RekeyDatabaseFile(backup.string(), kKey, source_.formerKey, error)) << error;
    Exec("DELETE FROM KJYWRXX");
    // Here the test's own connection is dropped for the restore and reopened afterwards to read
    // the result.
    db_ = nullptr;
    ASSERT_TRUE(kwo::fenwick::RestoreBackup(backup, source_, error)) << error;
    db_ = kwo::OpenDBMechanism(source_.database.string(), kKey, error);
    ASSERT_TRUE(db_) << error;
    EXPECT_EQ(Agents(), 1);
    // The backup itself now opens with the installation's key, as the database does.
    EXPECT_TRUE(kwo::OpenDBMechanism(backup.string(), kKey, error)) << error;
    // A backup that opens with neither key stays refused and leaves the database as it was.
    BackupSource stranger = source_;
    stranger.formerKey = "not-the-key";
    // The old key is kKey here, because the restore above has already rekeyed the backup.
    // Afterwards it opens neither with the source's key nor with the stranger's former key.
    ASSERT_TRUE(kwo::RekeyDatabaseFile(backup.string(), kKey, "a-third-key", error)) << error;
    db_ = nullptr;
    EXPECT_FALSE(kwo::fenwick::RestoreBackup(backup, stranger, error));
    EXPECT_EQ(error.rfind("数据恢复失败：", 0), 0u) << error;
    db_ = kwo::OpenDBMechanism(source_.database.string(), kKey, error);
    ASSERT_TRUE(db_) << error;
    // The row restored earlier is still there, so the refused restore left the live data alone.
    EXPECT_EQ(Agents(), 1);
}

}  // namespace

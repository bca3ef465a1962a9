// The technology-achievement filing screens opened through the frame as a clerk uses them: 10-03 lists the
// equity-reward filings, deletes the open ones and sends, waits and follows up; 10-04 fetches the feedback
// of its waiting cash-reward filings as it opens.

#include <QApplication>
#include <QComboBox>
#include <QCompleter>
#include <QDialog>
#include <QHeaderView>
#include <QRadioButton>
#include <QTableWidget>
#include <QTimer>
#include <QWheelEvent>
#include <nlohmann/json.hpp>

#include "FilingScreenFixture.h"
#include "filings/filingservice/KJCGManagers.h"

namespace filingscreens_test {
namespace {

// Both codes open a widget with the same object name, so only the code passed to Open decides
// whether the equity or the cash list is tested.
constexpr const char* kEquityCode = "10-03-00-00";
constexpr const char* kCashCode = "10-04-00-00";
constexpr const char* kScreen = "frm_KJCGDeclare";

// The filings are stored through the managers instead of the screens, and their status is then set
// by SQL. In these tests 0 shows as 未申报, 1 is a sent filing waiting for its feedback, and 2 shows
// as 申报成功.
class KJCGDeclareTest : public FilingScreenTest {
  protected:
    // The base SetUp calls this after the test folder exists and before StartServices, so the
    // setting is on disk when the services come up. The 5 seconds are what make the wait dialog
    // advance by 20% a tick.
    void BeforeServices() override {
        const fs::path own = dir_ / "data" / "KWOKHD";
        fs::create_directories(own);
        // The stream is a temporary: it is flushed and closed at the end of this statement, before
        // anything can read the file.
        std::ofstream(own / "SysConfig.ini") << "[SysConfig]\nAutoFeedbackTime=5\n";
    }

    // A stored equity-reward filing with `persons` recipients, then given the status.
    std::string Equity(int persons, int sbzt) {
        kwo::TKWO_YHBA_KJCGBAManager m;
        Ref<kwo::IKWO_YHBA_KJCGBASBInfo> info = m.NewSBInfo();
        info->SetLXR("王主任");
        info->SetLXDH("010-62780000");
        Ref<kwo::IKWO_YHBA_KJCGBAHJRYItems> rows = m.NewHJRYItems();
        Ref<kwo::IKWO_YHBA_KJCGBAJBQKItems> situations = m.NewJBQKItems();
        // Both lists are attached while still empty. The rows added below must reach the saved
        // filing, so they have to go into these same list objects.
        info->SetHJRYItems(rows.get());
        info->SetJBQKItems(situations.get());
        for (int i = 0; i < persons; ++i) {
            // The counter is shared with Cash and is raised before use, so payee ids do not repeat
            // within a test: Equity(2, 0) followed by Cash(1) gives E1, E2 and C3.
            const std::string nsrid = "E" + std::to_string(++payees);
            Ref<kwo::IKWO_YHBA_KJCGBAHJRYItem> row = m.NewHJRYItem();
            row->SetNsrItem(AddPayee(nsrid, "钱" + nsrid, 0).get());
            row->SetHJJE(kwo::Amount::FromYuan(1000));
            row->SetHJSJ(*kwo::DateTime::Parse("2024-01-15"));
            rows->Add(row.get());
        }
        Ref<kwo::IKWO_YHBA_KJCGBAJBQKItem> s = m.NewJBQKItem();
        s->SetKJCGMC("一种电池材料");
        situations->Add(s.get());
        EXPECT_EQ(m.SaveSBInfo(info.get(), ""), 0) << m.GetErrorInfo()->GetErrorMsg();
        // Runs after the save, because the UPDATE needs the stored row and finds it by WYID.
        SetStatus("KWO_YHBA_KJCGBAXX", info->GetWYID(), sbzt);
        return info->GetWYID();
    }
    // Stores a cash-reward filing with a single recipient paid 60000. The type "10" is the one the
    // editor shows as the ticked rbGJKJJG button, and the ZHFS value "2" is the one it shows as
    // 许可.
    std::string Cash(int sbzt) {
        kwo::TKWO_YHBA_KJCGZHXJJLBAManager m;
        Ref<kwo::IKWO_YHBA_KJCGZHXJJLBASBInfo> info = m.NewSBInfo();
        info->SetKJYWRLX("10");
        info->SetKJCGMC("高效催化剂");
        info->SetKJCGLX("1");
        info->SetZHFS("2");
        info->SetZHSRE(kwo::Amount::FromYuan(800000));
        info->SetZHSRSJ("2024-01-10");
        Ref<kwo::IKWO_YHBA_KJCGZHXJJLBAItems> rows = m.NewXJJLItems();
        info->SetXJJLItems(rows.get());
        Ref<kwo::IKWO_YHBA_KJCGZHXJJLBAItem> row = m.NewXJJLItem();
        const std::string nsrid = "C" + std::to_string(++payees);
        row->SetNsrItem(AddPayee(nsrid, "孙" + nsrid, 0).get());
        row->SetXJJLHQSJ("2024-01-20");
        row->SetXJJLJE(kwo::Amount::FromYuan(60000));
        rows->Add(row.get());
        EXPECT_EQ(m.SaveSBInfo(info.get(), ""), 0) << m.GetErrorInfo()->GetErrorMsg();
        SetStatus("KWO_YHBA_KJCGZHXJJLBAXX", info->GetWYID(), sbzt);
        return info->GetWYID();
    }
    // The table name is joined into the text because SQL cannot bind an identifier; the values go
    // in as parameters. A failed ASSERT leaves only this function, and the caller goes on with the
    // failure recorded.
    void SetStatus(const char* table, const std::string& id, int sbzt) {
        Ref<kwo::IDBCommand> cmd = kwo::GetDBMechanism()->NewCommand();
        cmd->SetSQL(std::string("UPDATE ") + table + " SET SBZT = :S WHERE WYID = :ID");
        cmd->GetParams()->ParamByName("S")->SetAsInteger(sbzt);
        cmd->GetParams()->ParamByName("ID")->SetAsString(id);
        ASSERT_TRUE(cmd->Execute()) << cmd->GetLastErrorText();
    }
    // Tells the peer that these filings arrived, so that it answers their feedback.
    void Arrived(const std::vector<std::string>& ids) {
        // The peer knows a filing once it was sent; a status-1 filing made by the test was never sent,
        // so the test sends it through the peer's own desk.
        nlohmann::json filings = nlohmann::json::array();
        // The ids must be the WYIDs of the stored filings, since the later feedback request asks
        // for those. In "rows" the extra pair of braces makes a list holding one person, where a
        // single pair would make a plain object.
        for (const std::string& id : ids)
            filings.push_back({{"id", id},
                               {"head", {{"KJCGMC", "高效催化剂"}, {"KJYWRLX", "10"}}},
                               {"rows", {{{"XM", "孙"}, {"ZZLX", "201"}, {"ZZHM", "110"}}}}});
        // Only the peer learns of the filings here; the local database keeps the status that
        // SetStatus gave it.
        std::string error, data;
        peer_->Filings().Answer(
            "YHBA01",
            nlohmann::json(
                {{"family", "KJCGZHXJJLBA"}, {"nsrsbh", "x"}, {"sdyf", "202401"}, {"filings", filings}})
                .dump(),
            error, data);
        ASSERT_EQ(error, "");
    }
    // Feedback requests are told from other traffic by their "ids" key with both quotes, so a body
    // that merely has "id" keys is not counted.
    int FeedbackRequests() {
        int n = 0;
        for (const auto& r : peer_->Seen())
            n += r.plainJson.find("\"ids\"") != std::string::npos ? 1 : 0;
        return n;
    }
    // Watches for the wait dialog; once it is up, ticks it as its timer would and keeps the percentages
    // it shows, until it closes.
    void DriveWait(std::vector<QString>& shown, bool& seen) {
        // The wait dialog runs its own event loop inside the click or the opening that raises it,
        // so the test's next line cannot reach it. A timer of interval 0 fires from that loop. It
        // writes to the caller's variables by reference, so it must be gone or idle once they are.
        watcher_ = std::make_unique<QTimer>();
        watcher_->setInterval(0);
        QObject::connect(watcher_.get(), &QTimer::timeout, [this, &shown, &seen] {
            // Runs on pass after pass of the event loop; until the wait dialog is the active modal
            // window, it returns and tries again.
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!dialog || dialog->objectName() != QStringLiteral("frm_AutoFeedback"))
                return;
            // Stopped before the screenshot and the ticks, so that events processed there cannot
            // start this handler a second time.
            watcher_->stop();
            seen = true;
            EXPECT_FALSE(kwo::ui::testing::SaveScreenshot(*dialog, "kjcg-auto-feedback").isEmpty());
            // Ticks are called directly, so no real seconds pass. Ten is an upper bound that keeps
            // a dialog that never closes from looping forever; with 5 seconds configured, six
            // ticks are enough, from 0% to 100%.
            for (int tick = 0; tick < 10 && dialog->isVisible(); ++tick) {
                QMetaObject::invokeMethod(dialog, "Tick");
                // Read after the tick even when that tick closed the dialog, which is how the
                // final 100% gets into the list.
                shown.push_back(dialog->findChild<QLabel*>(QStringLiteral("lbl3"))->text());
            }
        });
        watcher_->start();
    }
    // The timer goes first: in a test where no dialog came up it is still running and refers to
    // variables of the finished test body, and the base teardown may process events.
    void TearDown() override {
        watcher_.reset();
        FilingScreenTest::TearDown();
    }

    // Null until DriveWait is called; a running timer is deleted by reset().
    std::unique_ptr<QTimer> watcher_;
    // The number of payees made so far for building ids, not the payee list, which is the base
    // class's payees_.
    int payees = 0;
};

TEST_F(KJCGDeclareTest, TheEquityFilingsAreListedAndTheirPersonsSortAsNumbers) {
    // The larger filing is stored first, so the list starts as 10, 2 and the click has to change
    // it. Sorted as text, "10" would come before "2" and the order would stay as it is.
    Equity(10, 0);
    Equity(2, 2);
    QWidget* s = Open(kEquityCode, kScreen);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->windowTitle(), QStringLiteral("科技成果转化备案表"));
    EXPECT_EQ(Child<QLabel>(s, "lblSDYF")->text(), QStringLiteral("2024年01月"));
    ASSERT_EQ(Rows(s), 2);
    // In the equity list column 3 holds the number of recipients and column 5 the status; the cash
    // list has its status in column 7.
    EXPECT_EQ(Cell(s, 0, 3), QStringLiteral("10"));
    EXPECT_EQ(Cell(s, 0, 5), QStringLiteral("未申报"));
    EXPECT_EQ(Cell(s, 1, 5), QStringLiteral("申报成功"));
    EXPECT_FALSE(Cell(s, 0, 4).isEmpty());
    for (const char* name : {"btnDel", "btnFSSB", "btnHQFK"})
        EXPECT_TRUE(Child<QWidget>(s, name)->isEnabled()) << name;

    // A click on the persons' header: 2 before 10.
    QHeaderView* header = Grid(s)->header();
    // The point lies 20 pixels inside the section, clear of its left border, where a press would
    // begin a resize instead of a sort.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(3) + 20, header->height() / 2));
    Settle();
    EXPECT_EQ(Cell(s, 0, 3), QStringLiteral("2"));
    EXPECT_EQ(Cell(s, 1, 3), QStringLiteral("10"));
    EXPECT_EQ(Cell(s, 0, 1), QStringLiteral("1"));  // the numbers count the rows as they stand
    EXPECT_FALSE(kwo::ui::testing::SaveScreenshot(*frame_, "kjcg-equity-list").isEmpty());
}

TEST_F(KJCGDeclareTest, DeletingRemovesTheOpenFilingsAndReportsTheDeclaredOnes) {
    // One open and one declared filing, so that a single deletion covers both the success and the
    // refusal.
    Equity(1, 0);
    Equity(1, 2);
    QWidget* s = Open(kEquityCode, kScreen);
    ASSERT_NE(s, nullptr);
    script_->ClearScript();
    // Nothing is ticked yet, so the screen only asks for a selection. No answer is queued because
    // no question is expected.
    ClickButton(s, "btnDel");
    EXPECT_EQ(Messages(), (std::vector<std::string>{"请选择需删除数据。"}));

    // A click in an ordinary cell ticks its row, not only a click on the box, and the second click
    // leaves the first tick in place.
    Click(s, CellCentre(s, 0, 2));
    Click(s, CellCentre(s, 1, 2));
    EXPECT_EQ(Ticked(s), (std::vector<int>{0, 1}));
    script_->ClearScript();
    // Queued before the click, because the question is asked and answered while the click is still
    // being handled.
    script_->PushAnswer(Yes());
    ClickButton(s, "btnDel");
    const std::vector<std::string> shown = Messages();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0], "确认要删除这【2】条记录？");
    // Two chosen, one deleted, one refused: a declared filing does not stop the others from being
    // deleted, and its reason is given in the same report.
    EXPECT_NE(shown[1].find("共需删除【2】条记录，成功【1】条，失败【1】条："), std::string::npos)
        << shown[1];
    EXPECT_NE(shown[1].find("删除失败，已申报记录不可删除。"), std::string::npos) << shown[1];
    ASSERT_EQ(Rows(s), 1);
    EXPECT_EQ(Cell(s, 0, 5), QStringLiteral("申报成功"));
}

TEST_F(KJCGDeclareTest, ASendWaitsTheConfiguredSecondsThenFetchesTheFeedbackOfWhatWasTaken) {
    const std::string id = Equity(1, 0);
    QWidget* s = Open(kEquityCode, kScreen);
    ASSERT_NE(s, nullptr);
    Click(s, CellCentre(s, 0, 2));
    script_->ClearScript();
    std::vector<QString> shown;
    bool seen = false;
    // Must come before the click, which does not return until the wait dialog has closed.
    DriveWait(shown, seen);
    ClickButton(s, "btnFSSB");
    ASSERT_TRUE(seen);
    watcher_.reset();
    // 100 / 5 seconds = 20% a tick. The first tick still shows 0%, so there are six texts and not
    // five.
    EXPECT_EQ(shown, (std::vector<QString>{"请稍后（0%）", "请稍后（20%）", "请稍后（40%）", "请稍后（60%）",
                                           "请稍后（80%）", "请稍后（100%）"}));
    const std::vector<std::string> messages = Messages();
    // One click gives two reports in a fixed order: that of the send, then that of the feedback
    // fetched after the wait.
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_NE(messages[0].find("已发送，请稍后获取反馈。"), std::string::npos) << messages[0];
    EXPECT_NE(messages[1].find("申报成功，备案编号：BA-0001"), std::string::npos) << messages[1];
    // The row is refreshed without reopening the screen: after the feedback it shows the new
    // status, the filing number in column 6 and the number in column 2.
    EXPECT_EQ(Cell(s, 0, 5), QStringLiteral("申报成功"));
    EXPECT_EQ(Cell(s, 0, 6), QStringLiteral("BA-0001"));
    EXPECT_EQ(Cell(s, 0, 2), QStringLiteral("JL-BA-0001"));
    EXPECT_TRUE(Child<QWidget>(s, "btnFSSB")->isEnabled());
    // Checks the stored status as well, since the grid alone could show a result that was never
    // saved.
    EXPECT_EQ(Scalar("SELECT SBZT FROM KWO_YHBA_KJCGBAXX WHERE WYID = '" + id + "'"), "2");
    EXPECT_FALSE(kwo::ui::testing::SaveScreenshot(*frame_, "kjcg-equity-sent").isEmpty());
}

TEST_F(KJCGDeclareTest, ARefusedSendShowsOnlyItsReportWithoutAWait) {
    const std::string id = Equity(1, 0);
    kwo::localbureau::FilingAnswer refuse;
    refuse.kind = kwo::localbureau::FilingAnswer::RefuseOnSend;
    refuse.reasons = {"获奖人员不属于本单位"};
    // The refusal is tied to this filing's id and has to be in place before the send.
    peer_->Filings().SetAnswer(id, refuse);
    QWidget* s = Open(kEquityCode, kScreen);
    ASSERT_NE(s, nullptr);
    Click(s, CellCentre(s, 0, 2));
    script_->ClearScript();
    std::vector<QString> shown;
    bool seen = false;
    DriveWait(shown, seen);
    ClickButton(s, "btnFSSB");
    // One more round of events gives a late wait dialog its chance to appear before the test
    // claims there was none.
    Settle();
    EXPECT_FALSE(seen);
    const std::vector<std::string> messages = Messages();
    // Exactly one message: a refused filing has no feedback to fetch, so the second report of a
    // successful send is missing.
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("申报失败：获奖人员不属于本单位"), std::string::npos) << messages[0];
    EXPECT_EQ(Cell(s, 0, 5), QStringLiteral("申报失败"));
}

TEST_F(KJCGDeclareTest, TheCashScreenFetchesTheFeedbackOfItsWaitingFilingsOnceAsItOpens) {
    const std::string waiting = Cash(1);
    // An open filing beside the waiting one. It must keep its status, which the second row shows
    // at the end.
    Cash(0);
    Arrived({waiting});
    std::vector<QString> shown;
    bool seen = false;
    // Set up before Open, because here the opening of the screen raises the dialog, not a button.
    DriveWait(shown, seen);
    script_->ClearScript();
    QWidget* s = Open(kCashCode, kScreen);
    ASSERT_NE(s, nullptr);
    Settle();
    ASSERT_TRUE(seen);
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back(), QStringLiteral("请稍后（100%）"));
    // Opening starts one round only. The filings handed over by Arrived carry "id" keys and cannot
    // raise this count.
    EXPECT_EQ(FeedbackRequests(), 1);
    const auto last = peer_->Seen().back().plainJson;
    EXPECT_NE(last.find(waiting), std::string::npos);
    const std::vector<std::string> messages = Messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("申报成功"), std::string::npos) << messages[0];
    ASSERT_EQ(Rows(s), 2);
    EXPECT_EQ(Cell(s, 0, 3), QStringLiteral("高效催化剂"));
    // The recipient's amount of 60000, shown with two decimals; in the equity list this column is
    // the status.
    EXPECT_EQ(Cell(s, 0, 5), QStringLiteral("60000.00"));
    EXPECT_EQ(Cell(s, 0, 7), QStringLiteral("申报成功"));
    EXPECT_EQ(Cell(s, 1, 7), QStringLiteral("未申报"));
    for (const char* name : {"btnDel", "btnFSSB", "btnHQFK"})
        EXPECT_TRUE(Child<QWidget>(s, name)->isEnabled()) << name;
    EXPECT_FALSE(kwo::ui::testing::SaveScreenshot(*frame_, "kjcg-cash-list").isEmpty());
}

TEST_F(KJCGDeclareTest, TheCashScreenWithNothingWaitingAsksNothing) {
    // Status 0 was never sent, so there is no feedback to ask for. The screen must open with no
    // dialog, no request and no message.
    Cash(0);
    std::vector<QString> shown;
    bool seen = false;
    DriveWait(shown, seen);
    script_->ClearScript();
    QWidget* s = Open(kCashCode, kScreen);
    ASSERT_NE(s, nullptr);
    Settle();
    EXPECT_FALSE(seen);
    EXPECT_EQ(FeedbackRequests(), 0);
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(Rows(s), 1);
}

// The equity-reward editor opened from 10-03: its grids, the marks beside their selected rows and the
// contact line, as a clerk fills them.
class KJCGZHEditorTest : public KJCGDeclareTest {
  protected:
    // Finds a grid by its object name; a name the editor does not have gives null.
    static QTableWidget* Table(QWidget& editor, const char* name) {
        return editor.findChild<QTableWidget*>(QString::fromLatin1(name));
    }
    // Clicks the cell, which opens its editor at once.
    static void ClickCell(QTableWidget* grid, int row, int column) {
        // visualRect answers in viewport coordinates, which is why the click goes to the viewport
        // and not to the grid itself.
        const QRect r = grid->visualRect(grid->model()->index(row, column));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, r.center());
        Settle();
    }
    // Relies on the click giving the focus to the cell's line edit; Return then commits the text.
    // A cell that opens a search box has no such edit in focus and fails the assertion, so those
    // cells go through PickCell.
    static void TypeCell(QTableWidget* grid, int row, int column, const QString& text) {
        ClickCell(grid, row, column);
        auto* edit = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_NE(edit, nullptr) << column;
        kwo::ui::testing::TypeInto(*edit, text);
        QTest::keyClick(edit, Qt::Key_Return);
        Settle();
    }
    // The search box in use.
    static QComboBox* SearchBox(QTableWidget* grid) {
        // More than one box may sit in the viewport, so the visible one is taken as the one in
        // use. Null means that no search cell is open.
        for (QComboBox* box : grid->viewport()->findChildren<QComboBox*>())
            if (box->isVisible())
                return box;
        return nullptr;
    }
    // Types into the search box of the cell and picks the first payee the list offers.
    static void PickCell(QTableWidget* grid, int row, int column, const QString& typed) {
        // Three keys in this order: Down moves to the first offer, Return in the popup accepts it,
        // and Return in the box commits the choice to the cell. The popup is a widget of its own,
        // so the first two keys are sent there.
        ClickCell(grid, row, column);
        QComboBox* box = SearchBox(grid);
        ASSERT_NE(box, nullptr);
        kwo::ui::testing::TypeInto(*box->lineEdit(), typed);
        Settle();
        QAbstractItemView* popup = box->completer()->popup();
        ASSERT_TRUE(popup->isVisible());
        QTest::keyClick(popup, Qt::Key_Down);
        QTest::keyClick(popup, Qt::Key_Return);
        QTest::keyClick(box, Qt::Key_Return);
        Settle();
    }
    // The marks beside the selected row of a grid: "增加" at its left, "删除" in its middle.
    static void ClickMark(QWidget& editor, const char* side, QTableWidget* grid, bool add) {
        // The marks are drawn in a separate widget beside the grid. The row position does not
        // include the header, so the header height is added, and 16 pixels more reach into the
        // row. In a strip 100 wide, "增加" is clicked at x = 10 and "删除" at x = 60.
        auto* marks = editor.findChild<QWidget*>(QString::fromLatin1(side));
        // Needs a current row, so a cell of the grid must have been clicked before.
        const int row = grid->currentRow();
        const int y = grid->horizontalHeader()->height() + grid->rowViewportPosition(row) + 16;
        QTest::mouseClick(marks, Qt::LeftButton, {}, QPoint(add ? 10 : marks->width() / 2 + 10, y));
        Settle();
    }
};

TEST_F(KJCGZHEditorTest, AFilingEnteredInTheCellsIsSavedWithItsSumsAndListed) {
    // The payees must exist before the editor searches for them. AddPayee ends the document number
    // with the id, which lets the second one be found by "P2" in the document number column.
    AddPayee("P1", "赵一", 0);
    AddPayee("P2", "钱二", 0);
    QWidget* s = Open(kEquityCode, kScreen);
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(Child<QWidget>(s, "btnAdd")->isEnabled());
    script_->ClearScript();
    // Registered before the click on btnAdd, since the modal editor blocks that click. The body
    // runs inside it, so the variables captured by reference are still alive.
    kwo::ui::testing::AnswerNextModal([&](QWidget& editor) {
        QTableWidget* persons = Table(editor, "vstPerson");
        QTableWidget* situations = Table(editor, "vstAchievements");
        // A new filing starts with one blank row in both grids, ready for typing.
        ASSERT_EQ(persons->rowCount(), 1);
        ASSERT_EQ(situations->rowCount(), 1);
        EXPECT_EQ(Text(editor, "edtNSRSBH"), QStringLiteral("91310000MA1K000007"));
        EXPECT_FALSE(kwo::ui::testing::SaveScreenshot(editor, "kjcg-editor-new").isEmpty());

        // A name typed without picking a payee changes nothing.
        ClickCell(persons, 0, 1);
        QComboBox* box = SearchBox(persons);
        ASSERT_NE(box, nullptr);
        // This is the full name of an existing payee, yet Return without a choice from the list
        // leaves the cell empty: a row is tied to a payee, not to a text.
        kwo::ui::testing::TypeInto(*box->lineEdit(), QStringLiteral("赵一"));
        QTest::keyClick(box, Qt::Key_Return);
        Settle();
        EXPECT_EQ(persons->item(0, 1)->text(), QString());

        PickCell(persons, 0, 1, QStringLiteral("赵"));
        EXPECT_EQ(persons->item(0, 1)->text(), QStringLiteral("赵一"));
        // Picking the payee fills the other columns too; the document type "201" set by AddPayee
        // is shown in words.
        EXPECT_EQ(persons->item(0, 2)->text(), QStringLiteral("居民身份证"));
        TypeCell(persons, 0, 7, QStringLiteral("15.6789012"));
        // The entry is kept to four decimals: 15.6789012 becomes 15.6789.
        EXPECT_EQ(persons->item(0, 7)->text(), QStringLiteral("15.6789"));
        TypeCell(persons, 0, 9, QStringLiteral("1000.5"));
        TypeCell(persons, 0, 5, QStringLiteral("2024-01-15"));
        EXPECT_EQ(persons->item(0, 5)->text(), QStringLiteral("2024-01-15"));

        // A second recipient by the mark under the last row; its sums join the first's.
        ClickMark(editor, "vstPersonVice", persons, true);
        ASSERT_EQ(persons->rowCount(), 2);
        // Searches by document number this time: picking in column 3 must fill the name in column
        // 1 as well.
        PickCell(persons, 1, 3, QStringLiteral("P2"));
        EXPECT_EQ(persons->item(1, 1)->text(), QStringLiteral("钱二"));
        TypeCell(persons, 1, 7, QStringLiteral("4.3211"));
        TypeCell(persons, 1, 9, QStringLiteral("200"));
        TypeCell(persons, 1, 5, QStringLiteral("2024-01-16"));
        QTableWidget* sums = Table(editor, "vstSummary");
        EXPECT_EQ(sums->item(0, 0)->text(), QStringLiteral("合计"));
        // 15.6789 + 4.3211 = 20.0000 and 1000.50 + 200.00 = 1200.50. A column that is not summed
        // shows dashes.
        EXPECT_EQ(sums->item(0, 7)->text(), QStringLiteral("20.0000"));
        EXPECT_EQ(sums->item(0, 9)->text(), QStringLiteral("1200.50"));
        EXPECT_EQ(sums->item(0, 4)->text(), QStringLiteral("---"));

        TypeCell(situations, 0, 0, QStringLiteral("一种电池材料"));
        TypeCell(situations, 0, 1, QStringLiteral("固态电解质"));
        Type(editor, "edtLXR", QStringLiteral("王主任"));
        Type(editor, "edtLXDH", QStringLiteral("010-62780000"));
        EXPECT_FALSE(kwo::ui::testing::SaveScreenshot(editor, "kjcg-editor-filled").isEmpty());
        QTest::mouseClick(editor.findChild<QWidget*>(QStringLiteral("btnSave")), Qt::LeftButton);
        Settle();
        EXPECT_EQ(Messages().back(), "保存成功。");
        // Saved, so closing asks nothing.
        script_->ClearScript();
        QTest::mouseClick(editor.findChild<QWidget*>(QStringLiteral("btn_Close")), Qt::LeftButton);
    });
    ClickButton(s, "btnAdd");
    // Confirms that the editor came up and the body above ran; otherwise its checks would be
    // skipped without a failure.
    EXPECT_TRUE(kwo::ui::testing::ModalAnswersDone());
    EXPECT_TRUE(Messages().empty());
    ASSERT_EQ(Rows(s), 1);
    EXPECT_EQ(Cell(s, 0, 3), QStringLiteral("2"));
    // Typed as a percentage and stored as a fraction: 15.6789 becomes 0.156789. Ordering by XH
    // picks the first recipient.
    EXPECT_EQ(Scalar("SELECT CZBL FROM KWO_YHBA_KJCGBAHJRY ORDER BY XH LIMIT 1"), "0.156789");
    EXPECT_EQ(Scalar("SELECT LXR FROM KWO_YHBA_KJCGBAXX"), "王主任");
}

TEST_F(KJCGZHEditorTest, DeletingTheOnlyRowLeavesABlankOneAndAnUnsavedChangeIsAskedAbout) {
    QWidget* s = Open(kEquityCode, kScreen);
    ASSERT_NE(s, nullptr);
    script_->ClearScript();
    kwo::ui::testing::AnswerNextModal([&](QWidget& editor) {
        QTableWidget* situations = Table(editor, "vstAchievements");
        TypeCell(situations, 0, 0, QStringLiteral("一种电池材料"));
        // A filled row is deleted only on yes; the blank one left in its place needs no question.
        script_->PushAnswer(Yes());
        // The row became the current one when its cell was filled, and the mark acts on that row.
        ClickMark(editor, "vstAchievementsVice", situations, false);
        EXPECT_EQ(Messages(), (std::vector<std::string>{"是否删除当前行数据？"}));
        ASSERT_EQ(situations->rowCount(), 1);
        EXPECT_EQ(situations->item(0, 0)->text(), QString());
        script_->ClearScript();
        // No answer is queued this time, as the blank row must be replaced without a question.
        ClickMark(editor, "vstAchievementsVice", situations, false);
        EXPECT_TRUE(Messages().empty());
        ASSERT_EQ(situations->rowCount(), 1);
        // Export needs a complete filing: nothing was entered.
        QTest::mouseClick(editor.findChild<QWidget*>(QStringLiteral("btnExport")), Qt::LeftButton);
        Settle();
        EXPECT_EQ(Messages(), (std::vector<std::string>{"数据不完整，请补充。"}));
        // A contact typed and then left: closing asks, and "no" leaves without saving.
        Type(editor, "edtLXR", QStringLiteral("王主任"));
        script_->ClearScript();
        kwo::UIAnswer no;
        // Button 2 is "no" here, where Yes() uses 1.
        no.button = 2;
        script_->PushAnswer(no);
        QTest::mouseClick(editor.findChild<QWidget*>(QStringLiteral("btn_Close")), Qt::LeftButton);
        EXPECT_EQ(Messages(), (std::vector<std::string>{"数据已修改，是否保存？"}));
        script_->ClearScript();
    });
    ClickButton(s, "btnAdd");
    EXPECT_TRUE(kwo::ui::testing::ModalAnswersDone());
    EXPECT_TRUE(Messages().empty());
    // Neither the list nor the table has a filing: leaving with "no" must not store the
    // half-entered one.
    EXPECT_EQ(Rows(s), 0);
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KWO_YHBA_KJCGBAXX"), "0");
}

TEST_F(KJCGZHEditorTest, ADeclaredFilingIsOnlyShown) {
    Equity(1, 2);
    QWidget* s = Open(kEquityCode, kScreen);
    ASSERT_NE(s, nullptr);
    Click(s, CellCentre(s, 0, 2));
    script_->ClearScript();
    kwo::ui::testing::AnswerNextModal([&](QWidget& editor) {
        EXPECT_FALSE(editor.findChild<QWidget*>(QStringLiteral("btnSave"))->isEnabled());
        auto* contact = editor.findChild<QLineEdit*>(QStringLiteral("edtLXR"));
        EXPECT_EQ(contact->text(), QStringLiteral("王主任"));
        EXPECT_TRUE(contact->isReadOnly());
        QTableWidget* persons = Table(editor, "vstPerson");
        // In an editable filing this click would open an edit inside the grid; finding no line
        // edit there shows that the cell stayed closed.
        ClickCell(persons, 0, 4);
        EXPECT_EQ(persons->findChild<QLineEdit*>(), nullptr);
        // The add mark has no effect either, so the single stored recipient remains.
        ClickMark(editor, "vstPersonVice", persons, true);
        EXPECT_EQ(persons->rowCount(), 1);
        EXPECT_FALSE(kwo::ui::testing::SaveScreenshot(editor, "kjcg-editor-declared").isEmpty());
        // The instructions of the form stay readable whatever the filing's state.
        kwo::ui::testing::AnswerNextModal([](QWidget& help) {
            EXPECT_NE(help.findChild<QLabel*>(QStringLiteral("lblDescription"))
                          ->text()
                          .indexOf(QStringLiteral("十、若获奖人员和科技成果基本情况填写不下")),
                      -1);
            // Laid out across the dialog, not squeezed into its corner.
            EXPECT_GT(help.findChild<QLabel*>(QStringLiteral("lblDescription"))->width(), 800);
            EXPECT_FALSE(kwo::ui::testing::SaveScreenshot(help, "kjcg-editor-help").isEmpty());
            QTest::mouseClick(help.findChild<QWidget*>(QStringLiteral("btn_Close")), Qt::LeftButton);
        });
        // The help dialog is modal inside the modal editor, so its own answer is registered just
        // before this click, which returns once the help is closed.
        QTest::mouseClick(editor.findChild<QWidget*>(QStringLiteral("btn1")), Qt::LeftButton);
        Settle();
        QTest::mouseClick(editor.findChild<QWidget*>(QStringLiteral("btn_Close")), Qt::LeftButton);
    });
    ClickButton(s, "btnModify");
    EXPECT_TRUE(kwo::ui::testing::ModalAnswersDone());
    // The only message is the notice given on opening; closing the read-only editor adds no
    // question about saving.
    EXPECT_EQ(Messages(), (std::vector<std::string>{"当前记录已申报，只支持查看数据，无法修改，请注意。"}));
}

// The cash-reward editor opened from 10-04, filled box by box and cell by cell.
TEST_F(KJCGZHEditorTest, ACashFilingEnteredInTheBoxesAndCellsIsSavedAndReadBack) {
    AddPayee("P1", "赵一", 0);
    QWidget* s = Open(kCashCode, kScreen);
    ASSERT_NE(s, nullptr);
    Settle();
    EXPECT_TRUE(Child<QWidget>(s, "btnAdd")->isEnabled());
    EXPECT_TRUE(Child<QWidget>(s, "btnAdd")->toolTip().isEmpty());
    script_->ClearScript();
    kwo::ui::testing::AnswerNextModal([&](QWidget& editor) {
        QTableWidget* persons = Table(editor, "vstPerson");
        ASSERT_EQ(persons->rowCount(), 1);
        EXPECT_EQ(Text(editor, "edtNSRSBH"), QStringLiteral("91310000MA1K000007"));
        auto* other = editor.findChild<QLineEdit*>(QStringLiteral("edtQT"));
        // The box for the type in words stays hidden until "其他" is chosen.
        EXPECT_FALSE(other->isVisible());
        EXPECT_FALSE(kwo::ui::testing::SaveScreenshot(editor, "kjcg-cash-editor-new").isEmpty());

        // "其他" shows the box for the type in words; its hint is not a type.
        QTest::mouseClick(editor.findChild<QRadioButton*>(QStringLiteral("rbQT")), Qt::LeftButton);
        EXPECT_TRUE(other->isVisible());
        // The hint is real text in the box, so saving has to tell it from a type the clerk
        // entered; the first save below is refused for that reason.
        EXPECT_EQ(other->text(), QStringLiteral("勾选后请填写具体类型"));
        editor.findChild<QComboBox*>(QStringLiteral("cbxKJCGLX"))->setCurrentIndex(0);
        // The second entry, 许可, which is stored as "2".
        editor.findChild<QComboBox*>(QStringLiteral("cbxZHFS"))->setCurrentIndex(1);
        Type(editor, "edtKJCGMC", QStringLiteral("高效催化剂"));
        Type(editor, "edtJSHTXMMC", QStringLiteral("催化剂转让"));
        Type(editor, "edtZHSRE", QStringLiteral("800000"));
        Type(editor, "edtZHSRSJ", QStringLiteral("2024-01-10"));
        Type(editor, "edtGSJGWJMC", QStringLiteral("奖励公示"));
        PickCell(persons, 0, 1, QStringLiteral("赵"));
        EXPECT_EQ(persons->item(0, 2)->text(), QStringLiteral("居民身份证"));
        TypeCell(persons, 0, 4, QStringLiteral("60000"));
        EXPECT_EQ(persons->item(0, 4)->text(), QStringLiteral("60000.00"));
        TypeCell(persons, 0, 5, QStringLiteral("2024-01-20"));
        EXPECT_EQ(persons->item(0, 5)->text(), QStringLiteral("2024-01-20"));
        // Unlike the equity editor's sums, the amount column is not totalled here although
        // 60000.00 was entered.
        EXPECT_EQ(Table(editor, "vstSummary")->item(0, 4)->text(), QStringLiteral("---"));
        QTest::mouseClick(editor.findChild<QWidget*>(QStringLiteral("btnSave")), Qt::LeftButton);
        Settle();
        EXPECT_EQ(Messages(), (std::vector<std::string>{"扣缴义务人类型为其他时，请填写具体类型。"}));
        script_->ClearScript();
        // The typed text takes the place of the hint and is not added to it, as the stored value
        // further down shows.
        Type(editor, "edtQT", QStringLiteral("新型研发机构"));
        EXPECT_FALSE(kwo::ui::testing::SaveScreenshot(editor, "kjcg-cash-editor-filled").isEmpty());
        QTest::mouseClick(editor.findChild<QWidget*>(QStringLiteral("btnSave")), Qt::LeftButton);
        Settle();
        EXPECT_EQ(Messages(), (std::vector<std::string>{"保存成功。"}));
        script_->ClearScript();
        QTest::mouseClick(editor.findChild<QWidget*>(QStringLiteral("btn_Close")), Qt::LeftButton);
    });
    ClickButton(s, "btnAdd");
    EXPECT_TRUE(kwo::ui::testing::ModalAnswersDone());
    EXPECT_TRUE(Messages().empty());
    ASSERT_EQ(Rows(s), 1);
    EXPECT_EQ(Cell(s, 0, 3), QStringLiteral("高效催化剂"));
    // Joined into one text so that a single query checks four columns; in SQL one NULL among them
    // would make the whole result NULL. The 90 stands for "其他" and the 2 for 许可.
    EXPECT_EQ(
        Scalar("SELECT KJYWRLX || '/' || QTLX || '/' || ZHFS || '/' || ZHSRSJ FROM KWO_YHBA_KJCGZHXJJLBAXX"),
        "90/新型研发机构/2/2024-01-10");
    EXPECT_EQ(Scalar("SELECT XJJLHQSJ FROM KWO_YHBA_KJCGZHXJJLBAMX"), "2024-01-20");

    // Opened again, the saved filing reads back into the same boxes and cells.
    Click(s, CellCentre(s, 0, 2));
    script_->ClearScript();
    kwo::ui::testing::AnswerNextModal([&](QWidget& editor) {
        EXPECT_TRUE(editor.findChild<QRadioButton*>(QStringLiteral("rbQT"))->isChecked());
        EXPECT_EQ(Text(editor, "edtQT"), QStringLiteral("新型研发机构"));
        EXPECT_EQ(Text(editor, "edtGSJGWJMC"), QStringLiteral("奖励公示"));
        // Completes the round trip: index 1 was saved as "2" and comes back as the same entry.
        EXPECT_EQ(editor.findChild<QComboBox*>(QStringLiteral("cbxZHFS"))->currentText(),
                  QStringLiteral("许可"));
        QTableWidget* persons = Table(editor, "vstPerson");
        ASSERT_EQ(persons->rowCount(), 1);
        EXPECT_EQ(persons->item(0, 1)->text(), QStringLiteral("赵一"));
        EXPECT_EQ(persons->item(0, 4)->text(), QStringLiteral("60000.00"));
        // Unchanged, so closing asks nothing.
        QTest::mouseClick(editor.findChild<QWidget*>(QStringLiteral("btn_Close")), Qt::LeftButton);
    });
    ClickButton(s, "btnModify");
    EXPECT_TRUE(kwo::ui::testing::ModalAnswersDone());
    // No notice as for a declared filing and no question on closing: loading the values must not
    // count as a change.
    EXPECT_TRUE(Messages().empty());
}

TEST_F(KJCGZHEditorTest, ADeclaredCashFilingIsOnlyShown) {
    Cash(2);
    QWidget* s = Open(kCashCode, kScreen);
    ASSERT_NE(s, nullptr);
    Settle();
    Click(s, CellCentre(s, 0, 2));
    script_->ClearScript();
    kwo::ui::testing::AnswerNextModal([&](QWidget& editor) {
        EXPECT_FALSE(editor.findChild<QWidget*>(QStringLiteral("btnSave"))->isEnabled());
        auto* name = editor.findChild<QLineEdit*>(QStringLiteral("edtKJCGMC"));
        EXPECT_EQ(name->text(), QStringLiteral("高效催化剂"));
        EXPECT_TRUE(name->isReadOnly());
        // Cash stored the type "10", which selects this button.
        EXPECT_TRUE(editor.findChild<QRadioButton*>(QStringLiteral("rbGJKJJG"))->isChecked());
        QTableWidget* persons = Table(editor, "vstPerson");
        ClickCell(persons, 0, 4);
        EXPECT_EQ(persons->findChild<QLineEdit*>(), nullptr);
        ClickMark(editor, "vstPersonVice", persons, true);
        EXPECT_EQ(persons->rowCount(), 1);
        EXPECT_FALSE(kwo::ui::testing::SaveScreenshot(editor, "kjcg-cash-editor-declared").isEmpty());
        kwo::ui::testing::AnswerNextModal([](QWidget& help) {
            EXPECT_NE(help.findChild<QLabel*>(QStringLiteral("lblDescription"))
                          ->text()
                          .indexOf(QStringLiteral("四、本表一式二份")),
                      -1);
            // The instructions run below the dialog; the wheel brings them up.
            auto* text = help.findChild<QWidget*>(QStringLiteral("pnlText"));
            const int top = text->y();
            // An angle delta of -120 is one notch of the wheel towards the user, which scrolls
            // down.
            QWheelEvent wheel(QPointF(100, 100), QPointF(100, 100), {}, QPoint(0, -120), Qt::NoButton, {},
                              Qt::NoScrollPhase, false);
            // Unhandled by the text, the turn reaches the scroll panel under it.
            QApplication::sendEvent(help.findChild<QWidget*>(QStringLiteral("pnlScroll")), &wheel);
            Settle();
            // Scrolling down moves the text up inside its panel, by 36 pixels a notch.
            EXPECT_EQ(text->y(), top - 36);
            EXPECT_FALSE(kwo::ui::testing::SaveScreenshot(help, "kjcg-cash-editor-help").isEmpty());
            QTest::mouseClick(help.findChild<QWidget*>(QStringLiteral("btn_Close")), Qt::LeftButton);
        });
        QTest::mouseClick(editor.findChild<QWidget*>(QStringLiteral("btn1")), Qt::LeftButton);
        Settle();
        QTest::mouseClick(editor.findChild<QWidget*>(QStringLiteral("btn_Close")), Qt::LeftButton);
    });
    ClickButton(s, "btnModify");
    EXPECT_TRUE(kwo::ui::testing::ModalAnswersDone());
    // As for the equity filing, the view-only notice is the single message from opening to
    // closing.
    EXPECT_EQ(Messages(), (std::vector<std::string>{"当前记录已申报，只支持查看数据，无法修改，请注意。"}));
}

}  // namespace
}  // namespace filingscreens_test

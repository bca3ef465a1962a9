// The deferred-payment filings as a clerk works them through the frame (10-02): the list with its
// filters, ticks, sends and send cool-down; a filing opened in place of the list with its kind's head;
// the kind's editor with its held-back rows, dates, recalculated report and payee contact; each screen
// photographed.

#include <QComboBox>
#include <QListWidget>
#include <QTimer>

#include "FilingScreenFixture.h"
#include "filings/filingservice/DYBAManager.h"

namespace filingscreens_test {
namespace {

// Works the filing screens through their real widgets and compares what they show with what the
// database and the bureau peer hold. Filing and Row store records through the manager, so an open
// list sees them only after another search. Editors are modal: a callback is armed with
// AnswerNextModal, and the click that opens the editor then runs it. Message boxes go through
// script_, which records their texts and supplies queued answers; it is cleared before a step so
// that just the new ones are compared. The constant is the id under which the list screen is
// opened.
constexpr const char* kDYBA = "10-02-00-00";

class DYBADeclareTest : public FilingScreenTest {
  protected:
    // Writes the cool-down length into the settings file before the services exist to read it, so
    // interval_ must have its value by then. With 0 there is no wait after a send.
    void BeforeServices() override {
        const fs::path own = dir_ / "data" / "KWOKHD";
        fs::create_directories(own);
        std::ofstream(own / "SysConfig.ini") << "[SysConfig]\nFkInterval=" << interval_ << "\n";
    }
    void SetUp() override {
        FilingScreenTest::SetUp();
        dyba_ = Ref<kwo::IKWO_YHBA_DYBAManager>(new kwo::TKWO_YHBA_DYBAManager);
        // No send before this test: no cool-down unless the test sets one.
        kwo::GetUserConfig()->SetLastSBTime(kwo::DateTime::Now().AddDays(-1));
    }
    void TearDown() override {
        dyba_ = nullptr;
        FilingScreenTest::TearDown();
    }
    QWidget* OpenList() { return Open(kDYBA, "frm_DYBADeclareViewMgr"); }

    // A stored filing of the kind with the incentive flags given; sent ones as the bureau took them.
    Ref<kwo::IKWO_YHBA_DYBADeclareItem> Filing(const std::string& balb, const char* flags = "111",
                                               bool sent = false) {
        // The record comes from the manager of its own kind, which decides the properties it has.
        Ref<kwo::IKWO_YHBA_DYBADeclareItem> d = dyba_->GetKindManager(balb)->NewDeclareItem();
        const std::pair<const char*, const char*> texts[] = {{"LXR", "刘会计"},
                                                             {"LXDH", "010-88886666"},
                                                             {"LYPJRS", "35"},
                                                             {"BDGSMC", "标的公司"},
                                                             {"BDGSNSRSBH", "91110000MA00000001"},
                                                             {"GPDM", "600000"},
                                                             {"JSCGMC", "储能材料"},
                                                             {"JSCGLX", "1"},
                                                             {"FZBM", "知识产权局"},
                                                             {"JSCGZSBH", "ZL001"},
                                                             {"PGJ", "800000"}};
        // One table of texts serves the different kinds: a property the kind lacks is skipped
        // instead of being set.
        for (const auto& [name, text] : texts)
            if (d->PropExists(name))
                d->SetPropTextByName(name, text);
        const char* names[] = {"GQJLFSGPQQ", "GQJLFSXZXGP", "GQJLFSGQJL", "GQJLFSJSRG"};
        // The flags are read by position, and the last character is repeated for names beyond the
        // end. With "110" the first two are 1, the third is 0 and the fourth takes that 0 again.
        // The text must have at least one character, since the length less one is used as an
        // index.
        for (int i = 0; i < 4; ++i)
            if (d->PropExists(names[i]))
                d->SetPropTextByName(names[i],
                                     std::string(1, flags[std::min<size_t>(i, std::strlen(flags) - 1)]));
        // The manager saves lists, so the single filing is wrapped in one.
        Ref<kwo::IKWO_YHBA_DYBADeclareItems> list = dyba_->NewDeclareItems();
        list->Add(d.get());
        EXPECT_EQ(dyba_->SaveDeclareItems(list.get(), "SAVETYPE=INSERT;", nullptr), 0)
            << dyba_->GetErrorInfo()->GetErrorMsg();
        // The sent state is written straight into the table, so the returned object still holds
        // its old state; a screen has to load the filing to see it as sent.
        if (sent) {
            Ref<kwo::IDBCommand> cmd = kwo::GetDBMechanism()->NewCommand();
            EXPECT_TRUE(
                cmd->ExecSQL("UPDATE KWO_YHBA_DYBAXX SET SBZT = 2, SBJG = 3, BABH = 'DY0001' "
                             "WHERE UniqueDeclareID = '" +
                             d->GetDeclareID() + "'"));
        }
        return d;
    }
    void Row(kwo::IKWO_YHBA_DYBADeclareItem* d, const char* sjlb, kwo::INsrItem* payee, int shares) {
        // The row is made for the filing and a data kind, such as DYBA0301 for a DYBA03 filing,
        // and saved by the manager of the filing's kind.
        Ref<kwo::IKWO_YHBA_DYBAItem> row = dyba_->GetKindManager(d->GetBALB())->NewItem(d, sjlb);
        row->SetNsrItem(payee);
        row->SetPropTextByName("GS", std::to_string(shares));
        // The ratio is a percentage, within the 0 to 100 that the save accepts.
        row->SetPropTextByName("CGBL", "1.00");
        Ref<kwo::IKWO_YHBA_DYBAItems> list = dyba_->NewItems();
        list->AddDYBAItem(row.get());
        EXPECT_EQ(dyba_->GetKindManager(d->GetBALB())->SaveItems(list.get(), "SAVETYPE=INSERT;", nullptr), 0)
            << dyba_->GetErrorInfo()->GetErrorMsg();
    }
    static QWidget* DetailOf(QWidget* s) {
        QWidget* d = s->findChild<QWidget*>(QStringLiteral("frm_DYBADetailViewMgr"));
        // The view can still exist after it is closed, so a hidden one counts as none. That lets a
        // test check that leaving the detail really went back to the list.
        return d && d->isVisible() ? d : nullptr;
    }
    static void SetDate(QWidget* root, const char* name, const QString& text) {
        auto* d = root->findChild<QLineEdit*>(QString::fromLatin1(name));
        // A failed ASSERT leaves this helper but not the test that called it; the test goes on
        // with the failure recorded.
        ASSERT_NE(d, nullptr) << name;
        d->setFocus();
        // Selecting the old text makes the typed date replace it, and Return then commits the
        // entry.
        d->selectAll();
        QTest::keyClicks(d, text);
        QTest::keyClick(d, Qt::Key_Return);
        QApplication::processEvents();
    }
    static void PickByName(QWidget& editor, const QString& name) {
        Type(editor, "edtEdtXM", name);
        // Typing the name must bring up the list of matching payees. Return is sent to the name
        // field, not to the list, and takes the match.
        auto* list = editor.findChild<QListWidget*>(QStringLiteral("lstNsr"));
        ASSERT_TRUE(list && list->isVisible());
        QTest::keyClick(editor.findChild<QLineEdit*>(QStringLiteral("edtEdtXM")), Qt::Key_Return);
    }
    int StoredRows(const std::string& id, const char* sjlb = nullptr) {
        // Without a data kind the rows of the whole filing are counted; with one, just the rows of
        // that kind.
        return std::stoi(Scalar("SELECT COUNT(*) FROM KWO_YHBA_DYBAMX WHERE UniqueDeclareID = '" + id + "'" +
                                (sjlb ? std::string(" AND SJLB = '") + sjlb + "'" : std::string())));
    }

    int interval_ = 0;
    Ref<kwo::IKWO_YHBA_DYBAManager> dyba_;
};

TEST_F(DYBADeclareTest, TheListFiltersTicksAloneFilingAndSendsOnlyWhatIsUnsent) {
    Ref<kwo::IKWO_YHBA_DYBADeclareItem> sent = Filing("DYBA02", "111", true);
    QWidget* s = OpenList();
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(Rows(s), 1);
    EXPECT_EQ(Ticked(s), std::vector<int>{0}) << "a list of one filing starts ticked";
    EXPECT_EQ(Cell(s, 0, 3), QStringLiteral("上市公司延期纳税备案表"));
    EXPECT_EQ(Cell(s, 0, 7), QStringLiteral("申报成功"));
    script_->ClearScript();
    ClickButton(s, "btnFSSB");
    // The only filing is already sent, so the click ends in a message, clears the tick and sends
    // nothing to the peer.
    EXPECT_EQ(Messages(), std::vector<std::string>{"您所选数据都已申报，无需重复申报。"});
    EXPECT_TRUE(Ticked(s).empty());
    EXPECT_TRUE(peer_->Filings().Received().empty());

    // The folded search: an end before the start is refused and the list stays.
    ClickButton(s, "btn_Find");
    EXPECT_TRUE(Child<QWidget>(s, "pnlSearchPanel")->isVisible());
    EXPECT_EQ(Child<QWidget>(s, "btn_Find")->property("Caption").toString(), QStringLiteral("收折查询条件"));
    // The start, 20 December, lies after the end, 1 January of the same year, so the search must
    // stop at the message.
    SetDate(s, "dtSBSJQ", QStringLiteral("2026-12-20"));
    SetDate(s, "dtSBSJZ", QStringLiteral("2026-01-01"));
    script_->ClearScript();
    ClickButton(s, "btnSearch");
    EXPECT_EQ(Messages(), std::vector<std::string>{"终止备案时间不应该大于起始备案时间！"});
    EXPECT_EQ(Rows(s), 1);
    EXPECT_FALSE(kwo::ui::testing::SaveScreenshot(*frame_, "dyba-declare-search").isEmpty());

    // "备案人数" sorts as numbers.
    ClickButton(s, "btnClear");
    // Gives filings of 10 and 2 persons beside the first one, which has none. Sorted as text the
    // order would be 0, 10, 2; as numbers it is 0, 2, 10.
    for (int persons : {10, 2}) {
        Ref<kwo::IKWO_YHBA_DYBADeclareItem> d = Filing("DYBA03");
        for (int i = 0; i < persons; ++i)
            Row(d.get(), "DYBA0301",
                AddPayee("S" + std::to_string(persons) + "_" + std::to_string(i), "人员", 0).get(), 100);
    }
    // The filings were stored behind the open list, so it has to query again to show three.
    ClickButton(s, "btnSearch");
    ASSERT_EQ(Rows(s), 3);
    Grid(s)->sortItems(4, Qt::AscendingOrder);
    EXPECT_EQ(Cell(s, 0, 4), QStringLiteral("0"));
    EXPECT_EQ(Cell(s, 1, 4), QStringLiteral("2"));
    EXPECT_EQ(Cell(s, 2, 4), QStringLiteral("10"));
}

class DYBACoolDownTest : public DYBADeclareTest {
  protected:
    void SetUp() override {
        // Set before the base SetUp, because the settings file is written in the course of it; a
        // later value would have no effect on this test.
        interval_ = 5;
        DYBADeclareTest::SetUp();
    }
};

TEST_F(DYBACoolDownTest, ASendCoolsDownBothButtonsAndALastSendInTheFutureDoesNot) {
    Filing("DYBA01");
    // Replaces the time from a day ago that the base has just set. It has to happen before the
    // list opens, since the running timer is expected right after that.
    kwo::GetUserConfig()->SetLastSBTime(kwo::DateTime::Now());
    QWidget* s = OpenList();
    ASSERT_NE(s, nullptr);
    auto* timer = s->findChild<QTimer*>(QStringLiteral("tmr1"));
    ASSERT_NE(timer, nullptr);
    EXPECT_TRUE(timer->isActive());
    EXPECT_FALSE(Child<QWidget>(s, "btnFSSB")->isEnabled());
    EXPECT_FALSE(Child<QWidget>(s, "btnHQFK")->isEnabled());
    const QString first = Child<QLabel>(s, "lbltime")->text();
    // A second may pass between storing the time and opening the list, so 5 or 4 is accepted, and
    // the next check counts from whichever was shown.
    EXPECT_TRUE(first == QStringLiteral("5") || first == QStringLiteral("4")) << first.toStdString();
    // Raises the timer's signal directly, so one tick is counted without waiting a second.
    QMetaObject::invokeMethod(timer, "timeout");
    EXPECT_EQ(Child<QLabel>(s, "lbltime")->text().toInt(), first.toInt() - 1);
    EXPECT_FALSE(kwo::ui::testing::SaveScreenshot(*frame_, "dyba-declare-cooldown").isEmpty());
    // At most 4 seconds are left here, so six ticks go past the end. The surplus ones must not
    // take the count below zero or lock the buttons again.
    for (int i = 0; i < 6; ++i)
        QMetaObject::invokeMethod(timer, "timeout");
    EXPECT_FALSE(timer->isActive());
    EXPECT_TRUE(Child<QWidget>(s, "btnFSSB")->isEnabled());
    EXPECT_TRUE(Child<QLabel>(s, "lbltime")->text().isEmpty());
    s->close();
    Settle();

    // With the last send a day ahead, as after the clock was set back, the time elapsed is
    // negative. The screen must not take that for a wait of a day and more.
    kwo::GetUserConfig()->SetLastSBTime(kwo::DateTime::Now().AddDays(1));
    s = OpenList();
    ASSERT_NE(s, nullptr);
    EXPECT_FALSE(s->findChild<QTimer*>(QStringLiteral("tmr1"))->isActive());
    EXPECT_TRUE(Child<QWidget>(s, "btnFSSB")->isEnabled());
    EXPECT_TRUE(Child<QWidget>(s, "btnHQFK")->isEnabled());
}

TEST_F(DYBADeclareTest, AFilingWithTwoKindsChosenHoldsBackTheUntouchedRowAndRefusesAMonthThirteen) {
    Ref<kwo::INsrItem> payee = AddPayee("D1", "赵一", 0, "G01");
    // The flags "110" choose options and restricted stock but not the equity award, so the editor
    // offers two rows that can be filled while the award's fields stay disabled.
    Ref<kwo::IKWO_YHBA_DYBADeclareItem> d = Filing("DYBA01", "110");
    QWidget* s = OpenList();
    ASSERT_NE(s, nullptr);
    ClickButton(s, "btn_Modify");
    QWidget* detail = DetailOf(s);
    ASSERT_NE(detail, nullptr);
    EXPECT_FALSE(Child<QWidget>(detail, "cbbDYBALB")->isEnabled()) << "a stored filing keeps its kind";
    EXPECT_TRUE(Child<QCheckBox>(detail, "chkGQJLFSGPQQ")->isChecked());
    EXPECT_FALSE(Child<QWidget>(detail, "edtBDGSMC")->isEnabled()) << "no equity award chosen";
    EXPECT_FALSE(kwo::ui::testing::SaveScreenshot(*frame_, "dyba-detail-fssgs").isEmpty());

    // Collected inside the callback, because the script is cleared again there before the click
    // returns; compared afterwards.
    std::vector<std::string> seen;
    bool answered = false;
    // Armed before the click on btn_Add, which does not return until the modal editor is closed.
    // The flag proves that the editor came up, as the checks inside would otherwise be skipped in
    // silence.
    kwo::ui::testing::AnswerNextModal([&](QWidget& editor) {
        answered = true;
        EXPECT_EQ(editor.findChild<QLabel*>(QStringLiteral("lblSysTitle"))->text(),
                  QStringLiteral("非上市公司递延纳税备案表新增"));
        EXPECT_FALSE(Child<QWidget>(&editor, "edtSYR3")->isEnabled()) << "the award is not chosen";
        PickByName(editor, QStringLiteral("赵一"));
        EXPECT_EQ(Text(editor, "edtEdtGH"), QStringLiteral("G01"));
        // Only the options are filled: the restricted-stock row stays untouched.
        SetDate(&editor, "edtSYR", QStringLiteral("2023-06-01"));
        Type(editor, "edtGS", QStringLiteral("5000"));
        Type(editor, "edtCGBL", QStringLiteral("150"));  // beyond 100 %: the save fails
        EXPECT_FALSE(kwo::ui::testing::SaveScreenshot(editor, "dyba-edit-fssgs").isEmpty());
        script_->ClearScript();
        QTest::mouseClick(Child<QWidget>(&editor, "btnSave"), Qt::LeftButton);
        QApplication::processEvents();
        seen = Messages();
        EXPECT_TRUE(editor.isVisible());
        // A date of month 13 is refused before any row is checked.
        auto* date = editor.findChild<QLineEdit*>(QStringLiteral("edtXQR"));
        // The text is set directly instead of typed. The ratio is still 150 at this point, yet the
        // message is about the date, which shows the order of the two checks.
        date->setText(QStringLiteral("2024-13-01"));
        script_->ClearScript();
        QTest::mouseClick(Child<QWidget>(&editor, "btnSave"), Qt::LeftButton);
        QApplication::processEvents();
        EXPECT_EQ(Messages(), std::vector<std::string>{"您输入的日期不合法，请重新输入"});
        EXPECT_TRUE(date->hasFocus());
        // Both errors are put right before the third save: the date is emptied, as it may be left
        // out, and the ratio goes from 150 to 2.5.
        date->clear();
        Type(editor, "edtCGBL", QStringLiteral("2.5"));
        script_->ClearScript();
        QTest::mouseClick(Child<QWidget>(&editor, "btnSave"), Qt::LeftButton);
        QApplication::processEvents();
    });
    ClickButton(detail, "btn_Add");
    EXPECT_TRUE(answered);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0], "持股比例应在0%-100%之间。");
    // The filled row is stored; the untouched one was held back, and after the failed save it was back,
    // so the second save held it back again.
    EXPECT_EQ(StoredRows(d->GetDeclareID()), 1);
    EXPECT_EQ(StoredRows(d->GetDeclareID(), "DYBA0101"), 1);
    EXPECT_EQ(Scalar("SELECT XQR FROM KWO_YHBA_DYBAMX WHERE SJLB = 'DYBA0101'"), "")
        << "an empty date stays empty";
    // The ratio is stored as the percentage typed, 2.5, not as the fraction 0.025.
    EXPECT_EQ(Scalar("SELECT CGBL FROM KWO_YHBA_DYBAMX WHERE SJLB = 'DYBA0101'"), "2.5");
    QTreeWidget* rows = detail->findChild<QTreeWidget*>(QStringLiteral("vstDetail"));
    ASSERT_EQ(rows->topLevelItemCount(), 1);
    EXPECT_EQ(rows->topLevelItem(0)->text(2), QStringLiteral("赵一"));
    EXPECT_FALSE(kwo::ui::testing::SaveScreenshot(*frame_, "dyba-detail-rows").isEmpty());

    // Unticking the options asks, and deletes exactly their rows.
    Row(d.get(), "DYBA0103", payee.get(), 300);
    script_->ClearScript();
    // The answer is queued before the click because the question is asked while the click is being
    // handled.
    script_->PushAnswer(Yes());
    QTest::mouseClick(Child<QWidget>(detail, "chkGQJLFSGPQQ"), Qt::LeftButton);
    Settle();
    ASSERT_FALSE(script_->Shown().empty());
    EXPECT_EQ(script_->Shown()[0].text,
              "[股票（权）期权]激励方式已存在明细数据，取消该激励方式将会删除明细数据，确定要删除吗？");
    EXPECT_EQ(StoredRows(d->GetDeclareID(), "DYBA0101"), 0);
    EXPECT_EQ(StoredRows(d->GetDeclareID(), "DYBA0103"), 1);

    // The detail stood in the list's place, so leaving it must hide the one and show the other
    // again.
    ClickButton(detail, "btnExit");
    EXPECT_EQ(DetailOf(s), nullptr);
    EXPECT_TRUE(Grid(s)->isVisible());
}

TEST_F(DYBADeclareTest, TheAnnualReportRecalculatesOnSharesAndTheInvestmentTakesThePayeesContact) {
    Ref<kwo::INsrItem> payee = AddPayee("D2", "钱二", 0, "G02");
    // The contact is set on the payee object after it was added; the investment editor further
    // down has to find it when the payee is picked.
    payee->SetPropTextByName("LXDZ", "北京市海淀区中关村1号");
    payee->SetPropTextByName("LXDH", "13900000000");
    Filing("DYBA04");
    QWidget* s = OpenList();
    ASSERT_NE(s, nullptr);
    ClickButton(s, "btn_Modify");
    QWidget* detail = DetailOf(s);
    ASSERT_NE(detail, nullptr);
    // This kind shows the year label and hides the panel, so the detail's head depends on the
    // filing's kind.
    EXPECT_FALSE(Child<QWidget>(detail, "qombpnlBBLB")->isVisible());
    EXPECT_TRUE(Child<QWidget>(detail, "lblSDNF")->isVisible());
    bool answered = false;
    kwo::ui::testing::AnswerNextModal([&](QWidget& editor) {
        answered = true;
        PickByName(editor, QStringLiteral("钱二"));
        // Entering 400 shares carries over to ZTQK_SYGS at once. The 12.5 typed as a ratio below
        // leaves its counterpart at 0.00, so the two sorts of field behave differently.
        Type(editor, "edtGQJL_SYGS", QStringLiteral("400"));
        EXPECT_EQ(Text(editor, "edtZTQK_SYGS"), QStringLiteral("400"));
        Type(editor, "edtGQJL_ZRCGBL", QStringLiteral("12.5"));
        EXPECT_EQ(Text(editor, "edtZTQK_ZRCGBL"), QStringLiteral("0.00")) << "a ratio moves nothing";
        EXPECT_FALSE(kwo::ui::testing::SaveScreenshot(editor, "dyba-edit-ndbgb").isEmpty());
        QTest::mouseClick(Child<QWidget>(&editor, "btnSave"), Qt::LeftButton);
        QApplication::processEvents();
    });
    ClickButton(detail, "btn_Add");
    EXPECT_TRUE(answered);
    // The recalculated figure is stored as well, although it was not typed into its own field.
    EXPECT_EQ(Scalar("SELECT ZTQK_SYGS FROM KWO_YHBA_DYBAMX WHERE SJLB = 'DYBA0401'"), "400");
    ClickButton(detail, "btnExit");

    Ref<kwo::IKWO_YHBA_DYBADeclareItem> invest = Filing("DYBA03");
    // The new filing was stored while the list was open, so the filters are cleared and the search
    // repeated before its row can be chosen.
    ClickButton(s, "btnClear");
    ClickButton(s, "btnSearch");
    ASSERT_EQ(Rows(s), 2);
    // Chooses the second row, the investment filing, so that btn_Modify opens it and not the
    // annual report.
    Click(s, CellCentre(s, 1, 3));
    ClickButton(s, "btn_Modify");
    detail = DetailOf(s);
    ASSERT_NE(detail, nullptr);
    // Reset because the flag is still true from the first editor; a second callback is armed since
    // each one serves a single modal window.
    answered = false;
    kwo::ui::testing::AnswerNextModal([&](QWidget& editor) {
        answered = true;
        PickByName(editor, QStringLiteral("钱二"));
        EXPECT_EQ(Text(editor, "edtLXDZ"), QStringLiteral("北京市海淀区中关村1号"));
        EXPECT_EQ(Text(editor, "edtLXDH"), QStringLiteral("13900000000"));
        Type(editor, "edtGS", QStringLiteral("1000"));
        Type(editor, "edtCGBL", QStringLiteral("5"));
        EXPECT_FALSE(kwo::ui::testing::SaveScreenshot(editor, "dyba-edit-jsrg").isEmpty());
        QTest::mouseClick(Child<QWidget>(&editor, "btnSave"), Qt::LeftButton);
        QApplication::processEvents();
    });
    script_->ClearScript();
    ClickButton(detail, "btn_Add");
    EXPECT_TRUE(answered) << ::testing::PrintToString(Messages());
    // Limited to this filing's id, because the annual report's row is in the same table.
    EXPECT_EQ(
        Scalar("SELECT LXDZ FROM KWO_YHBA_DYBAMX WHERE UniqueDeclareID = '" + invest->GetDeclareID() + "'"),
        "北京市海淀区中关村1号");
    EXPECT_FALSE(kwo::ui::testing::SaveScreenshot(*frame_, "dyba-detail-jsrg").isEmpty());
}

TEST_F(DYBADeclareTest, ASendGoesToTheBureauAndARefusalIsReadFromTheOperateColumn) {
    Ref<kwo::IKWO_YHBA_DYBADeclareItem> d = Filing("DYBA03");
    Row(d.get(), "DYBA0301", AddPayee("D3", "孙三", 0).get(), 100);
    kwo::localbureau::FilingAnswer refuse;
    // The send itself is taken and the refusal arrives with the feedback, so the list passes
    // through the processing state before it shows the failure.
    refuse.kind = kwo::localbureau::FilingAnswer::RefuseLater;
    refuse.reasons = {"技术成果证书编号有误"};
    peer_->Filings().SetAnswer(d->GetDeclareID(), refuse);
    QWidget* s = OpenList();
    ASSERT_NE(s, nullptr);
    // The single filing starts ticked, so the send below needs no click on the row.
    ASSERT_EQ(Ticked(s), std::vector<int>{0});
    // One second of slack, so that a last-send time kept less precisely does not appear earlier
    // than the start.
    const kwo::DateTime before = kwo::DateTime::Now().AddSeconds(-1);
    script_->ClearScript();
    ClickButton(s, "btnFSSB");
    ASSERT_FALSE(script_->Shown().empty());
    EXPECT_EQ(script_->Shown().back().caption, "发送申报");
    // The peer counts what it receives by filing id; 1 means that the filing arrived and was not
    // sent twice.
    EXPECT_EQ(peer_->Filings().Received()[d->GetDeclareID()], 1);
    // A send records its time, which the cool-down is measured from. The interval is 0 here, so
    // feedback can be asked for straight away.
    EXPECT_GE(kwo::GetUserConfig()->GetLastSBTime().Millis(), before.Millis());
    EXPECT_EQ(Cell(s, 0, 7), QStringLiteral("申报处理中"));
    EXPECT_FALSE(Cell(s, 0, 6).isEmpty()) << "the declaration time is shown";
    EXPECT_EQ(Cell(s, 0, 8), QStringLiteral("查看反馈"));

    script_->ClearScript();
    // The row is clicked for the feedback request instead of relying on its starting tick having
    // outlasted the send.
    Click(s, CellCentre(s, 0, 3));
    ClickButton(s, "btnHQFK");
    EXPECT_EQ(Cell(s, 0, 7), QStringLiteral("申报失败"));
    script_->ClearScript();
    // Column 8 acts as a link: a click there opens the feedback text, while the click on column 3
    // above chose the row.
    Click(s, CellCentre(s, 0, 8));
    ASSERT_EQ(script_->Shown().size(), 1u);
    EXPECT_EQ(script_->Shown()[0].caption, "反馈结果");
    EXPECT_NE(script_->Shown()[0].text.find("申报反馈信息：技术成果证书编号有误"), std::string::npos)
        << script_->Shown()[0].text;
    EXPECT_NE(script_->Shown()[0].text.find("【技术成果投资入股递延纳税备案表】"), std::string::npos);
    EXPECT_FALSE(kwo::ui::testing::SaveScreenshot(*frame_, "dyba-declare-refused").isEmpty());
    // A refused filing may be corrected: 修改 opens it for changing.
    EXPECT_TRUE(Child<QWidget>(s, "btn_Modify")->isEnabled());
}

}  // namespace
}  // namespace filingscreens_test

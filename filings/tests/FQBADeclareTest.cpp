// The instalment filing screen opened through the frame as a clerk uses it: the month's filings listed,
// ticked by clicks, deleted with the refusals of declared filings reported.

#include "FilingScreenFixture.h"

namespace filingscreens_test {
namespace {

// Adds nothing to its base; the helpers and the script_ and peer_ members are inherited. The tests
// share one order of work: store the filings, open the screen, tick rows, clear the script, queue
// the answer a dialog will want, click the button, then read what was shown. The answer has to be
// queued before the click because the question comes up while the click is being handled.
class FQBADeclareTest : public FilingScreenTest {};

TEST_F(FQBADeclareTest, OnlyTheExactCodeOpensAScreenAndEachCallANewOne) {
    QWidget* first = Open();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->windowTitle(), QStringLiteral("分期备案申报"));
    QWidget* second = Open();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    // Near misses of the valid code: empty, a trailing or leading blank, another last digit,
    // another second group, one group short. All must yield kNoView, so the code is matched whole,
    // without trimming or prefix matching.
    for (const char* code : {"", "10-01-00-00 ", " 10-01-00-00", "10-01-00-01", "10-05-00-00", "10-01-00"}) {
        SCOPED_TRACE(code);
        EXPECT_EQ(frame_->OpenView(code, ""), kwo::ui::kNoView);
    }
}

TEST_F(FQBADeclareTest, AnEmptyMonthOffersNothingToWorkOn) {
    QWidget* s = Open();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(Rows(s), 0);
    EXPECT_FALSE(Child<QCheckBox>(s, "chkAll")->isVisible());
    EXPECT_TRUE(Child<QWidget>(s, "btn_Add")->isEnabled());
    // These five work on an existing filing, so with no rows they are disabled while btn_Add stays
    // usable.
    for (const char* name : {"btn_Modify", "btn_Del", "btnView", "btnFSSB", "btnHQFK"})
        EXPECT_FALSE(Child<QWidget>(s, name)->isEnabled()) << name;
    EXPECT_EQ(Child<QLabel>(s, "lblPageRecCount")->text(), QStringLiteral("共0条记录"));
    EXPECT_EQ(Child<QLabel>(s, "lblSDYF")->text(), QStringLiteral("2024年01月"));
    EXPECT_FALSE(kwo::ui::testing::SaveScreenshot(*frame_, "fqba-declare-empty").isEmpty());
}

TEST_F(FQBADeclareTest, ARowsTextTicksItAloneItsBoxAddsItAndBelowTheRowsClearsAll) {
    AddFiling(1, false);
    AddFiling(2, true);
    AddFiling(3, false);
    QWidget* s = Open();
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(Rows(s), 3);
    EXPECT_EQ(Cell(s, 1, 6), QStringLiteral("申报成功"));
    EXPECT_EQ(Cell(s, 0, 6), QStringLiteral("未申报"));
    EXPECT_EQ(Cell(s, 1, 3), QStringLiteral("BA2024010001"));
    EXPECT_EQ(Child<QLabel>(s, "lblPageRecCount")->text(), QStringLiteral("共3条记录"));
    EXPECT_TRUE(Child<QCheckBox>(s, "chkAll")->isVisible());

    // A click on a row's text replaces the whole selection: row 0 gives {0}, then row 2 gives {2},
    // not {0, 2}.
    Click(s, CellCentre(s, 0, 2));
    EXPECT_EQ(Ticked(s), (std::vector<int>{0}));
    Click(s, CellCentre(s, 2, 4));
    EXPECT_EQ(Ticked(s), (std::vector<int>{2}));
    // The box changes its own row and leaves the others as they are, so {2} becomes {0, 2}.
    Click(s, TickBox(s, 0));
    EXPECT_EQ(Ticked(s), (std::vector<int>{0, 2}));
    Click(s, TickBox(s, 1));
    EXPECT_EQ(Ticked(s), (std::vector<int>{0, 1, 2}));
    // chkAll follows the rows: it turns checked once the last of the three is ticked by hand,
    // without being clicked itself.
    EXPECT_TRUE(Child<QCheckBox>(s, "chkAll")->isChecked());
    EXPECT_FALSE(kwo::ui::testing::SaveScreenshot(*frame_, "fqba-declare-ticked").isEmpty());

    const QRect last = Grid(s)->visualItemRect(Grid(s)->topLevelItem(2));
    // 40 pixels below the last row is empty grid, where a click belongs to no row. This relies on
    // three rows leaving free space in the viewport.
    Click(s, QPoint(200, last.bottom() + 40));
    EXPECT_TRUE(Ticked(s).empty());
    EXPECT_FALSE(Child<QCheckBox>(s, "chkAll")->isChecked());

    QTest::mouseClick(Child<QCheckBox>(s, "chkAll"), Qt::LeftButton);
    Settle();
    EXPECT_EQ(Ticked(s), (std::vector<int>{0, 1, 2}));
}

TEST_F(FQBADeclareTest, DeletingTicksDeletesTheUndeclaredAndReportsTheRefused) {
    AddFiling(1, false);
    AddFiling(2, true);
    AddFiling(3, false);
    QWidget* s = Open();
    ASSERT_NE(s, nullptr);
    QTest::mouseClick(Child<QCheckBox>(s, "chkAll"), Qt::LeftButton);
    Settle();
    // Cleared after the ticking, so that the indexes into Shown() below count from the delete
    // click.
    script_->ClearScript();
    script_->PushAnswer(Yes());
    QTest::mouseClick(Child<QWidget>(s, "btn_Del"), Qt::LeftButton);
    Settle();

    const std::vector<kwo::UIRequest> shown = script_->Shown();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].kind, kwo::UIKind::Confirm);
    // The question counts what is ticked, 3, not what can be deleted, 2; the declared filing is
    // sorted out after the answer.
    EXPECT_EQ(shown[0].text, "确认要删除这3条信息？");
    EXPECT_EQ(shown[1].kind, kwo::UIKind::ShowText);
    EXPECT_EQ(shown[1].caption, "删除结果");
    const std::string line(51, '=');
    // A search rather than a full comparison, since the text ahead of this passage identifies the
    // refused filing. Of 3 ticked filings the second is declared, which leaves 2 to delete.
    EXPECT_NE(shown[1].text.find(" 为已申报数据，不可删除。\r\n" + line +
                                 "\r\n共处理[3]条数据，可删除数据共[2]条\r\n" + line),
              std::string::npos)
        << shown[1].text;
    ASSERT_EQ(Rows(s), 1);
    EXPECT_EQ(Cell(s, 0, 6), QStringLiteral("申报成功"));
    EXPECT_EQ(Child<QLabel>(s, "lblPageRecCount")->text(), QStringLiteral("共1条记录"));
}

TEST_F(FQBADeclareTest, ADeclaredRowAloneIsAskedAboutThenRefused) {
    AddFiling(2, true);
    QWidget* s = Open();
    ASSERT_NE(s, nullptr);
    Click(s, CellCentre(s, 0, 2));
    script_->ClearScript();
    script_->PushAnswer(Yes());
    QTest::mouseClick(Child<QWidget>(s, "btn_Del"), Qt::LeftButton);
    Settle();
    const std::vector<kwo::UIRequest> shown = script_->Shown();
    // A lone declared filing is still asked about first; its refusal is then one plain sentence
    // instead of the report a mixed selection gets.
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].text, "确认要删除这1条信息？");
    EXPECT_EQ(shown[1].text, "已申报数据不可删除。");
    EXPECT_EQ(Rows(s), 1);

    // Nothing ticked: the clerk is told to choose first.
    Click(s, QPoint(200, Grid(s)->visualItemRect(Grid(s)->topLevelItem(0)).bottom() + 40));
    // No answer is queued here, as the hint must be the single request, with no confirmation
    // before it.
    script_->ClearScript();
    QTest::mouseClick(Child<QWidget>(s, "btn_Del"), Qt::LeftButton);
    Settle();
    ASSERT_EQ(script_->Shown().size(), 1u);
    EXPECT_EQ(script_->Shown()[0].text, "请选择需要删除的数据。");
}

// The last argument of AddRow is the payee's status, and 1 makes 钱三 abnormal. The first filing has
// no such payee, yet it is held back too: one bad row stops the whole batch.
TEST_F(FQBADeclareTest, ASendWithAnAbnormalPayeeSendsNothingAndNamesThePayee) {
    const std::string first = AddFiling(1, false), second = AddFiling(2, false);
    AddRow(first, 1, "N1", "王一", 0);
    AddRow(second, 2, "N2", "赵二", 0);
    AddRow(second, 2, "N3", "钱三", 1);
    QWidget* s = Open();
    ASSERT_NE(s, nullptr);
    QTest::mouseClick(Child<QCheckBox>(s, "chkAll"), Qt::LeftButton);
    Settle();
    script_->ClearScript();
    ClickButton(s, "btnFSSB");
    ASSERT_EQ(script_->Shown().size(), 1u);
    EXPECT_EQ(script_->Shown()[0].text,
              "姓名[钱三]证照类型[居民身份证]证照号码[11010519800101N3]，人员状态为[非正常]，请修改。");
    // The refusal also drops the ticks, so the filings must be ticked again before another try.
    EXPECT_TRUE(Ticked(s).empty());
    EXPECT_TRUE(peer_->Filings().Received().empty());
}

TEST_F(FQBADeclareTest, ASentFilingWaitsThenTheFeedbackShowsItAcceptedWithItsNumber) {
    const std::string id = AddFiling(3, false);
    AddRow(id, 3, "N4", "孙四", 0);
    kwo::localbureau::FilingAnswer accept;
    accept.babh = "BA2024010099";
    // The peer's answer is registered under the filing's id before sending. It still reaches the
    // list only through btnHQFK, so the status after sending is 申报处理中, not 申报成功.
    peer_->Filings().SetAnswer(id, accept);
    QWidget* s = Open();
    ASSERT_NE(s, nullptr);
    Click(s, CellCentre(s, 0, 2));
    script_->ClearScript();
    ClickButton(s, "btnFSSB");
    std::vector<kwo::UIRequest> shown = script_->Shown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].kind, kwo::UIKind::ShowFile);
    EXPECT_EQ(shown[0].caption, "发送申报");
    EXPECT_NE(shown[0].text.find("已发送，请稍后获取反馈。"), std::string::npos) << shown[0].text;
    // By the time the click has returned, the file named by the request is gone; what it said has
    // to be taken from the request's text.
    EXPECT_FALSE(fs::exists(shown[0].value));
    EXPECT_EQ(Cell(s, 0, 6), QStringLiteral("申报处理中"));

    // Sending it again is refused before anything goes out.
    Click(s, CellCentre(s, 0, 2));
    script_->ClearScript();
    ClickButton(s, "btnFSSB");
    ASSERT_EQ(script_->Shown().size(), 1u);
    EXPECT_NE(script_->Shown()[0].text.find(" 为已申报数据，不可再次申报。"), std::string::npos);
    // The count stays 1, so the refused second send did not reach the peer. at() throws if the id
    // never arrived at all.
    EXPECT_EQ(peer_->Filings().Received().at(id), 1);

    Click(s, CellCentre(s, 0, 2));
    script_->ClearScript();
    ClickButton(s, "btnHQFK");
    // shown is a copy made after the first send, so it must be fetched again to hold the feedback.
    shown = script_->Shown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].caption, "反馈结果");
    EXPECT_NE(shown[0].text.find("申报成功，备案号：BA2024010099"), std::string::npos) << shown[0].text;
    EXPECT_EQ(Cell(s, 0, 6), QStringLiteral("申报成功"));
    EXPECT_EQ(Cell(s, 0, 3), QStringLiteral("BA2024010099"));
    EXPECT_EQ(Cell(s, 0, 5), QStringLiteral("1"));
    EXPECT_FALSE(kwo::ui::testing::SaveScreenshot(*frame_, "fqba-declare-accepted").isEmpty());
}

TEST_F(FQBADeclareTest, FeedbackIsRefusedForAFilingNeverSent) {
    AddFiling(1, false);
    QWidget* s = Open();
    ASSERT_NE(s, nullptr);
    Click(s, CellCentre(s, 0, 2));
    script_->ClearScript();
    ClickButton(s, "btnHQFK");
    ASSERT_EQ(script_->Shown().size(), 1u);
    // The brackets carry the status as the list words it for a filing not yet sent.
    EXPECT_EQ(script_->Shown()[0].text, "报表状态为[未申报]的报表不允许获取反馈");
    EXPECT_TRUE(Ticked(s).empty());
}

}  // namespace
}  // namespace filingscreens_test

// The payee list opened in the frame: rows, tabs, search, paging, deleting, hiding abnormal payees.

#include <gmock/gmock.h>

#include <QAbstractButton>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QScreen>
#include <QTableView>
#include <QTest>

#include "payees/screens/FrmNsrMgrView.h"
#include "payees/screens/tests/ScreenFixture.h"
#include "ui/kit/testing/ScreenTest.h"

namespace payeescreens_test {
namespace {

using kwo::payeescreens::TfrmNsrMgrView;
using ::testing::Contains;

// Open relies on OpenList embedding a view of the test's own build, which is what lets the cast to
// TfrmNsrMgrView succeed. A failed cast is reported and null is returned, but the calling test
// goes on running, so each test checks the pointer again with ASSERT_NE before using it.
class ListScreenTest : public ScreenTest {
  protected:
    TfrmNsrMgrView* Open() {
        auto* view = qobject_cast<TfrmNsrMgrView*>(OpenList());
        EXPECT_NE(view, nullptr);
        return view;
    }
};

TEST_F(ListScreenTest, OpensInTheFrameWithThePayeesTheirCountsAndBothTabs) {
    // The callback's index counts from 1, so i == 3 is 王五, who gets status 1 and the leaving date
    // 2021-06-30.
    Seed({"张三", "李四", "王五"}, [](kwo::INsrItem& p, int i) {
        if (i == 3) {
            p.SetNSRZT(1);
            p.SetLZRQ(*kwo::DateTime::FromParts(2021, 6, 30));
        }
    });
    TfrmNsrMgrView* view = Open();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->lblRecords->text(), QStringLiteral("共3条记录")) << ::testing::PrintToString(Messages());
    EXPECT_EQ(view->lblPage->text(), QStringLiteral("1/1"));
    EXPECT_EQ(view->edtPageSize->text(), QStringLiteral("1000"));
    // lblRecords counts the three rows, while lblTotal shows 2: 王五, whose status was changed
    // above, stays in the list but is left out of this figure.
    EXPECT_EQ(view->lblTotal->text(), QStringLiteral("2"));
    std::vector<std::string> names;
    for (kwo::INsrItem* p : view->GridPayees())
        names.push_back(p->GetXM());
    // The names are compared without regard to order, so the test does not depend on how the list
    // sorts by default.
    EXPECT_THAT(names, ::testing::UnorderedElementsAre("张三", "李四", "王五"));
    EXPECT_FALSE(view->lblTip->text().isEmpty());
    // The notice came once and is remembered for the agent.
    EXPECT_EQ(hub_->GetUserConfig()->ReadValue("ShowGNSMView_New", "IsShowGNSMView7", ""), "1");
    kwo::ui::testing::SaveScreenshot(*frame_, QStringLiteral("payees_list_domestic"));

    QTest::mouseClick(view->btnSearch, Qt::LeftButton);
    Settle();
    EXPECT_TRUE(view->pnlSearch->isVisible());
    EXPECT_EQ(view->btnSearch->text(), QStringLiteral("收折查询条件"));
    kwo::ui::testing::SaveScreenshot(*frame_, QStringLiteral("payees_list_search"));

    // One character is enough as a filter: 李 is found inside 李四 and in neither of the other names,
    // so three records become one.
    Type(view->edtXM, QStringLiteral("李"));
    QTest::mouseClick(view->btnQuery, Qt::LeftButton);
    Settle();
    EXPECT_EQ(view->lblRecords->text(), QStringLiteral("共1条记录"));

    // This emits the tab signal by hand, without a mouse event. SwitchGroup(1) then makes the
    // switch directly, so the checks below do not depend on the tab bar's own handling of a click.
    // The second group is empty because the seeded payees all carry resident identity cards.
    view->tabGroups->tabBarClicked(1);
    view->SwitchGroup(1);
    Settle();
    EXPECT_EQ(view->LayoutName(), "NSRJCXXB_WJR");
    EXPECT_EQ(view->lblRecords->text(), QStringLiteral("共0条记录"));
    EXPECT_EQ(view->edtXM->text(), QStringLiteral("李"));  // the typed filters stay
    kwo::ui::testing::SaveScreenshot(*frame_, QStringLiteral("payees_list_foreign"));
}

// The payee's states are read without scrolling sideways, in both groups and on the smallest frame the
// client opens (a 1280 x 720 screen at scale 1.5); the layout's own order stays for the exports.
TEST_F(ListScreenTest, ThePayeeStatesLieWithinTheListsFirstWidth) {
    Seed({"张三", "李四"});
    TfrmNsrMgrView* view = Open();
    ASSERT_NE(view, nullptr);
    // 1280 x 720 divided by 1.5 is about 853 x 480, so 810 x 456 is a little smaller than that
    // screen and leaves some room around the frame.
    frame_->resize(810, 456);
    Settle();
    for (int group : {0, 1}) {
        SCOPED_TRACE(group);
        view->SwitchGroup(group);
        Settle();
        kwo::ui::TVSTColumns& columns = view->Grid().Columns();
        kwo::ui::TVSTTable* table = view->Grid().Frame()->vstMain;
        QHeaderView* header = table->horizontalHeader();
        int right = 0;
        for (const char* caption : {"人员状态", "身份验证状态", "报送状态"}) {
            const int c = columns.IndexOfCaption(QString::fromUtf8(caption));
            ASSERT_GE(c, 0) << caption;
            // Two orders are compared here. The column's index must still come after the document
            // number, while the place where it is drawn, read from the header below, has to lie
            // further forward.
            EXPECT_GT(c, columns.IndexOfCaption(QStringLiteral("证照号码"))) << caption;
            ASSERT_FALSE(table->isColumnHidden(c)) << caption;
            // The column has to begin to the right of the fixed columns' width, so that it is not
            // counted as visible while lying under them.
            EXPECT_GE(header->sectionViewportPosition(c), table->FixedView()->width()) << caption;
            // Keeps the furthest right edge of the three columns. sectionViewportPosition already
            // takes scrolling into account, so the result can be compared directly with the
            // viewport's width.
            right = std::max(right, header->sectionViewportPosition(c) + header->sectionSize(c));
        }
        EXPECT_LE(right, table->viewport()->width());
        // The cells stay under their captions.
        if (group == 0) {
            // Row 0 exists only in group 0, since the seeded payees are not in the other group.
            // The model is asked by column index, which shows that moving the header sections has
            // not mixed up data and captions.
            auto& model = view->Grid().Model();
            EXPECT_EQ(
                model
                    .data(model.index(0, columns.IndexOfCaption(QStringLiteral("人员状态"))), Qt::DisplayRole)
                    .toString(),
                QStringLiteral("正常"));
        }
        kwo::ui::testing::SaveScreenshot(*frame_, QStringLiteral("payees_list_states_small_%1").arg(group));
    }
    // The query fields' captions are read whole there too.
    QTest::mouseClick(view->btnSearch, Qt::LeftButton);
    Settle();
    ASSERT_TRUE(view->pnlSearch->isVisible());
    // A label narrower than its size hint cuts its text. Hidden labels are skipped, because their
    // width says nothing about what the user reads.
    for (QLabel* caption : view->pnlSearch->findChildren<QLabel*>()) {
        if (caption->isVisible()) {
            EXPECT_GE(caption->width(), caption->sizeHint().width()) << caption->text().toStdString();
        }
    }
    kwo::ui::testing::SaveScreenshot(*frame_, QStringLiteral("payees_list_search_small"));
}

TEST_F(ListScreenTest, TheFrameOpensTheListByItsFunctionCode) {
    Seed({"张三", "李四"});
    // Opened by its code, the view comes from the loaded module and cannot be cast to the test's
    // class. It is therefore handled as a plain QWidget, and its label is found by object name.
    QWidget* view = OpenList(true);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->windowTitle(), QStringLiteral("人员信息采集"));
    auto* records = view->findChild<QLabel*>(QStringLiteral("lblRecords"));
    ASSERT_NE(records, nullptr);
    EXPECT_EQ(records->text(), QStringLiteral("共2条记录"));
}

TEST_F(ListScreenTest, ThePageSizeBoxKeepsToOneThroughTenThousandAndIsRemembered) {
    Seed({"张三"});
    TfrmNsrMgrView* view = Open();
    ASSERT_NE(view, nullptr);
    Clear();
    // No editingFinished follows this input, so the upper limit has to be enforced while the
    // digits are being typed, and the box has to return to 1000 at once.
    Type(view->edtPageSize, QStringLiteral("20000"));
    EXPECT_THAT(Messages(), Contains("每页最多显示10000条！"));
    EXPECT_EQ(view->edtPageSize->text(), QStringLiteral("1000"));
    struct Case {
        const char* typed;
        const char* kept;
    };
    // The cases run one after another in the same box. Zero, nothing and letters fall back to
    // 1000, and 50 is accepted. The 50 must stay last, as the two checks after the loop read the
    // value it leaves behind.
    for (const Case& c : {Case{"0", "1000"}, Case{"", "1000"}, Case{"abc", "1000"}, Case{"50", "50"}}) {
        SCOPED_TRACE(c.typed);
        Type(view->edtPageSize, QString::fromUtf8(c.typed));
        // Type neither presses Return nor moves the focus away, so the signal that ends editing is
        // emitted by hand.
        view->edtPageSize->editingFinished();
        Settle();
        EXPECT_EQ(view->edtPageSize->text(), QString::fromUtf8(c.kept));
    }
    EXPECT_EQ(Manager()->GetPageInfo()->GetPageSize(), 50);
    EXPECT_EQ(hub_->GetUserConfig()->ReadValue("SysConfig", "PageSize", ""), "50");
}

TEST_F(ListScreenTest, UpdateDatesListEveryoneUntouchedOrResetAndRefuseAReversedRange) {
    Seed({"张三", "李四"});
    TfrmNsrMgrView* view = Open();
    ASSERT_NE(view, nullptr);
    // The condition is fetched once and read again after the later queries, so the test also
    // requires the screen to go on using this same object.
    auto condition = Manager()->GetQueryCondition();
    EXPECT_EQ(condition->GetGXSJ_Q(), "0100-01-01");
    EXPECT_EQ(condition->GetGXSJ_Z(), "0100-01-01");
    EXPECT_EQ(view->lblRecords->text(), QStringLiteral("共2条记录"));

    QTest::mouseClick(view->btnSearch, Qt::LeftButton);
    QTest::mouseClick(view->btnReset, Qt::LeftButton);
    QTest::mouseClick(view->btnQuery, Qt::LeftButton);
    Settle();
    // Resetting leaves the start at 0100-01-01 and moves the end from there to 9999-12-31. Both
    // the untouched pair and this one must list the two payees, although the first pair taken
    // literally would span a single day.
    EXPECT_EQ(condition->GetGXSJ_Q(), "0100-01-01");
    EXPECT_EQ(condition->GetGXSJ_Z(), "9999-12-31");
    EXPECT_EQ(view->lblRecords->text(), QStringLiteral("共2条记录"));

    Clear();
    // The start lies one day after the end, the smallest reversed range. The query has to answer
    // with the message about the dates.
    view->dtpGXSJ_Q->SetDate(QDate(2024, 5, 2));
    view->dtpGXSJ_Z->SetDate(QDate(2024, 5, 1));
    QTest::mouseClick(view->btnQuery, Qt::LeftButton);
    EXPECT_THAT(Messages(), Contains("[更新时间]起始日期不能大于终止日期。"));
}

TEST_F(ListScreenTest, DeletingAsksWithTheNameOrTheCountAndHidingPresetsTheNormalStatus) {
    Seed({"张三", "李四", "王五"});
    TfrmNsrMgrView* view = Open();
    ASSERT_NE(view, nullptr);
    auto* table = view->Grid().Frame()->vstMain;
    Clear();
    // Nothing is selected yet, so a hint appears instead of the question.
    view->DeleteNSR();
    EXPECT_THAT(Messages(), Contains("请选择您要删除的纳税人信息。"));

    table->selectRow(0);
    // The name is taken from the selected row, because the test makes no assumption about which
    // payee comes first.
    const std::string first = view->SelectedPayees().at(0)->GetXM();
    Clear();
    // The answer is queued before the call that asks the question, since DeleteNSR needs it while
    // it is still running. Clear comes first in each round, so that the messages checked belong to
    // that round.
    Answer(0);  // no
    view->DeleteNSR();
    EXPECT_THAT(Messages(), Contains("您确认要删除[" + first + "]这个纳税人的信息吗？"));
    EXPECT_EQ(view->lblRecords->text(), QStringLiteral("共3条记录"));

    // With more than one row selected the question gives the count, here 3, in place of a name.
    table->selectAll();
    Clear();
    Answer(1);  // yes
    view->DeleteNSR();
    EXPECT_THAT(Messages(), Contains("您确认要删除这[3]个纳税人的信息吗？"));
    EXPECT_EQ(Manager()->GetCurrentNsrItems()->GetCount(), 0);

    Clear();
    // Hiding does two things that are both checked: it presets the status filter to 正常 and stores
    // the choice in the user's configuration. Showing again puts the filter back to its unselected
    // entry.
    view->HideAbnormal();
    EXPECT_EQ(view->cbbNSRZT->currentText(), QStringLiteral("正常"));
    EXPECT_TRUE(hub_->GetUserConfig()->GetHideNsr());
    view->ShowAbnormal();
    EXPECT_EQ(view->cbbNSRZT->currentText(), QStringLiteral("－请选择－"));
}

TEST_F(ListScreenTest, TheIdentityFetchRunsOnceADayAndTheFifteenDigitTipOnce) {
    // Payee 1 is the one the identity fetch asks about. Payees 2 and 3 have 15-digit numbers, so a
    // tip given per payee would be counted twice below.
    Seed({"张三", "李四", "王五"}, [](kwo::INsrItem& p, int i) {
        if (i == 1)
            p.SetRZZT(1);  // waiting for the police verification
        if (i >= 2)
            p.SetZZHM(i == 2 ? "110105900307002" : "110105900307003");
    });
    // Cleared before the list is opened, because the tip is expected during opening.
    Clear();
    TfrmNsrMgrView* view = Open();
    ASSERT_NE(view, nullptr);
    const std::string tip =
        "根据要求，使用居民身份证采集的人员，身份证件号码必须为18位。系统当前存在15位的人员，请修改为18位并重"
        "新报送。";
    auto count = [this](const std::string& text) {
        const auto m = Messages();
        return std::count(m.begin(), m.end(), text);
    };
    EXPECT_EQ(count(tip), 1);
    view->ShowSFZ15Tips();
    EXPECT_EQ(count(tip), 1);

    // Counts the requests for this path that the peer has seen so far. The comparison adds 1 for a
    // match and 0 otherwise.
    auto verifies = [this] {
        int n = 0;
        for (const auto& r : peer_->Seen())
            n += r.path == "/dkdj/api/J803";
        return n;
    };
    kwo::localbureau::PersonAnswer waiting;
    // The payee has to stay waiting through the first fetch. Once verified, there might be nobody
    // left to ask about, and the last call could not show that a new day brings a new request.
    waiting.verifyRzzt = "1";  // the police have not answered yet: the payee keeps waiting
    // IdNumber with the same birth date and sequence 1 gives the number that Seed stored for the
    // first payee.
    peer_->SetPerson(IdNumber("19900307", 1), waiting);
    view->GetIdentityVerifyResult();
    EXPECT_EQ(verifies(), 1);
    EXPECT_FALSE(hub_->GetUserConfig()->ReadValue("GetIdentityVerifyResult", "7", "").empty());
    view->GetIdentityVerifyResult();  // within the day: no second fetch
    EXPECT_EQ(verifies(), 1);
    // An old time is written over the stored one in place of waiting a day, so the next call
    // counts as due and the requests go from 1 to 2.
    hub_->GetUserConfig()->WriteValue("GetIdentityVerifyResult", "7", "2020-01-01 08:00:00");
    view->GetIdentityVerifyResult();
    EXPECT_EQ(verifies(), 2);
}

TEST_F(ListScreenTest, SortingOnPageOneSortsTheWholeResultAndOnALaterPageOnlyThatPage) {
    // The numbers tell a numeric order from a plain text order. By number they run A1, A2, A9,
    // A10, A30; as text they would run A1, A10, A2, A30, A9, and the first page of two would
    // already differ.
    const char* numbers[] = {"A10", "A9", "A2", "A30", "A1"};
    Seed({"甲", "乙", "丙", "丁", "戊"}, [&numbers](kwo::INsrItem& p, int i) { p.SetGH(numbers[i - 1]); });
    TfrmNsrMgrView* view = Open();
    ASSERT_NE(view, nullptr);
    Type(view->edtPageSize, QStringLiteral("2"));
    view->edtPageSize->editingFinished();
    Settle();
    auto jobs = [view] {
        std::vector<std::string> out;
        for (kwo::INsrItem* p : view->GridPayees())
            out.push_back(p->GetGH());
        return out;
    };
    const int gh = view->Grid().Columns().IndexOfPropName(QStringLiteral("GH"));
    ASSERT_GT(gh, 0);
    // The first click sorts ascending from page one. Page one then holds A1 and A2, and page two
    // goes on with A9 and A10, which is possible only if the five were sorted before being split
    // into pages.
    view->Grid().HeaderClicked(gh);
    Settle();
    EXPECT_EQ(jobs(), (std::vector<std::string>{"A1", "A2"}));
    QTest::mouseClick(view->btnPageNext, Qt::LeftButton);
    EXPECT_EQ(jobs(), (std::vector<std::string>{"A9", "A10"}));
    // The sort is kept with the column setting.
    EXPECT_NE(hub_->GetUserConfig()->ReadValue("ColumnSet_NSRJCXXB_ZGJ", "GH", "").find(",1"),
              std::string::npos);
    // Reversing page two alone turns A9, A10 into A10, A9. Sorting the whole result descending
    // would give A30, A10, A9, A2, A1 and put A9, A2 on this page, so the expected pair tells the
    // two apart.
    view->Grid().HeaderClicked(gh);  // descending, this page only
    Settle();
    EXPECT_EQ(jobs(), (std::vector<std::string>{"A10", "A9"}));
    EXPECT_EQ(view->lblPage->text(), QStringLiteral("2/3"));
}

TEST_F(ListScreenTest, TheNoticeShowsOnceAndTheFunctionStripOpensItAgain) {
    // Opening the list has already shown the automatic notice, and OpenList has answered it. The
    // two calls below start from that state.
    TfrmNsrMgrView* view = Open();
    ASSERT_NE(view, nullptr);
    bool shot = false;
    // The handler must be set up before ShowNoticeForm is called, because it has to press the
    // button while that call is showing the dialog.
    WhenModal([&shot](QWidget* notice) {
        kwo::ui::testing::SaveScreenshot(*notice, QStringLiteral("payees_notice"));
        shot = true;
        notice->findChild<QAbstractButton*>(QStringLiteral("btnOK"))->click();
    });
    view->ShowNoticeForm(false);
    EXPECT_TRUE(shot);
    // Automatic mode after it was shown: nothing comes.
    view->ShowNoticeForm(true);
    // Events are processed first, so that a notice shown with a delay would be up by the time of
    // the check.
    Settle();
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// Run again on the small screens (1280 x 720 and 1366 x 768, at 1 and 1.5): in the room the client's
// frame leaves the page beside its navigation (some 300 of the screen's width), every button and count
// of the list keeps its whole caption inside the list, and the notice lies inside the screen with its
// button in view.
TEST_F(ListScreenTest, TheToolBarsAndTheNoticeFitTheScreen) {
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // The size is set before the list is opened, so the page is laid out for the narrow room from
    // the start.
    frame_->setGeometry(screen.adjusted(0, 0, -300, 0));
    TfrmNsrMgrView* view = Open();
    ASSERT_NE(view, nullptr);
    Settle();
    const QRect inside = view->rect();
    for (QWidget* w : view->findChildren<QWidget*>()) {
        if (!w->isVisible() || !(qobject_cast<QAbstractButton*>(w) || qobject_cast<QLabel*>(w)))
            continue;
        // Keeps widgets one or two levels below the view. A descendant whose parent is not the
        // view has a grandparent too, so neither step up the tree meets a null.
        if (w->parentWidget() != view && w->parentWidget()->parentWidget() != view)
            continue;  // the list's own cells, the search panel's fields
        const QString text = qobject_cast<QAbstractButton*>(w) ? static_cast<QAbstractButton*>(w)->text()
                                                               : static_cast<QLabel*>(w)->text();
        // A label that wraps may be narrower than its size hint and still show its whole text, so
        // it is left out.
        if (text.isEmpty() || (qobject_cast<QLabel*>(w) && static_cast<QLabel*>(w)->wordWrap()))
            continue;
        EXPECT_GE(w->width(), w->sizeHint().width()) << text.toStdString();
        // A widget's own position is relative to its parent. It is mapped to the view before being
        // compared with the view's rectangle, as some of these widgets sit inside a bar.
        const QRect at(w->mapTo(view, QPoint(0, 0)), w->size());
        EXPECT_TRUE(inside.contains(at)) << text.toStdString();
    }
    kwo::ui::testing::SaveScreenshot(*frame_, QStringLiteral("payees_list_on_the_screen"));
    bool shot = false;
    WhenModal([&shot](QWidget* notice) {
        // frameGeometry includes the window's border and title, so these have to fit on the screen
        // as well.
        EXPECT_TRUE(notice->screen()->availableGeometry().contains(notice->frameGeometry()));
        auto* ok = notice->findChild<QAbstractButton*>(QStringLiteral("btnOK"));
        ASSERT_NE(ok, nullptr);
        EXPECT_TRUE(notice->rect().contains(QRect(ok->mapTo(notice, QPoint(0, 0)), ok->size())));
        kwo::ui::testing::SaveScreenshot(*notice, QStringLiteral("payees_notice_on_the_screen"));
        shot = true;
        ok->click();
    });
    view->ShowNoticeForm(false);
    EXPECT_TRUE(shot);
}

}  // namespace
}  // namespace payeescreens_test

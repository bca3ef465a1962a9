// The four-step main view and the two choices as a clerk uses them, and the main view opened in the
// frame by its function code.

#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableWidget>
#include <fstream>

#include "outside/fenwick/MainFrame.h"
#include "ui/kit/testing/ModalAnswers.h"
#include "ui/kit/testing/ScreenTest.h"
#include "ui/viewentry/ViewEmbedding.h"
#include "withholding/screens/ErrorItemList.h"
#include "withholding/screens/ExecuteYKYJFunction.h"
#include "withholding/screens/ScreenServices.h"
#include "withholding/screens/SelectReport.h"
#include "withholding/screens/YKYJViewMain.h"
#include "withholding/screens/testing/ScreensFixture.h"

namespace ykyj_screens_test {
namespace {

using kwo::ykyjscreens::Tfrm_SelectFuB;
using kwo::ykyjscreens::Tfrm_SelectSDXM;
using kwo::ykyjscreens::Tfrm_YKYJView_Main;

class MainViewTest : public ScreensTest {
  protected:
    std::unique_ptr<Tfrm_YKYJView_Main> Show(int width = 1000) {
        auto view = std::make_unique<Tfrm_YKYJView_Main>(0);
        view->resize(width, 640);
        view->show();
        Settle();
        return view;
    }
    static Tfrm_SelectSDXM* Choice() {
        return qobject_cast<Tfrm_SelectSDXM*>(kwo::ykyjscreens::StepInstance("06-02-00-00"));
    }
};

TEST_F(MainViewTest, AnEmptyMonthOpensStepOneWithTheTenIncomeItems) {
    auto view = Show();
    EXPECT_TRUE(view->btnTXBB->Down());
    EXPECT_EQ(view->ScheduleState(), 4);
    EXPECT_EQ(view->btnTXFB->TextEx(), QString());
    EXPECT_EQ(view->btnTaxCalc->TextEx(), QString());
    EXPECT_EQ(view->btnSBBBS->TextEx(), QString());
    // The buttons share the menu: (1000 - 20 - 20 - 3 x 10) / 4.
    EXPECT_EQ(view->btnTXBB->width(), 232);
    EXPECT_EQ(view->btnSBBBS->width(), 232);

    Tfrm_SelectSDXM* choice = Choice();
    ASSERT_NE(choice, nullptr);
    EXPECT_EQ(choice->parentWidget(), view->pnlMain);
    ASSERT_EQ(choice->Rows().size(), 10u);
    const char* codes[] = {"0101", "0103", "0110", "0108", "0401", "0401", "0501", "0601", "0111", "0109"};
    for (size_t i = 0; i < 10; ++i) {
        EXPECT_EQ(choice->Rows()[i].code, codes[i]) << i;
        EXPECT_EQ(choice->Rows()[i].status, QStringLiteral("未填写")) << i;
    }
    EXPECT_EQ(choice->Rows()[0].name, QStringLiteral("正常工资薪金所得"));
    EXPECT_TRUE(choice->Rows()[4].name.endsWith(QStringLiteral("(保险营销员、证券经纪人)")));
    EXPECT_EQ(choice->Rows()[4].fillCode, "06-02-06-00");
    EXPECT_TRUE(choice->Rows()[5].name.endsWith(QStringLiteral("(一般劳务、其他劳务)")));
    EXPECT_EQ(choice->Rows()[5].fillCode, "06-02-02-00");
    EXPECT_EQ(choice->lbl_NY->text(), QStringLiteral("2024年06月"));
    kwo::ui::testing::SaveScreenshot(*view, QStringLiteral("ykyj_main_step1_empty"));
}

// In the room a 1280 x 720 screen at scale 1.5 leaves beside the navigation the income items' columns,
// wider than the page as they are laid out, narrow to what they read: the clerk sees their amounts,
// states and fill links without scrolling.
TEST_F(MainViewTest, StepOnesColumnsCanBeReachedOnASmallScreen) {
    auto view = Show();
    view->resize(853 - 200, 480);
    Settle();
    Tfrm_SelectSDXM* choice = Choice();
    ASSERT_NE(choice, nullptr);
    QTableWidget* table = choice->VSTMain;
    const int last = table->columnCount() - 1;
    // The columns narrow to what they read: the amounts and the fill link are in sight unscrolled,
    // each column as wide as its caption and entries.
    EXPECT_LE(table->horizontalHeader()->length(), table->viewport()->width());
    for (int c = 0; c <= last; ++c) {
        const QAbstractItemView& list = *table;
        EXPECT_GE(table->columnWidth(c),
                  std::max(table->horizontalHeader()->sectionSizeHint(c), list.sizeHintForColumn(c)))
            << c;
    }
    const QRect link = table->visualRect(table->model()->index(0, last));
    EXPECT_TRUE(table->viewport()->rect().contains(link)) << "the fill link lies outside the page";
    kwo::ui::testing::SaveScreenshot(*view, QStringLiteral("ykyj_main_step1_small_screen"));
}

TEST_F(MainViewTest, TheChoiceCountsPayeesAndOpensTheFillListInTheFrame) {
    AddWageRows(3);
    auto view = Show();
    Tfrm_SelectSDXM* choice = Choice();
    ASSERT_NE(choice, nullptr);
    EXPECT_EQ(choice->Rows()[0].payees, 3);
    EXPECT_EQ(choice->Rows()[0].amount, *Amount::Parse("3030"));
    EXPECT_EQ(choice->Rows()[0].status, QStringLiteral("已填写"));
    EXPECT_EQ(choice->VSTMain->item(0, 2)->text(), QStringLiteral("3,030.00"));
    kwo::ui::testing::SaveScreenshot(*view, QStringLiteral("ykyj_main_step1_income_choice"));

    // A click on the amount only selects the row; the name opens the list in the frame.
    choice->CellClicked(4, 2);
    EXPECT_TRUE(frameCalls_.empty());
    EXPECT_EQ(choice->VSTMain->currentRow(), 4);
    choice->CellClicked(4, 0);
    choice->CellClicked(5, 4);
    ASSERT_EQ(frameCalls_.size(), 2u);
    EXPECT_NE(frameCalls_[0].find("06-02-06-00"), std::string::npos) << frameCalls_[0];
    EXPECT_NE(frameCalls_[0].find("SDXM=0401;"), std::string::npos) << frameCalls_[0];
    EXPECT_NE(frameCalls_[0].find("FYKYJMainForm=" + std::to_string(kwo::ui::ViewHandle(view.get()))),
              std::string::npos)
        << frameCalls_[0];
    EXPECT_NE(frameCalls_[0].find("PrevFuncCode=Q4700-06-01-00-00"), std::string::npos);
    EXPECT_NE(frameCalls_[1].find("06-02-02-00"), std::string::npos) << frameCalls_[1];
}

TEST_F(MainViewTest, StepThreeListsTheSchedulesAndAStepThatIsDownDoesNothing) {
    auto view = Show();
    view->btnTXFBClick();
    Settle();
    auto* schedules = qobject_cast<Tfrm_SelectFuB*>(kwo::ykyjscreens::StepInstance("06-03-00-00"));
    ASSERT_NE(schedules, nullptr);
    EXPECT_TRUE(view->btnTXFB->Down());
    EXPECT_FALSE(view->btnTXBB->Down());
    ASSERT_EQ(schedules->Rows().size(), 3u);
    EXPECT_EQ(schedules->Rows()[0].name, QStringLiteral("减免事项附表"));
    for (const auto& row : schedules->Rows()) {
        EXPECT_EQ(row.status, QStringLiteral("无需填写"));
        EXPECT_EQ(row.payees, 0);
    }
    kwo::ui::testing::SaveScreenshot(*view, QStringLiteral("ykyj_main_step3_schedules"));
    // Clicking the step that is down again keeps the same screen.
    view->btnTXFBClick();
    Settle();
    EXPECT_EQ(kwo::ykyjscreens::StepInstance("06-03-00-00"), schedules);
    // Opening step 1 again makes one new choice and frees the old one.
    QPointer<QWidget> first = kwo::ykyjscreens::StepInstance("06-02-00-00");
    view->btnTXBBClick();
    Settle();
    EXPECT_TRUE(first.isNull());
    EXPECT_NE(kwo::ykyjscreens::StepInstance("06-02-00-00"), nullptr);
    // Steps 2 and 4 press their buttons; their screens come with the calculation and declaring steps.
    view->btnTaxCalcClick();
    EXPECT_TRUE(view->btnTaxCalc->Down());
    kwo::ui::testing::SaveScreenshot(*view, QStringLiteral("ykyj_main_step2"));
    view->btnSBBBSClick();
    EXPECT_TRUE(view->btnSBBBS->Down());
    kwo::ui::testing::SaveScreenshot(*view, QStringLiteral("ykyj_main_step4"));
}

// Going to the declaration step lists the reduction details that match no reduction, for clearing.
TEST_F(MainViewTest, StepFourListsReductionDetailsWithoutIncome) {
    AddWageRows(1);
    Exec(
        "INSERT INTO KWO_YKYJ_JMMXB (KJYWRID, NSRID, SDYF, SDXM, JMSX, JMXZ, JMJE, JMFS, SJLY) "
        "VALUES (7, 'P0001', '202406', '0400', 'SXA031901000', '0099012799', 5, 0, 0)");
    auto view = std::make_unique<kwo::ykyjscreens::Tfrm_YKYJView_Main>(0);
    view->resize(1000, 640);
    view->show();
    Settle();
    bool listed = false;
    kwo::ui::testing::AnswerNextModal([&](QWidget& dialog) {
        auto& list = dynamic_cast<kwo::ykyjscreens::Tfrm_ErrorItemList&>(dialog);
        EXPECT_EQ(list.Title(), QStringLiteral("减免事项_错误提示"));
        ASSERT_EQ(list.Grid()->DataList().size(), 1u);
        const int error = list.Grid()->Columns().IndexOfPropName(QStringLiteral("ERRORMSG"));
        const int name = list.Grid()->Columns().IndexOfPropName(QStringLiteral("XM"));
        EXPECT_EQ(list.Grid()->Model().CellText(0, error),
                  QStringLiteral("未填写减税收入，无需填写减免事项附表"));
        EXPECT_EQ(list.Grid()->Model().CellText(0, name), QStringLiteral("王芳1"));
        kwo::ui::testing::SaveScreenshot(list, QStringLiteral("ykyj_check_result_reductions"));
        script_->PushAnswer({1, true, ""});
        QTest::mouseClick(list.btnClear, Qt::LeftButton);
        listed = true;
    });
    view->btnSBBBSClick();
    Settle();
    ASSERT_TRUE(listed);
    EXPECT_EQ(Scalar("SELECT count(*) FROM KWO_YKYJ_JMMXB WHERE KJYWRID = 7"), "0");
    EXPECT_TRUE(view->btnSBBBS->Down());
}

TEST_F(MainViewTest, TheButtonsSayWhatIsStillToDo) {
    struct Case {
        int sbbz, sbfkbz;
        bool feedback;
    };
    // Feedback awaited while the declaration is in process, or declared without any feedback yet.
    for (Case c : {Case{2, 5, true}, Case{2, 0, true}, Case{2, 1, false}, Case{0, 0, false}}) {
        Category()->GetDeclareManager()->ClearCurrentDeclareInfo();
        MarkDeclared(c.sbbz, c.sbfkbz);
        Tfrm_YKYJView_Main view(0);
        EXPECT_EQ(view.AwaitsFeedback(), c.feedback) << c.sbbz << "/" << c.sbfkbz;
        EXPECT_EQ(view.btnSBBBS->TextEx(), c.feedback ? QStringLiteral("(请及时获取反馈)") : QString());
        EXPECT_EQ(view.btnSBBBS->GuideStyleIndex(), c.feedback ? 0 : 1);
    }
}

TEST_F(MainViewTest, TheAnnualBonusCleanUpTouchesOnlyTheAgentsUndeclaredMonthsOnce) {
    auto bonus = [this](int agent, const char* month, const char* nsrid) {
        Exec(std::string(
                 "INSERT INTO KWO_YKYJ_QNJMXB (KJYWRID, NSRID, WYID, QSRQ, ZZRQ, SDYF, SDXM, KJYF, SRE, NJ, "
                 "SYJKBX, BQQTKCHJ, KCJJCHJ) VALUES (") +
             std::to_string(agent) + ", '" + nsrid + "', '" + nsrid + "', '2024-01-01', '2024-12-31', '" +
             month + "', '0103', '" + month + "', 50000, 100, 200, 300, 300)");
    };
    bonus(7, "202406", "A");
    bonus(7, "202405", "B");
    bonus(8, "202406", "C");
    Exec("INSERT INTO KWO_YKYJ_SBZB (KJYWRID, SDYF, SBCS, SBBZ, SBFKBZ) VALUES (7, '202405', 1, 2, 1)");
    { Tfrm_YKYJView_Main view(0); }
    EXPECT_EQ(Scalar("SELECT NJ || '/' || SYJKBX || '/' || BQQTKCHJ || '/' || GXBZ FROM KWO_YKYJ_QNJMXB "
                     "WHERE NSRID = 'A'"),
              "0/0/0/1");
    // The declared month and the other agent keep their rows.
    EXPECT_EQ(Scalar("SELECT NJ FROM KWO_YKYJ_QNJMXB WHERE NSRID = 'B'"), "100");
    EXPECT_EQ(Scalar("SELECT NJ FROM KWO_YKYJ_QNJMXB WHERE NSRID = 'C'"), "100");
    ASSERT_FALSE(Messages().empty());
    EXPECT_EQ(Messages().back().rfind("根据相关政策规定", 0), 0u);
    // Once per agent: a later view asks nothing.
    const size_t shown = Messages().size();
    Exec("UPDATE KWO_YKYJ_QNJMXB SET NJ = 5 WHERE NSRID = 'A'");
    { Tfrm_YKYJView_Main view(0); }
    EXPECT_EQ(Messages().size(), shown);
}

TEST_F(MainViewTest, ChoicesOpenOnlyThroughTheStepDispatcher) {
    EXPECT_EQ(kwo::ykyjscreens::ShowYKYJStep(0, nullptr, "Code=06-02-00-00;"), -1);
    QWidget panel;
    EXPECT_EQ(kwo::ykyjscreens::ShowYKYJStep(0, &panel, "Code=06-99-00-00;"), -1);
    EXPECT_EQ(kwo::ykyjscreens::FillStatusText(0), QStringLiteral("全部"));
    EXPECT_EQ(kwo::ykyjscreens::FillStatusText(4), QStringLiteral("无需填写"));
}

// The screens module as the client loads it: the frame opens "综合所得申报" by its function code.
TEST_F(MainViewTest, TheFrameOpensTheMainViewByItsFunctionCode) {
    AddWageRows(2);
    const fs::path modules = dir_ / "modules";
    fs::create_directories(modules);
    fs::create_symlink(fs::path(KWO_STAGE_DIR) / "prepayscreens.so", modules / "prepayscreens.so");
    std::ofstream(modules / "ServiceConfig.app") << "[Modules]\nprepayscreens.so\n";
    auto frame = std::make_unique<kwo::fenwick::TMainFrame>();
    std::string error;
    ASSERT_TRUE(frame->StartServices((modules / "ServiceConfig.app").string(), error)) << error;
    frame->resize(1200, 760);
    frame->show();
    const intptr_t handle = frame->OpenView("06-01-00-00", "");
    Settle();
    QWidget* view = kwo::ui::ViewFromHandle(handle);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->objectName(), QStringLiteral("Tfrm_YKYJView_Main"));
    auto* pages = frame->findChild<QTabWidget*>();
    ASSERT_NE(pages, nullptr);
    EXPECT_EQ(pages->tabText(pages->currentIndex()), QStringLiteral("预扣预缴主界面"));
    QWidget* choice = view->findChild<QWidget*>(QStringLiteral("Tfrm_SelectSDXM"));
    ASSERT_NE(choice, nullptr);
    auto* grid = choice->findChild<QTableWidget*>();
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->rowCount(), 10);
    EXPECT_EQ(grid->item(0, 1)->text(), QStringLiteral("2"));
    kwo::ui::testing::SaveScreenshot(*frame, QStringLiteral("ykyj_frame_main_view"));
    // The choice screens open only inside the main view; the fill list opens by its code.
    const size_t told = Messages().size();
    EXPECT_EQ(frame->OpenView("06-02-00-00", ""), -1);
    EXPECT_GT(Messages().size(), told);
    const intptr_t list = frame->OpenView(
        "06-02-01-00", "SDXM=0101;NbFuncCode=06-02-01-00;FYKYJMainForm=" + std::to_string(handle) + ";");
    EXPECT_NE(list, -1);
    ASSERT_NE(kwo::ui::ViewFromHandle(list), nullptr);
    Settle();
    kwo::ui::testing::SaveScreenshot(*frame, QStringLiteral("ykyj_frame_wage_list"));
    frame->StopServices();
}

}  // namespace
}  // namespace ykyj_screens_test

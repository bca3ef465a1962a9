// The declaration view as a clerk meets it: the codes the module answers, the income step with its
// categories and totals, the declaration step's buttons and checks, and the month sent to the local
// bureau peer with its feedback read in the memo.

#include <QHeaderView>
#include <QLocale>
#include <fstream>

#include "framework/records/RecordCreators.h"

#include "declaring/screens/DeclareNotify.h"
#include "declaring/screens/FrmTaxEditBase.h"
#include "nonresident/managers/FJMCategoryManager.h"
#include "nonresident/managers/KindManagers.h"
#include "nonresident/screens/FJMDeclareSource.h"
#include "nonresident/screens/tests/ScreensFixture.h"
#include "ui/kit/testing/ModalAnswers.h"
#include "ui/kit/testing/ScreenTest.h"
#include "ui/viewentry/ViewEmbedding.h"

namespace fjm_screens_test {
namespace {

using kwo::ui::TFrmDeclareMgr;

using DeclareViewTest = ScreensTest;

TEST_F(DeclareViewTest, CodesOutsideTheTableAndAnEditorWithoutItsRecordOpenNothing) {
    for (const char* code : {"09-02-18-00", "09-01-00-01", "09-02-1-00", ""})
        EXPECT_EQ(frame_->OpenView(code, ""), -1) << code;
    EXPECT_EQ(frame_->OpenView("09-02-16-00", "GQZRWYID=W1;"), -1);
    EXPECT_NE(LogText().find("ShowGQZRFBEditor 参数【GQZRWYID=W1;】异常"), std::string::npos);
    EXPECT_EQ(frame_->OpenView("09-02-16-00", "PreHandle=12345;GQZRWYID=W404;"), -1);
    EXPECT_NE(LogText().find("ShowGQZRFBEditor 唯一ID【W404】无对应的记录。"), std::string::npos);
}

TEST_F(DeclareViewTest, TheIncomeStepGroupsTheKindsAndShowsWhatIsFilled) {
    AddPayee("PA", "Smith PA");
    AddRow("LWBC", "PA", "5000");
    TFrmDeclareMgr* view = OpenDeclareView();
    ASSERT_TRUE(view);
    EXPECT_EQ(view->Step(), 1);
    EXPECT_EQ(view->lblSDYF->text(), QStringLiteral("2024年06月"));
    QTreeWidget* grid = view->VSTFLSDGrid;
    // A category of several kinds is a group with "--"; a single kind stands alone; the lease
    // category ("0803") stays a group of its one kind.
    QTreeWidgetItem* wages = RowNamed(grid, QStringLiteral("工资、薪金所得"));
    ASSERT_TRUE(wages);
    EXPECT_EQ(wages->childCount(), 5);
    EXPECT_EQ(wages->text(1), QStringLiteral("--"));
    QTreeWidgetItem* lease = RowNamed(grid, QStringLiteral("财产租赁所得"));
    ASSERT_TRUE(lease);
    EXPECT_EQ(lease->childCount(), 1);
    QTreeWidgetItem* labour = RowNamed(grid, QStringLiteral("劳务报酬所得"));
    ASSERT_TRUE(labour);
    EXPECT_EQ(labour->parent(), nullptr);
    EXPECT_EQ(labour->text(1), QStringLiteral("已填写"));
    EXPECT_EQ(labour->text(2), QStringLiteral("1"));
    EXPECT_EQ(labour->text(3), QStringLiteral("5,000.00"));
    EXPECT_EQ(labour->text(4), QStringLiteral("190.00"));
    EXPECT_EQ(labour->text(6), QStringLiteral("填写  清除数据"));
    QTreeWidgetItem* author = RowNamed(grid, QStringLiteral("稿酬所得"));
    ASSERT_TRUE(author);
    EXPECT_EQ(author->text(1), QStringLiteral("未填写"));
    EXPECT_EQ(author->text(6).trimmed(), QStringLiteral("填写"));
    kwo::ui::testing::SaveScreenshot(*frame_, "fjm-declare-step1");

    view->SwitchStep(2);
    ASSERT_EQ(view->VSTFLSDFBGrd->topLevelItemCount(), 2);
    EXPECT_EQ(view->VSTFLSDFBGrd->topLevelItem(0)->text(0), QStringLiteral("减免事项附表"));
    EXPECT_EQ(view->VSTFLSDFBGrd->topLevelItem(1)->text(1), QStringLiteral("无需填写"));
    kwo::ui::testing::SaveScreenshot(*frame_, "fjm-declare-step2");
}

// A clerk adds and changes labour remuneration in its list opened from the navigation while the
// declaration view is open: 返回 and the view's tab show the month as it now stands. A non-resident's
// labour remuneration is taxed monthly on four fifths of it (over 4,000): 10 % less 210 up to 12,000
// taxable, 20 % less 1,410 up to 25,000.
TEST_F(DeclareViewTest, TheViewShowsWhatAListBesideItChanged) {
    const auto tax = [](int64_t income) {
        const int64_t taxable = income * 4 / 5;
        return taxable <= 12000 ? taxable / 10 - 210 : taxable / 5 - 1410;
    };
    const auto money = [](int64_t yuan) { return QLocale(QLocale::English).toString(double(yuan), 'f', 2); };
    const auto figures = [&](std::initializer_list<int64_t> incomes) {
        int64_t income = 0, due = 0;
        for (int64_t i : incomes) {
            income += i;
            due += tax(i);
        }
        return KindFigures{static_cast<int>(incomes.size()), money(income), money(due)};
    };
    AddPayee("PA", "Smith PA");
    AddPayee("PB", "Jones PB");
    AddRow("LWBC", "PA", "5000");
    ASSERT_NO_FATAL_FAILURE(ExpectTheViewFollowsAListBesideIt(
        {"09-01-00-00", "09-02-05-00", QStringLiteral("劳务报酬所得"),
         [](kwo::ui::TfrmTaxEditBase& editor) {
             ASSERT_TRUE(PickPayee(*editor.edtXM, QStringLiteral("Jones")));
             kwo::ui::testing::TypeInto(*editor.Field("SRE"), QStringLiteral("8000"));
         },
         QStringLiteral("Smith PA"),
         [](kwo::ui::TfrmTaxEditBase& editor) {
             kwo::ui::testing::TypeInto(*editor.Field("SRE"), QStringLiteral("20000"));
         },
         figures({5000}), figures({5000, 8000}), figures({20000, 8000})}));
}

// The income step lists the module's kinds under their categories as the clerk has always met them:
// a category of several kinds (and the lease category) a group, a category of one kind that kind alone.
TEST_F(DeclareViewTest, TheIncomeStepListsEveryKindUnderItsCategory) {
    TFrmDeclareMgr* view = OpenDeclareView();
    ASSERT_TRUE(view);
    QTreeWidget* grid = view->VSTFLSDGrid;
    std::vector<std::string> shown;
    for (int i = 0; i < grid->topLevelItemCount(); ++i) {
        QTreeWidgetItem* row = grid->topLevelItem(i);
        std::string line = row->text(0).toStdString();
        for (int c = 0; c < row->childCount(); ++c)
            line += (c == 0 ? ": " : ", ") + row->child(c)->text(0).toStdString();
        shown.push_back(line);
    }
    const std::vector<std::string> expected = {
        "工资、薪金所得: 正常工资薪金, 外籍人员数月奖金, 解除劳动合同一次性补偿金, 个人股权激励收入, "
        "全年一次性奖金收入",
        "劳务报酬所得",
        "稿酬所得",
        "特许权使用费所得",
        "利息股息红利所得",
        "财产租赁所得: 其他财产租赁所得",
        "财产转让所得: 财产拍卖所得及回流文物拍卖所得, 股权转让所得, 其他财产转让所得",
        "偶然所得",
    };
    EXPECT_EQ(shown, expected);
}

// Every kind of the table is in the shipped configuration, the menus and on the declaration screen,
// and the configuration and the menu entries are what the table writes (run fjm_kinds_gen).
TEST_F(DeclareViewTest, EveryKindOfTheTableIsConfiguredInTheMenusAndOnTheScreen) {
    TFrmDeclareMgr* view = OpenDeclareView();
    ASSERT_TRUE(view);
    ExpectKindsOffered(kwo::FJMKindFamily(), kwo::KindEntries(kwo::FJMKindEntries()), view->VSTFLSDGrid);
}

TEST_F(DeclareViewTest, ClearingAKindAsksFirstAndEmptiesItsMonth) {
    AddPayee("PA", "Smith PA");
    AddRow("LWBC", "PA", "5000");
    TFrmDeclareMgr* view = OpenDeclareView();
    ASSERT_TRUE(view);
    QTreeWidgetItem* labour = RowNamed(view->VSTFLSDGrid, QStringLiteral("劳务报酬所得"));
    ASSERT_TRUE(labour);
    script_->PushAnswer({0, false, ""});  // "no" keeps the rows
    view->IncomeCellClicked(labour, 6, QStringLiteral("清除数据"));
    EXPECT_EQ(Messages().back(), "确定删除该所得项目数据吗？");
    EXPECT_EQ(Scalar("SELECT count(*) FROM KWO_FJM_LDSDB WHERE SDYF='202406'"), "1");
    script_->PushAnswer({1, false, ""});
    labour = RowNamed(view->VSTFLSDGrid, QStringLiteral("劳务报酬所得"));
    view->IncomeCellClicked(labour, 6, QStringLiteral("清除数据"));
    Settle();
    EXPECT_EQ(Scalar("SELECT count(*) FROM KWO_FJM_LDSDB WHERE SDYF='202406'"), "0");
    EXPECT_EQ(RowNamed(view->VSTFLSDGrid, QStringLiteral("劳务报酬所得"))->text(1), QStringLiteral("未填写"));
}

TEST_F(DeclareViewTest, TheMonthIsSentToTheBureauAndItsFeedbackReadInTheMemo) {
    AddPayee("PA", "Smith PA");
    AddRow("LWBC", "PA", "5000");
    TFrmDeclareMgr* view = OpenDeclareView();
    ASSERT_TRUE(view);
    view->btnSBBBSClick();
    Settle();
    EXPECT_EQ(view->Step(), 3);
    EXPECT_EQ(view->lblRS->text(), QStringLiteral("1"));
    EXPECT_EQ(view->lblSRZE->text(), QStringLiteral("5,000.00"));
    ASSERT_EQ(view->ActionButtons().size(), 1u);
    EXPECT_EQ(view->ActionButtons()[0]->text(), QStringLiteral("发送申报"));
    // A past month is in its declaration period: the kind may be declared.
    QTreeWidgetItem* labour = RowNamed(view->declareGrid, QStringLiteral("劳务报酬所得"));
    ASSERT_TRUE(labour);
    EXPECT_EQ(labour->text(6), QStringLiteral("是"));
    kwo::ui::testing::SaveScreenshot(*frame_, "fjm-declare-step3");

    QTest::mouseClick(view->ActionButtons()[0], Qt::LeftButton);
    // Once the bureau has answered no second send is offered, not even before the step is drawn anew.
    for (QPushButton* button : view->ActionButtons())
        EXPECT_FALSE(button->text() == QStringLiteral("发送申报") && button->isEnabled());
    Settle();
    ASSERT_EQ(peer_->Declarations().Received().size(), 1u) << testing::PrintToString(Messages());
    EXPECT_EQ(Messages().back(), "已成功发送申报，请稍候获取反馈结果。");
    Settle();
    ASSERT_EQ(view->ActionButtons().size(), 1u);
    QPushButton* feedback = view->ActionButtons()[0];
    EXPECT_EQ(feedback->text(), QStringLiteral("获取反馈"));
    // The one button stands 12 pixels from the right edge.
    EXPECT_EQ(view->pnlOperaterRight->width() - (feedback->x() + feedback->width()), 12);
    QTest::mouseClick(feedback, Qt::LeftButton);
    Settle();
    const QString memo = view->mmoInfo->toPlainText();
    EXPECT_TRUE(memo.startsWith(QStringLiteral("【非居民代扣代缴申报表】反馈结果："))) << memo.toStdString();
    EXPECT_TRUE(memo.contains(QStringLiteral("申报成功"))) << memo.toStdString();
    kwo::ui::testing::SaveScreenshot(*frame_, "fjm-declare-feedback");

    // The memo goes into a text file of the clerk's choice.
    const std::string file = (dir_ / "result.txt").string();
    script_->PushAnswer({1, false, file});
    QTest::mouseClick(view->pnlStreamInfo, Qt::LeftButton);
    EXPECT_EQ(Messages().back(), "文件保存成功。");
    EXPECT_TRUE(fs::exists(file));
}

TEST_F(DeclareViewTest, OutsideTheDeclarationPeriodNothingMayBeDeclared) {
    AddPayee("PA", "Smith PA");
    const std::string now = kwo::DateTime::Now().MonthText();
    ASSERT_TRUE(hub_->GetSystemBusinessInfo()->SwitchSDYF(now, 0, nullptr));
    TFrmDeclareMgr* view = OpenDeclareView();
    ASSERT_TRUE(view);
    view->btnSBBBSClick();
    Settle();
    int rows = 0;
    for (QTreeWidgetItemIterator it(view->declareGrid); *it; ++it) {
        if ((*it)->childCount() > 0) {
            EXPECT_EQ((*it)->text(6), QStringLiteral("--"));
            continue;
        }
        EXPECT_EQ((*it)->text(6), QStringLiteral("否")) << (*it)->text(0).toStdString();
        ++rows;
    }
    EXPECT_GE(rows, 2);
    EXPECT_NE(Messages().back().find("今天还未到法定申报期"), std::string::npos) << Messages().back();
}

TEST_F(DeclareViewTest, AbnormalLabourPayeesNameTheEmploymentTypeAndStopTheSend) {
    AddPayee("PA", "Smith PA", 29);
    AddRow("LWBC", "PA", "5000");
    // The payee became an employee: labour remuneration does not fit any more.
    nsr_->GetAllNsrItems()->GetNsrItem(0)->SetSFGY(10);
    TFrmDeclareMgr* view = OpenDeclareView();
    ASSERT_TRUE(view);
    view->btnSBBBSClick();
    Settle();
    const QStringList lines = view->CheckMessages();
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_EQ(lines.first(), QStringLiteral("【非居民代扣代缴申报表】校验结果："));
    EXPECT_TRUE(lines.join('\n').contains(QStringLiteral("或任职受雇从业类型不可填写对应劳务报酬")))
        << lines.join('\n').toStdString();
    EXPECT_TRUE(lines.join('\n').contains(QStringLiteral("姓名【Smith PA】")))
        << lines.join('\n').toStdString();
    ASSERT_FALSE(view->ActionButtons().empty());
    EXPECT_FALSE(view->ActionButtons()[0]->isEnabled());
    kwo::ui::testing::SaveScreenshot(*frame_, "fjm-declare-checks");
}

TEST_F(DeclareViewTest, NotificationsReachOnlyALiveView) {
    TFrmDeclareMgr* view = OpenDeclareView();
    ASSERT_TRUE(view);
    const intptr_t handle = kwo::ui::ViewHandle(view);
    EXPECT_TRUE(kwo::ui::SendDeclareNotify(handle, kwo::ui::WM_FJM_GOTOSTAGE, 3));
    EXPECT_EQ(view->Step(), 3);
    delete view;
    Settle();
    EXPECT_FALSE(kwo::ui::LiveWidget(handle));
    EXPECT_FALSE(kwo::ui::SendDeclareNotify(handle, kwo::ui::WM_FJM_DATACHANGED, 1));
}

}  // namespace
}  // namespace fjm_screens_test

namespace fjm_screens_test {
namespace {

TEST_F(DeclareViewTest, TheEquityTransferFormOpensFromStepTwo) {
    TFrmDeclareMgr* view = OpenDeclareView();
    ASSERT_TRUE(view);
    view->SwitchStep(2);
    QTreeWidgetItem* equity = view->VSTFLSDFBGrd->topLevelItem(1);
    ASSERT_TRUE(equity);
    const QRect cell = view->VSTFLSDFBGrd->visualItemRect(equity);
    QTest::mouseClick(view->VSTFLSDFBGrd->viewport(), Qt::LeftButton, {}, QPoint(40, cell.center().y()));
    Settle();
    EXPECT_EQ(frame_->Views().size(), 2u);
}

TEST_F(DeclareViewTest, AFunctionTheFrameCannotOpenIsToldWithTheFramesOwnMessage) {
    TFrmDeclareMgr* view = OpenDeclareView();
    ASSERT_TRUE(view);
    // No module answers the code: the frame refuses, and the view shows its reason.
    kwo::fjmscreens::TFJMDeclareSource source;
    source.OpenFunction("300-09-02-99-00", "", view);
    Settle();
    const std::vector<std::string> shown = Messages();
    ASSERT_FALSE(shown.empty());
    EXPECT_NE(shown.back().find("09-02-99-00"), std::string::npos) << shown.back();
    EXPECT_EQ(frame_->Views().size(), 1u);
}

TEST_F(DeclareViewTest, AResultFileShowsInTheMemoAndIsDeleted) {
    TFrmDeclareMgr* view = OpenDeclareView();
    ASSERT_TRUE(view);
    view->btnSBBBSClick();
    const fs::path file = dir_ / "result.txt";
    std::ofstream(file) << "申报反馈信息：申报成功";
    Ref<kwo::IErrorInfo> error = kwo::NewErrorInfo();
    error->SetError(2, file.string());
    view->ShowResultInMemo(error.get());
    EXPECT_EQ(view->mmoInfo->toPlainText(),
              QStringLiteral("【非居民代扣代缴申报表】反馈结果：\n申报反馈信息：申报成功"));
    EXPECT_FALSE(fs::exists(file));
    // Any other code than 1, -1 and 2 says nothing beyond the heading.
    error->SetError(7, "ignored");
    view->ShowResultInMemo(error.get());
    EXPECT_EQ(view->mmoInfo->toPlainText(), QStringLiteral("【非居民代扣代缴申报表】反馈结果：\n"));
}

// The action buttons' captions, and a click on the one of `caption` (false when it is not shown).
QStringList ActionCaptions(TFrmDeclareMgr& view) {
    QStringList captions;
    for (QPushButton* b : view.ActionButtons())
        captions << b->text();
    return captions;
}

bool ClickAction(TFrmDeclareMgr& view, const QString& caption) {
    for (QPushButton* b : view.ActionButtons())
        if (b->text() == caption && b->isEnabled()) {
            QTest::mouseClick(b, Qt::LeftButton);
            return true;
        }
    return false;
}

TEST_F(DeclareViewTest, AnAcceptedMonthIsAmendedAndInvalidatedFromTheViewWithTheBureau) {
    AddPayee("PA", "Smith PA");
    AddRow("LWBC", "PA", "5000");
    TFrmDeclareMgr* view = OpenDeclareView();
    ASSERT_TRUE(view);
    view->btnSBBBSClick();
    Settle();
    ASSERT_TRUE(ClickAction(*view, QStringLiteral("发送申报")));
    Settle();
    ASSERT_TRUE(ClickAction(*view, QStringLiteral("获取反馈")));
    Settle();
    ASSERT_EQ(peer_->Declarations().Received().size(), 1u);
    EXPECT_EQ(ActionCaptions(*view), (QStringList{QStringLiteral("获取反馈"), QStringLiteral("作废申报"),
                                                  QStringLiteral("更正申报")}));
    EXPECT_EQ(view->lblSBLX->text(), QStringLiteral("正常申报"));

    // The amendment starts, the month may be declared again, and revoking it brings the accepted
    // declaration back.
    ASSERT_TRUE(ClickAction(*view, QStringLiteral("更正申报")));
    Settle();
    EXPECT_EQ(Messages().back(), "已启动更正申报，您可在报表填写中修改申报数据后重新申报。");
    EXPECT_EQ(view->lblSBLX->text(), QStringLiteral("更正申报"));
    EXPECT_TRUE(ActionCaptions(*view).contains(QStringLiteral("发送申报")))
        << ActionCaptions(*view).join(',').toStdString();
    EXPECT_TRUE(ActionCaptions(*view).contains(QStringLiteral("撤销更正")));
    kwo::ui::testing::SaveScreenshot(*frame_, "fjm-declare-amending");
    // The non-resident step revokes without a question, so no answer waits for it.
    ASSERT_TRUE(ClickAction(*view, QStringLiteral("撤销更正")));
    Settle();
    EXPECT_EQ(view->lblSBLX->text(), QStringLiteral("正常申报"));
    EXPECT_TRUE(ActionCaptions(*view).contains(QStringLiteral("作废申报")))
        << ActionCaptions(*view).join(',').toStdString();

    // An invalidation throws away an accepted month, so it asks first with the month and the report;
    // answered no, nothing goes to the bureau.
    const std::string question =
        "确定要作废" + view->lblSDYF->text().toStdString() + "的非居民代扣代缴申报吗？";
    script_->PushAnswer({0, false, ""});
    ASSERT_TRUE(ClickAction(*view, QStringLiteral("作废申报")));
    Settle();
    EXPECT_EQ(Messages().back(), question);
    ASSERT_EQ(peer_->Declarations().Received().size(), 1u);
    EXPECT_TRUE(peer_->Declarations().Received()[0].zfpch.empty());
    EXPECT_TRUE(ActionCaptions(*view).contains(QStringLiteral("作废申报")));

    // Answered yes, the invalidation goes to the bureau; its feedback leaves the month to be declared
    // anew.
    script_->PushAnswer({1, false, ""});
    ASSERT_TRUE(ClickAction(*view, QStringLiteral("作废申报")));
    Settle();
    EXPECT_EQ(Messages().back(), question);
    ASSERT_EQ(peer_->Declarations().Received().size(), 1u);
    EXPECT_FALSE(peer_->Declarations().Received()[0].zfpch.empty()) << testing::PrintToString(Messages());
    ASSERT_TRUE(ClickAction(*view, QStringLiteral("获取反馈")));
    Settle();
    EXPECT_TRUE(peer_->Declarations().Received()[0].invalidated);
    EXPECT_EQ(ActionCaptions(*view), QStringList{QStringLiteral("发送申报")});
    kwo::ui::testing::SaveScreenshot(*frame_, "fjm-declare-invalidated");
}

}  // namespace
}  // namespace fjm_screens_test

// The declaration step as a clerk meets it: one row of every income kind with the month's totals and
// the schedules beside it, the checks before a send, the month sent to the local bureau peer with the
// countdown before the feedback, and an amendment started and revoked.

#include "classified/screens/tests/ClassScreensFixture.h"
#include "declaring/screens/FrmFeedbackWaiting.h"
#include "framework/records/RecordCreators.h"
#include "ui/kit/testing/ModalAnswers.h"
#include "ui/kit/testing/ScreenTest.h"

namespace flsd_screens_test {
namespace {

using kwo::ui::TFrmDeclareMgr;
namespace t = kwo::ui::testing;

class SendingTest : public ClassScreensTest {
  protected:
    TFrmDeclareMgr* OpenSending() {
        TFrmDeclareMgr* view = OpenDeclareView();
        if (view) {
            view->btnSBBBSClick();
            Settle();
        }
        return view;
    }
    static QPushButton* Button(TFrmDeclareMgr& view, const QString& caption) {
        for (QPushButton* b : view.ActionButtons())
            if (b->text() == caption)
                return b;
        return nullptr;
    }
    static QStringList TopRows(TFrmDeclareMgr& view) {
        QStringList rows;
        for (int i = 0; i < view.declareGrid->topLevelItemCount(); ++i)
            rows << view.declareGrid->topLevelItem(i)->text(0) + "=" +
                        view.declareGrid->topLevelItem(i)->text(6);
        return rows;
    }
};

TEST_F(SendingTest, OneSummaryRowHoldsTheKindsAndTheHeadShowsTaxPayableAndTaxToWithhold) {
    AddResident("PA", "张三");
    AddResident("PB", "李四");
    AddRow("LGH", "PA", "10000");
    AddRow("CCZR", "PB", "5000");
    TFrmDeclareMgr* view = OpenSending();
    ASSERT_TRUE(view);
    EXPECT_EQ(view->Step(), 3);
    EXPECT_EQ(TopRows(*view),
              (QStringList{QStringLiteral("一般分类所得=是"), QStringLiteral("减免事项附表=是"),
                           QStringLiteral("捐赠扣除附表=是"), QStringLiteral("个人股东股权转让信息表=是")}));
    QTreeWidgetItem* top = view->declareGrid->topLevelItem(0);
    EXPECT_EQ(top->text(1), QStringLiteral("2"));
    EXPECT_EQ(top->text(2), QStringLiteral("15,000.00"));
    QTreeWidgetItem* transfer = RowNamed(view->declareGrid, QStringLiteral("财产转让所得"));
    ASSERT_TRUE(transfer);
    EXPECT_EQ(transfer->text(6), QStringLiteral("--"));
    EXPECT_EQ(RowNamed(view->declareGrid, QStringLiteral("偶然所得"))->text(6), QStringLiteral("--"));
    EXPECT_EQ(RowNamed(view->declareGrid, QStringLiteral("其他财产转让所得"))->text(6), QStringLiteral("是"));
    // Leasing-free: 5000 less the property's value of 0, taxed at 20 %.
    EXPECT_EQ(view->lblRS->text(), QStringLiteral("2"));
    EXPECT_EQ(view->lblSRZE->text(), QStringLiteral("15,000.00"));
    EXPECT_EQ(view->lblYNSE->text(), QStringLiteral("3,000.00"));
    EXPECT_EQ(view->lblYINGKJSE->text(), QStringLiteral("3,000.00"));
    ASSERT_TRUE(Button(*view, QStringLiteral("发送申报")));
    EXPECT_TRUE(view->mmoInfo->toPlainText().isEmpty()) << view->mmoInfo->toPlainText().toStdString();
    t::SaveScreenshot(*frame_, "flsd-sending");
}

TEST_F(SendingTest, BeforeTheDeclarationPeriodEveryRowSaysNoAndTheSendIsRefusedRowByRow) {
    AddResident("PA", "张三");
    const std::string now = kwo::DateTime::Now().MonthText();
    ASSERT_TRUE(hub_->GetSystemBusinessInfo()->SwitchSDYF(now, 0, nullptr));
    AddRow("LGH", "PA", "10000");
    TFrmDeclareMgr* view = OpenSending();
    ASSERT_TRUE(view);
    EXPECT_NE(Messages().back().find("今天还未到法定申报期"), std::string::npos) << Messages().back();
    for (QTreeWidgetItemIterator it(view->declareGrid); *it; ++it)
        if ((*it)->childCount() == 0 || !(*it)->parent()) {
            EXPECT_EQ((*it)->text(6), QStringLiteral("否")) << (*it)->text(0).toStdString();
        }
    QPushButton* send = Button(*view, QStringLiteral("发送申报"));
    ASSERT_TRUE(send);
    QTest::mouseClick(send, Qt::LeftButton);
    Settle();
    EXPECT_EQ(Messages().back(),
              "一般分类所得不可申报，请填写完整。\r\n减免事项附表不可申报，请填写完整。\r\n"
              "捐赠扣除附表不可申报，请填写完整。\r\n个人股东股权转让信息表不可申报，请填写完整。\r\n");
    EXPECT_TRUE(peer_->Declarations().Received().empty());
}

TEST_F(SendingTest, AMonthWithoutPayeesCannotBeSent) {
    TFrmDeclareMgr* view = OpenSending();
    ASSERT_TRUE(view);
    EXPECT_EQ(TopRows(*view).first(), QStringLiteral("一般分类所得=否"));
    EXPECT_EQ(view->declareGrid->topLevelItem(0)->text(1), QStringLiteral("0"));
    // Nothing was filled: the month has no record that could be sent.
    EXPECT_FALSE(Button(*view, QStringLiteral("发送申报")));
    EXPECT_TRUE(peer_->Declarations().Received().empty());
}

TEST_F(SendingTest, AnUnfinishedReductionIsLoggedWithItsStarLineAndStopsTheSend) {
    AddResident("PA", "张三");
    Ref<kwo::IKWO_FLSD_TaxItemManager> m = Manager("ORSD");
    ASSERT_TRUE(m);
    AddRow("ORSD", "PA", "5000");
    Exec("UPDATE KWO_FLSD_MXB SET JMSE=100, YINGKJSE=YNSE-100, YBTSE=YNSE-100 WHERE NSRID='PA'");
    m->Reset();
    TFrmDeclareMgr* view = OpenSending();
    ASSERT_TRUE(view);
    EXPECT_EQ(TopRows(*view).at(1), QStringLiteral("减免事项附表=否"));
    const QString log = view->mmoInfo->toPlainText();
    EXPECT_TRUE(log.startsWith(QStringLiteral("【分类所得代扣代缴申报表】校验结果："))) << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("【张三:11010119900101PA】减免税额【偶然所得】")))
        << log.toStdString();
    EXPECT_TRUE(log.contains(QString(66, '*'))) << log.toStdString();
    t::SaveScreenshot(*frame_, "flsd-sending-checks");
    QTest::mouseClick(Button(*view, QStringLiteral("发送申报")), Qt::LeftButton);
    Settle();
    EXPECT_EQ(Messages().back(), "减免事项附表不可申报，请填写完整。\r\n");
}

TEST_F(SendingTest, AfterTheSendTheCountdownFetchesTheFeedbackAndAnAmendmentIsStartedAndRevoked) {
    AddResident("PA", "张三");
    AddRow("LGH", "PA", "10000");
    TFrmDeclareMgr* view = OpenSending();
    ASSERT_TRUE(view);
    int seconds = -1;
    t::AnswerNextModal([&](QWidget& dialog) {
        auto* waiting = As<kwo::ui::Tfrm_FeedbackWaiting>(&dialog);
        ASSERT_TRUE(waiting);
        seconds = waiting->Seconds();
        EXPECT_EQ(waiting->lblTimes->text(), QStringLiteral("30"));
        t::SaveScreenshot(*waiting, "flsd-feedback-waiting");
        // The seconds run out without waiting for them.
        while (waiting->isVisible())
            waiting->tmr1Timer();
    });
    QTest::mouseClick(Button(*view, QStringLiteral("发送申报")), Qt::LeftButton);
    ASSERT_TRUE(t::ModalAnswersDone());
    Settle();
    EXPECT_EQ(seconds, 30);
    ASSERT_EQ(peer_->Declarations().Received().size(), 1u) << testing::PrintToString(Messages());
    const QString log = view->mmoInfo->toPlainText();
    EXPECT_TRUE(log.startsWith(QStringLiteral("【分类所得代扣代缴申报表】反馈结果："))) << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("申报成功"))) << log.toStdString();
    // A successful declaration's state is green, as is the normal declaration type.
    EXPECT_TRUE(view->lblStatus->text().startsWith(QStringLiteral("申报成功")));
    EXPECT_TRUE(view->lblStatus->styleSheet().contains(QStringLiteral("#31c37c")));
    EXPECT_TRUE(view->lblSBLX->styleSheet().contains(QStringLiteral("#31c37c")));
    t::SaveScreenshot(*frame_, "flsd-sent-feedback");

    // The month was declared: an amendment may be started, and revoked after the clerk agreed.
    ASSERT_TRUE(Button(*view, QStringLiteral("更正申报"))) << testing::PrintToString(Messages());
    QTest::mouseClick(Button(*view, QStringLiteral("更正申报")), Qt::LeftButton);
    Settle();
    EXPECT_EQ(Messages().back(), "已启动更正申报，你可在报表填写中修改申报数据后重新申报。");
    EXPECT_EQ(view->lblSBLX->text(), QStringLiteral("更正申报"));
    EXPECT_TRUE(view->lblSBLX->styleSheet().contains(QStringLiteral("#00bbf2")));
    QPushButton* revoke = Button(*view, QStringLiteral("撤消更正"));
    ASSERT_TRUE(revoke);
    t::SaveScreenshot(*frame_, "flsd-amending");
    script_->PushAnswer({0, false, ""});
    QTest::mouseClick(revoke, Qt::LeftButton);
    Settle();
    EXPECT_EQ(Messages().back(), "撤销更正后，修改后的申报数据将无法还原，是否继续？");
    EXPECT_EQ(view->lblSBLX->text(), QStringLiteral("更正申报"));
    script_->PushAnswer({1, false, ""});
    QTest::mouseClick(Button(*view, QStringLiteral("撤消更正")), Qt::LeftButton);
    Settle();
    EXPECT_EQ(view->lblSBLX->text(), QStringLiteral("正常申报"));
    EXPECT_TRUE(Button(*view, QStringLiteral("更正申报")));
}

TEST_F(SendingTest, AnAcceptedMonthIsInvalidatedAfterTheClerkAgreedAndDeclaredAgain) {
    AddResident("PA", "张三");
    AddRow("LGH", "PA", "10000");
    TFrmDeclareMgr* view = OpenSending();
    ASSERT_TRUE(view);
    const auto sendAndFetch = [&] {
        t::AnswerNextModal([](QWidget& dialog) {
            auto* waiting = As<kwo::ui::Tfrm_FeedbackWaiting>(&dialog);
            ASSERT_TRUE(waiting);
            ASSERT_TRUE(t::ClickButton(*waiting, QStringLiteral("取消")));
        });
        QTest::mouseClick(Button(*view, QStringLiteral("发送申报")), Qt::LeftButton);
        ASSERT_TRUE(t::ModalAnswersDone());
        Settle();
        ASSERT_TRUE(Button(*view, QStringLiteral("获取反馈")));
        QTest::mouseClick(Button(*view, QStringLiteral("获取反馈")), Qt::LeftButton);
        Settle();
    };
    sendAndFetch();
    ASSERT_EQ(peer_->Declarations().Received().size(), 1u) << testing::PrintToString(Messages());
    ASSERT_TRUE(view->lblStatus->text().startsWith(QStringLiteral("申报成功")));

    // Answered no, the accepted month stays as it is.
    const std::string question =
        "确定要作废" + view->lbl_NY->text().toStdString() + "的一般分类所得代扣代缴申报吗？";
    script_->PushAnswer({0, false, ""});
    QTest::mouseClick(Button(*view, QStringLiteral("作废申报")), Qt::LeftButton);
    Settle();
    EXPECT_EQ(Messages().back(), question);
    EXPECT_TRUE(peer_->Declarations().Received()[0].zfpch.empty());
    EXPECT_TRUE(view->lblStatus->text().startsWith(QStringLiteral("申报成功")));

    // Answered yes, the bureau invalidates it, and the month is declared again as a fresh one.
    script_->PushAnswer({1, false, ""});
    QTest::mouseClick(Button(*view, QStringLiteral("作废申报")), Qt::LeftButton);
    Settle();
    ASSERT_TRUE(Button(*view, QStringLiteral("获取反馈"))) << testing::PrintToString(Messages());
    QTest::mouseClick(Button(*view, QStringLiteral("获取反馈")), Qt::LeftButton);
    Settle();
    EXPECT_TRUE(peer_->Declarations().Received()[0].invalidated);
    ASSERT_TRUE(Button(*view, QStringLiteral("发送申报"))) << testing::PrintToString(Messages());
    sendAndFetch();
    EXPECT_NE(Messages().back(), "当前申报记录状态不可申报。");
    ASSERT_EQ(peer_->Declarations().Received().size(), 2u) << testing::PrintToString(Messages());
    EXPECT_TRUE(view->lblStatus->text().startsWith(QStringLiteral("申报成功")))
        << view->lblStatus->text().toStdString();
}

TEST_F(SendingTest, CancellingTheCountdownLeavesTheFeedbackToTheClerk) {
    AddResident("PA", "张三");
    AddRow("LGH", "PA", "10000");
    TFrmDeclareMgr* view = OpenSending();
    ASSERT_TRUE(view);
    t::AnswerNextModal([&](QWidget& dialog) {
        auto* waiting = As<kwo::ui::Tfrm_FeedbackWaiting>(&dialog);
        ASSERT_TRUE(waiting);
        waiting->tmr1Timer();
        EXPECT_EQ(waiting->lblTimes->text(), QStringLiteral("29"));
        ASSERT_TRUE(t::ClickButton(*waiting, QStringLiteral("取消")));
    });
    QTest::mouseClick(Button(*view, QStringLiteral("发送申报")), Qt::LeftButton);
    ASSERT_TRUE(t::ModalAnswersDone());
    Settle();
    ASSERT_EQ(peer_->Declarations().Received().size(), 1u);
    EXPECT_FALSE(view->mmoInfo->toPlainText().contains(QStringLiteral("申报成功")));
    QPushButton* feedback = Button(*view, QStringLiteral("获取反馈"));
    ASSERT_TRUE(feedback);
    QTest::mouseClick(feedback, Qt::LeftButton);
    Settle();
    EXPECT_TRUE(view->mmoInfo->toPlainText().contains(QStringLiteral("申报成功")))
        << view->mmoInfo->toPlainText().toStdString();
}

class FeedbackAtOnceTest : public SendingTest {
  protected:
    FeedbackAtOnceTest() { systemSettings_ = "[SysConfig]\nIfAutoGetFeedback=0\n"; }
};

TEST_F(FeedbackAtOnceTest, WithoutTheCountdownTheFeedbackFollowsTheSend) {
    AddResident("PA", "张三");
    AddRow("LGH", "PA", "10000");
    TFrmDeclareMgr* view = OpenSending();
    ASSERT_TRUE(view);
    QTest::mouseClick(Button(*view, QStringLiteral("发送申报")), Qt::LeftButton);
    Settle();
    ASSERT_EQ(peer_->Declarations().Received().size(), 1u) << testing::PrintToString(Messages());
    EXPECT_TRUE(view->mmoInfo->toPlainText().contains(QStringLiteral("申报成功")))
        << view->mmoInfo->toPlainText().toStdString();

    // Coming back to the step later, the log shows the bureau's answer under the month it is for.
    view->SwitchStep(1);
    view->btnSBBBSClick();
    Settle();
    const QStringList lines = view->mmoInfo->toPlainText().split('\n');
    ASSERT_GE(lines.size(), 3) << lines.join('|').toStdString();
    EXPECT_EQ(lines[0], QStringLiteral("【分类所得代扣代缴申报表】反馈结果："));
    EXPECT_EQ(lines[1], QStringLiteral("所得月份：2024年06月"));
    EXPECT_TRUE(lines[2].contains(QStringLiteral("申报成功"))) << lines.join('|').toStdString();
    t::SaveScreenshot(*frame_, "flsd-sending-reloaded");
}

TEST_F(SendingTest, AResultFileThatIsMissingLogsNothingButTheHeading) {
    TFrmDeclareMgr* view = OpenSending();
    ASSERT_TRUE(view);
    Ref<kwo::IErrorInfo> error = kwo::NewErrorInfo();
    error->SetError(2, (dir_ / "missing.txt").string());
    view->ShowResultInMemo(error.get());
    EXPECT_EQ(view->mmoInfo->toPlainText(), QStringLiteral("【分类所得代扣代缴申报表】反馈结果：\n"));
}

}  // namespace
}  // namespace flsd_screens_test

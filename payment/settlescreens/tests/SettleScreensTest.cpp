// The payment screens as a clerk uses them, offscreen, against the local bureau peer: the month paid
// from the payment screen through the agreement choice and the wait, the history and a batch's
// details, the bank-side voucher printed from its screen; the wait dialog's ticks; the function codes.

#include <QApplication>
#include <QMenu>
#include <QTest>

#include "PaymentFixture.h"
#include "framework/services/UIServiceIntf.h"
#include "payment/settlescreens/FrmPayTaxR7LSCX.h"
#include "payment/settlescreens/FrmPayTaxR7SKJNMain.h"
#include "payment/settlescreens/FrmPayTaxYHDJKPZView.h"
#include "payment/settlescreens/PayTaxDialogs.h"
#include "payment/settlescreens/SettleAccess.h"
#include "testing/ShownTexts.h"
#include "ui/kit/testing/ModalAnswers.h"
#include "ui/kit/testing/ScreenTest.h"
#include "ui/viewentry/ViewCenter.h"

namespace ykyj_declaring_test {
namespace {

[[maybe_unused]] ::testing::Environment* const gQt =
    ::testing::AddGlobalTestEnvironment(new kwo::ui::testing::QtApplicationEnvironment);

using kwo::ui::testing::AnswerNextModal;
using kwo::ui::testing::ClickButton;
using kwo::ui::testing::SaveScreenshot;

class SettleScreensTest : public PaymentTest {
  protected:
    void SetUp() override {
        PaymentTest::SetUp();
        if (HasFatalFailure())
            return;
        script_ = kwo::Query<kwo::IUIScript>(hub_->GetUIService().get());
        ASSERT_TRUE(script_);
        script_->ClearScript();
    }
    void TearDown() override {
        script_ = nullptr;
        PaymentTest::TearDown();
    }
    // The messages the screens showed since the last call.
    std::vector<std::string> Shown() { return kwo_test::ShownTexts(script_.get(), true); }
    template <class Screen>
    bool WaitLoaded(Screen& screen) {
        screen.resize(1300, 560);
        screen.show();
        return QTest::qWaitFor([&] { return screen.Loaded(); }, 20000);
    }
    Ref<kwo::IUIScript> script_;
};

TEST_F(SettleScreensTest, AClerkPaysTheMonthFromThePaymentScreenAndSeesItInTheHistory) {
    Ref<kwo::IYKYJDeclareInfo> record = Accepted();
    ASSERT_TRUE(record);
    kwo::ui::Tfrm_PayTaxR7SKJNMain screen;
    ASSERT_TRUE(WaitLoaded(screen));
    QApplication::processEvents();
    EXPECT_EQ(screen.lblSDYF->text().toStdString(), "2024年06月");
    kwo::ui::TVSTGridModel& grid = screen.Grid()->Model();
    ASSERT_EQ(grid.RootCount(), 1);
    ASSERT_EQ(grid.rowCount(), 2) << "the batch with its levy detail below it";
    EXPECT_TRUE(grid.Checked(0));
    EXPECT_EQ(grid.CellText(0, 1).toStdString(), "2024年06月");
    EXPECT_EQ(grid.CellText(0, 2).toStdString(), "综合所得预扣预缴表");
    EXPECT_EQ(grid.CellText(1, 3).toStdString(), "工资薪金所得");
    EXPECT_EQ(grid.CellText(1, 4).toStdString(), "3.00%");
    EXPECT_EQ(screen.lblYBTSE->text().toStdString(), "345.60");
    EXPECT_EQ(screen.Grid()->FooterTexts()[1].toStdString(), "记录数：1");
    EXPECT_FALSE(SaveScreenshot(screen, "payment_pay_screen").isEmpty());
    for (const std::string& told : Shown())
        EXPECT_FALSE(told.empty()) << "an empty information box before the amounts payable";

    // Only one end of the month range chosen: said, and the batches stay as they were.
    screen.cbxSdyfQ->setCurrentIndex(0);
    ASSERT_TRUE(ClickButton(screen, "查 询"));
    std::vector<std::string> told = Shown();
    ASSERT_FALSE(told.empty());
    EXPECT_EQ(told.back(), "所得月份选择不正确，请重新选择。");
    EXPECT_EQ(screen.Grid()->Model().RootCount(), 1);
    screen.cbxSdyfQ->setCurrentIndex(1);

    // All batches exported with their levy rows.
    script_->PushAnswer({1, false, (dir_ / "缴款信息.txt").string()});
    screen.btnExport->menu()->actions()[1]->trigger();
    Ref<kwo::IExcelService> book = kwo::NewExcelService();
    ASSERT_TRUE(book->LoadFromFile((dir_ / "缴款信息.txt.xlsx").string())) << book->GetLastErrorText();
    EXPECT_EQ(book->GetSheets()->GetSheet(0)->GetCellText(2, 3), "综合所得预扣预缴表");
    EXPECT_EQ(book->GetSheets()->GetSheet(0)->GetCellText(3, 4), "工资薪金所得");
    Shown();

    bool choseAt0 = false;
    AnswerNextModal([&](QWidget& dialog) {
        auto* choose = qobject_cast<kwo::ui::Tfrm_PayTaxChoose*>(&dialog);
        ASSERT_TRUE(choose);
        EXPECT_EQ(choose->lblJE->text().toStdString(), "345.60元");
        EXPECT_EQ(choose->Grid()->Model().rowCount(), 2) << "the valid agreements";
        choseAt0 = choose->Grid()->Model().Checked(0);
        EXPECT_FALSE(SaveScreenshot(dialog, "payment_agreement_choice").isEmpty());
        EXPECT_TRUE(ClickButton(dialog, "确认扣款"));
    });
    // The bureau is still working on the debit twice when asked; the wait, set to its 30 seconds, ends
    // once the result is in.
    DebitVerdict slow;
    slow.pendingPolls = 2;
    peer_->Payments().SetDebitVerdict(slow);
    bool waitEnded = false;
    QString lastShown;
    AnswerNextModal([&](QWidget& dialog) {
        auto* wait = qobject_cast<kwo::ui::Tfrm_AutoFeedback*>(&dialog);
        ASSERT_TRUE(wait);
        EXPECT_EQ(wait->Total(), 30);
        waitEnded = QTest::qWaitFor([&] { return !wait->isVisible(); }, 20000);
        lastShown = wait->lbl3->text();
    });
    ASSERT_TRUE(ClickButton(screen, "立即缴款"));
    ASSERT_TRUE(QTest::qWaitFor([] { return kwo::ui::testing::ModalAnswersDone(); }, 30000));
    EXPECT_TRUE(choseAt0) << "the agreement of the agent's own tax office comes ticked";
    EXPECT_TRUE(waitEnded) << "the wait ran on after the bureau had the result";
    EXPECT_EQ(lastShown.toStdString(), "请稍候（100%）");
    EXPECT_EQ(Stored()->GetKKFKBZ(), 1);
    EXPECT_EQ(peer_->Payments().Debits().size(), 1u);
    EXPECT_EQ(screen.Grid()->Model().RootCount(), 0) << "nothing is left to pay";
    EXPECT_EQ(screen.lblYBTSE->text().toStdString(), "0.00");
    EXPECT_FALSE(SaveScreenshot(screen, "payment_pay_screen_paid").isEmpty());

    // The history: the batch paid, and its details.
    kwo::ui::Tfrm_PayTaxR7LSCXMain history;
    ASSERT_TRUE(WaitLoaded(history));
    QApplication::processEvents();
    ASSERT_EQ(history.Grid()->Model().rowCount(), 1);
    EXPECT_EQ(history.Grid()->Model().CellText(0, 3).toStdString(), "345.60");
    EXPECT_EQ(history.Grid()->Model().CellText(0, 5).toStdString(), "缴款成功");
    EXPECT_FALSE(SaveScreenshot(history, "payment_history").isEmpty());
    Shown();
    ASSERT_TRUE(ClickButton(history, "查看明细"));
    EXPECT_EQ(Shown(), std::vector<std::string>{"请选择需要查看的数据。"});
    // The row clicked first.
    history.Grid()->Frame()->vstMain->selectRow(0);
    AnswerNextModal([&](QWidget& dialog) {
        auto* detail = qobject_cast<kwo::ui::Tfrm_PayTaxR7LSCXDetail*>(&dialog);
        ASSERT_TRUE(detail);
        QApplication::processEvents();
        EXPECT_EQ(detail->edtJkzh->text().toStdString(), "测试扣缴单位");
        EXPECT_EQ(detail->edtJkzt->text().toStdString(), "缴款成功");
        EXPECT_EQ(detail->Grid()->Model().rowCount(), 1);
        EXPECT_FALSE(SaveScreenshot(dialog, "payment_history_detail").isEmpty());
        // The details exported, the file read back.
        script_->PushAnswer({1, false, (dir_ / "明细").string()});
        EXPECT_TRUE(ClickButton(dialog, "导出"));
        static_cast<QDialog&>(dialog).reject();
    });
    ASSERT_TRUE(ClickButton(history, "查看明细"));
    ASSERT_TRUE(QTest::qWaitFor([] { return kwo::ui::testing::ModalAnswersDone(); }, 20000));
    Ref<kwo::IExcelService> excel = kwo::NewExcelService();
    ASSERT_TRUE(excel->LoadFromFile((dir_ / "明细.xlsx").string())) << excel->GetLastErrorText();
    EXPECT_EQ(excel->GetSheets()->GetSheet(0)->GetCellText(0, 1), "工资薪金所得");
    EXPECT_EQ(excel->GetSheets()->GetSheet(0)->GetCellText(5, 1), "345.60");
}

// A month of two payees hired in January, one taxed at 3 % and one at 10 %, declared with the tax its
// rows declare: the payment list shows the tax due at each rate, and the history's details keep them
// once it is paid.
TEST_F(SettleScreensTest, ThePaymentListShowsTheTaxDueAtEachRateOfTheMonth) {
    peer_->Declarations().TaxFromDocuments();
    AddPayee("P1");
    AddPayee("P2");
    WageRow("P1", "0101", "36000");
    WageRow("P2", "0101", "80000");
    Ref<kwo::IYKYJTaxCalcManager> calc = kwo::GetYKYJTaxCalcManager();
    ASSERT_TRUE(calc);
    ASSERT_EQ(calc->CalcTax(static_cast<kwo::IProgressView*>(nullptr)), 0)
        << calc->GetErrorInfo()->GetErrorMsg();
    ASSERT_TRUE(calc->Summarize(nullptr)) << calc->GetErrorInfo()->GetErrorMsg();
    Ref<kwo::IYKYJDeclareInfo> record = Current();
    ASSERT_TRUE(record);
    ASSERT_EQ(Manager()->Declare(record.get(), nullptr), 0) << ErrorText();
    ASSERT_EQ(Manager()->FeedBack(record.get(), nullptr), 0) << ErrorText();
    // June's cumulative wages less six months of the standard 5,000: 6,000 taxable at 3 %, and 50,000
    // at 10 % less the quick deduction of 2,520.
    const std::string low = "180.00", high = "2,480.00", total = "2,660.00";
    ASSERT_EQ((36000 - 6 * 5000) * 3 / 100, 180);
    ASSERT_EQ((80000 - 6 * 5000) * 10 / 100 - 2520, 2480);

    kwo::ui::Tfrm_PayTaxR7SKJNMain screen;
    ASSERT_TRUE(WaitLoaded(screen));
    QApplication::processEvents();
    kwo::ui::TVSTGridModel& grid = screen.Grid()->Model();
    ASSERT_EQ(grid.RootCount(), 1);
    ASSERT_EQ(grid.rowCount(), 3) << "the batch with a levy detail per rate below it";
    EXPECT_EQ(grid.CellText(0, 7).toStdString(), total);
    EXPECT_EQ(grid.CellText(1, 3).toStdString(), "工资薪金所得");
    EXPECT_EQ(grid.CellText(1, 4).toStdString(), "3.00%");
    EXPECT_EQ(grid.CellText(1, 7).toStdString(), low);
    EXPECT_EQ(grid.CellText(2, 4).toStdString(), "10.00%");
    EXPECT_EQ(grid.CellText(2, 7).toStdString(), high);
    EXPECT_EQ(screen.Grid()->FooterTexts()[1].toStdString(), "记录数：1");
    EXPECT_FALSE(SaveScreenshot(screen, "payment_pay_screen_rates").isEmpty());
    Shown();

    AnswerNextModal([&](QWidget& dialog) { EXPECT_TRUE(ClickButton(dialog, "确认扣款")); });
    AnswerNextModal(
        [&](QWidget& dialog) { EXPECT_TRUE(QTest::qWaitFor([&] { return !dialog.isVisible(); }, 20000)); });
    ASSERT_TRUE(ClickButton(screen, "立即缴款"));
    ASSERT_TRUE(QTest::qWaitFor([] { return kwo::ui::testing::ModalAnswersDone(); }, 30000));
    EXPECT_EQ(Stored()->GetKKFKBZ(), 1);

    kwo::ui::Tfrm_PayTaxR7LSCXMain history;
    ASSERT_TRUE(WaitLoaded(history));
    QApplication::processEvents();
    ASSERT_EQ(history.Grid()->Model().rowCount(), 1);
    Shown();
    history.Grid()->Frame()->vstMain->selectRow(0);
    AnswerNextModal([&](QWidget& dialog) {
        auto* detail = qobject_cast<kwo::ui::Tfrm_PayTaxR7LSCXDetail*>(&dialog);
        ASSERT_TRUE(detail);
        QApplication::processEvents();
        kwo::ui::TVSTGridModel& details = detail->Grid()->Model();
        ASSERT_EQ(details.rowCount(), 2);
        EXPECT_EQ(details.CellText(0, 1).toStdString(), "3.00%");
        EXPECT_EQ(details.CellText(1, 1).toStdString(), "10.00%");
        EXPECT_FALSE(SaveScreenshot(dialog, "payment_history_detail_rates").isEmpty());
        static_cast<QDialog&>(dialog).reject();
    });
    ASSERT_TRUE(ClickButton(history, "查看明细"));
    ASSERT_TRUE(QTest::qWaitFor([] { return kwo::ui::testing::ModalAnswersDone(); }, 20000));
}

TEST_F(SettleScreensTest, TheVoucherScreenPrintsTheTickedDeclarationsVoucher) {
    Ref<kwo::IYKYJDeclareInfo> record = Accepted();
    ASSERT_TRUE(record);
    kwo::ui::Tfrm_PayTaxYHDJKPZView screen;
    ASSERT_TRUE(WaitLoaded(screen));
    QApplication::processEvents();
    kwo::ui::TVSTGridModel& grid = screen.Grid()->Model();
    ASSERT_EQ(grid.rowCount(), 1);
    EXPECT_EQ(grid.CellText(0, 6).toStdString(), "未打印");
    EXPECT_EQ(grid.CellText(0, 8).toStdString(), "--");
    Shown();
    ASSERT_TRUE(ClickButton(screen, "作废"));
    EXPECT_EQ(Shown(), std::vector<std::string>{"请选择需要作废银行端缴税凭证的记录。"});

    grid.SetChecked(0, true);
    ASSERT_TRUE(ClickButton(screen, "作废"));
    EXPECT_EQ(Shown(), std::vector<std::string>{"所选报表还未打印过缴税凭证。"});
    ASSERT_TRUE(ClickButton(screen, "打印"));
    EXPECT_EQ(Count("YHDJKPZXXB"), 1);
    QApplication::processEvents();
    EXPECT_EQ(screen.Grid()->Model().CellText(0, 6).toStdString(), "已打印");
    EXPECT_EQ(screen.Grid()->Model().CellText(0, 8).toStdString(), "345.60");
    EXPECT_FALSE(SaveScreenshot(screen, "payment_voucher_screen").isEmpty());

    // Cancelled after the question is answered yes.
    screen.Grid()->Model().SetChecked(0, true);
    script_->PushAnswer({1, false, ""});
    ASSERT_TRUE(ClickButton(screen, "作废"));
    const std::vector<std::string> told = Shown();
    ASSERT_FALSE(told.empty());
    EXPECT_EQ(told.back(), "作废成功。");
    EXPECT_EQ(Count("YHDJKPZXXB"), 0);
}

TEST_F(SettleScreensTest, TheWaitClosesAfterItsTicksAndAFunctionCodeNotKnownOpensNothing) {
    kwo::ui::Tfrm_AutoFeedback wait(kwo::ui::PaymentWait(), nullptr, 5);
    wait.tmr1->stop();
    wait.show();
    wait.Tick();
    EXPECT_EQ(wait.lbl3->text().toStdString(), "请稍候（0%）");
    EXPECT_EQ(wait.imgProcessInner->width(), 0);
    EXPECT_FALSE(SaveScreenshot(wait, "payment_wait_0").isEmpty());
    int ticks = 1;
    while (wait.isVisible() && ticks < 20) {
        wait.Tick();
        ++ticks;
    }
    EXPECT_EQ(ticks, 6);
    EXPECT_EQ(wait.lbl3->text().toStdString(), "请稍候（100%）");
    EXPECT_EQ(wait.imgProcessInner->width(), wait.imgProcessOuter->width());
    EXPECT_FALSE(SaveScreenshot(wait, "payment_wait_100").isEmpty());
    kwo::ui::Tfrm_AutoFeedback never(kwo::ui::PaymentWait(), nullptr, -3);
    EXPECT_EQ(never.Total(), 30);
    // The withholding payment's wait and the business-income payment's each with its own texts.
    struct Look {
        const kwo::ui::TAutoFeedbackLook& look;
        const char* message;
        const char* percent;
    };
    for (const Look& l :
         {Look{kwo::ui::PaymentWait(), "您的缴款请求已接收成功，正在为您获取缴款结果。", "请稍候（0%）"},
          Look{kwo::ui::BusinessPaymentWait(), "您的缴款请求已接收成功，正在为你获取缴款结果。",
               "请稍后（0%）"}}) {
        kwo::ui::Tfrm_AutoFeedback shown(l.look, nullptr, 5);
        shown.tmr1->stop();
        shown.Tick();
        EXPECT_EQ(shown.lbl2->text().toStdString(), l.message);
        EXPECT_EQ(shown.lbl3->text().toStdString(), l.percent);
    }

    EXPECT_EQ(kwo::ui::OpenView(0, "07-09-00-00", ""), 0);
}

// In the client no one has asked for the payment service before its screen does (the home page's cell
// opens it first): the service the screens make must live on after the call that made it.
TEST_F(SettleScreensTest, TheServiceTheScreensMakeThemselvesStaysForTheScreens) {
    ServiceFactory()->UnregisterService(kwo::ITaxPayR7Manager::IID, "");
    const std::string key = kwo::ITaxPayR7Manager::IID.ToString();
    ASSERT_TRUE(RavelinRegisterServiceClass(key.c_str(), kwo::CreatorOf<kwo::TTaxPayR7Manager>()));
    kwo::ITaxPayR7Manager* made = kwo::ui::GetTaxPayR7Manager();
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(made->GetErrorInfo());
    EXPECT_EQ(kwo::ui::GetTaxPayR7Manager(), made);
    kwo::ui::Tfrm_PayTaxR7SKJNMain screen;
    EXPECT_TRUE(WaitLoaded(screen));
}

}  // namespace
}  // namespace ykyj_declaring_test

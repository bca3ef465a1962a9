// A classified-income month declared from its declaration view, accepted by the local bureau peer
// with tax to pay after the feedback countdown, and paid from the payment screen the clerk opens next.

#include "classified/screens/tests/ClassScreensFixture.h"
#include "declaring/screens/FrmFeedbackWaiting.h"
#include "ui/kit/testing/ModalAnswers.h"

namespace flsd_screens_test {
namespace {

using kwo::ui::TFrmDeclareMgr;
namespace t = kwo::ui::testing;

class PaymentScreenTest : public ClassScreensTest {
  protected:
    // Adds two further modules to the fixture's list. The constructor runs before SetUp, so the
    // list is complete by then.
    PaymentScreenTest() {
        for (const char* name : {"settlecore.so", "settlescreens.so"})
            modules_.modules.push_back(name);
    }
};

TEST_F(PaymentScreenTest, TheAcceptedMonthIsPaidFromThePaymentScreen) {
    // The verdict must be set before the declaration is sent. Its 2000.00 is 20 percent of the
    // 10000 added below and comes back as the amount to pay.
    kwo::localbureau::DeclarationVerdict verdict;
    verdict.ykkhj = "2000.00";
    peer_->Declarations().SetVerdict(verdict);
    AddResident("PA", "张三");
    AddRow("LGH", "PA", "10000");
    TFrmDeclareMgr* view = OpenDeclareView();
    ASSERT_TRUE(view);
    view->btnSBBBSClick();
    Settle();
    ASSERT_FALSE(view->ActionButtons().empty());
    ASSERT_EQ(view->ActionButtons()[0]->text(), QStringLiteral("发送申报"));
    t::AnswerNextModal([](QWidget& dialog) {
        auto* waiting = As<kwo::ui::Tfrm_FeedbackWaiting>(&dialog);
        ASSERT_TRUE(waiting);
        // Ticks the countdown by hand until the dialog hides itself, instead of waiting for real
        // seconds to pass.
        while (waiting->isVisible())
            waiting->tmr1Timer();
    });
    QTest::mouseClick(view->ActionButtons()[0], Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([] { return t::ModalAnswersDone(); }, 20000));
    Settle();
    ASSERT_TRUE(view->mmoInfo->toPlainText().contains(QStringLiteral("申报成功")))
        << view->mmoInfo->toPlainText().toStdString();
    // A fatal failure inside the helper only leaves the helper; this wrapper ends the test as
    // well, so the debit checks do not run after a failed payment.
    ASSERT_NO_FATAL_FAILURE(
        PayFromThePaymentScreen(QStringLiteral("2,000.00"), QStringLiteral("flsd-payment")));
    // One debit at the peer shows that the payment went out exactly once; the flag in the table
    // shows that its success was recorded.
    ASSERT_EQ(peer_->Payments().Debits().size(), 1u);
    EXPECT_EQ(Scalar("SELECT KKFKBZ FROM KWO_FLSD_SBZB WHERE SDYF='202406'"), "1");
}

}  // namespace
}  // namespace flsd_screens_test

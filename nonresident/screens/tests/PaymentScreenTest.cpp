// A non-resident month declared from its declaration view, accepted by the local bureau peer with tax
// to pay, and paid from the payment screen the clerk opens next.

#include "nonresident/screens/tests/ScreensFixture.h"

namespace fjm_screens_test {
namespace {

using kwo::ui::TFrmDeclareMgr;

class PaymentScreenTest : public ScreensTest {
  protected:
    PaymentScreenTest() {
        for (const char* name : {"settlecore.so", "settlescreens.so"})
            modules_.modules.push_back(name);
    }
};

TEST_F(PaymentScreenTest, TheAcceptedMonthIsPaidFromThePaymentScreen) {
    kwo::localbureau::DeclarationVerdict verdict;
    verdict.ykkhj = "190.00";
    peer_->Declarations().SetVerdict(verdict);
    AddPayee("PA", "Smith PA");
    AddRow("LWBC", "PA", "5000");
    TFrmDeclareMgr* view = OpenDeclareView();
    ASSERT_TRUE(view);
    view->btnSBBBSClick();
    Settle();
    for (const QString& caption : {QStringLiteral("发送申报"), QStringLiteral("获取反馈")}) {
        ASSERT_EQ(view->ActionButtons().size() > 0, true);
        QPushButton* button = view->ActionButtons()[0];
        ASSERT_EQ(button->text(), caption);
        QTest::mouseClick(button, Qt::LeftButton);
        Settle();
    }
    ASSERT_TRUE(view->mmoInfo->toPlainText().contains(QStringLiteral("申报成功")))
        << view->mmoInfo->toPlainText().toStdString();
    ASSERT_NO_FATAL_FAILURE(PayFromThePaymentScreen(QStringLiteral("190.00"), QStringLiteral("fjm-payment")));
    ASSERT_EQ(peer_->Payments().Debits().size(), 1u);
    EXPECT_EQ(Scalar("SELECT KKFKBZ FROM KWO_FJM_SBZB WHERE SDYF='202406'"), "1");
}

}  // namespace
}  // namespace fjm_screens_test

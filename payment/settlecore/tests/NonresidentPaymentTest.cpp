// The payment of a non-resident month: the non-resident module's declaration, declared and accepted by
// the local bureau peer over HTTPS, is offered by the payment service among the declarations with tax
// to pay, paid through an agreement, and its result reaches the module's record.

#include "FJMDeclaringFixture.h"
#include "declaring/PaidModules.h"
#include "outside/ravelin/Ravelin.h"
#include "payment/settlecore/TaxPayR7Manager.h"

namespace fjm_declaring_test {
namespace {

class NonresidentPaymentTest : public FJMDeclaringTest {
  protected:
    void SetUp() override {
        FJMDeclaringTest::SetUp();
        // A fatal failure in the base SetUp only leaves that function, so without this check the
        // set-up would go on with a world that is not complete.
        if (HasFatalFailure())
            return;
        host_.Peer().EnablePayments();
        const kwo::localbureau::Agreement agreement = {
            {"sfxyh", "3101"},    {"djxh", "10113100000012345"}, {"skssswjgDm", "13101000000"},
            {"jkzh", "62223101"}, {"jkzhmc", "测试扣缴单位"},    {"yhhbMc", "测试银行"},
            {"sfxyztDm", "02"},   {"sfxyyztgRq", "2019-05-01"}};
        host_.Peer().Payments().SetAgreements({agreement});
        pay_ = Ref<kwo::TTaxPayR7Manager>(new kwo::TTaxPayR7Manager);
        // Registered under the interface's IID, so the cast hands over the pointer of that same
        // interface. The service found there is the object whose error info PayError() reads.
        ServiceFactory()->RegisterService(kwo::ITaxPayR7Manager::IID,
                                          static_cast<kwo::ITaxPayR7Manager*>(pay_.get()));
    }
    void TearDown() override {
        // The manager is released before the base class takes down the world it works in.
        pay_ = nullptr;
        FJMDeclaringTest::TearDown();
    }
    std::string PayError() { return pay_->GetErrorInfo()->GetErrorMsg(); }

    Ref<kwo::TTaxPayR7Manager> pay_;
};

TEST_F(NonresidentPaymentTest, AnAcceptedNonResidentMonthIsPaidThroughAnAgreement) {
    // The payment finds the module's own manager, as the module registered it.
    const kwo::TDeclareModule* module = kwo::PaidModuleOf("SB0703");
    ASSERT_NE(module, nullptr);
    // Compares identity, not content: a second manager instance would fail here. The cast brings
    // both sides to one interface type, so that the two pointers can be compared.
    EXPECT_EQ(module->sharedManager().get(), static_cast<kwo::IKWO_DeclareManager*>(Manager().get()));

    kwo::localbureau::DeclarationVerdict verdict;
    verdict.ykkhj = "8390.00";
    // Set before the declaration is sent, so that the feedback fetched below carries this tax;
    // 8390.00 returns as the batch's YBTSEHZ.
    host_.Peer().Declarations().SetVerdict(verdict);
    SummarizedMonth();
    Ref<kwo::IFJMDeclareInfo> record = Current();
    ASSERT_TRUE(record);
    ASSERT_EQ(Manager()->Declare(record.get(), nullptr), 0) << ErrorText();
    ASSERT_EQ(Manager()->FeedBack(record.get(), nullptr), 0) << ErrorText();
    // Accepted (3) with no debit yet (0) is the state from which the payment offers the month.
    ASSERT_EQ(record->GetSBFKBZ(), 3);
    ASSERT_EQ(record->GetKKFKBZ(), 0);

    Ref<kwo::ITaxPayR7XYItems> agreements;
    ASSERT_EQ(pay_->DownLoadXY(agreements, nullptr), 0) << PayError();
    ASSERT_EQ(agreements->GetCount(), 1);
    Ref<kwo::ITaxPayR7PCQueryCondition> condition = pay_->NewPCQueryCondition();
    condition->Reset();
    // Both ends of the period are the same month, so just that month is asked for.
    condition->SetSDYF_Q(kMonth);
    condition->SetSDYF_Z(kMonth);
    Ref<kwo::ITaxPayR7PCItems> batches;
    ASSERT_EQ(pay_->DownLoadMX(batches, condition.get(), nullptr), 0) << PayError();
    ASSERT_EQ(batches->GetCount(), 1);
    EXPECT_EQ(batches->GetPCItem(0)->GetBBLB(), "SB0703");
    // The WYSBH ties the batch to its declaration, and it is how the result finds the record
    // again.
    EXPECT_EQ(batches->GetPCItem(0)->GetWYSBH(), record->GetWYSBH());
    EXPECT_EQ(batches->GetPCItem(0)->GetYBTSEHZ(), A("8390"));

    // A return of 0 means the debit was sent, not that it was paid: the record waits at 5 until
    // FeedBack_YB brings the result and turns it to 1.
    ASSERT_EQ(pay_->PayTax_YB(agreements->GetXYItem(0).get(), batches.get(), nullptr), 0) << PayError();
    EXPECT_EQ(Stored()->GetKKFKBZ(), 5);
    ASSERT_EQ(pay_->FeedBack_YB(condition.get(), nullptr, nullptr), 0) << PayError();
    EXPECT_EQ(PayError(), "缴款成功！");
    EXPECT_EQ(Stored()->GetKKFKBZ(), 1);
    // One debit in all, so asking for the result did not pay a second time.
    EXPECT_EQ(host_.Peer().Payments().Debited().size(), 1u);
}

}  // namespace
}  // namespace fjm_declaring_test

/*
 * Gives each payment test a new payment manager and the steps that lead up to a payment.
 * Accepted() brings the month to an accepted declaration with tax to pay, FirstAgreement() fetches
 * what to pay through, and Due() the batches payable in the period of condition_; the test then
 * hands these to PayTax_YB and FeedBack_YB itself. Accepted() has to come before Due(), which
 * otherwise has nothing to offer. The helpers use EXPECT and carry on after a failure, so a test
 * checks what they return before using it.
 */
#pragma once
// The payment's test world: the declaring road's (a real encrypted database, the withholding module's
// declaration services, the local bureau peer over HTTPS) with the peer's payment desk on, the payment
// service registered as its module registers it, the bridge's report printer writing PDFs into the
// test's folder, and a month the peer accepts with tax to pay.

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>

#include "DeclaringFixture.h"
#include "framework/module/SqlFormat.h"
#include "hub/netmanagers/CryptPluginIntf.h"
#include "payment/settlecore/TaxPayR7Manager.h"
#include "withholding/items/CategoryManager.h"

namespace ykyj_declaring_test {

using kwo::localbureau::DebitVerdict;
using kwo::localbureau::DeclarationVerdict;
using kwo::localbureau::Fault;

// A certificate device that is there but refuses to sign.
class TRefusingCrypt : public kwo::Implements<TRefusingCrypt, kwo::ICryptPlugin> {
  public:
    // Used twice: as the key the class is registered under and as the LIB of kind "0016" in
    // cryptConfig.xml. Both must be the same text for that kind to reach this class.
    static constexpr const char* kKey = "{7D1A0E52-3C44-4A0B-9F61-1B2C3D4E5F60}";
    // Succeeds, so that the refusal comes only at the signing step.
    bool InitCrypt(const std::string&, std::string&) override { return true; }
    bool Encrypt(const std::string&, const std::string&, int, std::string& message) override {
        // PaymentRoadTest expects this text unchanged as the payment's error message.
        message = "证书设备拒绝签名。";
        return false;
    }
    void FinalCrypt() override {}
    bool GetCertData(std::string&, std::string&) override { return false; }
    bool GetCertSerial(std::string&, std::string&) override { return false; }
    bool HasSelectRevenueFile() override { return false; }
    bool SelectRevenueFile(std::string&, std::string&, std::string&) override { return false; }
};

class PaymentTest : public DeclaringTest {
  protected:
    void SetUp() override {
        DeclaringTest::SetUp();
        if (HasFatalFailure())
            return;
        // Set before the bridge is loaded; the final 1 replaces a value already in the
        // environment.
        setenv("KWO_REPORT_DIR", (dir_ / "pdf").c_str(), 1);
        ASSERT_TRUE(ServiceFactory()->LoadModule(std::string(KWO_STAGE_DIR) + "/StageBridge.so", ""))
            << ServiceFactory()->GetLastErrorText();
        peer_->EnablePayments();
        const std::string key = kwo::IKWO_YKYJ_CategoryManager::IID.ToString();
        ASSERT_TRUE(
            RavelinRegisterServiceClass(key.c_str(), kwo::CreatorOf<kwo::TKWO_YKYJ_CategoryManager>()));
        pay_ = Ref<kwo::TTaxPayR7Manager>(new kwo::TTaxPayR7Manager);
        // Registers this very instance, unlike the category manager above, which is registered as
        // a class with a creator. Code that looks up the service therefore shares its state and
        // error info with pay_.
        ServiceFactory()->RegisterService(kwo::ITaxPayR7Manager::IID,
                                          static_cast<kwo::ITaxPayR7Manager*>(pay_.get()));
        // Three entries for two numbers: 3101 comes twice, and DownLoadXY must keep the one
        // verified on 2019-05-01 over the one of 2019-01-01, which leaves two agreements.
        peer_->Payments().SetAgreements({Agreement("3101", "2019-01-01", "01"),
                                         Agreement("3101", "2019-05-01"), Agreement("3102", "2020-02-02")});
        // Certificate kinds of the test's own: "0019" signs with the built-in route, "0016" refuses.
        fs::remove(configs_ / "cryptConfig.xml");
        // The stream is a temporary, so the file is written out and closed at the end of this
        // statement.
        std::ofstream(configs_ / "cryptConfig.xml")
            << "<?xml version=\"1.0\" encoding=\"UTF-8\"?><CRYPTS>"
            << "<CRYPT NAME=\"0006\" LIB=\"builtin\"/><CRYPT NAME=\"0019\" LIB=\"builtin\"/>"
            << "<CRYPT NAME=\"0016\" LIB=\"" << TRefusingCrypt::kKey << "\"/></CRYPTS>";
        ASSERT_TRUE(RavelinRegisterServiceClass(TRefusingCrypt::kKey, kwo::CreatorOf<TRefusingCrypt>()));
        condition_ = pay_->NewPCQueryCondition();
        condition_->Reset();
        // The period is one month at both ends; tests that want the whole history call Reset()
        // again.
        condition_->SetSDYF_Q(kMonth);
        condition_->SetSDYF_Z(kMonth);
    }
    void TearDown() override {
        pay_ = nullptr;
        // The variable belongs to the whole process and would otherwise carry over into later
        // tests.
        unsetenv("KWO_REPORT_DIR");
        DeclaringTest::TearDown();
    }
    // The account number is derived from the agreement number, "3101" giving "62223101", so a test
    // can tell from a stored batch which agreement paid it.
    static kwo::localbureau::Agreement Agreement(const std::string& sfxyh, const std::string& date,
                                                 const std::string& state = "02") {
        return {{"sfxyh", sfxyh},         {"djxh", "10113100000012345"}, {"skssswjgDm", "13101000000"},
                {"jkzh", "6222" + sfxyh}, {"jkzhmc", "测试扣缴单位"},    {"yhhbMc", "测试银行"},
                {"sfxyztDm", state},      {"sfxyyztgRq", date}};
    }
    // The month calculated, declared and accepted by the peer with tax to pay.
    Ref<kwo::IYKYJDeclareInfo> Accepted() {
        DeclarationVerdict verdict;
        verdict.ykkhj = "345.60";
        // The verdict must be in place before the month is declared; its 345.60 is the amount the
        // batches and the result messages show later.
        peer_->Declarations().SetVerdict(verdict);
        CalculatedMonth();
        Ref<kwo::IYKYJDeclareInfo> record = Current();
        // ASSERT cannot be used in a function that returns a value, so a missing record is
        // reported here and returned as null for the test to stop on.
        EXPECT_TRUE(record);
        if (!record)
            return record;
        EXPECT_EQ(Manager()->Declare(record.get(), nullptr), 0) << ErrorText();
        EXPECT_EQ(Manager()->FeedBack(record.get(), nullptr), 0) << ErrorText();
        EXPECT_EQ(record->GetSBFKBZ(), 3);
        EXPECT_EQ(record->GetKKFKBZ(), 0);
        return record;
    }
    Ref<kwo::ITaxPayR7XYItem> FirstAgreement() {
        Ref<kwo::ITaxPayR7XYItems> agreements;
        EXPECT_EQ(pay_->DownLoadXY(agreements, nullptr), 0) << PayError();
        // Null if no list came back; with the agreements of SetUp the first is 3101.
        return agreements ? agreements->GetXYItem(0) : nullptr;
    }
    Ref<kwo::ITaxPayR7PCItems> Due() {
        Ref<kwo::ITaxPayR7PCItems> batches;
        // DownLoadMX also returns 0 when nothing is due, so an empty list passes here and the
        // caller has to check the count.
        EXPECT_EQ(pay_->DownLoadMX(batches, condition_.get(), nullptr), 0) << PayError();
        return batches;
    }
    std::string PayError() { return pay_->GetErrorInfo()->GetErrorMsg(); }
    std::string StoredCode(const std::string& wysbh) {
        // Reads the debit code from the table, independent of the batch objects a test still
        // holds; 7 is the KJYWRID of the test's own agent.
        return Scalar("SELECT KKFHDM FROM JKZB WHERE KJYWRID=7 AND WYSBH=" + kwo::QuoteSQL(wysbh));
    }

    Ref<kwo::TTaxPayR7Manager> pay_;
    Ref<kwo::ITaxPayR7PCQueryCondition> condition_;
};

}  // namespace ykyj_declaring_test

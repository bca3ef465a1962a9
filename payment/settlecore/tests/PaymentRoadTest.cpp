// Paying a declared month against the local bureau peer over HTTPS and an encrypted database: the
// agreements, the amounts payable, the asynchronous debit and its feedback, the history; then the ways
// it can break half-way without paying twice or losing a payment.

#include "PaymentFixture.h"

namespace ykyj_declaring_test {
namespace {

TEST_F(PaymentTest, AnAcceptedMonthIsPaidThroughAnAgreementAndShowsInTheHistory) {
    Ref<kwo::IYKYJDeclareInfo> record = Accepted();
    ASSERT_TRUE(record);
    const std::string wysbh = record->GetWYSBH();

    // Agreements: one per number, the one verified last.
    Ref<kwo::ITaxPayR7XYItems> agreements;
    ASSERT_EQ(pay_->DownLoadXY(agreements, nullptr), 0) << PayError();
    ASSERT_EQ(agreements->GetCount(), 2);
    EXPECT_EQ(agreements->GetXYItem(0)->GetSFXYH(), "3101");
    EXPECT_EQ(agreements->GetXYItem(0)->GetSFXYYZTGRQ(), "2019-05-01");
    EXPECT_TRUE(agreements->GetXYItem(0)->GetSFYX());
    EXPECT_EQ(Count("SFXY", "KJYWRID = 7"), 2);

    // Amounts payable: one batch of the declaration with its levy detail.
    Ref<kwo::ITaxPayR7PCItems> batches = Due();
    ASSERT_EQ(batches->GetCount(), 1);
    Ref<kwo::ITaxPayR7PCItem> batch = batches->GetPCItem(0);
    EXPECT_EQ(batch->GetWYSBH(), wysbh);
    EXPECT_EQ(batch->GetBBLB(), "SB0701");
    EXPECT_EQ(batch->GetSDYF(), kMonth);
    EXPECT_EQ(batch->GetYBTSEHZ(), A("345.60"));
    ASSERT_EQ(batch->GetZSPMItems()->GetCount(), 1);
    Ref<kwo::ITaxPayR7ZSPMItem> detail = batch->GetZSPMItems()->GetZSPMItem(0);
    EXPECT_EQ(detail->GetSL(), A("3"));
    EXPECT_EQ(detail->GetZSPMMC(), "工资薪金所得");
    EXPECT_EQ(detail->GetJKQX().DateText(), "2024-07-15") << "the 15th of the month after the income month";
    EXPECT_EQ(Count("JKZB"), 0) << "nothing is stored before a payment";

    // The debit: stored as sent, the declaration waiting for its result.
    ASSERT_EQ(pay_->PayTax_YB(agreements->GetXYItem(0).get(), batches.get(), nullptr), 0) << PayError();
    EXPECT_EQ(StoredCode(wysbh), "003");
    EXPECT_EQ(Stored()->GetKKFKBZ(), 5);
    EXPECT_TRUE(pay_->CanFeedBack());
    const auto debits = peer_->Payments().Debits();
    ASSERT_EQ(debits.size(), 1u);
    EXPECT_EQ(debits[0].service, "J026");
    const nlohmann::json request = nlohmann::json::parse(debits[0].request);
    EXPECT_EQ(request["sfxyh"], "3101");
    EXPECT_EQ(request["nsrsbh"], kAgentCode);
    EXPECT_EQ(request["lrrDm"], "99999999999");
    EXPECT_EQ(request["yzpzxhGridlb"][0]["yzpzxh"], batch->GetYZPZXH());
    EXPECT_EQ(request["yblsh"], batch->GetYBLSH());

    // The result: paid, on the batch and on the declaration as the withholding module reads it.
    ASSERT_EQ(pay_->FeedBack_YB(condition_.get(), nullptr, nullptr), 0) << PayError();
    EXPECT_EQ(PayError(), "缴款成功！");
    Ref<kwo::IYKYJDeclareInfo> stored = Stored();
    EXPECT_EQ(stored->GetKKFKBZ(), 1);
    EXPECT_EQ(stored->GetKKFKXX(), "缴款成功，扣款金额[345.60]！\r\n");
    EXPECT_FALSE(pay_->CanFeedBack());

    // Nothing is offered again.
    Ref<kwo::ITaxPayR7PCItems> again = Due();
    EXPECT_EQ(again->GetCount(), 0);
    EXPECT_EQ(pay_->GetErrorInfo()->GetErrorCode(), 2006003);

    // The history: the batch with its details.
    Ref<kwo::ITaxPayR7PCItems> history;
    condition_->Reset();
    ASSERT_EQ(pay_->LoadObjects(history, condition_.get(), nullptr), 0) << PayError();
    ASSERT_EQ(history->GetCount(), 1);
    EXPECT_EQ(history->GetPCItem(0)->GetJKZT(), 1);
    EXPECT_EQ(history->GetPCItem(0)->GetSJSE(), A("345.60"));
    EXPECT_EQ(history->GetPCItem(0)->GetDZSPHM(), "DZ" + batch->GetYZPZXH());
    EXPECT_EQ(history->GetPCItem(0)->GetSFXYH(), "3101");
    ASSERT_TRUE(history->GetPCItem(0)->GetSFXY());
    EXPECT_EQ(history->GetPCItem(0)->GetSFXY()->GetJKZH(), "62223101");
    EXPECT_EQ(history->GetPCItem(0)->GetZSPMItems()->GetCount(), 1);
    EXPECT_EQ(peer_->Payments().Debited().size(), 1u);
}

// The bureau as it ships: no agreements scripted, one for every registered agent at the agent's own tax
// office, and the tax to pay the one the declaration declares.
TEST_F(PaymentTest, ARegisteredAgentPaysTheDeclaredTaxThroughTheAgreementTheBureauKeepsForIt) {
    peer_->Payments().SetAgreements({});
    peer_->Payments().AgreeWithRegisteredAgents(
        [](const std::string& djxh, kwo::localbureau::PaymentDesk::AgentFields& fields) {
            if (djxh != "10113100000012345")
                return false;
            fields = {{"kjywrmc", "测试扣缴单位"}, {"zgswjg", "13101000000"}, {"zgswjgmc", "测试区税务局"}};
            return true;
        });
    peer_->Declarations().TaxFromDocuments();
    CalculatedMonth();
    Ref<kwo::IYKYJDeclareInfo> record = Current();
    ASSERT_TRUE(record);
    ASSERT_EQ(Manager()->Declare(record.get(), nullptr), 0) << ErrorText();
    ASSERT_EQ(Manager()->FeedBack(record.get(), nullptr), 0) << ErrorText();
    // The tax the month's declaration sums up, as the client keeps it.
    const std::string declared = Scalar(
        "SELECT printf('%.2f', YBTSE) FROM KWO_YKYJ_SBZB WHERE KJYWRID=7 AND SDYF=" + kwo::QuoteSQL(kMonth));
    ASSERT_NE(declared, "0.00");

    Ref<kwo::ITaxPayR7XYItems> agreements;
    ASSERT_EQ(pay_->DownLoadXY(agreements, nullptr), 0) << PayError();
    ASSERT_EQ(agreements->GetCount(), 1);
    Ref<kwo::ITaxPayR7XYItem> agreement = agreements->GetXYItem(0);
    EXPECT_EQ(agreement->GetSFXYH(), "310100012345");
    EXPECT_EQ(agreement->GetJKZHMC(), "测试扣缴单位");
    EXPECT_EQ(agreement->GetSKSSSWJGDM(), "13101000000");
    EXPECT_TRUE(agreement->GetSFYX());

    Ref<kwo::ITaxPayR7PCItems> batches = Due();
    ASSERT_EQ(batches->GetCount(), 1);
    EXPECT_EQ(batches->GetPCItem(0)->GetYBTSEHZ(), A(declared.c_str()));
    ASSERT_EQ(pay_->PayTax_YB(agreement.get(), batches.get(), nullptr), 0) << PayError();
    ASSERT_EQ(pay_->FeedBack_YB(condition_.get(), nullptr, nullptr), 0) << PayError();
    EXPECT_EQ(Stored()->GetKKFKBZ(), 1);
    EXPECT_EQ(Stored()->GetKKFKXX(), "缴款成功，扣款金额[" + declared + "]！\r\n");

    // An agent the bureau does not hold gets no agreement.
    peer_->Payments().AgreeWithRegisteredAgents(
        [](const std::string&, kwo::localbureau::PaymentDesk::AgentFields&) { return false; });
    EXPECT_EQ(pay_->DownLoadXY(agreements, nullptr), -1);
}

TEST_F(PaymentTest, ADebitStillInProcessWaitsAndAPartOrAFailureIsOfferedAgain) {
    Ref<kwo::IYKYJDeclareInfo> record = Accepted();
    ASSERT_TRUE(record);
    Ref<kwo::ITaxPayR7XYItem> agreement = FirstAgreement();
    ASSERT_TRUE(agreement);

    DebitVerdict failed;
    failed.kkfhdm = "002";
    failed.kkfhmc = "账户余额不足";
    failed.pendingPolls = 1;
    peer_->Payments().SetDebitVerdict(failed);
    ASSERT_EQ(pay_->PayTax_YB(agreement.get(), Due().get(), nullptr), 0) << PayError();
    // In process: the batch keeps waiting.
    EXPECT_EQ(pay_->FeedBack_YB(condition_.get(), nullptr, nullptr), -1);
    EXPECT_NE(PayError().find("缴款正在处理中"), std::string::npos) << PayError();
    EXPECT_EQ(Stored()->GetKKFKBZ(), 5);
    // Failed: the reason on the declaration, and it is offered again.
    EXPECT_EQ(pay_->FeedBack_YB(condition_.get(), nullptr, nullptr), -1);
    EXPECT_NE(PayError().find("缴款失败，失败原因[账户余额不足]！"), std::string::npos) << PayError();
    EXPECT_EQ(Stored()->GetKKFKBZ(), 2);
    Ref<kwo::ITaxPayR7PCItems> again = Due();
    ASSERT_EQ(again->GetCount(), 1);

    // Partly paid: "001", the state back to 0 and the rest payable.
    DebitVerdict partly;
    partly.kkfhdm = "001";
    peer_->Payments().SetDebitVerdict(partly);
    ASSERT_EQ(pay_->PayTax_YB(agreement.get(), again.get(), nullptr), 0) << PayError();
    EXPECT_EQ(pay_->FeedBack_YB(condition_.get(), nullptr, nullptr), -1);
    EXPECT_EQ(StoredCode(record->GetWYSBH()), "001");
    EXPECT_EQ(Stored()->GetKKFKBZ(), 0);
    EXPECT_NE(Stored()->GetKKFKXX().find("部分扣款成功，已缴金额[345.60]"), std::string::npos)
        << Stored()->GetKKFKXX();

    // Payable again, so the month may still be asked to be voided here; the bureau keeps a declaration
    // whose tax it took, in part or whole.
    Ref<kwo::IYKYJDeclareInfo> held = Manager()->LoadData(kMonth);
    ASSERT_TRUE(held);
    ASSERT_TRUE(held->GetEnabledActions().Contains(kwo::daCancel));
    EXPECT_EQ(Manager()->InvalidDeclare(held.get(), nullptr), -1);
    EXPECT_EQ(Manager()->GetErrorInfo()->GetErrorMsg(), "该申报税款已缴纳，不能作废。");
    EXPECT_EQ(Stored()->GetZFBZ(), -2);
    EXPECT_EQ(held->GetZFBZ(), -2);
    const auto received = peer_->Declarations().Received();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_FALSE(received[0].invalidated);
}

TEST_F(PaymentTest, AProgramStoppedBeforeThePostIsSettledAndPaidOnce) {
    Ref<kwo::IYKYJDeclareInfo> record = Accepted();
    ASSERT_TRUE(record);
    Ref<kwo::ITaxPayR7XYItem> agreement = FirstAgreement();
    Ref<kwo::ITaxPayR7PCItems> batches = Due();
    ASSERT_EQ(batches->GetCount(), 1);
    // What the payment stores before its post, and then the program ends.
    batches->GetPCItem(0)->SetKKFHDM("003");
    batches->GetPCItem(0)->SetYBLSH("NEVER-POSTED");
    ASSERT_TRUE(db_->BeginTrans());
    ASSERT_EQ(pay_->UpdateJKZB(batches.get(), agreement.get()), 0) << PayError();
    ASSERT_EQ(pay_->UpadteJKZT(batches.get()), 0) << PayError();
    ASSERT_TRUE(db_->CommitTrans());
    EXPECT_EQ(Due()->GetCount(), 0) << "a batch waiting for its result is not offered";

    // The bureau never received it: failed, and payable again.
    EXPECT_EQ(pay_->FeedBack_YB(condition_.get(), nullptr, nullptr), -1);
    EXPECT_EQ(Stored()->GetKKFKBZ(), 2);
    EXPECT_EQ(StoredCode(record->GetWYSBH()), "002");
    Ref<kwo::ITaxPayR7PCItems> again = Due();
    ASSERT_EQ(again->GetCount(), 1);
    ASSERT_EQ(pay_->PayTax_YB(agreement.get(), again.get(), nullptr), 0) << PayError();
    ASSERT_EQ(pay_->FeedBack_YB(condition_.get(), nullptr, nullptr), 0) << PayError();
    EXPECT_EQ(Stored()->GetKKFKBZ(), 1);
    EXPECT_EQ(peer_->Payments().Debits().size(), 1u);
    EXPECT_EQ(peer_->Payments().Debited().size(), 1u);
}

TEST_F(PaymentTest, ATimeOutAfterThePeerTookTheDebitIsFoundPaidAndNothingIsOffered) {
    Ref<kwo::IYKYJDeclareInfo> record = Accepted();
    ASSERT_TRUE(record);
    Ref<kwo::ITaxPayR7XYItem> agreement = FirstAgreement();
    Ref<kwo::ITaxPayR7PCItems> batches = Due();
    WriteCommunications(1);
    peer_->SetFault("/dkdj/api/J026", Fault::TimeoutAfterReceipt);
    EXPECT_EQ(pay_->PayTax_YB(agreement.get(), batches.get(), nullptr), 1);
    peer_->ClearFaults();
    WriteCommunications(10);
    EXPECT_EQ(peer_->Payments().Debits().size(), 1u);
    EXPECT_EQ(Stored()->GetKKFKBZ(), 5);
    // The next opening: feedback first, then the amounts payable.
    ASSERT_EQ(pay_->FeedBack_YB(condition_.get(), nullptr, nullptr), 0) << PayError();
    EXPECT_EQ(Stored()->GetKKFKBZ(), 1);
    EXPECT_EQ(Due()->GetCount(), 0);
    EXPECT_EQ(peer_->Payments().Debited().size(), 1u);
}

TEST_F(PaymentTest, AnswersThatDoNotBelongChangeNothing) {
    Ref<kwo::IYKYJDeclareInfo> record = Accepted();
    ASSERT_TRUE(record);
    Ref<kwo::ITaxPayR7PCItems> batches = Due();
    ASSERT_EQ(batches->GetCount(), 1);

    // A debit result for a levy voucher no batch carries.
    const nlohmann::json unknown = {
        {"kkfkLb",
         {{{"kkfhdm", "000"}, {"sjse", "1"}, {"szmxLb", {{{"yzpzxh", "NOT-OURS"}, {"yzpzmxxh", "1"}}}}}}}};
    EXPECT_EQ(pay_->DealWithKKFK_JSON(batches.get(), unknown), -1);
    EXPECT_EQ(pay_->GetErrorInfo()->GetErrorCode(), 2006012);
    EXPECT_EQ(Count("JKZB"), 0);

    // Two entries for one batch, "000" then "001": partly paid, only the first amount counted.
    const std::string y = batches->GetPCItem(0)->GetYZPZXH();
    const nlohmann::json two = {
        {"kkfkLb",
         {{{"kkfhdm", "000"},
           {"sjse", "100.00"},
           {"szmxLb", {{{"yzpzxh", y}, {"yzpzmxxh", "1"}, {"ybtse", "100"}}}}},
          {{"kkfhdm", "001"}, {"sjse", "245.60"}, {"szmxLb", {{{"yzpzxh", y}, {"yzpzmxxh", "2"}}}}}}}};
    EXPECT_EQ(pay_->DealWithKKFK_JSON(batches.get(), two), 2) << PayError();
    EXPECT_EQ(batches->GetPCItem(0)->GetKKFHDM(), "001");
    EXPECT_EQ(batches->GetPCItem(0)->GetSJSE(), A("100.00"));

    // A debt of a declaration this client does not hold refuses the whole answer.
    const fs::path file = dir_ / "yzxx.xml";
    std::ofstream(file) << "<?xml version=\"1.0\"?><taxML><yzxxGrid><yzxxGridlb><wysbh>" << record->GetWYSBH()
                        << "</wysbh><yzpzxh>Y1</yzpzxh></yzxxGridlb><yzxxGridlb><wysbh>OTHER</wysbh>"
                        << "</yzxxGridlb></yzxxGrid></taxML>";
    Ref<kwo::IKWO_DeclareInfos> declarations;
    ASSERT_EQ(pay_->LoadDeclareInfos(declarations), 0);
    Ref<kwo::ITaxPayR7PCItems> read = pay_->NewPCItems();
    EXPECT_EQ(pay_->DoSaveMX(file.string(), declarations.get(), read.get()), -1);
    EXPECT_NE(PayError().find("OTHER"), std::string::npos) << PayError();
    EXPECT_EQ(read->GetCount(), 0);

    // Another agent's rows are neither read nor changed.
    Exec("INSERT INTO JKZB (KJYWRID, WYSBH, KKFHDM, SDYF) VALUES (8, 'X8', '003', '202406')");
    Exec("INSERT INTO SFXY (KJYWRID, SFXYH) VALUES (8, 'S8')");
    Ref<kwo::ITaxPayR7PCItems> history;
    condition_->Reset();
    ASSERT_EQ(pay_->LoadObjects(history, condition_.get(), nullptr), 0);
    EXPECT_EQ(history->GetCount(), 1) << "the partly paid batch of this agent only";
    EXPECT_EQ(pay_->FeedBack_YB(condition_.get(), nullptr, nullptr), -1);
    EXPECT_EQ(PayError(), "没有需要获取反馈的数据！");
    Ref<kwo::ITaxPayR7XYItems> agreements;
    ASSERT_EQ(pay_->DownLoadXY(agreements, nullptr), 0);
    EXPECT_EQ(Count("SFXY", "KJYWRID = 8"), 1);
    EXPECT_EQ(Scalar("SELECT KKFHDM FROM JKZB WHERE KJYWRID = 8"), "003");
}

TEST_F(PaymentTest, ANoAgreementAnswerAndNothingDueAreToldApart) {
    peer_->Payments().SetAgreements({});
    Ref<kwo::ITaxPayR7XYItems> agreements;
    EXPECT_EQ(pay_->DownLoadXY(agreements, nullptr), -1);
    EXPECT_EQ(pay_->GetErrorInfo()->GetErrorCode(), 2006001);

    // Nothing declared: 0, an empty list and the message naming the period.
    condition_->SetSDYF_Q("202401");
    Ref<kwo::ITaxPayR7PCItems> batches;
    EXPECT_EQ(pay_->DownLoadMX(batches, condition_.get(), nullptr), 0);
    EXPECT_EQ(batches->GetCount(), 0);
    EXPECT_EQ(pay_->GetErrorInfo()->GetErrorCode(), 2006002);
    EXPECT_NE(PayError().find("[2024年01月]至[2024年06月]"), std::string::npos) << PayError();
    EXPECT_EQ(pay_->PayTax_YB(nullptr, batches.get(), nullptr), -1);
    EXPECT_EQ(Count("JKZB"), 0);
}

TEST_F(PaymentTest, ACertificateFailureLeavesNothingInProcessAndKind0019GoesAsJ053) {
    Ref<kwo::IYKYJDeclareInfo> record = Accepted();
    ASSERT_TRUE(record);
    Ref<kwo::ITaxPayR7XYItem> agreement = FirstAgreement();
    Ref<kwo::ITaxPayR7PCItems> batches = Due();
    ASSERT_EQ(batches->GetCount(), 1);
    ASSERT_TRUE(hub_->GetUserConfig()->WriteValue(kAgentCode, "cryptType", "0016"));
    EXPECT_EQ(pay_->PayTax_YB(agreement.get(), batches.get(), nullptr), -1);
    EXPECT_EQ(PayError(), "证书设备拒绝签名。");
    EXPECT_EQ(Count("JKZB"), 0);
    EXPECT_EQ(Stored()->GetKKFKBZ(), 0);
    EXPECT_TRUE(peer_->Payments().Debits().empty());
    EXPECT_TRUE(fs::is_empty(fs::path(hub_->GetSubAppInfo()->GetTempPath()) / "PayProof"));
    EXPECT_EQ(Due()->GetCount(), 1) << "still payable";

    // Kind "0019": J053, the request inside "data" without the serial number, which the wrapper carries.
    ASSERT_TRUE(hub_->GetUserConfig()->WriteValue(kAgentCode, "cryptType", "0019"));
    ASSERT_EQ(pay_->PayTax_YB(agreement.get(), batches.get(), nullptr), 0) << PayError();
    const auto debits = peer_->Payments().Debits();
    ASSERT_EQ(debits.size(), 1u);
    EXPECT_EQ(debits[0].service, "J053");
    EXPECT_EQ(debits[0].cajmfs, "0019");
    const nlohmann::json inner = nlohmann::json::parse(debits[0].request);
    EXPECT_FALSE(inner.contains("yblsh"));
    EXPECT_EQ(inner["sfxyh"], agreement->GetSFXYH());
    EXPECT_EQ(debits[0].yblsh, batches->GetPCItem(0)->GetYBLSH());
    EXPECT_TRUE(fs::is_empty(fs::path(hub_->GetSubAppInfo()->GetTempPath()) / "PayProof"));
    ASSERT_EQ(pay_->FeedBack_YB(condition_.get(), nullptr, nullptr), 0) << PayError();
    EXPECT_EQ(Stored()->GetKKFKBZ(), 1);
}

}  // namespace
}  // namespace ykyj_declaring_test

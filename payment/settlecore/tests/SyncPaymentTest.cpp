// The synchronous debit (6044) and its reply, the declaring modules' own feedback (6022) that carries a
// payment, and what the payment screen is told when it opens: against the local bureau peer.

#include "PaymentFixture.h"

namespace ykyj_declaring_test {
namespace {

class SyncPaymentTest : public PaymentTest {
  protected:
    // A 6044 reply file of the entries (code, amount, levy voucher).
    fs::path Reply(const std::vector<std::tuple<std::string, std::string, std::string>>& entries) {
        std::string xml = "<?xml version=\"1.0\"?><taxML><yzxxGrid>";
        int n = 0;
        for (const auto& [code, sjse, yzpzxh] : entries) {
            const std::string no = std::to_string(++n);
            xml += "<yzxxGridlb><dzsphm> DZ" + no + " </dzsphm><kkfhmc>结果" + no + "</kkfhmc>" +
                   (code.empty() ? "" : "<kkfhDm>" + code + "</kkfhDm>") + "<sjse>" + sjse +
                   "</sjse><szmxGrid><szmxGridlb><yzpzxh>" + yzpzxh + "</yzpzxh><yzpzmxxh>" + no +
                   "</yzpzmxxh><ybtse>" + sjse + "</ybtse><sl>3</sl></szmxGridlb></szmxGrid></yzxxGridlb>";
        }
        const fs::path file = dir_ / ("kkfk" + std::to_string(++replies_) + ".xml");
        std::ofstream(file) << xml << "</yzxxGrid></taxML>";
        return file;
    }
    int replies_ = 0;
};

TEST_F(SyncPaymentTest, AnAcceptedMonthIsPaidAtOnceWithTheRequestTheBureauReads) {
    Ref<kwo::IYKYJDeclareInfo> record = Accepted();
    ASSERT_TRUE(record);
    Ref<kwo::ITaxPayR7XYItem> agreement = FirstAgreement();
    Ref<kwo::ITaxPayR7PCItems> batches = Due();
    ASSERT_EQ(batches->GetCount(), 1);
    const std::string y = batches->GetPCItem(0)->GetYZPZXH();

    ASSERT_EQ(pay_->PayTax(agreement.get(), batches.get(), nullptr), 0) << PayError();
    EXPECT_EQ(PayError(), "[2024年06月][综合所得预扣预缴表]缴款成功，扣款金额[345.60]！");
    EXPECT_EQ(Stored()->GetKKFKBZ(), 1);
    EXPECT_EQ(StoredCode(record->GetWYSBH()), "000");
    const auto debits = peer_->Payments().Debits();
    ASSERT_EQ(debits.size(), 1u);
    EXPECT_EQ(debits[0].service, "6044");
    EXPECT_EQ(
        debits[0].request,
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><kkqq>  <djxh>10113100000012345</djxh>  <yzpzxhGrid>    "
        "<yzpzxhGridlb>  <yzpzxh>" +
            y +
            "</yzpzxh></yzpzxhGridlb>  </yzpzxhGrid>  <sfxyh>3101</sfxyh>  "
            "<zgswjgDm>13101000000</zgswjgDm>  <lrrDm>99999999999</lrrDm></kkqq>");
    EXPECT_EQ(Due()->GetCount(), 0);

    // The history holds the batch with the receipt number and the detail of the reply.
    Ref<kwo::ITaxPayR7PCItems> history;
    condition_->Reset();
    ASSERT_EQ(pay_->LoadObjects(history, condition_.get(), nullptr), 0) << PayError();
    ASSERT_EQ(history->GetCount(), 1);
    EXPECT_EQ(history->GetPCItem(0)->GetDZSPHM(), "DZ" + y);
    EXPECT_EQ(history->GetPCItem(0)->GetJKZT(), 1);
    EXPECT_EQ(history->GetPCItem(0)->GetSJSE(), A("345.60"));
}

TEST_F(SyncPaymentTest, TheRequestFileEscapesWhatTheValuesHold) {
    Ref<kwo::ITaxPayR7XYItems> agreements = pay_->NewXYItems();
    Ref<kwo::ITaxPayR7XYItem> x = agreements->AddNew();
    x->SetDJXH("1<2");
    x->SetSFXYH("S&1");
    x->SetSKSSSWJGDM("13101000000");
    Ref<kwo::ITaxPayR7PCItems> batches = pay_->NewPCItems();
    std::string path;
    EXPECT_EQ(pay_->BuildKKQQFile(path, x.get(), batches.get()), -1);
    EXPECT_EQ(pay_->GetErrorInfo()->GetErrorCode(), 2006007);
    batches->AddNew()->SetYZPZXH("A&B");
    ASSERT_EQ(pay_->BuildKKQQFile(path, x.get(), batches.get()), 0) << PayError();
    EXPECT_EQ(fs::path(path).filename(), "kkqq.xml");
    EXPECT_EQ(
        ReadText(path),
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><kkqq>  <djxh>1&lt;2</djxh>  <yzpzxhGrid>    "
        "<yzpzxhGridlb>  <yzpzxh>A&amp;B</yzpzxh></yzpzxhGridlb>  </yzpzxhGrid>  <sfxyh>S&amp;1</sfxyh>  "
        "<zgswjgDm>13101000000</zgswjgDm>  <lrrDm>99999999999</lrrDm></kkqq>");
}

TEST_F(SyncPaymentTest, TheReplysEntriesDecideEachBatchAndAStrangeVoucherStoresNothing) {
    Ref<kwo::IYKYJDeclareInfo> record = Accepted();
    ASSERT_TRUE(record);
    Ref<kwo::ITaxPayR7PCItems> batches = Due();
    ASSERT_EQ(batches->GetCount(), 1);
    const std::string y = batches->GetPCItem(0)->GetYZPZXH();

    // A voucher no batch carries, after one that does: nothing changes, nothing is stored.
    EXPECT_EQ(pay_->DealKKFK(batches.get(), Reply({{"000", "1", y}, {"000", "1", "NOT-OURS"}}).string()), -1);
    EXPECT_EQ(pay_->GetErrorInfo()->GetErrorCode(), 2006012);
    EXPECT_EQ(batches->GetPCItem(0)->GetKKFHDM(), "");
    EXPECT_EQ(Count("JKZB"), 0);
    // No reply at all, and one without a list.
    EXPECT_EQ(pay_->DealKKFK(batches.get(), (dir_ / "none.xml").string()), -1);
    EXPECT_EQ(pay_->GetErrorInfo()->GetErrorCode(), 2006016);
    std::ofstream(dir_ / "empty.xml") << "<taxML/>";
    EXPECT_EQ(pay_->DealKKFK(batches.get(), (dir_ / "empty.xml").string()), -1);
    EXPECT_EQ(pay_->GetErrorInfo()->GetErrorCode(), 2006005);

    struct Case {
        std::vector<std::tuple<std::string, std::string, std::string>> entries;
        int outcome;
        const char* code;
        const char* sjse;
        int state;
    };
    const Case cases[] = {
        {{{"000", "100.00", y}, {"001", "245.60", y}}, 2, "001", "100.00", 0},  // only the debited amount
        {{{"002", "345.60", y}, {"", "1", y}}, -1, "002", "0", 2},              // the code runs on
        {{{"000", "345.60", y}}, 0, "000", "345.60", 1},
    };
    for (const Case& c : cases) {
        Ref<kwo::ITaxPayR7PCItems> fresh = Due();
        ASSERT_EQ(fresh->GetCount(), 1);
        EXPECT_EQ(pay_->DealKKFK(fresh.get(), Reply(c.entries).string()), c.outcome) << PayError();
        EXPECT_EQ(fresh->GetPCItem(0)->GetKKFHDM(), c.code);
        EXPECT_EQ(fresh->GetPCItem(0)->GetSJSE(), A(c.sjse));
        EXPECT_EQ(fresh->GetPCItem(0)->GetDZSPHM(), "DZ" + std::to_string(c.entries.size()));
        EXPECT_EQ(fresh->GetPCItem(0)->GetZSPMItems()->GetCount(), static_cast<int>(c.entries.size()));
        EXPECT_EQ(StoredCode(record->GetWYSBH()), c.code);
        EXPECT_EQ(Stored()->GetKKFKBZ(), c.state);
    }
}

TEST_F(SyncPaymentTest, ADebitTheReplyNeverReachedIsFoundPaidByTheNextOpening) {
    Ref<kwo::IYKYJDeclareInfo> record = Accepted();
    ASSERT_TRUE(record);
    Ref<kwo::ITaxPayR7XYItem> agreement = FirstAgreement();
    Ref<kwo::ITaxPayR7PCItems> batches = Due();
    DebitVerdict silent;
    silent.withoutReply = true;
    peer_->Payments().SetDebitVerdict(silent);
    EXPECT_EQ(pay_->PayTax(agreement.get(), batches.get(), nullptr), -1);
    EXPECT_NE(PayError().find("下次登陆系统将自动获取"), std::string::npos) << PayError();
    EXPECT_EQ(PayError().find("请重新尝试扣款"), std::string::npos) << "no invitation to pay again";
    ASSERT_EQ(peer_->Payments().Debited().size(), 1u);

    // The next opening: the declaration's feedback carries the debit; nothing is left to pay.
    bool canPay = true;
    ASSERT_EQ(pay_->AutoFeedBack(condition_.get(), canPay, nullptr), 0) << PayError();
    EXPECT_FALSE(canPay);
    EXPECT_EQ(Stored()->GetKKFKBZ(), 1);
    EXPECT_EQ(PayError(), "\n\r2024年06月综合所得预扣预缴表缴款已经完成，暂无需缴款。");
    EXPECT_EQ(pay_->GetErrorInfo()->GetErrorCode(), 2002007);
    EXPECT_EQ(Due()->GetCount(), 0);
    EXPECT_EQ(peer_->Payments().Debits().size(), 1u);
}

TEST_F(SyncPaymentTest, TheOpeningTellsWhatIsLeftToPayForTheMonths) {
    // Nothing declared in the range, and an open range end.
    bool canPay = true;
    EXPECT_EQ(pay_->AutoFeedBack(condition_.get(), canPay, nullptr), -1);
    EXPECT_EQ(PayError(), "2024年06月申报未完成，暂无需缴款。");
    condition_->SetSDYF_Q("202405");
    EXPECT_EQ(pay_->AutoFeedBack(condition_.get(), canPay, nullptr), -1);
    EXPECT_EQ(PayError(), "2024年05月 至 2024年06月申报未完成，暂无需缴款。");
    condition_->SetSDYF_Q(kMonth);
    EXPECT_EQ(pay_->FeedBack(condition_.get(), nullptr), -1);
    EXPECT_EQ(PayError(), "不存在需要获取反馈的记录！");

    // Declared and accepted: the feedback is fetched and the month is to pay.
    Ref<kwo::IYKYJDeclareInfo> record = Accepted();
    ASSERT_TRUE(record);
    canPay = false;
    ASSERT_EQ(pay_->AutoFeedBack(condition_.get(), canPay, nullptr), 0) << PayError();
    EXPECT_TRUE(canPay);
    EXPECT_EQ(PayError(), "");
    ASSERT_EQ(pay_->FeedBack(condition_.get(), nullptr), 0) << PayError();

    // Settled months say so without asking the bureau.
    const std::pair<int, const char*> settled[] = {{3, "税款不足一元，无需缴款。"},
                                                   {1, "缴款已经完成，暂无需缴款。"},
                                                   {5, "缴款未完成，请点击【缴款反馈】按钮查询缴款结果。"}};
    for (const auto& [state, sentence] : settled) {
        Ref<kwo::IYKYJDeclareInfo> stored = Stored();
        stored->SetKKFKBZ(state);
        ASSERT_EQ(Manager()->SaveDeclareInfo(stored.get()), 0) << ErrorText();
        canPay = true;
        EXPECT_EQ(pay_->AutoFeedBack(condition_.get(), canPay, nullptr), 0) << PayError();
        EXPECT_FALSE(canPay);
        EXPECT_EQ(PayError(), std::string("2024年06月") + sentence);
    }
    EXPECT_TRUE(pay_->CanFeedBack());
}

TEST_F(SyncPaymentTest, AModuleNotInstalledAddsNothingAndItsFormIsRefusedByName) {
    Ref<kwo::IYKYJDeclareInfo> record = Accepted();
    ASSERT_TRUE(record);
    Ref<kwo::IKWO_DeclareInfos> declarations;
    ASSERT_EQ(pay_->LoadDeclareInfos(declarations), 0) << PayError();
    EXPECT_EQ(declarations->GetCount(), 1);
    Ref<kwo::IKWO_DeclareInfo> other(new kwo::TKWO_DeclareInfo);
    other->SetWYSBH("X");
    EXPECT_EQ(pay_->SaveDeclareInfo(other.get()), -1);
    EXPECT_NE(PayError().find("申报模块未安装"), std::string::npos) << PayError();
}

}  // namespace
}  // namespace ykyj_declaring_test

namespace ykyj_declaring_test {
namespace {

TEST_F(SyncPaymentTest, InTheVoucherModeTheStoredBatchesOfTheMonthJoinTheAmountsPayableOnce) {
    Ref<kwo::IYKYJDeclareInfo> record = Accepted();
    ASSERT_TRUE(record);
    Ref<kwo::ITaxPayR7PCItems> batches = Due();
    ASSERT_EQ(batches->GetCount(), 1);
    batches->GetPCItem(0)->SetKKFHDM("002");
    ASSERT_TRUE(db_->BeginTrans());
    ASSERT_EQ(pay_->UpdateJKZB(batches.get(), nullptr), 0) << PayError();
    ASSERT_TRUE(db_->CommitTrans());
    // Another agent's batch of the same declaration number is not this agent's.
    Exec("INSERT INTO JKZB (KJYWRID, WYSBH, KKFHDM, SDYF) VALUES (8, " + kwo::QuoteSQL(record->GetWYSBH()) +
         ", '000', '202406')");

    Ref<kwo::ITaxPayR7PCItems> list = pay_->NewPCItems();
    pay_->LoadLocalPCObjects(condition_.get(), list.get());
    EXPECT_EQ(list->GetCount(), 0) << "the agreement mode adds nothing";
    pay_->SetPayTaxModel("YHD");
    EXPECT_EQ(pay_->GetPayTaxModel(), "YHD");
    pay_->LoadLocalPCObjects(condition_.get(), list.get());
    ASSERT_EQ(list->GetCount(), 1);
    EXPECT_EQ(list->GetPCItem(0)->GetKKFHDM(), "002");
    EXPECT_EQ(list->GetPCItem(0)->GetYBTSE(), A("345.60"));
    EXPECT_EQ(list->GetPCItem(0)->GetZSPMItems()->GetCount(), 1);
    pay_->LoadLocalPCObjects(condition_.get(), list.get());
    EXPECT_EQ(list->GetCount(), 1) << "never twice";
    EXPECT_EQ(Due()->GetCount(), 1) << "the downloaded batch stands for the stored one";
    pay_->SetPayTaxModel("yhd");
    EXPECT_EQ(pay_->GetPayTaxModel(), "SFXY");
}

}  // namespace
}  // namespace ykyj_declaring_test

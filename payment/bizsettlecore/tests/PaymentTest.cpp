// The debit road of the business-income payment against the local bureau peer over a real encrypted
// database: loading the declared investors, agreements, arrears, the debit and its results.

#include "BizPayFixture.h"

namespace bizpay_test {
namespace {

using kwo::DateTime;

TEST_F(BizPayTest, ANewRecordAndConditionHoldNothing) {
    Ref<ITaxPayItem> item = pay_->NewTaxPayItem();
    EXPECT_EQ(item->GetXYItems()->GetCount(), 0);
    EXPECT_FALSE(item->GetPayXY());
    EXPECT_EQ(item->GetBLB(), kwo::blbNone);
    EXPECT_EQ(item->GetHQQSXXJG(), 0);
    EXPECT_EQ(item->GetJKLX(), 0);
    ASSERT_TRUE(item->Investor());
    ASSERT_TRUE(item->Enterprise());
    Ref<kwo::ISCJYTaxPayCondition> c = pay_->NewQueryCondition();
    EXPECT_EQ(c->GetPayState(), -1);
    EXPECT_EQ(c->GetDeclareKind(), -1);
    EXPECT_EQ(c->GetPeriodFrom(), DateTime::NoDate());
    EXPECT_FALSE(c->GetWithAgreements() || c->GetUnpaidOnly());

    Ref<kwo::ISCJYTaxPayXYItems> list = pay_->NewXYItems();
    for (const char* jkzh : {"A", "B", "A"}) {
        Ref<kwo::ISCJYTaxPayXYItem> x = list->AddNew();
        x->SetJKZH(jkzh);
        x->SetJKZHMC(std::string("户") + jkzh);
        x->SetSFXYID(list->GetCount());
    }
    EXPECT_EQ(list->IndexOfJKZH("A"), 0);
    EXPECT_EQ(list->GetJKZHByJKZHMC("户B"), "B");
    EXPECT_EQ(list->GetJKZHByJKZHMC("无此户"), "");
    EXPECT_EQ(list->Remove(pay_->NewXYItem().get()), -1);
    EXPECT_EQ(list->GetCount(), 3);
    EXPECT_FALSE(list->GetSCJYTaxPayXYItemFromSFXYID(9));
    EXPECT_EQ(list->GetSCJYTaxPayXYItemFromSFXYID(2)->GetJKZH(), "B");
    EXPECT_FALSE(list->GetXYItem(0)->GetSFYX());
    EXPECT_EQ(pay_->GetKKZTText(5), "缴款待反馈");
    EXPECT_EQ(pay_->GetKKZTText(6), "");
}

TEST_F(BizPayTest, LoadsTheAgentsDeclaredInvestorsOfEachKind) {
    Ref<kwo::ISCJYTaxPayCondition> c = pay_->NewQueryCondition();
    const struct {
        int kind;
        std::vector<std::string> names;
    } cases[] = {{-1, {"张三", "王五", "李四"}}, {1, {"张三", "王五"}}, {2, {"李四"}}};
    for (const auto& k : cases) {
        c->SetDeclareKind(k.kind);
        Ref<ITaxPayItems> items;
        ASSERT_EQ(pay_->LoadObjects(items, c.get(), nullptr), 0) << Error();
        std::vector<std::string> names;
        for (int i = 0; i < items->GetCount(); ++i)
            names.push_back(items->GetTaxPayItem(i)->Investor()->GetTZZXM());
        EXPECT_EQ(names, k.names) << k.kind;
    }
    Ref<ITaxPayItem> li = Find(Unpaid().get(), kLi);
    ASSERT_TRUE(li);
    EXPECT_EQ(li->GetBLB(), kwo::blbNDHSQJ);
    EXPECT_EQ(li->GetDeclareInfo()->GetNDSBLX(), 2);
    EXPECT_EQ(li->GetDeclareInfo()->GetSBXH(), "SBXH-ND-1");
    EXPECT_EQ(li->Investor()->GetTZZJCFY(), biz_test::A("60"));
    EXPECT_EQ(li->Enterprise()->GetSKSSQZ().DateText(), std::to_string(LastYear()) + "-12-31");
    Ref<ITaxPayItem> zhang = Find(Unpaid().get(), kZhang);
    ASSERT_TRUE(zhang);
    EXPECT_EQ(zhang->GetYZPZXH(), "LS-1");
    EXPECT_EQ(zhang->Enterprise()->GetSKSSQZ().DateText(), LastMonthEnd());

    // A second enterprise row for the same head makes the investor ambiguous: left out.
    Exec(
        "INSERT INTO SCJY_YJSB_QYXX (KJYWRID, ID, BEGINDATE, ENDDATE) VALUES (7, 1, '2001-01-01', "
        "'2001-01-31')");
    c->SetDeclareKind(1);
    Ref<ITaxPayItems> items;
    ASSERT_EQ(pay_->LoadObjects(items, c.get(), nullptr), 0);
    EXPECT_EQ(items->GetCount(), 0);
}

TEST_F(BizPayTest, AgreementsAreDownloadedOnceADayAndOnlyOfTheAgentsOffice) {
    Ref<ITaxPayItem> zhang = Find(Unpaid().get(), kZhang);
    ASSERT_TRUE(zhang);
    ASSERT_EQ(pay_->DownloadXY(zhang.get(), nullptr), 0) << Error();
    ASSERT_EQ(zhang->GetXYItems()->GetCount(), 2);
    EXPECT_EQ(zhang->GetXYItems()->GetXYItem(0)->GetSFXYH(), "XY-1");
    EXPECT_EQ(Count("SCJY_SFXY", "KJYWRID = 7 AND ZZHM = '" + std::string(kZhang) + "'"), 2);
    EXPECT_EQ(Scalar("SELECT SFXYID FROM SCJY_SFXY WHERE SFXYH = 'XY-2'"),
              std::to_string(zhang->GetXYItems()->GetXYItem(1)->GetSFXYID()));
    const auto request = nlohmann::json::parse(peer_->BizPayments().Received("J120").at(0));
    EXPECT_EQ(request["djxh"], "DJ-ZS");
    EXPECT_EQ(request["zjlxdm"], "201");

    // Within a day the stored ones are used; nothing is sent.
    Ref<ITaxPayItem> again = Find(Unpaid().get(), kZhang);
    ASSERT_EQ(pay_->DownloadXY(again.get(), nullptr), 0) << Error();
    EXPECT_EQ(again->GetXYItems()->GetCount(), 2);
    EXPECT_EQ(Calls("J120"), 1u);

    // A day later an empty answer replaces them with none.
    Exec("UPDATE SCJY_SFXY SET GXSJ = '2001-01-01 00:00:00'");
    peer_->BizPayments().SetAgreements(kZhang, {});
    ASSERT_EQ(pay_->DownloadXY(again.get(), nullptr), 0) << Error();
    EXPECT_EQ(Calls("J120"), 2u);
    EXPECT_EQ(Count("SCJY_SFXY"), 0);

    // An investor without assessment row: nothing asked, nothing stored, no failure.
    Ref<ITaxPayItem> wang = Find(Unpaid().get(), kWang);
    ASSERT_EQ(pay_->DownloadXY(wang.get(), nullptr), 0);
    EXPECT_EQ(Calls("J120"), 2u);
}

TEST_F(BizPayTest, ArrearsTakeTheFirstElementAndAMissingAssessmentGivesItsReason) {
    Ref<ITaxPayItems> items = Unpaid();
    ASSERT_EQ(items->GetCount(), 3);
    EXPECT_EQ(pay_->DownLoadQSXX(items.get(), nullptr), -1);
    // Only Wang, who has no assessment row, fails, and his line says why.
    EXPECT_EQ(Error(), "[王五]获取欠税信息失败，失败原因[核定信息中没有该投资人（证照号码：" +
                           std::string(kWang) + "）]\r\n");
    Ref<ITaxPayItem> zhang = Find(items.get(), kZhang);
    EXPECT_EQ(zhang->GetHQQSXXJG(), 2);
    EXPECT_EQ(zhang->GetSJSE(), biz_test::A("345.60"));
    EXPECT_EQ(zhang->GetZNJ(), biz_test::A("1.20"));
    EXPECT_EQ(zhang->GetZNTS(), 3);
    EXPECT_EQ(zhang->GetVERSION(), "v7");
    EXPECT_EQ(zhang->GetJKQX().DateText(), "2099-01-15");
    EXPECT_EQ(Find(items.get(), kLi)->GetJKQX(), DateTime::NoDate());
    const auto request = peer_->BizPayments().Received("J099").at(0);
    EXPECT_EQ(request, R"({"nsrdah":"DA-ZS","sbxhs":["SBXH-YJ-1"]})");

    peer_->BizPayments().SetArrears("SBXH-YJ-1", {});
    EXPECT_EQ(pay_->DownLoadQSXX(One(zhang.get()).get(), nullptr), -1);
    EXPECT_EQ(zhang->GetHQQSXXJG(), 1);
}

TEST_F(BizPayTest, ADebitIsSentThenFollowedUpToPaid) {
    Ref<ITaxPayItem> zhang = ReadyToPay();
    ASSERT_TRUE(zhang && zhang->GetPayXY());
    ASSERT_EQ(pay_->TaxPay(One(zhang.get()).get(), nullptr), 0) << Error();
    EXPECT_EQ(State("SCJY_YJSB_TZZXX", "W-YJ-1"), "5|");
    EXPECT_EQ(Scalar("SELECT KKFHDM || '|' || SFXYID || '|' || SJSE FROM SCJY_WSJK WHERE WYSBH = 'W-YJ-1'"),
              "003|" + std::to_string(zhang->GetPayXY()->GetSFXYID()) + "|345.6");
    const auto request = nlohmann::json::parse(peer_->BizPayments().Received("J100").at(0));
    EXPECT_EQ(request["yblsh"], zhang->GetYBLSH());
    EXPECT_EQ(request["nsrdah"], "DA-ZS");
    EXPECT_EQ(request["sfxyInfoDTO"]["jkzh"], "6222001");
    EXPECT_EQ(request["kpSkDTOs"][0]["sjje"], 345.6);
    EXPECT_EQ(request["kpSkDTOs"][0]["version"], "v7");

    EXPECT_EQ(pay_->FeedBack(One(zhang.get()).get(), pay_->NewQueryCondition().get(), nullptr), 0);
    EXPECT_EQ(Error(), "\n\r张三-" + std::string(kZhang) + " 缴款成功。");
    EXPECT_EQ(State("SCJY_YJSB_TZZXX", "W-YJ-1"), "1|" + DateTime::Today().DateText() + " 00:00:00");
    EXPECT_EQ(State("SCJY_YJSB_TZZXX", "W-YJ-1", 8), "0|");
    EXPECT_FALSE(Find(Unpaid().get(), kZhang));
    // The settlement query of a paid declaration keeps it paid.
    EXPECT_EQ(pay_->GetTaxPaymentResult(zhang.get(), nullptr), 0) << Error();
    EXPECT_EQ(zhang->GetKKFHDM(), "000");
}

TEST_F(BizPayTest, TheDebitResultsDecideTheState) {
    const struct {
        const char* outcome;
        std::string state;
        bool serialKept;
        const char* line;
    } cases[] = {
        {"ZTBM", "5|", true, " 缴款状态为【状态不明】"},
        {"10042", "5|", true, " 缴款未完成，原因：缴款请求正在处理中"},
        {"10043", "2|", false, " 缴款失败，原因：未收到该笔缴款请求"},
        {"FAIL", "2|", false, " 缴款失败，原因：扣款失败，账户余额不足"},
        {"ERR", "2|", true, " 缴款失败，原因：扣款失败"},
    };
    for (const auto& c : cases) {
        Exec("UPDATE SCJY_YJSB_TZZXX SET KKZT = 0, KKSJ = NULL");
        Ref<ITaxPayItem> zhang = ReadyToPay();
        ASSERT_TRUE(zhang);
        peer_->BizPayments().SetDebitOutcome(c.outcome);
        ASSERT_EQ(pay_->TaxPay(One(zhang.get()).get(), nullptr), 0) << Error();
        const std::string serial = zhang->GetYBLSH();
        // The one record waiting is not paid: none of the list is.
        EXPECT_EQ(pay_->FeedBack(nullptr, pay_->NewQueryCondition().get(), nullptr), -1) << c.outcome;
        EXPECT_NE(Error().find(c.line), std::string::npos) << c.outcome << ": " << Error();
        EXPECT_EQ(State("SCJY_YJSB_TZZXX", "W-YJ-1"), c.state) << c.outcome;
        EXPECT_EQ(Scalar("SELECT YBLSH FROM SCJY_WSJK WHERE WYSBH = 'W-YJ-1'"), c.serialKept ? serial : "")
            << c.outcome;
    }
}

TEST_F(BizPayTest, TheSettlementStateBecomesThePaymentState) {
    const struct {
        const char* sfwcjs;
        const char* jsztDm;
        const char* code;
        int state;
    } cases[] = {{"Y", "01", "000", 1}, {"N", "01", "", 0},    {"N", "02", "", 0},    {"N", "04", "", 0},
                 {"N", "03", "004", 5}, {"N", "00", "000", 1}, {"N", "05", "000", 1}, {"N", "06", "000", 1},
                 {"N", "07", "000", 1}, {"N", "99", "003", 5}};
    for (const auto& c : cases) {
        Exec("UPDATE SCJY_YJSB_TZZXX SET KKZT = 5, KKSJ = '2001-02-03 00:00:00'");
        Ref<ITaxPayItem> zhang = Find(Declared(1).get(), kZhang);
        ASSERT_TRUE(zhang);
        zhang->SetKKFHDM("003");
        peer_->BizPayments().SetSettlement("SBXH-YJ-1", {c.sfwcjs, c.jsztDm});
        ASSERT_EQ(pay_->GetTaxPaymentResult(zhang.get(), nullptr), 0) << Error();
        EXPECT_EQ(zhang->GetKKFHDM(), c.code) << c.jsztDm;
        // Only a declaration that became paid gets a new payment time.
        const std::string when =
            c.state == 1 ? DateTime::Today().DateText() + " 00:00:00" : "2001-02-03 00:00:00";
        EXPECT_EQ(State("SCJY_YJSB_TZZXX", "W-YJ-1"), std::to_string(c.state) + "|" + when) << c.jsztDm;
    }
    EXPECT_EQ(R"({"nsrdah":"DA-ZS","sbxh":"SBXH-YJ-1"})", peer_->BizPayments().Received("J102").at(0));
}

TEST_F(BizPayTest, ARecordStoppedBeforeItsPostIsFailedByTheFeedbackAndPaidAgain) {
    Ref<ITaxPayItem> zhang = ReadyToPay();
    ASSERT_TRUE(zhang);
    // What a stop between the store and the post leaves behind: the row sent, the bureau never told.
    zhang->SetKKFHDM("003");
    zhang->SetYBLSH("NEVER-POSTED");
    ASSERT_EQ(pay_->UpdateWSJK(zhang.get()), 0);
    ASSERT_EQ(pay_->UpdateSBZB(zhang.get()), 0);
    EXPECT_EQ(pay_->FeedBack(nullptr, pay_->NewQueryCondition().get(), nullptr), -1);
    EXPECT_EQ(State("SCJY_YJSB_TZZXX", "W-YJ-1"), "2|");
    EXPECT_EQ(Scalar("SELECT KKFHDM || '|' || YBLSH FROM SCJY_WSJK WHERE WYSBH = 'W-YJ-1'"), "002|");

    Ref<ITaxPayItem> again = ReadyToPay();
    ASSERT_TRUE(again) << "a failed payment is offered again";
    ASSERT_EQ(pay_->TaxPay(One(again.get()).get(), nullptr), 0) << Error();
    EXPECT_EQ(pay_->FeedBack(nullptr, pay_->NewQueryCondition().get(), nullptr), 0) << Error();
    EXPECT_EQ(State("SCJY_YJSB_TZZXX", "W-YJ-1").substr(0, 2), "1|");
}

TEST_F(BizPayTest, AnInvestorWithoutAssessmentIsRefusedByNameAndNothingIsStored) {
    Ref<ITaxPayItem> wang = Find(Unpaid().get(), kWang);
    ASSERT_TRUE(wang);
    wang->SetPayXY(pay_->NewXYItem().get());
    EXPECT_EQ(pay_->TaxPay(One(wang.get()).get(), nullptr), -1);
    EXPECT_EQ(Error(), "投资人王五（证照号码：" + std::string(kWang) + "）在核定信息中不存在，不能缴款。");
    EXPECT_EQ(State("SCJY_YJSB_TZZXX", "W-YJ-3"), "0|");
    EXPECT_EQ(Count("SCJY_WSJK"), 0);
    EXPECT_EQ(Calls("J100"), 0u);

    // A refused post leaves the record waiting for its feedback.
    Ref<ITaxPayItem> zhang = ReadyToPay();
    peer_->SetJsonRefusal("J100", "系统繁忙");
    EXPECT_EQ(pay_->TaxPay(One(zhang.get()).get(), nullptr), 1);
    EXPECT_EQ(Error(), "系统繁忙");
    EXPECT_EQ(State("SCJY_YJSB_TZZXX", "W-YJ-1"), "5|");
}

}  // namespace
}  // namespace bizpay_test

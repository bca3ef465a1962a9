// Sending instalment filings to the local bureau peer over HTTPS and fetching their feedback: accepted
// with a filing number, refused with reasons, still processing, and an answer lost after the bureau
// received the filing (waiting, never sent twice).

#include <fstream>
#include <sstream>

#include "FilingFixture.h"

namespace filing_test {
namespace {

using kwo::localbureau::FilingAnswer;

// The tests script the peer's answer or a fault, run Declare and FeedBack through Run, and then
// compare three things: the report text, the state in the database and the number of times the
// peer got the filing.
class FQBABureauTest : public FilingTest {
  protected:
    // A stored filing of the kind with one row.
    Ref<kwo::IKWO_YHBA_FQBADeclareInfo> Filing(int kind, const std::string& nsrid) {
        // The head has to be saved first: NewRow copies the head's UniqueDeclareID into the row,
        // and the service refuses a row whose head is not stored.
        Ref<kwo::IKWO_YHBA_FQBADeclareInfo> head = NewHead(kind);
        EXPECT_EQ(SaveHead(head.get(), "INSERT"), 0) << heads_->GetErrorInfo()->GetErrorMsg();
        EXPECT_EQ(SaveRow(NewRow(head.get(), AddPayee(nsrid).get()).get(), "INSERT"), 0)
            << rows_->GetErrorInfo()->GetErrorMsg();
        return head;
    }
    // Runs Declare or FeedBack on the stored filings with these ids; the result and the report.
    int Run(bool declare, const std::vector<std::string>& ids, std::string& report,
            Ref<kwo::IKWO_YHBA_FQBADeclareInfos>* kept = nullptr) {
        // Looking the filings up in a new load makes each run work on the state the previous run
        // stored. The ids must belong to filings of kMonth, since LoadHeads loads that month.
        Ref<kwo::IKWO_YHBA_FQBADeclareInfos> all = LoadHeads();
        Ref<kwo::IKWO_YHBA_FQBADeclareInfos> list = heads_->NewDeclareInfos();
        for (const std::string& id : ids)
            list->Add(all->FindDeclareInfo(id).get());
        const int result =
            declare ? heads_->Declare(list.get(), nullptr) : heads_->FeedBack(list.get(), nullptr);
        Ref<kwo::IErrorInfo> error = heads_->GetErrorInfo();
        // Code 2 means that the message is the path of a report file and not a text to show. It is
        // expected for a result of 0 and of -1 alike.
        EXPECT_EQ(error->GetErrorCode(), 2) << error->GetErrorMsg();
        std::ifstream in(error->GetErrorMsg());
        std::stringstream text;
        text << in.rdbuf();
        report = text.str();
        std::filesystem::remove(error->GetErrorMsg());
        // This is the same list object the call worked on, so it shows what the call left in it:
        // with one of two filings refused, just the other one remains.
        if (kept)
            *kept = list;
        return result;
    }
    // Gives SBZT/FKZT/BABH in one string: "2/5/" is sent and waiting for feedback, "2/3/number"
    // accepted, "0/4/" refused or not received and open to a new declaration. Without coalesce a
    // null BABH would make the whole concatenation null, which Scalar returns as an empty string.
    std::string State(const std::string& id) {
        return Scalar(
            "SELECT SBZT || '/' || FKZT || '/' || coalesce(BABH, '') FROM KWO_YHBA_FQBAXX WHERE "
            "UniqueDeclareID = '" +
            id + "'");
    }
    // Counts how often the peer received the filing, 0 if it never did. This is what tells a
    // filing that was sent again from one that was held back.
    int Received(const std::string& id) {
        const auto seen = peer_->Filings().Received();
        const auto it = seen.find(id);
        return it == seen.end() ? 0 : it->second;
    }
};

TEST_F(FQBABureauTest, AnAcceptedFilingIsWaitingAfterTheSendAndGetsItsNumberFromTheFeedback) {
    const std::string id = Filing(2, "P101")->GetUniqueDeclareID();
    // The kind keeps its default, which accepts the filing.
    FilingAnswer accept;
    accept.babh = "BA2024010007";
    peer_->Filings().SetAnswer(id, accept);
    std::string report;
    Ref<kwo::IKWO_YHBA_FQBADeclareInfos> kept;
    EXPECT_EQ(Run(true, {id}, report, &kept), 0);
    EXPECT_NE(report.find("已发送，请稍后获取反馈。"), std::string::npos) << report;
    EXPECT_EQ(kept->GetCount(), 1);
    // The number is still empty here although the peer already has its answer: a send brings a
    // filing to waiting, and the number arrives with FeedBack.
    EXPECT_EQ(State(id), "2/5/");
    EXPECT_EQ(Received(id), 1);

    // The desk saw the head, the row and the payee's identity.
    const auto seen = peer_->Seen();
    // The assertion guards back(), which must not be called on an empty list.
    ASSERT_FALSE(seen.empty());
    EXPECT_NE(seen.back().plainJson.find("\"family\":\"FQBA\""), std::string::npos);
    EXPECT_NE(seen.back().plainJson.find("\"XM\":\"张P101\""), std::string::npos);
    EXPECT_NE(seen.back().plainJson.find("\"MGJG\":\"3.20\""), std::string::npos);

    EXPECT_EQ(Run(false, {id}, report), 0);
    EXPECT_NE(report.find("申报成功，备案号：BA2024010007"), std::string::npos) << report;
    EXPECT_EQ(State(id), "2/3/BA2024010007");
}

TEST_F(FQBABureauTest, ARefusalMakesTheFilingDeclarableAgainWithItsReasons) {
    const std::string refused = Filing(1, "P201")->GetUniqueDeclareID();
    const std::string taken = Filing(3, "P202")->GetUniqueDeclareID();
    FilingAnswer no;
    // This refusal comes as the answer to the send itself, so the filing reaches "0/4/" without a
    // FeedBack run.
    no.kind = FilingAnswer::RefuseOnSend;
    no.reasons = {"有价证券代码不存在"};
    peer_->Filings().SetAnswer(refused, no);
    std::string report;
    Ref<kwo::IKWO_YHBA_FQBADeclareInfos> kept;
    // One refusal makes the whole result -1, even though the other filing of the list was sent.
    EXPECT_EQ(Run(true, {refused, taken}, report, &kept), -1);
    EXPECT_NE(report.find("申报失败：有价证券代码不存在"), std::string::npos) << report;
    ASSERT_EQ(kept->GetCount(), 1);
    EXPECT_EQ(kept->GetDeclareInfo(0)->GetUniqueDeclareID(), taken);
    EXPECT_EQ(State(refused), "0/4/");
    EXPECT_EQ(Scalar("SELECT FKXX FROM KWO_YHBA_FQBAXX WHERE UniqueDeclareID = '" + refused + "'"),
              "有价证券代码不存在");

    // A default answer replaces the refusal, and the same id goes out again. The count becomes 2
    // because the refused send was received too.
    peer_->Filings().SetAnswer(refused, FilingAnswer{});
    EXPECT_EQ(Run(true, {refused}, report), 0) << report;
    EXPECT_EQ(State(refused), "2/5/");
    EXPECT_EQ(Received(refused), 2);
}

TEST_F(FQBABureauTest, AFilingStillProcessingWaitsAndALaterRefusalReopensIt) {
    const std::string id = Filing(3, "P301")->GetUniqueDeclareID();
    FilingAnswer wait;
    wait.kind = FilingAnswer::Processing;
    peer_->Filings().SetAnswer(id, wait);
    std::string report;
    ASSERT_EQ(Run(true, {id}, report), 0) << report;
    EXPECT_EQ(Run(false, {id}, report), 0);
    EXPECT_NE(report.find("税务机关正在处理"), std::string::npos) << report;
    EXPECT_EQ(State(id), "2/5/");

    // The peer changes its mind between two FeedBack runs, with no new send in between.
    FilingAnswer later;
    later.kind = FilingAnswer::RefuseLater;
    later.reasons = {"转增股本金额与登记信息不符", "请核对后重新申报"};
    peer_->Filings().SetAnswer(id, later);
    // A refusal learned through FeedBack still gives 0, unlike one met by Declare. The reasons
    // appear in the report joined by a line break.
    EXPECT_EQ(Run(false, {id}, report), 0);
    EXPECT_NE(report.find("转增股本金额与登记信息不符\n请核对后重新申报"), std::string::npos) << report;
    EXPECT_EQ(State(id), "0/4/");
}

TEST_F(FQBABureauTest, AnAnswerLostAfterReceiptLeavesTheFilingWaitingAndItIsNeverSentTwice) {
    const std::string id = Filing(1, "P401")->GetUniqueDeclareID();
    peer_->SetFault("/dkdj", kwo::localbureau::Fault::TimeoutAfterReceipt);
    std::string report;
    EXPECT_EQ(Run(true, {id}, report), -1);
    EXPECT_NE(report.find("未收到税务机关的应答"), std::string::npos) << report;
    // With the fault gone a second send would get through, so the count staying at 1 below shows
    // that Declare itself held the filing back because of its stored state.
    peer_->ClearFaults();
    EXPECT_EQ(State(id), "2/5/");
    EXPECT_EQ(Received(id), 1);

    EXPECT_EQ(Run(true, {id}, report), -1);
    EXPECT_NE(report.find("已申报，不再重复发送。"), std::string::npos) << report;
    EXPECT_EQ(Received(id), 1);

    EXPECT_EQ(Run(false, {id}, report), 0);
    // No answer was set for this id, so the number is one the peer gives by itself.
    EXPECT_EQ(State(id), "2/3/BA-0001");
}

TEST_F(FQBABureauTest, AFilingTheBureauNeverReceivedIsDeclarableAgainAfterTheFeedback) {
    const std::string id = Filing(2, "P501")->GetUniqueDeclareID();
    peer_->SetFault("/dkdj", kwo::localbureau::Fault::ServerError);
    std::string report;
    EXPECT_EQ(Run(true, {id}, report), -1);
    peer_->ClearFaults();
    // After a server error Declare leaves the filing waiting, just as after a lost answer. The
    // feedback then settles which case it was: here the bureau does not know the filing, so it is
    // opened again.
    EXPECT_EQ(State(id), "2/5/");
    EXPECT_EQ(Run(false, {id}, report), 0);
    EXPECT_NE(report.find("税务机关未收到该备案，可重新申报"), std::string::npos) << report;
    EXPECT_EQ(State(id), "0/4/");
}

}  // namespace
}  // namespace filing_test

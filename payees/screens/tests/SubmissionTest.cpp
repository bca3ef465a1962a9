// "报送" and "获取反馈" of the payee list against the local bureau peer: the due payees counted and
// confirmed, sent in batches of 10000 with each failure under its batch number, and the list queried
// again afterwards.

#include <gmock/gmock.h>

#include <QAbstractButton>
#include <QTest>

#include "outside/fenwick/QtPresenter.h"
#include "payees/screens/FrmNsrMgrView.h"
#include "payees/screens/NsrListSubmission.h"
#include "payees/screens/tests/ScreenFixture.h"
#include "ui/kit/testing/ScreenTest.h"

namespace payeescreens_test {
namespace {

using kwo::Ref;
using kwo::payeescreens::SubmitQuestion;
using kwo::payeescreens::TfrmNsrMgrView;
using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::Not;

TEST(SubmissionQuestion, NamesTheCountsTheLimitAndTheBatches) {
    const struct {
        int due, added;
        const char* limit;
        const char* question;
    } cases[] = {
        {3, 1, "D,10",
         "人员信息报送每天限制[10]次，请合理控制次数。当前有[3]位人员信息需要报送，其中有[1]位新增人员，"
         "请确认是否现在报送？"},
        {10001, 0, "M,5",
         "人员信息报送每月限制[5]次，请合理控制次数。当前有[10001]位人员信息需要报送，由于人数过多，"
         "系统将进行分批处理，请确认是否现在报送？"},
        {10000, 2, "", "当前有[10000]位人员信息需要报送，其中有[2]位新增人员，请确认是否现在报送？"},
        {20000, 20000, "",
         "当前有[20000]位人员信息需要报送，其中有[20000]位新增人员，由于人数过多，系统将进行分批处理，"
         "请确认是否现在报送？"},
        {1, 0, "", "当前有[1]位人员信息需要报送，请确认是否现在报送？"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SubmitQuestion(c.due, c.added, c.limit), c.question) << c.due << c.limit;
}

class SubmissionTest : public ScreenTest {
  protected:
    TfrmNsrMgrView* Open() {
        auto* view = qobject_cast<TfrmNsrMgrView*>(OpenList());
        EXPECT_NE(view, nullptr);
        return view;
    }
    void Click(QWidget* button) {
        QTest::mouseClick(button, Qt::LeftButton);
        Settle();
    }
    std::vector<std::string> Captions() const {
        std::vector<std::string> out;
        for (const auto& r : Shown())
            out.push_back(r.caption);
        return out;
    }
    int Calls(const std::string& service) const {
        int n = 0;
        for (const auto& r : peer_->Seen())
            n += r.path.size() >= service.size() &&
                 r.path.compare(r.path.size() - service.size(), service.size(), service) == 0;
        return n;
    }
    // Many payees, each with a document number of its own.
    void SeedMany(int count) {
        std::vector<std::string> names;
        for (int i = 0; i < count; ++i)
            names.push_back("人员" + std::to_string(i));
        Seed(names, [](kwo::INsrItem& p, int i) {
            p.SetZZHM(IdNumber(std::to_string(1950 + i / 1000) + "0307", i % 1000));
            p.DeriveFromProp("ZZHM");
        });
    }
};

TEST_F(SubmissionTest, DuePayeesAreSentAbnormalOnesOnlyWhenTheBureauKnowsThem) {
    Seed({"张三", "李四", "王五", "赵六"}, [](kwo::INsrItem& p, int i) {
        if (i >= 3) {  // abnormal: left on 2024-06-30
            p.SetNSRZT(1);
            p.SetLZRQ(*kwo::DateTime::FromParts(2024, 6, 30));
        }
        if (i == 3)
            p.SetDJXH("10113100000099999");
    });
    TfrmNsrMgrView* view = Open();
    ASSERT_NE(view, nullptr);
    Clear();
    Answer(1);
    Click(view->btnSubmit);
    ASSERT_FALSE(Shown().empty());
    EXPECT_EQ(Shown()[0].kind, kwo::UIKind::Confirm);
    EXPECT_THAT(Shown()[0].text, HasSubstr("当前有[3]位人员信息需要报送，其中有[2]位新增人员，"));
    EXPECT_THAT(Shown()[0].text, Not(HasSubstr("分批处理")));
    EXPECT_THAT(Messages(), Contains("人员信息报送成功，请稍后获取反馈。"));
    std::set<std::string> sent;
    for (const auto& [id, fields] : peer_->Submitted())
        sent.insert(fields.at("xm"));
    EXPECT_EQ(sent, (std::set<std::string>{"张三", "李四", "王五"}));
    // Queried again: the sent payees now wait for feedback.
    EXPECT_EQ(view->Manager()->GetCurrentNsrItems()->GetNsrItem(0)->GetSBZT(), 1);

    // Nothing due any more: no question.
    Clear();
    Click(view->btnSubmit);
    EXPECT_THAT(Messages(), ::testing::ElementsAre("系统未检测到有待报送的人员需要提交。"));

    // The feedback registers them.
    Clear();
    Click(view->btnFeedback);
    EXPECT_THAT(Messages(), Contains("人员信息反馈已完成。"));
    EXPECT_EQ(view->Manager()->GetCurrentNsrItems()->GetNsrItem(0)->GetSBZT(), 2);
    kwo::ui::testing::SaveScreenshot(*frame_, QStringLiteral("payees_submitted_list"));
}

// "本月新增" counts the payees hired in the income month the page shows: the same before the payees go
// to the bureau and after its feedback registers them, while the submission's question counts every
// payee the bureau does not know yet; another income month, set while another page was in front,
// counts its own hires when the list is shown again.
TEST_F(SubmissionTest, TheMonthsNewPayeesAreThoseHiredInItBeforeAndAfterTheFeedback) {
    const struct {
        const char* name;
        int year, month, day;
    } hires[] = {{"张三", 2026, 3, 10}, {"李四", 2019, 5, 1}, {"王五", 2026, 2, 1}, {"赵六", 2026, 3, 31}};
    std::vector<std::string> names;
    for (const auto& h : hires)
        names.push_back(h.name);
    Seed(names, [&hires](kwo::INsrItem& p, int i) {
        const auto& h = hires[i - 1];
        p.SetRZSGRQ(*kwo::DateTime::FromParts(h.year, h.month, h.day));
    });
    // The clerk's count: hires whose year and month are the income month's.
    auto hiredIn = [&hires](int year, int month) {
        int n = 0;
        for (const auto& h : hires)
            n += h.year == year && h.month == month ? 1 : 0;
        return QString::number(n);
    };
    ASSERT_TRUE(hub_->GetSystemBusinessInfo()->SwitchSDYF("202603", 0, nullptr));
    TfrmNsrMgrView* view = Open();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->lblIncrease->text(), hiredIn(2026, 3));

    Clear();
    Answer(1);
    Click(view->btnSubmit);
    ASSERT_FALSE(Shown().empty());
    EXPECT_THAT(Shown()[0].text, HasSubstr("当前有[4]位人员信息需要报送，其中有[4]位新增人员，"));
    EXPECT_EQ(view->lblIncrease->text(), hiredIn(2026, 3));
    Clear();
    Click(view->btnFeedback);
    EXPECT_THAT(Messages(), Contains("人员信息反馈已完成。"));
    ASSERT_FALSE(view->Manager()->GetCurrentNsrItems()->GetNsrItem(0)->GetDJXH().empty());
    EXPECT_EQ(view->lblIncrease->text(), hiredIn(2026, 3));
    kwo::ui::testing::SaveScreenshot(*frame_, QStringLiteral("payees_month_new_after_feedback"));

    // February chosen elsewhere (the home page's month): the list, queried again, counts February's.
    ASSERT_TRUE(hub_->GetSystemBusinessInfo()->SwitchSDYF("202602", 0, nullptr));
    Click(view->btnSearch);
    Click(view->btnQuery);
    EXPECT_EQ(view->lblIncrease->text(), hiredIn(2026, 2));
}

TEST_F(SubmissionTest, TheQuestionIsAskedInTheFramesMessageBoxAndCanBeDeclined) {
    Seed({"张三"});
    TfrmNsrMgrView* view = Open();
    ASSERT_NE(view, nullptr);
    Ref<kwo::IUIService> ui = kwo::Query<kwo::IUIService>(script_);
    ASSERT_TRUE(ui);
    ui->SetPresenter(kwo::Ref<kwo::IUIPresenter>(new kwo::fenwick::TQtPresenter(frame_.get())).get());
    std::vector<QString> buttons;
    WhenModal([&](QWidget* box) {
        kwo::ui::testing::SaveScreenshot(*box, QStringLiteral("payees_submit_question"));
        ui->SetPresenter(nullptr);
        QAbstractButton* no = nullptr;
        for (QAbstractButton* b : box->findChildren<QAbstractButton*>()) {
            buttons.push_back(b->text());
            if (b->text().contains(QStringLiteral("否")) || b->text().contains(QStringLiteral("取消")))
                no = b;
        }
        ASSERT_NE(no, nullptr);
        no->click();
    });
    Clear();
    Click(view->btnSubmit);
    ui->SetPresenter(nullptr);
    ASSERT_EQ(Shown().size(), 1u) << ::testing::PrintToString(Messages());
    EXPECT_EQ(Shown()[0].text, "当前有[1]位人员信息需要报送，其中有[1]位新增人员，请确认是否现在报送？");
    EXPECT_FALSE(buttons.empty());
    EXPECT_EQ(peer_->Submitted().size(), 0u);
}

TEST_F(SubmissionTest, AMediumAgentGetsTheMessageFromBothButtonsAndNoQueryRuns) {
    Seed({"张三"});
    TfrmNsrMgrView* view = Open();
    ASSERT_NE(view, nullptr);
    kwo::Ref<kwo::IKjywrInfo> agent = hub_->GetKjywrInfo();
    agent->SetDJXH("");
    ASSERT_TRUE(hub_->SetKjywrInfo(agent.get()));
    Seed({"李四"}, [](kwo::INsrItem& p, int) {  // stored behind the screen: a query would list it
        p.SetZZHM(IdNumber("19900307", 50));
        p.DeriveFromProp("ZZHM");
        p.SetGH("B1");
    });
    for (QWidget* button :
         {static_cast<QWidget*>(view->btnSubmit), static_cast<QWidget*>(view->btnFeedback)}) {
        Clear();
        Click(button);
        ASSERT_EQ(Messages().size(), 1u);
        EXPECT_THAT(Messages()[0], HasSubstr("当前单位为介质注册单位"));
    }
    EXPECT_EQ(view->lblRecords->text(), QStringLiteral("共1条记录"));
    EXPECT_TRUE(peer_->Submitted().empty());
}

TEST_F(SubmissionTest, TenThousandGoInOneCall) {
    SeedMany(10000);
    TfrmNsrMgrView* view = Open();
    ASSERT_NE(view, nullptr);
    Clear();
    Answer(1);
    Click(view->btnSubmit);
    ASSERT_FALSE(Shown().empty());
    EXPECT_THAT(Shown()[0].text, Not(HasSubstr("分批处理")));
    EXPECT_EQ(Calls("J801"), 1);
    EXPECT_EQ(peer_->Submitted().size(), 10000u);
    EXPECT_THAT(Messages(), Contains("人员信息报送成功，请稍后获取反馈。"));
}

TEST_F(SubmissionTest, ARefusedSecondBatchIsShownAndTheThirdStillSent) {
    SeedMany(25000);
    TfrmNsrMgrView* view = Open();
    ASSERT_NE(view, nullptr);
    peer_->SetJsonRefusalOfCall("J801", 2, "系统繁忙");
    Clear();
    Answer(1);
    Click(view->btnSubmit);
    ASSERT_FALSE(Shown().empty());
    EXPECT_THAT(Shown()[0].text, HasSubstr("由于人数过多，系统将进行分批处理"));
    EXPECT_THAT(Captions(), Contains("第2批人员信息报送结果"));
    EXPECT_THAT(Captions(), Not(Contains("第1批人员信息报送结果")));
    EXPECT_THAT(Captions(), Not(Contains("第3批人员信息报送结果")));
    EXPECT_THAT(Messages(), Not(Contains("人员信息报送成功，请稍后获取反馈。")));
    // Batches 1 and 3 arrived: 10000 + 5000 persons.
    EXPECT_EQ(Calls("J801"), 3);
    EXPECT_EQ(peer_->Submitted().size(), 15000u);
}

}  // namespace
}  // namespace payeescreens_test

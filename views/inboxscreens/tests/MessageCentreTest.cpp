// The message centre as a clerk uses it from the frame's message menu, against the local bureau peer:
// new notices fetched into the store, the pop-up notices of their display window, the unread list's
// pages and reading, the history's filters, and the disputes answered and sent.

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>

#include <cstring>
#include <mutex>

#include <nlohmann/json.hpp>

#include "ui/kit/testing/ModalAnswers.h"
#include "ui/kit/testing/ScreenTest.h"
#include "ui/views/WendrixDateEdit.h"
#include "views/inboxscreens/DisputeInfo.h"
#include "views/inboxscreens/InboxAccess.h"
#include "views/inboxscreens/MessageInfo.h"
#include "views/inboxscreens/MessageLists.h"
#include "views/inboxscreens/MessagePages.h"
#include "views/inboxscreens/ToolsViewer.h"
#include "views/reportlookup/tests/QueryFixture.h"

namespace {

std::mutex g_countMutex;
std::vector<std::pair<std::string, int>> g_counts;

}  // namespace

// The frame program's export the platform bridge calls with the unread count.
extern "C" __attribute__((visibility("default"))) bool SetChannelMenuMsgNum(const char* channel, int number) {
    std::lock_guard lock(g_countMutex);
    g_counts.emplace_back(channel, number);
    return true;
}

namespace {

[[maybe_unused]] ::testing::Environment* const gQt =
    ::testing::AddGlobalTestEnvironment(new kwo::ui::testing::QtApplicationEnvironment);

using kwo::ui::testing::AnswerNextModal;
using kwo::ui::testing::ClickButton;
using kwo::ui::testing::ModalAnswersDone;
using kwo::ui::testing::SaveScreenshot;
using kwo::ui::testing::TypeInto;
using nlohmann::json;
namespace inbox = kwo::inbox;

constexpr const char* kDjxh = "10013100000000000007";

std::string Base64(const std::string& text) {
    return QByteArray::fromStdString(text).toBase64().toStdString();
}

std::string Now(int offsetSeconds) {
    return QDateTime::currentDateTime().addSecs(offsetSeconds).toString("yyyy-MM-dd hh:mm:ss").toStdString();
}

json Notice(int id, const std::string& kind, const std::string& title, const std::string& sent) {
    return {{"xxid", std::to_string(id)},
            {"xxlx", kind},
            {"bt", title},
            {"fssj", sent},
            {"nr", Base64("<h3>" + title + "</h3><p>请各扣缴义务人按期完成申报。</p>")},
            {"ywkzzd", kind == "ZYSS" ? R"({"zyssxh":"ZY0001"})" : ""}};
}

int LastCount() {
    std::lock_guard lock(g_countMutex);
    return g_counts.empty() ? -100 : g_counts.back().second;
}

template <class W>
W* Modal(QWidget& dialog) {
    auto* w = qobject_cast<W*>(&dialog);
    EXPECT_TRUE(w) << dialog.metaObject()->className();
    return w;
}

// The message window closed once its countdown allows it; its title goes to `titles`.
kwo::ui::testing::ModalAnswer CloseMessage(std::vector<std::string>* titles, const QString& screenshot = {}) {
    return [titles, screenshot](QWidget& dialog) {
        auto* w = Modal<inbox::TfrmMessageInfo>(dialog);
        if (!w)
            return;
        if (titles)
            titles->push_back(w->lblTitle->text().toStdString());
        if (!screenshot.isEmpty())
            SaveScreenshot(*w, screenshot);
        while (!w->btnClose->isEnabled())
            w->Tick();
        QTest::mouseClick(w->btnClose, Qt::LeftButton);
    };
}

class MessageCentreTest : public QueryTest {
  protected:
    void SetUp() override {
        QueryTest::SetUp();
        Start();
        hub_->GetKjywrInfo()->SetZGSWSKFJ_DM("13101150000");
        {
            std::lock_guard lock(g_countMutex);
            g_counts.clear();
        }
    }
    void Download(const json& notices) {
        peer_->Messages().SetNotices(kDjxh, notices.dump());
        ASSERT_EQ(inbox::GetNoticeManager()->DownloadNotices("a=1;"), 0)
            << inbox::GetNoticeManager()->GetErrorText();
    }
    int Calls(const std::string& service) {
        int n = 0;
        for (const auto& r : peer_->Seen())
            n += r.path.ends_with("/" + service);
        return n;
    }
    static kwo::NoticeQuery Unread(const std::string& kind = "") {
        kwo::NoticeQuery q;
        q.readFlag = "0";
        q.needsReply.clear();
        q.kind = kind;
        return q;
    }
};

TEST_F(MessageCentreTest, DownloadedNoticesKeepTheirReadFlagsAndFilterAsTheListsAsk) {
    const std::string month = QDate::currentDate().toString("yyyy-MM").toStdString();
    json notices = json::array({Notice(1, "TZGG", "关于汇算清缴的通知", Now(-60)),
                                Notice(2, "TZGG", "系统升级公告", Now(-120)),
                                Notice(3, "ZYSS", "张三对2026年5月工资薪金提出申诉", Now(-180)),
                                Notice(4, "TZGG", "去年的通知", "2020-03-01 10:00:00")});
    Download(notices);
    kwo::INoticeManager& m = *inbox::GetNoticeManager();
    EXPECT_EQ(m.GetUnreadCount(), 4);

    kwo::NoticeInfos list;
    ASSERT_EQ(m.LoadNotices(Unread(), list), 0);
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(list[0].id, 1);  // newest first
    EXPECT_EQ(inbox::DecodeNoticeContent(list[0].content).toStdString(),
              "<h3>关于汇算清缴的通知</h3><p>请各扣缴义务人按期完成申报。</p>");
    list[0].read = true;
    list[0].readTime = Now(0);
    ASSERT_EQ(m.SaveNotices({list[0]}), 0);

    // Fetched again with a new title: read stays read, the text follows the bureau.
    notices[0]["bt"] = "关于汇算清缴的通知（更新）";
    Download(notices);
    EXPECT_EQ(m.GetUnreadCount(), 3);
    kwo::NoticeQuery read = Unread();
    read.readFlag = "1";
    ASSERT_EQ(m.LoadNotices(read, list), 0);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].title, "关于汇算清缴的通知（更新）");
    EXPECT_FALSE(list[0].readTime.empty());

    kwo::NoticeQuery q = Unread("TZGG");
    q.monthFilter = 1;
    q.month = month;
    ASSERT_EQ(m.LoadNotices(q, list), 0);
    EXPECT_EQ(list.size(), 1u);  // 2; 4 was sent in 2020, 3 is a dispute
    q = Unread();
    q.titleKeyword = "申诉";
    ASSERT_EQ(m.LoadNotices(q, list), 0);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].id, 3);
    q.titleKeyword = "%";  // a keyword is a text, not a pattern
    ASSERT_EQ(m.LoadNotices(q, list), 0);
    EXPECT_TRUE(list.empty());

    ASSERT_EQ(m.MarkAllRead(), 0);
    EXPECT_EQ(m.GetUnreadCount(), 0);

    // A notice without a usable id refuses the whole answer: nothing of it is kept.
    Download(json::array());
    peer_->Messages().SetNotices(
        kDjxh,
        json::array({Notice(9, "TZGG", "新通知", Now(0)), Notice(0, "TZGG", "坏通知", Now(0))}).dump());
    EXPECT_NE(m.DownloadNotices(""), 0);
    EXPECT_EQ(m.GetUnreadCount(), 0);
    peer_->SetJsonRefusal("XX01", "消息服务暂停");
    EXPECT_NE(m.DownloadNotices(""), 0);
    EXPECT_EQ(m.GetErrorText(), "消息服务暂停");
}

TEST_F(MessageCentreTest, OnlyTheFourCodesOpenAndTheAnswerFitsTheFramesBuffer) {
    char buffer[64] = "a=1";
    EXPECT_EQ(inbox::RunToolsViewer("12-01-03-00 ", buffer, sizeof buffer), -1);
    EXPECT_EQ(inbox::RunToolsViewer("99-01-01-00", buffer, sizeof buffer), -1);
    EXPECT_EQ(inbox::RunToolsViewer(nullptr, buffer, sizeof buffer), -1);
    EXPECT_STREQ(buffer, "a=1");  // nothing opened, nothing written

    AnswerNextModal([](QWidget& dialog) { Modal<QDialog>(dialog)->reject(); });
    char small[9] = "a=1";
    EXPECT_EQ(inbox::RunToolsViewer("12-01-03-00", small, sizeof small), -1);
    EXPECT_TRUE(ModalAnswersDone());
    EXPECT_STREQ(small, "a=1;form");  // cut to fit, zero-terminated
}

TEST_F(MessageCentreTest, PopUpNoticesShowOnlyWithinTheirDisplayWindowAndAreMarkedRead) {
    auto popup = [](int id, const std::string& title, const std::string& from, const std::string& to) {
        json n = Notice(id, "TZGG", title, Now(-id));
        n["tcbz"] = "1";
        n["xsks"] = from;
        n["xsjs"] = to;
        n["djs"] = 3;
        return n;
    };
    Download(json::array(
        {popup(1, "尚未开始的通知", Now(3600), Now(7200)), popup(2, "已经结束的通知", Now(-7200), Now(-3600)),
         popup(3, "没有显示时段的通知", "", "无"), popup(4, "正在显示的通知", Now(-3600), Now(3600)),
         Notice(5, "TZGG", "不弹出的通知", Now(-5))}));
    std::vector<std::string> titles;
    AnswerNextModal(CloseMessage(&titles, "inbox_popup_notice"));
    AnswerNextModal(CloseMessage(&titles));
    char buffer[128] = "from=menu";
    EXPECT_EQ(inbox::RunToolsViewer("12-01-01-00", buffer, sizeof buffer), -1);
    EXPECT_TRUE(ModalAnswersDone());
    EXPECT_EQ(titles, (std::vector<std::string>{"没有显示时段的通知", "正在显示的通知"}));
    EXPECT_STREQ(buffer, "from=menu;formStyle=0;");
    EXPECT_EQ(LastCount(), 3);  // 1, 2 and 5 stay unread
    kwo::NoticeInfos left;
    ASSERT_EQ(inbox::GetNoticeManager()->LoadNotices(Unread(), left), 0);
    std::vector<int> ids;
    for (const auto& n : left)
        ids.push_back(n.id);
    EXPECT_EQ(ids, (std::vector<int>{1, 2, 5}));
}

TEST_F(MessageCentreTest, TheUnreadListPagesByFiveAndFallsBackWhenItsLastPageIsRead) {
    json notices = json::array();
    for (int i = 1; i <= 6; ++i)
        notices.push_back(Notice(i, "TZGG", "第" + std::to_string(i) + "号通知公告", Now(-60 * i)));
    peer_->Messages().SetNotices(kDjxh, notices.dump());
    std::vector<std::string> opened;
    AnswerNextModal([&](QWidget& dialog) {
        auto* w = Modal<inbox::TfrmUnReadMessages>(dialog);
        if (!w)
            return dialog.close(), void();
        EXPECT_TRUE(w->labMarkRead->isVisible());
        EXPECT_TRUE(w->lblHistoryMessage->isVisible());
        EXPECT_EQ(w->labMess[0]->text().toStdString(), "【通知公告】第1号通知公告");
        EXPECT_EQ(w->labNo[4]->text().toStdString(), "5");
        // Six notices make two pages: the pager offers two, and no way back from the first.
        EXPECT_TRUE(w->pageBar->Button(1)->isVisible());
        EXPECT_FALSE(w->pageBar->Button(2)->isVisible());
        EXPECT_FALSE(w->pageBar->Previous()->isEnabled());
        EXPECT_TRUE(w->btnClose->isVisible());
        SaveScreenshot(*w, "inbox_unread_page1");
        QTest::mouseClick(w->pageBar->Next(), Qt::LeftButton);
        EXPECT_EQ(w->CurrentPage(), 2);
        EXPECT_EQ(w->labNo[0]->text().toStdString(), "6");
        EXPECT_TRUE(w->labMess[1]->text().isEmpty());
        SaveScreenshot(*w, "inbox_unread_page2");
        AnswerNextModal(CloseMessage(&opened, "inbox_unread_message"));
        QTest::mouseClick(w->labMess[0], Qt::LeftButton);
        // Page 2 is empty now: page 1 shows again.
        EXPECT_EQ(w->CurrentPage(), 1);
        EXPECT_EQ(w->labMess[4]->text().toStdString(), "【通知公告】第5号通知公告");
        QTest::mouseClick(w->pageBar->Next(), Qt::LeftButton);
        EXPECT_EQ(w->CurrentPage(), 1);  // no page beyond the last
        QTest::mouseClick(w->labMarkRead, Qt::LeftButton);
        EXPECT_TRUE(w->pnlNoData->isVisible());
        EXPECT_FALSE(w->labMarkRead->isVisible());
        EXPECT_FALSE(w->pageBar->Button(1)->isVisible());
        SaveScreenshot(*w, "inbox_unread_empty");
        // The clerk closes the pop-up by its own button.
        QTest::mouseClick(w->btnClose, Qt::LeftButton);
        EXPECT_FALSE(w->isVisible());
    });
    char buffer[128] = "";
    EXPECT_EQ(inbox::RunToolsViewer("12-01-02-00", buffer, sizeof buffer), -1);
    EXPECT_TRUE(ModalAnswersDone());
    EXPECT_EQ(opened, std::vector<std::string>{"【通知公告】第6号通知公告"});
    EXPECT_EQ(Calls("XX01"), 1);
    EXPECT_EQ(LastCount(), 0);
    EXPECT_STREQ(buffer, ";formStyle=0;");
}

TEST_F(MessageCentreTest, AKindOfUnreadMessagesSkipsTheDownloadAndAFailedDownloadShowsNoList) {
    Download(json::array({Notice(1, "TZGG", "通知一", Now(-10)), Notice(2, "ZYSS", "李四的申诉", Now(-20))}));
    AnswerNextModal([&](QWidget& dialog) {
        auto* w = Modal<inbox::TfrmUnReadMessages>(dialog);
        if (!w)
            return dialog.close(), void();
        EXPECT_EQ(w->labMess[0]->text().toStdString(), "【争议申诉】李四的申诉");
        EXPECT_TRUE(w->labMess[1]->text().isEmpty());
        EXPECT_FALSE(w->lblHistoryMessage->isVisible());
        EXPECT_TRUE(w->labMarkRead->isVisible());  // unread notices of "TZGG" exist
        w->reject();
    });
    char buffer[64] = "XXLX=ZYSS;";
    inbox::RunToolsViewer("12-01-02-00", buffer, sizeof buffer);
    EXPECT_TRUE(ModalAnswersDone());
    EXPECT_EQ(Calls("XX01"), 1);  // only the test's own

    peer_->SetJsonRefusal("XX01", "消息服务暂停");
    char other[64] = "";
    inbox::RunToolsViewer("12-01-02-00", other, sizeof other);
    EXPECT_EQ(ShownTexts(), std::vector<std::string>{"最新消息获取失败，原因：消息服务暂停"});
    EXPECT_STREQ(other, "");
}

TEST_F(MessageCentreTest, TheHistoryFiltersByMonthTitleAndKindAndPagesByTen) {
    json notices = json::array();
    for (int i = 1; i <= 12; ++i)
        notices.push_back(
            Notice(i, i % 4 == 0 ? "ZYSS" : "TZGG", "历史消息" + std::to_string(i), Now(-60 * i)));
    notices.push_back(Notice(20, "TZGG", "上年的历史消息", "2021-05-01 09:00:00"));
    Download(notices);
    ASSERT_EQ(inbox::GetNoticeManager()->MarkAllRead(), 0);
    AnswerNextModal([&](QWidget& dialog) {
        auto* w = Modal<inbox::TfrmReadMessages>(dialog);
        if (!w)
            return dialog.close(), void();
        EXPECT_EQ(w->Notices().size(), 12u);
        EXPECT_EQ(w->grid->item(0, 0)->text().toStdString(), "1");
        EXPECT_EQ(w->grid->item(3, 1)->text().toStdString(), "争议申诉");
        EXPECT_EQ(w->grid->item(3, 4)->text().toStdString(), "已处理");
        EXPECT_EQ(w->grid->item(0, 4)->text().toStdString(), "已读");
        SaveScreenshot(*w, "inbox_history");
        QTest::mouseClick(w->pageBar->Button(1), Qt::LeftButton);
        EXPECT_EQ(w->CurrentPage(), 2);
        EXPECT_EQ(w->grid->item(1, 0)->text().toStdString(), "12");
        EXPECT_TRUE(w->grid->item(2, 0)->text().isEmpty());
        QTest::mouseClick(w->pageBar->Next(), Qt::LeftButton);
        EXPECT_EQ(w->CurrentPage(), 2);

        w->edtXXLX->setCurrentIndex(2);
        QTest::mouseClick(w->btnQuery, Qt::LeftButton);
        EXPECT_EQ(w->Notices().size(), 3u);
        w->edtXXLX->setCurrentIndex(0);
        TypeInto(*w->edtXXBT, "历史消息1");
        QTest::mouseClick(w->btnQuery, Qt::LeftButton);
        EXPECT_EQ(w->Notices().size(), 4u);  // 1, 10, 11, 12
        w->edtXXBT->clear();
        w->edtXXSJ->SetDate(QDate(2021, 5, 1));
        QTest::mouseClick(w->btnQuery, Qt::LeftButton);
        ASSERT_EQ(w->Notices().size(), 1u);
        AnswerNextModal(CloseMessage(nullptr, "inbox_history_message"));
        QTest::mouseClick(w->grid->viewport(), Qt::LeftButton, {},
                          w->grid->visualItemRect(w->grid->item(0, 2)).center());
        w->reject();
    });
    char buffer[64] = "";
    inbox::RunToolsViewer("12-01-03-00", buffer, sizeof buffer);
    EXPECT_TRUE(ModalAnswersDone());
}

json IncomeDispute() {
    return {{"zyssxh", "ZY0001"},
            {"sslxDm", "10"},
            {"sslxMc", "收入纠纷"},
            {"xqfkrq", "null"},
            {"ssrXm", "张三"},
            {"ssrSfzjlxMc", "居民身份证"},
            {"ssrSfzjhm", "310101199001011234"},
            {"ssrq", "2026-06-02"},
            {"bcsm", "本人未在该单位取得收入"},
            {"mxxx", json::array({{{"ssmxxh", "1"},
                                   {"sdxmMc", "正常工资薪金"},
                                   {"skssq", "2026-05"},
                                   {"sre", "8000.00"},
                                   {"yjse", "90.00"},
                                   {"sbrq", "2026-06-10"},
                                   {"czbz", ""}},
                                  {{"ssmxxh", "2"},
                                   {"sdxmMc", "劳务报酬所得"},
                                   {"skssq", "2026-05"},
                                   {"sre", "3000.00"},
                                   {"yjse", "440.00"},
                                   {"sbrq", "2026-06-10"},
                                   {"czbz", "true"}}})
                         .dump()},
            {"sfytj", "N"}};
}

// Picks an answer in the grid's drop-down as a clerk does.
void Answer(inbox::TFrmDisputeInfo& w, int row, int entry) {
    w.vstInfo->setCurrentCell(row, 6);
    w.vstInfo->editItem(w.vstInfo->item(row, 6));
    auto* box = w.vstInfo->findChild<QComboBox*>("cbxAnswer");
    ASSERT_TRUE(box);
    box->setCurrentIndex(entry);
    w.vstInfo->setCurrentCell(row, 0);  // leaving the cell ends the edit
    QApplication::processEvents();
}

TEST_F(MessageCentreTest, AnIncomeDisputeIsAnsweredLineByLineAndThenShownReadOnly) {
    peer_->Messages().SetDispute("7", IncomeDispute().dump());
    peer_->Messages().SetFeedbackDate("2026-06-15");
    AnswerNextModal([&](QWidget& dialog) {
        auto* w = Modal<inbox::TFrmDisputeInfo>(dialog);
        if (!w)
            return dialog.close(), void();
        EXPECT_EQ(w->lblSysTitle->text().toStdString(), "【争议申诉】张三的申诉");
        EXPECT_TRUE(w->pssCent->isVisible());
        EXPECT_FALSE(w->pssBot2->isVisible());
        EXPECT_TRUE(w->edtzyssxh->isReadOnly());
        EXPECT_TRUE(w->edtxqfkrq->text().isEmpty());  // no deadline given: none invented
        EXPECT_TRUE(w->edtxqfkrq->isReadOnly());
        EXPECT_EQ(w->edtssrq->text().toStdString(), "2026.06.02");
        EXPECT_EQ(w->vstInfo->item(0, 6)->text().toStdString(), "－请选择－");
        EXPECT_EQ(w->vstInfo->item(1, 6)->text().toStdString(), "是");
        TypeInto(*w->edtfksm, "经核实，该笔工资确已发放");
        TypeInto(*w->edtfkrxm, "王小明");
        TypeInto(*w->edtfkrlxdh, "13812345678");
        ClickButton(*w, "提交");
        EXPECT_EQ(ShownTexts(), std::vector<std::string>{"请选择是否存在该笔收入"});
        EXPECT_TRUE(w->btnSave->isEnabled());
        Answer(*w, 0, 2);
        EXPECT_EQ(w->vstInfo->item(0, 6)->text().toStdString(), "否");
        SaveScreenshot(*w, "inbox_dispute_income");
        ClickButton(*w, "提交");
        EXPECT_EQ(ShownTexts(), std::vector<std::string>{"提交反馈成功。"});
        EXPECT_FALSE(w->btnSave->isEnabled());
        EXPECT_EQ(w->edtfkrq->text().toStdString(), "2026-06-15");
        w->reject();
    });
    char buffer[256];
    std::strcpy(buffer,
                "bt=【争议申诉】张三的申诉;sj=2026-06-12 10:00:00;ywkzzd={\"zyssxh\":\"ZY0001\"};id=7;");
    inbox::RunToolsViewer("12-01-04-00", buffer, sizeof buffer);
    EXPECT_TRUE(ModalAnswersDone());
    const auto feedbacks = peer_->Messages().Feedbacks();
    ASSERT_EQ(feedbacks.size(), 1u);
    const json sent = json::parse(feedbacks[0]);
    EXPECT_EQ(sent["xqfkrq"], "");
    EXPECT_EQ(sent["ssrq"], "2026-06-02");  // shown with dots, sent as received
    EXPECT_EQ(sent["fkrxm"], "王小明");
    EXPECT_EQ(json::parse(sent["ywkzzd"].get<std::string>())["kjdswjgDm"],
              nullptr);  // the menu's text as given
    const json lines = json::parse(sent["mxxx"].get<std::string>());
    EXPECT_EQ(lines[0]["czbz"], "N");
    EXPECT_EQ(lines[1]["czbz"], "Y");

    // Opened again: it was answered; declining the question shows nothing.
    script_->PushAnswer({2, false, ""});
    inbox::RunToolsViewer("12-01-04-00", buffer, sizeof buffer);
    const auto shown = Shown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, "该争议申诉消息已提交成功，无需再反馈。您是否查看？");
    script_->ClearScript();
    // Accepted, it shows read-only.
    script_->PushAnswer({1, false, ""});
    AnswerNextModal([&](QWidget& dialog) {
        auto* w = Modal<inbox::TFrmDisputeInfo>(dialog);
        if (!w)
            return dialog.close(), void();
        EXPECT_FALSE(w->btnSave->isEnabled());
        EXPECT_FALSE(w->pssBot->isEnabled());
        w->vstInfo->setCurrentCell(0, 6);
        w->vstInfo->editItem(w->vstInfo->item(0, 6));
        EXPECT_FALSE(w->vstInfo->findChild<QComboBox*>("cbxAnswer"));
        SaveScreenshot(*w, "inbox_dispute_submitted");
        w->reject();
    });
    inbox::RunToolsViewer("12-01-04-00", buffer, sizeof buffer);
    EXPECT_TRUE(ModalAnswersDone());
}

TEST_F(MessageCentreTest, AnEmploymentDisputeIsAnsweredByOneChoiceAndRefusalsKeepTheFormOpen) {
    json dispute = IncomeDispute();
    dispute["sslxDm"] = "30";
    dispute["sslxMc"] = "任职受雇纠纷";
    dispute["mxxx"] = "";
    peer_->Messages().SetDispute("8", dispute.dump());
    Download(json::array({Notice(8, "ZYSS", "赵六的任职受雇申诉", Now(-10))}));
    AnswerNextModal([&](QWidget& dialog) {
        auto* w = Modal<inbox::TfrmUnReadMessages>(dialog);
        if (!w)
            return dialog.close(), void();
        AnswerNextModal([&](QWidget& inner) {
            auto* d = Modal<inbox::TFrmDisputeInfo>(inner);
            if (!d)
                return inner.close(), void();
            EXPECT_FALSE(d->pssCent->isVisible());
            EXPECT_TRUE(d->pssBot2->isVisible());
            TypeInto(*d->edtfksm, "该员工已于2026年3月离职");
            TypeInto(*d->edtfkrxm, "欧阳·娜娜");
            TypeInto(*d->edtfkrlxdh, "13912345678");
            ClickButton(*d, "提交");
            EXPECT_EQ(ShownTexts(), std::vector<std::string>{"请选择目前是否在职"});
            QTest::mouseClick(d->rNo, Qt::LeftButton);
            SaveScreenshot(*d, "inbox_dispute_employment");
            peer_->SetJsonRefusal("XX03", "申诉已过反馈期限");
            ClickButton(*d, "提交");
            EXPECT_EQ(ShownTexts(), std::vector<std::string>{"提交申诉争议反馈失败，原因：申诉已过反馈期限"});
            EXPECT_TRUE(d->btnSave->isEnabled());
            peer_->SetJsonRefusal("XX03", "");
            ClickButton(*d, "提交");
            EXPECT_EQ(ShownTexts(), std::vector<std::string>{"提交反馈成功。"});
            d->reject();
        });
        QTest::mouseClick(w->labMess[0], Qt::LeftButton);
        // Answered, the dispute is no longer unread.
        EXPECT_TRUE(w->pnlNoData->isVisible());
        w->reject();
    });
    char buffer[64] = "xxlx=ZYSS";
    inbox::RunToolsViewer("12-01-02-00", buffer, sizeof buffer);
    EXPECT_TRUE(ModalAnswersDone());
    const auto feedbacks = peer_->Messages().Feedbacks();
    ASSERT_EQ(feedbacks.size(), 1u);
    const json sent = json::parse(feedbacks[0]);
    EXPECT_EQ(sent["mxxx"], R"([{"ssmxxh":"ZY0001","czbz":"N"}])");
    EXPECT_EQ(json::parse(sent["ywkzzd"].get<std::string>())["kjdswjgDm"], "13101150000");
    EXPECT_EQ(LastCount(), 0);
}

TEST(MessagePagesTest, PageButtonsShiftAndPagesEndAtTheLastNotice) {
    // first, count, chosen page -> first
    const int cases[][4] = {{1, 5, 3, 1},  {1, 5, 6, 6},    {6, 5, 1, 1},    {6, 5, 5, 1},
                            {11, 5, 8, 4}, {11, 10, 10, 1}, {1, 10, 11, 11}, {3, 5, 0, 3}};
    for (const auto& c : cases)
        EXPECT_EQ(inbox::ShiftPageButtons(c[0], c[1], c[2]), c[3]) << c[0] << "," << c[2];
    EXPECT_EQ(inbox::PageRange(6, 5, 1), std::make_pair(0, 5));
    EXPECT_EQ(inbox::PageRange(6, 5, 2), std::make_pair(5, 6));
    EXPECT_EQ(inbox::PageRange(5, 5, 2).first, inbox::PageRange(5, 5, 2).second);
    EXPECT_EQ(inbox::PageRange(0, 10, 1), std::make_pair(0, 0));
}

}  // namespace

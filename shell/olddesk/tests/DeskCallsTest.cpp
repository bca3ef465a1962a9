// The desk's small answers and its calls into the frame: business-income codes compared whole, the
// channel request text, the frame message with its reply, the picker's month and the cells' texts.

#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>

#include "framework/module/ServiceLocator.h"
#include "outside/frameinfo/FrameLibrary.h"
#include "outside/frameinfo/FrameMessage.h"
#include "shell/common/ShellParams.h"
#include "shell/olddesk/DeskModule.h"
#include "shell/olddesk/MainViewCell.h"
#include "shell/olddesk/MainViewer.h"
#include "shell/olddesk/ModuleContext.h"
#include "shell/olddesk/RavelinBinding.h"
#include "ui/kit/testing/ScreenTest.h"

namespace {

using namespace kwo::olddesk;

// The tests cover plain text functions, calls that pass through state shared by the whole process,
// and grid cells built on callbacks. SendFrameMessage adds a key to the parameters, delivers the
// event to the window set by SetMainFrameWindow and picks up the reply stored in GetUserInfoVO
// under that key; ReplyingFrame plays the other side. The library and the frame window are
// process-wide, so the tests that set them also release them. Cells made by NewDeskCell report
// clicks and fetch their counts through DeskCellEnv.
TEST(DeskAnswers, BusinessIncomeCodesAreComparedWhole) {
    for (const char* code : {"172", "421", "523", "410"})
        EXPECT_TRUE(IsBusinessIncomeType(code)) << code;
    // Pieces of listed codes, the list's separators and unlisted codes are no match.
    for (const char* code : {"17", "2", "42", "72", "、", ",", "", "173", "421、422", "290"})
        EXPECT_FALSE(IsBusinessIncomeType(code)) << code;
    // The answer key replaces an existing one, never twice.
    const std::string answer =
        kwo::shell::SetParamText("AppCode=93;ChannelCanVisible=0;", "ChannelCanVisible", "1");
    EXPECT_EQ(kwo::shell::GetParamValueNoCase(answer, "ChannelCanVisible"), "1");
    EXPECT_EQ(answer.find("ChannelCanVisible"), answer.rfind("ChannelCanVisible"));
}

// An empty value keeps its key, as childViewID does. Separators inside a value are replaced so the
// text can still be split: "a;b" becomes "a&lim%b" and "v=1" becomes "v&eq%1".
TEST(DeskAnswers, TheChannelRequestKeepsItsOrderAndEmptyValues) {
    EXPECT_EQ(ChannelRequestText("95", "经营所得", "", "2"),
              "AppCode=95;isshowview=1;MenuCaption=经营所得;childViewID=;emView=1;switchmode=2;MenuSelect=1");
    EXPECT_EQ(
        ChannelRequestText("95", "a;b", "v=1", "0"),
        "AppCode=95;isshowview=1;MenuCaption=a&lim%b;childViewID=v&eq%1;emView=1;switchmode=0;MenuSelect=1");
}

TEST(DeskAnswers, PickedMonths) {
    // A picked year and month win over today, and the month is padded to two digits.
    EXPECT_EQ(PickedMonth(2018, 3, QDate(2026, 12, 19)), "201803");
    EXPECT_EQ(PickedMonth({}, {}, QDate(2019, 1, 5)), "201812");  // the tax month of today
}

// The frame's window: it answers a message by leaving a reply under the request's key.
class ReplyingFrame : public QWidget {
  public:
    std::string received;
    int code = 0;
    // Everything except the frame message goes on to QWidget, which still has to handle its
    // ordinary events.
    bool event(QEvent* e) override {
        if (e->type() != kwo::frame::kFrameMessageEvent)
            return QWidget::event(e);
        auto* m = static_cast<kwo::frame::TFrameMessageEvent*>(e);
        received = m->Text();
        code = m->Code();
        const std::string uuid = kwo::shell::GetParamValueNoCase(received, kMessageUUIDKey);
        // With no reply set nothing is stored, which lets the test see what the sender does when
        // the key has no entry.
        if (!reply.empty())
            kwo::frame::GetUserInfoVO().SetString(uuid, reply + kMessageUUIDKey + "=" + uuid + ";");
        // An arbitrary value that the sender must hand back as its own result.
        m->SetResult(7);
        return true;
    }
    // Must end with ";" because the key pair is appended to it directly.
    std::string reply;
};

TEST(DeskCalls, AFrameMessageCarriesItsKeyAndTakesTheReply) {
    std::string params = "enable=1";
    // Even a failed send changes the parameters: the original entry stays and the key has been
    // added.
    EXPECT_EQ(SendFrameMessage(3074, params), -1);  // no frame window
    EXPECT_EQ(kwo::shell::GetParamValueNoCase(params, "enable"), "1");
    EXPECT_FALSE(kwo::shell::GetParamValueNoCase(params, kMessageUUIDKey).empty());

    ReplyingFrame frameWindow;
    kwo::frame::SetMainFrameWindow(&frameWindow);
    frameWindow.reply = "answer=ok;";
    params = "enable=1";
    EXPECT_EQ(SendFrameMessage(3074, params), 7);
    EXPECT_EQ(frameWindow.code, 3074);
    EXPECT_EQ(kwo::shell::GetParamValueNoCase(frameWindow.received, "enable"), "1");
    const std::string uuid = kwo::shell::GetParamValueNoCase(frameWindow.received, kMessageUUIDKey);
    EXPECT_EQ(uuid.size(), 36u);
    EXPECT_EQ(kwo::shell::GetParamValueNoCase(params, "answer"), "ok");
    // The key only serves to match the reply and is taken out of the text handed back to the
    // caller.
    EXPECT_EQ(params.find(kMessageUUIDKey), std::string::npos);
    EXPECT_FALSE(kwo::frame::GetUserInfoVO().Has(uuid));  // the reply is taken, not left behind
    // No reply: the parameter text comes back empty.
    frameWindow.reply.clear();
    params = "enable=1";
    SendFrameMessage(3074, params);
    EXPECT_EQ(params, "");
    // The window is a local object, so the global pointer would dangle once this test returns.
    kwo::frame::SetMainFrameWindow(nullptr);
}

TEST(DeskCalls, TheServiceLibraryIsBoundOnceAndFreedOnlyByItsOwner) {
    // The binding belongs to the whole process, so this test needs every earlier user of the
    // library to have released it.
    ASSERT_FALSE(kwo::HasServiceFactory());
    EXPECT_FALSE(LoadRavelin("/nonexistent/libRavelin.so"));
    EXPECT_FALSE(IsRavelinBound());
    const std::string library = KWO_STAGE_DIR "/libRavelin.so";
    ASSERT_TRUE(LoadRavelin(library));
    EXPECT_TRUE(IsRavelinBound());
    EXPECT_TRUE(IsRavelinOwner());
    EXPECT_TRUE(kwo::GetServiceFactory());
    EXPECT_TRUE(LoadRavelin(" " + library + " "));  // bound already: nothing loaded again
    // One release is enough after two successful loads, so the loads are not counted.
    UnloadRavelin();
    EXPECT_FALSE(IsRavelinOwner());
    EXPECT_FALSE(kwo::HasServiceFactory());
}

TEST(DeskCells, TheCellsOfTheDeskAndWhatTheyOpen) {
    std::vector<std::string> opened;
    DeskCellEnv env;
    env.subAppCode = "93";
    env.open = [&](const std::string& key) { opened.push_back(key); };
    // Grants this single function; it is what brings the pension line into the list as the third
    // entry.
    env.hasFunction = [](const std::string& key) { return key == "93101-02-01-17-00"; };
    env.unverified = [] { return 2; };
    env.unreported = [] { return 0; };
    std::string model = "YHD";
    // Captures model by reference and is asked at the click. The same cell therefore opens
    // 93104-04-03-00-00 for YHD and 93104-04-01-00-00 once model is SFXY.
    env.payTaxModel = [&] { return model; };
    bool asked = false;
    // The comma expression notes the question and then answers false, so the switch is refused.
    env.confirm = [&](const std::string&) { return asked = true, false; };

    QWidget parent;
    // The cell has both a Qt parent and a unique_ptr. It is declared after the parent and so
    // destroyed first, which takes it off the parent's child list and avoids a second delete.
    std::unique_ptr<kwo::shell::TFlowGridCell> suffix(
        NewDeskCell(DeskCellKind::SuffixReportFill, env, &parent));
    auto& lines = *suffix->GetFlowCell().SubList;
    ASSERT_EQ(lines.Count(), 3);  // the pension schedule is offered
    EXPECT_EQ(lines.Get(1)->Text, "税延养老保险附表");
    EXPECT_EQ(lines.Get(1)->FontStyle, 1);
    lines.Get(1)->OnClick(suffix.get());

    std::unique_ptr<kwo::shell::TFlowGridCell> pay(NewDeskCell(DeskCellKind::PayTax, env, &parent));
    pay->GetFlowCell().OnClick(pay.get());
    model = "SFXY";
    pay->GetFlowCell().OnClick(pay.get());
    EXPECT_EQ(opened,
              (std::vector<std::string>{"93101-02-01-17-00", "93104-04-03-00-00", "93104-04-01-00-00"}));

    std::unique_ptr<kwo::shell::TFlowGridCell> person(NewDeskCell(DeskCellKind::NaturalPerson, env, &parent));
    auto& personLines = *person->GetFlowCell().SubList;
    std::string text;
    // The line fills its text when asked, putting the callback's current number into the template:
    // unverified returns 2, which gives 2人.
    personLines.Get(1)->OnGetText(1, personLines.Get(1)->Template, text);
    EXPECT_EQ(text, "2人实名认证未通过");
    personLines.Get(2)->OnGetText(2, personLines.Get(2)->Template, text);
    EXPECT_EQ(text, "0人未报送");

    std::unique_ptr<kwo::shell::TFlowGridCell> sw(NewDeskCell(DeskCellKind::SwitchVersion, env, &parent));
    EXPECT_EQ(sw->GetFlowCell().TitleColor, QColor(255, 0, 0));
    sw->GetFlowCell().OnClick(sw.get());
    EXPECT_TRUE(asked);
}

}  // namespace

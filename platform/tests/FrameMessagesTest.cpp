// What the bridge tells the frame: messages to the frame's main window (a test window here, behind the
// frame library's window call), the frame's functions, the frame program's exports and the hint.

#include <gmock/gmock.h>

#include <QApplication>
#include <QFontMetrics>
#include <QWidget>

#include "framework/core/ParamText.h"
#include "framework/oslayer/SharedMemory.h"
#include "outside/frameinfo/FrameMessage.h"
#include "platform/StageBridge.h"
#include "platform/tests/PlatformFixture.h"
#include "ui/kit/testing/ScreenTest.h"

// Exports of this test program, found by the bridge as the frame program's.
extern "C" __attribute__((visibility("default"))) bool CloseOnlineHelps(std::string* text) {
    *text = "closed:" + *text;
    return true;
}
// Answers true for this one pair only, so a true result from the bridge shows that both arguments
// arrived unchanged. The channel must not be null, because a std::string is built from it.
extern "C" __attribute__((visibility("default"))) bool SetChannelMenuMsgNum(const char* channel, int number) {
    return std::string(channel) == "KWO-TOLVA-MESSAGE" && number == 4;
}

namespace {

// The one QApplication of the test program (offscreen).
[[maybe_unused]] ::testing::Environment* const gQt =
    ::testing::AddGlobalTestEnvironment(new kwo::ui::testing::QtApplicationEnvironment);

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::StartsWith;

// One message, copied while it is delivered. The size is kept beside the text because an empty
// text still carries one byte, which the text alone cannot show.
struct Received {
    int code;
    std::string text;
    size_t size;
};

// Records the frame messages in order of arrival and leaves every other event to QWidget.
class TestFrameWindow : public QWidget {
  public:
    std::vector<Received> received;

  protected:
    bool event(QEvent* e) override {
        // The type has to be checked first, as the cast is valid only for this kind of event. The
        // values are copied because the event does not outlive its delivery; returning true marks
        // it as handled.
        if (e->type() == kwo::frame::kFrameMessageEvent) {
            auto* m = static_cast<kwo::frame::TFrameMessageEvent*>(e);
            received.push_back({m->Code(), m->Text(), m->DataSize()});
            return true;
        }
        return QWidget::event(e);
    }
};

class FrameMessagesTest : public PlatformTest {
  protected:
    // The base part runs first, so the bridge exists before the window is registered. A fatal
    // failure in it leaves only the base function; this one still goes on, and GoogleTest then
    // skips the test body.
    void SetUp() override {
        PlatformTest::SetUp();
        kwo::frame::SetMainFrameWindow(&window_);
    }
    // Hands over the messages and empties the record, so each call returns only what arrived since
    // the call before. The sizes are dropped; a test that needs them reads window_.received.
    std::vector<std::pair<int, std::string>> Messages() {
        std::vector<std::pair<int, std::string>> out;
        for (const Received& r : window_.received)
            out.emplace_back(r.code, r.text);
        window_.received.clear();
        return out;
    }
    // As a member it is destroyed only after TearDown has reset the frame, so the registered
    // pointer stays valid while the bridge is in use.
    TestFrameWindow window_;
};

TEST_F(FrameMessagesTest, TheFrameWindowReceivesEachMessageWithItsCodeAndText) {
    // The list is split at commas, and blanks and quotes around a name are removed while the blank
    // inside stays: "GZ XJ" with 3 becomes "GZ XJ=3;". An empty list still sends a message, with
    // an empty text.
    bridge_->SetMenusMsgNum(R"(SBB, "GZ XJ",TZ)", 3);
    bridge_->SetMenusMsgNum("", 3);
    bridge_->SendFrameCommand("CONST_WM_USER_CloseALLForm", "all");
    bridge_->SendFrameCommand("CONST_WM_USER_Other", "x");  // only the one command acts
    bridge_->ChangeCompany(7, "KWOKHD");
    // The frame is told 1317 even though no such company exists. With the ignored command above,
    // the seven calls give six messages.
    bridge_->SwitchCompanyContext("NOSUCH");
    bridge_->ReStart();
    EXPECT_THAT(
        Messages(),
        ElementsAre(std::pair{1314, std::string("SBB=3;GZ XJ=3;TZ=3;")}, std::pair{1314, std::string()},
                    std::pair{1316, std::string("all")}, std::pair{1319, std::string("QYID=7;NeedReload=1")},
                    std::pair{1317, std::string()}, std::pair{3026, std::string("NeedHint=0")}));
}

TEST_F(FrameMessagesTest, AnEmptyTextTravelsAsItsTerminatingZero) {
    bridge_->SetMenusMsgNum("", 1);
    ASSERT_EQ(window_.received.size(), 1u);
    EXPECT_EQ(window_.received[0].size, 1u);
}

TEST_F(FrameMessagesTest, WithoutTheFrameLibrarysWindowTheWindowIsFoundByName) {
    kwo::frame::SetMainFrameWindow(nullptr);
    bridge_->ReStart();
    // The window exists but has no object name yet, so the search by name cannot find it. The
    // count of 1 at the end also shows that this first call left nothing to be delivered later.
    EXPECT_TRUE(window_.received.empty());  // no frame window: nothing sent
    window_.setObjectName("Tfrm_MainFrame");
    bridge_->ReStart();
    EXPECT_EQ(window_.received.size(), 1u);
}

TEST_F(FrameMessagesTest, TheMicroApplicationSwitchAsksTheFrameToRestartAndSaysSo) {
    EXPECT_TRUE(bridge_->OpenAppView("93", "91350200MA0000001A"));
    auto messages = Messages();
    // Ends the test here unless there is exactly one message, since messages[0] is read next.
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].first, 3026);
    const std::string& text = messages[0].second;
    EXPECT_THAT(text, StartsWith("InheritedCMDParams=0;CloseALLDB=1;Token="));
    EXPECT_THAT(text,
                HasSubstr(";NeedHint=0;frameCode=A01;MicroAppCode=93;NeedRegNbglSvr=Nerver; VUDKDJBEGIN"));
    EXPECT_THAT(text, HasSubstr("SwitchKjywrbm=91350200MA0000001A;VUDKDJEND   --disable-gpu"));

    // A code that would add its own keys stays one value.
    EXPECT_TRUE(bridge_->OpenAppView("93;CloseALLDB=0", "A"));
    // The ';' of the code is written as &lim% and its '=' as &eq%, so the text has no second
    // CloseALLDB key. This call to Messages() also empties the record for the check after the
    // refused switch.
    EXPECT_THAT(Messages()[0].second, HasSubstr("MicroAppCode=93&lim%CloseALLDB&eq%0;"));

    // A wrong switch password gets no token: nothing is sent and the answer is false.
    setenv("KWO_SWITCH_PASSWORD", "wrong", 1);
    EXPECT_FALSE(bridge_->OpenAppView("93", "A"));
    // The check before is an EXPECT, so this line is reached even when it fails and the wrong
    // password does not stay set for later tests.
    unsetenv("KWO_SWITCH_PASSWORD");
    EXPECT_TRUE(Messages().empty());
}

TEST_F(FrameMessagesTest, MenuSelectionRunsTheFramesFunctionWithTheParameters) {
    std::string seenCode, seenKey, seenParams;
    // The runner answers 0 for success and anything it appends to params travels back to the
    // caller. It holds the three locals by reference and so may be called only while this test
    // body runs.
    kwo::frame::SetFunctionRunner([&](const std::string& code, const std::string& key, std::string& params) {
        seenCode = code;
        seenKey = key;
        seenParams = params;
        if (key == "refused") {
            params += "ExecuteMsg=没有权限;";
            return 1;
        }
        return 0;
    });
    bridge_->GetCryptType();  // settles the product code: the first usable of 03, 57, M9
    std::string params = "funcId=22";
    // The given text has no closing ';', so the bridge adds one before its own entry: "funcId=22"
    // arrives as "funcId=22;MenuSelect=1;".
    EXPECT_TRUE(bridge_->SelectMenu(0, "M9300-06-01-00-00", params));
    EXPECT_EQ(seenCode, "M9");
    EXPECT_EQ(seenKey, "M9300-06-01-00-00");
    EXPECT_EQ(seenParams, "funcId=22;MenuSelect=1;");
    EXPECT_TRUE(bridge_->SelectPresetMenu());
    EXPECT_EQ(seenKey, "01010-01-04-04-00");
    params.clear();
    EXPECT_FALSE(bridge_->SelectMenu(0, "refused", params));
    EXPECT_EQ(kwo::GetParamValue(params, "ExecuteMsg"), "没有权限");
    // The runner answers 0 for this key, so the refusal comes from the bridge, which does not take
    // a text of 102400 characters.
    params = std::string(102400, 'x');
    EXPECT_FALSE(bridge_->SelectMenu(0, "M9300-06-01-00-00", params));
}

// The bridge finds the two functions exported above by their names in the running program. The
// other calls meet no such export and answer false, so a missing export is an ordinary result.
TEST_F(FrameMessagesTest, TheFrameProgramsExportsAreUsedWhereTheProgramHasThem) {
    std::string text = "help";
    EXPECT_TRUE(bridge_->CloseOnlineHelps(text));
    EXPECT_EQ(text, "closed:help");
    EXPECT_TRUE(bridge_->SetChannelMenuMsgNum("KWO-TOLVA-MESSAGE", 4));
    EXPECT_FALSE(bridge_->ShowWebPage(0, "https://x.test", 0, ""));  // not exported here
    EXPECT_FALSE(bridge_->SetCustomNavMenuStyle("TOLVA-SBFSB", "AppCode=M9"));
    EXPECT_FALSE(bridge_->GetFunNavigation(0, "", 1));  // a program without a guide
    std::string params;
    EXPECT_FALSE(bridge_->ShowOnlineHelps("key", params));
}

TEST_F(FrameMessagesTest, OneHintShowsTheLastTextAtItsSize) {
    // Searches all top-level widgets anew on each call, so a second or a removed hint is noticed.
    // The list includes hidden widgets as well.
    auto hints = [] {
        std::vector<QWidget*> found;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == "TfrmMsgHint")
                found.push_back(w);
        return found;
    };
    bridge_->ShowMsgHint("正在处理，请稍候……");
    bridge_->ShowMsgHint("完成");
    ASSERT_EQ(hints().size(), 1u);
    QWidget* hint = hints()[0];
    QFontMetrics fm(hint->font());
    // The size follows the text: its width in the hint's own font plus 50, one line's height plus
    // 35. The second text is shorter than the first, so the hint has to shrink too.
    EXPECT_EQ(hint->width(), fm.horizontalAdvance("完成") + 50);
    EXPECT_EQ(hint->height(), fm.height() + 35);
    EXPECT_TRUE(hint->isVisible());
    EXPECT_FALSE(hint->isActiveWindow());
    kwo::ui::testing::SaveScreenshot(*hint, "StageBridgeMsgHint");
    bridge_->CloseMsgHint();
    // Hiding would not be enough, as a hidden widget would still be listed. The hint pointer must
    // not be used from here on.
    EXPECT_TRUE(hints().empty());
}

TEST_F(FrameMessagesTest, TheBridgeKeepsTheSharedRSAObjectsOpen) {
    kwo::os::TSharedMemory mapping;
    std::string error;
    // Asks for one byte only. An existing mapping keeps its own size, so the full size below shows
    // that the bridge holds it; otherwise this call would create the mapping and Created() would
    // be true.
    ASSERT_TRUE(mapping.Open(kwo::stage::kRSAMappingName, 1, error)) << error;
    EXPECT_FALSE(mapping.Created());
    EXPECT_EQ(mapping.Size(), kwo::stage::kRSAMappingSize);
}

TEST_F(FrameMessagesTest, StringsAreEncryptedWithTheBridgesKeyAndTurnedBack) {
    for (const std::string plain : {"Sbmm#Pwd2024", "", "申报密码"}) {
        // back starts as "x" so that the empty plain text cannot pass by being left untouched. The
        // empty text also has to encrypt to something that is not empty.
        std::string encrypted, back = "x";
        ASSERT_TRUE(bridge_->ProtectText(plain, encrypted)) << bridge_->GetLastErrorText();
        EXPECT_NE(encrypted, plain);
        ASSERT_TRUE(bridge_->UnprotectText(encrypted, back)) << bridge_->GetLastErrorText();
        EXPECT_EQ(back, plain);
    }
    std::string out = "kept";
    // The first text already fails as Base64, the second decodes to "ABC" and fails in decryption.
    // Both failures leave the out parameter as it was.
    EXPECT_FALSE(bridge_->DecryptString("QU=D", out));
    EXPECT_FALSE(bridge_->DecryptString("QUJD", out));  // decodes, but is no cipher text
    EXPECT_EQ(out, "kept");
}

}  // namespace

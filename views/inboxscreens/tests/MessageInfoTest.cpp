// The message window as a clerk sees it: the bureau's page shown without anything remote, the countdown
// that keeps it open, and its start again at a second showing.

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "ui/kit/testing/ScreenTest.h"
#include "views/inboxscreens/MessageInfo.h"

namespace {

[[maybe_unused]] ::testing::Environment* const gQt =
    ::testing::AddGlobalTestEnvironment(new kwo::ui::testing::QtApplicationEnvironment);

using kwo::inbox::DecodeNoticeContent;
using kwo::inbox::TfrmMessageInfo;

std::string Base64(const std::string& text) {
    return QByteArray::fromStdString(text).toBase64().toStdString();
}

TEST(MessageInfoTest, ThePageComesFromBase64WithoutFullWidthQuestionMarks) {
    EXPECT_EQ(DecodeNoticeContent(Base64("<p>关于？申报的通知</p>")).toStdString(), "<p>关于申报的通知</p>");
    EXPECT_EQ(DecodeNoticeContent("").toStdString(), "");
}

TEST(MessageInfoTest, NothingRemoteIsLoadedAndTheCountdownHoldsTheWindow) {
    const QString page = DecodeNoticeContent(
        Base64("<h3>关于做好2026年度个人所得税综合所得汇算清缴的通知</h3>"
               "<p>各扣缴义务人：请于<b>6月30日</b>前完成本单位员工的申报核对。</p>"
               "<p><img src=\"http://127.0.0.1:9/track.png\"><img src=\"file:///etc/passwd\">"
               "<script>document.title='x'</script><a href=\"http://example.invalid/\">详情</a></p>"));
    TfrmMessageInfo window(QStringLiteral("【通知公告】汇算清缴提醒"), page,
                           QStringLiteral("2026-06-01 09:30:00"), 3);
    window.show();
    QApplication::processEvents();
    const QStringList refused = window.pnlWEB->Refused();
    EXPECT_TRUE(refused.contains("http://127.0.0.1:9/track.png")) << refused.join(",").toStdString();
    EXPECT_TRUE(refused.contains("file:///etc/passwd"));
    EXPECT_FALSE(window.pnlWEB->toPlainText().contains("document.title"));
    EXPECT_EQ(window.windowTitle().toStdString(), "消息");

    EXPECT_FALSE(window.btnClose->isEnabled());
    EXPECT_TRUE(window.lblDJS->isVisible());
    std::vector<std::string> shown;
    for (int tick = 0; tick < 3; ++tick) {
        window.Tick();
        shown.push_back(window.lblDJS->text().toStdString());
        EXPECT_FALSE(window.btnClose->isEnabled()) << tick;
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"倒计时 3 秒", "倒计时 2 秒", "倒计时 1 秒"}));
    EXPECT_FALSE(kwo::ui::testing::SaveScreenshot(window, "inbox_message_window").isEmpty());
    QTest::keyClick(&window, Qt::Key_Escape);  // Escape does not close it before the countdown ends
    EXPECT_TRUE(window.isVisible());
    window.Tick();
    EXPECT_TRUE(window.btnClose->isEnabled());
    EXPECT_FALSE(window.lblDJS->isVisible());
    window.btnClose->click();
    EXPECT_FALSE(window.isVisible());

    // Shown again, it counts from the start again.
    window.show();
    EXPECT_FALSE(window.btnClose->isEnabled());
    EXPECT_EQ(window.Remaining(), 3);
}

TEST(MessageInfoTest, WithoutCountdownTheWindowClosesAtOnce) {
    TfrmMessageInfo window(QStringLiteral("标题"), QStringLiteral("<p>内容</p>"),
                           QStringLiteral("2026-06-01"), 0);
    window.show();
    EXPECT_TRUE(window.btnClose->isEnabled());
    EXPECT_FALSE(window.lblDJS->isVisible());
}

}  // namespace

// The launcher's message box: kinds, answers, width rules and the detail text.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QTextEdit>

#include "launcher/MsgDlgBox.h"
#include "launcher/tests/LauncherFixture.h"
#include "ui/kit/ModalSpeedButton.h"
#include "ui/kit/testing/ScreenTest.h"
#include "ui/views/QombImageButton.h"
#include "ui/views/QombPanel.h"

namespace kwo::launcher {
namespace {

using kwo::ui::TModalSpeedButton;
using testing::DialogScript;

Tfrm_MsgDlg* Box(QWidget* dialog) {
    auto* box = qobject_cast<Tfrm_MsgDlg*>(dialog);
    EXPECT_NE(box, nullptr);
    return box;
}

// The visible buttons' captions from left to right.
QStringList Captions(Tfrm_MsgDlg* box) {
    std::vector<TModalSpeedButton*> shown;
    for (TModalSpeedButton* b : {box->sBtnDetail, box->sBtnLeft, box->sBtnCenter, box->sBtnRight})
        if (b->isVisibleTo(box))
            shown.push_back(b);
    std::sort(shown.begin(), shown.end(), [](auto* a, auto* b) { return a->x() < b->x(); });
    QStringList out;
    for (TModalSpeedButton* b : shown)
        out << b->Caption();
    return out;
}

TEST(MsgDlgTest, EachKindHasItsTitleButtonsAndAnswers) {
    struct Case {
        int kind;
        const char* title;
        QStringList buttons;
    };
    const Case cases[] = {
        {0, "提示信息", {QStringLiteral("确定(&O)")}},
        {1, "错误信息", {QStringLiteral("确定(&O)")}},
        {2, "警告信息", {QStringLiteral("确定(&O)")}},
        {3, "确认信息", {QStringLiteral("确定(&O)"), QStringLiteral("取消")}},
        {4, "确认信息", {QStringLiteral("是(&Y)"), QStringLiteral("否(&N)"), QStringLiteral("取消")}},
        {5, "确认信息", {QStringLiteral("是(&Y)"), QStringLiteral("否(&N)")}},
    };
    for (const Case& c : cases) {
        // Every button in turn, then Escape, then the close picture.
        std::vector<DialogScript::Action> actions;
        std::vector<int> expected;
        const int buttons = static_cast<int>(c.buttons.size());
        for (int i = 0; i < buttons; ++i) {
            actions.push_back([&c, i](QWidget* dialog) {
                Tfrm_MsgDlg* box = Box(dialog);
                EXPECT_EQ(box->lblSysTitle->text(), QString::fromUtf8(c.title));
                EXPECT_EQ(box->windowTitle(), QString::fromUtf8(c.title));
                EXPECT_EQ(Captions(box), c.buttons) << c.kind;
                EXPECT_EQ(box->width(), 300);
                // The rightmost button 16 pixels from the edge, the others 8 apart.
                EXPECT_EQ(box->sBtnLeft->parentWidget()->width() -
                              (box->sBtnRight->isVisibleTo(box) ? box->sBtnRight : box->sBtnLeft)
                                  ->geometry()
                                  .right() -
                              1,
                          16);
                if (i == 0)
                    kwo::ui::testing::SaveScreenshot(*box,
                                                     QStringLiteral("launcher_msgbox_kind%1").arg(c.kind));
                TModalSpeedButton* order[] = {box->sBtnLeft, box->sBtnCenter, box->sBtnRight};
                std::vector<TModalSpeedButton*> shown;
                for (TModalSpeedButton* b : order)
                    if (b->isVisibleTo(box))
                        shown.push_back(b);
                QTest::mouseClick(shown[i], Qt::LeftButton);
            });
            const bool three = c.kind >= 3;
            const int number = !three ? 1 : (c.kind == 4 ? i + 1 : (i == 0 ? 1 : 3));
            expected.push_back(number);
        }
        actions.push_back([](QWidget* dialog) { QTest::keyClick(dialog, Qt::Key_Escape); });
        expected.push_back(3);
        actions.push_back([](QWidget* dialog) { QTest::mouseClick(Box(dialog)->Image2, Qt::LeftButton); });
        expected.push_back(3);
        DialogScript script(actions);
        std::vector<int> answers;
        for (size_t i = 0; i < actions.size(); ++i)
            answers.push_back(ShowMsgDlg(c.kind, QStringLiteral("确定要继续吗？")));
        EXPECT_EQ(answers, expected) << c.kind;
        EXPECT_EQ(script.Unexpected(), 0);
    }
}

TEST(MsgDlgTest, TheWidthFollowsTheMessage) {
    const int l = 67;
    struct Case {
        QString message;
        const char* name;
    };
    const Case cases[] = {
        {QStringLiteral("保存成功。"), "short"},
        {QStringLiteral("请先选择需要报送的人员信息，再点击报送按钮，谢谢。"), "medium"},
        {QStringLiteral("当前所属期的申报表已经申报成功，如需更正申报，请先作废已申报的申报表，或到办税服务厅"
                        "办理更正业务，谢谢您的配合。"),
         "long"},
    };
    for (const Case& c : cases) {
        Tfrm_MsgDlg box(0, c.message, QString());
        const int w = QFontMetrics(box.lblMsg->font()).horizontalAdvance(c.message + QStringLiteral("  "));
        if (w <= 280 - l) {
            EXPECT_EQ(box.width(), 300) << c.name;
        } else if (w <= 480 - l) {
            EXPECT_EQ(box.width(), w + l + 20) << c.name;
        } else {
            EXPECT_EQ(box.width(), 500) << c.name;
            EXPECT_TRUE(box.lblMsg->wordWrap());
            EXPECT_EQ(box.lblMsg->width(), 480 - l);
            EXPECT_LE(box.lblMsg->geometry().bottom() + 10, box.pnlMsg->height());
            EXPECT_EQ(box.height(), 35 + box.pnlMsg->height() + 46 + 2);
        }
        box.show();
        QApplication::processEvents();
        kwo::ui::testing::SaveScreenshot(box,
                                         QStringLiteral("launcher_msgbox_%1").arg(QLatin1String(c.name)));
    }
    // A text of several lines makes the message panel, and the box, taller.
    Tfrm_MsgDlg tall(0, cases[2].message + cases[2].message + cases[2].message, QString());
    EXPECT_GT(tall.pnlMsg->height(), 80);
    EXPECT_EQ(tall.lblMsg->geometry().bottom() + 1 + 10, tall.pnlMsg->height());
    EXPECT_EQ(tall.height(), 35 + tall.pnlMsg->height() + 46 + 2);
    tall.show();
    QApplication::processEvents();
    kwo::ui::testing::SaveScreenshot(tall, QStringLiteral("launcher_msgbox_tall"));
    // The three rules each took a case.
    EXPECT_EQ(Tfrm_MsgDlg(0, cases[0].message, QString()).width(), 300);
    EXPECT_NE(Tfrm_MsgDlg(0, cases[1].message, QString()).width(), 300);
    EXPECT_EQ(Tfrm_MsgDlg(0, cases[2].message, QString()).width(), 500);
}

TEST(MsgDlgTest, ADetailTextIsShownBehindItsButton) {
    Tfrm_MsgDlg blank(1, QStringLiteral("导入失败。"), QStringLiteral("  \t "));
    EXPECT_FALSE(blank.HasDetail());
    EXPECT_FALSE(blank.sBtnDetail->isVisibleTo(&blank));

    Tfrm_MsgDlg box(1, QStringLiteral("导入失败。"), QStringLiteral("第3行：证照号码不正确。"));
    box.show();
    QApplication::processEvents();
    ASSERT_TRUE(box.sBtnDetail->isVisibleTo(&box));
    EXPECT_EQ(box.sBtnDetail->Caption(), QStringLiteral("显示详细信息"));
    EXPECT_EQ(box.sBtnLeft->x() - box.sBtnDetail->geometry().right() - 1, 8);
    const int closed = box.height();
    QTest::mouseClick(box.sBtnDetail, Qt::LeftButton);
    EXPECT_EQ(box.height(), closed + 150);
    EXPECT_TRUE(box.pnlDetail->isVisible());
    EXPECT_EQ(box.moInfo->toPlainText(), QStringLiteral("第3行：证照号码不正确。"));
    EXPECT_EQ(box.sBtnDetail->Caption(), QStringLiteral("隐藏详细信息"));
    kwo::ui::testing::SaveScreenshot(box, QStringLiteral("launcher_msgbox_detail"));
    QTest::mouseClick(box.sBtnDetail, Qt::LeftButton);
    EXPECT_EQ(box.height(), closed);
    EXPECT_EQ(box.sBtnDetail->Caption(), QStringLiteral("显示详细信息"));
}

}  // namespace
}  // namespace kwo::launcher

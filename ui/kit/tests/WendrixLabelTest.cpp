// The label markup: line breaks, font family, size and blue-green-red colours turned into rich text.

#include <gtest/gtest.h>

#include "ui/kit/WendrixLabel.h"
#include "ui/kit/testing/ScreenTest.h"

namespace {

TEST(WendrixLabelTest, TheMarkupBecomesRichText) {
    struct Case {
        const char* caption;
        const char* html;
    };
    const Case cases[] = {
        {"说明<BR>第二行", "说明<br/>第二行"},
        {"<fc=$000000FF>红色</fc>", "<span style=\"color:#FF0000;\">红色&lt;/fc&gt;</span>"},
        {"<fc=$00CC8800>蓝", "<span style=\"color:#0088CC;\">蓝</span>"},
        {"<ff=宋体><fs=9>小字<br>换行",
         "<span style=\"font-family:'宋体';font-size:9pt;\">小字<br/>换行</span>"},
        {"a<b", "a&lt;b"},
        {"<fc=red>x", "&lt;fc=red&gt;x"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(kwo::ui::WendrixMarkupToHtml(QString::fromUtf8(c.caption)).toStdString(), c.html)
            << c.caption;
}

TEST(WendrixLabelTest, TheLabelShowsItsCaptionAsRichText) {
    kwo::ui::TWendrixLabel label;
    label.SetCaption(QStringLiteral("温馨提示：<BR><fc=$000000EB>已申报的备案表不能修改。"));
    EXPECT_EQ(label.textFormat(), Qt::RichText);
    EXPECT_EQ(label.Caption(), QStringLiteral("温馨提示：<BR><fc=$000000EB>已申报的备案表不能修改。"));
    label.resize(label.sizeHint());
    EXPECT_GT(label.sizeHint().height(), label.fontMetrics().height());  // two lines
    EXPECT_FALSE(kwo::ui::testing::SaveScreenshot(label, "wendrix-label").isEmpty());
}

}  // namespace

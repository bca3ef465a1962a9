/*
 * Checks a styled combo box and a label mostly by painting them into an image and comparing single
 * pixels with the colours the widgets report. Sizes are set before each grab, because the pixel
 * positions tested depend on them. The label's markup parser is also tested without painting,
 * through static functions that return one glyph per visible character with its font, colour and
 * line.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "ui/views/KWOComboBoxEx.h"
#include "ui/views/KWOLabel.h"

namespace kwo::ui {
namespace {

// grab() paints the widget even if it was never shown, so no test here has to open a window.
QImage Grab(QWidget& w) {
    return w.grab().toImage();
}

TEST(StyledComboBox, DropListWidensToTheLongestItem) {
    TKWOComboBoxEx box;
    box.addItems({"a", "bbbb", "cc"});
    box.SetAutoCalDropArrayWidth(true);
    // Measured with the box's own font, so the expected width holds on a machine with other fonts.
    EXPECT_EQ(box.DropWidth(), QFontMetrics(box.font()).horizontalAdvance("bbbb") + 17 + 5);
}

TEST(StyledComboBox, SideLinesFadeOutwards) {
    TKWOComboBoxEx box;
    box.SetSideWidth(2);
    // With no lightening and a blend step of 128, the first line keeps the plain border colour and
    // the second is mixed at 127, which is 255 - 128.
    box.SideLightStep = 0;
    box.SideBlendStep = 128;
    const std::vector<TColor> lines = box.SideLineColors();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], box.UnSelectBorderColor);
    EXPECT_EQ(lines[1], MixColors(box.UnSelectBorderColor, box.SideBlendColor, 127));
    // Drawn from the inside out: the outer line is the faded one.
    box.resize(130, 24);
    const QImage image = Grab(box);
    // Row 12 is half the height, away from the top and bottom lines. From the left edge come the
    // outer background at x = 0, the faded line at 1 and the plain line at 2.
    EXPECT_EQ(PixelColor(image, 1, 12), lines[1]);
    EXPECT_EQ(PixelColor(image, 2, 12), lines[0]);
    EXPECT_EQ(PixelColor(image, 0, 12), ColorToRGB(box.OutBackGroudColor));
}

TEST(StyledComboBox, TwoSidesMoveTheTextArea) {
    TKWOComboBoxEx box;
    box.resize(130, 20);
    // Taken before any side is set, so it shows the default, which has a left line too.
    const QRect all = box.TextRect();
    box.SetSideLines(SL_LEFT | SL_BUTTOM);
    const QRect two = box.TextRect();
    box.SetSideLines(0);
    const QRect none = box.TextRect();
    // The left line costs the text area one pixel.
    EXPECT_EQ(two.left(), none.left() + 1);
    EXPECT_EQ(all.left(), two.left());
    EXPECT_LE(two.bottom(), box.height() - 3);
    // Only the two sides get a line: the right edge keeps the face colour under the button.
    box.SetSideLines(SL_LEFT | SL_BUTTOM);
    const QImage image = Grab(box);
    EXPECT_EQ(PixelColor(image, 1, 10), box.UnSelectBorderColor);
    // x = 64 is near the middle of the 130 pixels, clear of the side lines: row 18 hits the bottom
    // line and row 1 the place where a top line would be.
    EXPECT_EQ(PixelColor(image, 64, 18), box.UnSelectBorderColor);
    EXPECT_NE(PixelColor(image, 64, 1), box.UnSelectBorderColor);
}

TEST(StyledComboBox, DisabledLookAndBack) {
    TKWOComboBoxEx box;
    box.resize(130, 20);
    // Both greys have equal channels, so the order of red and blue cannot affect the comparison.
    box.SetColor(0xF0F0F0);
    box.SetDisableBackGroundColor(0xCCCCCC);
    box.setEnabled(false);
    EXPECT_EQ(box.BorderColor(), box.DisableColor);
    EXPECT_EQ(box.ButtonColor(), box.DisableColor);
    QImage image = Grab(box);
    EXPECT_EQ(PixelColor(image, 1, 10), box.DisableColor);
    EXPECT_EQ(PixelColor(image, 10, 10), 0xCCCCCCu);
    box.setEnabled(true);
    image = Grab(box);
    EXPECT_EQ(PixelColor(image, 10, 10), 0xF0F0F0u);
    EXPECT_EQ(PixelColor(image, 1, 10), box.UnSelectBorderColor);
}

TEST(StyledComboBox, RelatedTextInTheHint) {
    TKWOComboBoxEx box;
    box.addItems({"工资薪金"});
    box.SetRelateItems({"0101"});
    box.SetShowRelateItems(true);
    box.SetItemsHeaderWord("项目");
    box.SetRelateItemsHeaderWord("代码");
    // Items and related items are paired by index, here 0 with 0, each in brackets after its
    // header word.
    EXPECT_EQ(box.ItemHint(0), QString("项目[工资薪金]    代码[0101]"));
}

TEST(StyledLabel, MarkupFontsColoursAndLines) {
    QFont font("Noto Sans CJK SC");
    font.setPointSize(10);
    const auto glyphs = TKWOLabel::ParseMarkup("<B>a</B><BR><FC=#FF0000>b</FC>c", font, clBlack);
    // Tags and the line break yield no glyph of their own, which leaves a, b and c.
    ASSERT_EQ(glyphs.size(), 3u);
    EXPECT_TRUE(glyphs[0].font.bold());
    EXPECT_EQ(glyphs[0].line, 0);
    EXPECT_FALSE(glyphs[1].font.bold());
    EXPECT_EQ(glyphs[1].line, 1);
    EXPECT_EQ(glyphs[1].color, RGBColor(255, 0, 0));
    EXPECT_EQ(glyphs[2].color, clBlack);
    // Sizes restore to the one before the tag; a size that is no number keeps it.
    const auto sized = TKWOLabel::ParseMarkup("<FS=20>x<FS=big>y</FS>z</FS>w", font, clBlack);
    ASSERT_EQ(sized.size(), 4u);
    EXPECT_EQ(sized[0].font.pointSize(), 20);
    EXPECT_EQ(sized[1].font.pointSize(), 20);
    EXPECT_EQ(sized[2].font.pointSize(), 20);
    EXPECT_EQ(sized[3].font.pointSize(), 10);
    EXPECT_EQ(TKWOLabel::ParseMarkup("a\r\nb\nc\x01", font, clBlack).back().line, 2);
}

TEST(StyledLabel, MarkupColourValues) {
    // A TColor holds red in its lowest byte. "#" values are read as red, green, blue, while "$"
    // values are the number itself, so "#102030" and "$00302010" give the same colour. Text that
    // cannot be read gives no value, which differs from "none", a valid 0.
    const struct {
        const char* text;
        std::optional<TColor> color;
    } cases[] = {{"clRed", 0x0000FF},
                 {"#102030", RGBColor(0x10, 0x20, 0x30)},
                 {"$00302010", 0x302010},
                 {"255", 255},
                 {"none", 0},
                 {"#12", std::nullopt},
                 {"clNoSuch", std::nullopt}};
    for (const auto& c : cases)
        EXPECT_EQ(TKWOLabel::ReadMarkupColor(c.text), c.color) << c.text;
}

TEST(StyledLabel, RedLetterDrawnOnTheSecondLine) {
    TKWOLabel label;
    label.SetIsHtml(true);
    label.SetTransparent(false);
    label.setText("<B>a</B><BR><FC=#FF0000>b</FC>");
    label.resize(60, 60);
    const QImage image = Grab(label);
    // One line height divides the image: red pixels from this row down belong to the second line.
    const int line = QFontMetrics(label.font()).height();
    bool redBelow = false, redAbove = false;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // The thresholds leave room for smoothed glyph edges, whose pixels are not pure red.
            if (c.red() > 180 && c.green() < 90 && c.blue() < 90)
                (y >= line ? redBelow : redAbove) = true;
        }
    EXPECT_TRUE(redBelow);
    EXPECT_FALSE(redAbove);
}

TEST(StyledLabel, RequiredMarkOnlyWhenLeftAligned) {
    auto starPixels = [](Qt::Alignment align) {
        TKWOLabel label;
        // A blank text draws no pixels, so whatever is counted comes from the mark.
        label.setText(" ");
        label.SetMarked(true);
        label.setAlignment(align | Qt::AlignVCenter);
        label.resize(80, 24);
        const QImage image = label.grab().toImage();
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                // The band for green keeps out both pure red and the light background.
                count += c.red() > 200 && c.green() > 60 && c.green() < 170 && c.blue() < 100 ? 1 : 0;
            }
        return count;
    };
    EXPECT_GT(starPixels(Qt::AlignLeft), 0);
    EXPECT_EQ(starPixels(Qt::AlignRight), 0);
}

}  // namespace
}  // namespace kwo::ui

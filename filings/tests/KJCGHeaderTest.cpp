// The recipient grid's header: a caption "upper|lower" drawn on two bands, the upper band once over the
// neighbouring columns that share it, a caption of one level over the whole height.

#include <gtest/gtest.h>

#include <QImage>
#include <QTableWidget>

#include "filings/KJCGHeader.h"
#include "ui/kit/testing/ScreenTest.h"

namespace {

bool IsLine(QRgb pixel) {
    return qRed(pixel) == 0xE5 && qGreen(pixel) == 0xE9 && qBlue(pixel) == 0xE5;
}

bool IsWhite(QRgb pixel) {
    return (pixel & 0xFFFFFF) == 0xFFFFFF;
}

// The dark (text) pixels of a rectangle of the image.
int Ink(const QImage& image, const QRect& area) {
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            n += qGray(image.pixel(x, y)) < 128;
    return n;
}

TEST(KJCGHeaderTest, TheSharedUpperBandIsDrawnOnceOverItsColumns) {
    QTableWidget grid(1, 3);
    auto* header = new kwo::ui::TKJCGHeader(&grid);
    grid.setHorizontalHeader(header);
    grid.setHorizontalHeaderLabels({QStringLiteral("姓名"), QStringLiteral("获得股权激励形式及数量|股数"),
                                    QStringLiteral("获得股权激励形式及数量|比例")});
    header->setFixedHeight(40);
    for (int c = 0; c < 3; ++c)
        grid.setColumnWidth(c, 120);
    grid.resize(400, 120);
    grid.show();
    kwo::ui::testing::SaveScreenshot(*header, "kjcg_header");
    const QImage image = header->grab().toImage();
    ASSERT_GE(image.height(), 40);

    const int joint = header->sectionViewportPosition(2);  // between the two shared columns
    const int nameRight = header->sectionViewportPosition(1) - 1;
    // Upper band: no edge at the joint, and the caption runs across it; lower band: the edge is there.
    EXPECT_FALSE(IsLine(image.pixel(joint - 1, 8)));
    EXPECT_FALSE(IsLine(image.pixel(joint, 8)));
    EXPECT_GT(Ink(image, QRect(joint - 6, 2, 12, 16)), 0);
    EXPECT_TRUE(IsLine(image.pixel(joint - 1, 30)) || IsLine(image.pixel(joint, 30)));
    // The line between the bands runs under both shared columns but not through the one-level caption.
    EXPECT_TRUE(IsLine(image.pixel(joint - 40, 19)));
    EXPECT_TRUE(IsLine(image.pixel(joint + 40, 19)));
    EXPECT_FALSE(IsLine(image.pixel(nameRight - 40, 19)));
    // The one-level caption has its edge on the right over the whole height, and a white face.
    EXPECT_TRUE(IsLine(image.pixel(nameRight, 8)));
    EXPECT_TRUE(IsLine(image.pixel(nameRight, 30)));
    EXPECT_TRUE(IsWhite(image.pixel(4, 4)));
    // Each lower caption is drawn in its own column.
    EXPECT_GT(Ink(image, QRect(joint - 120, 21, 118, 17)), 0);
    EXPECT_GT(Ink(image, QRect(joint + 2, 21, 118, 17)), 0);
}

}  // namespace

#include "ui/kit/ShadowFrame.h"
#include "ui/kit/testing/ScreenTest.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QVBoxLayout>

namespace kwo::ui {
namespace {

struct ShadowedForm {
    explicit ShadowedForm(QSize face, int offset = 0) {
        form.setWindowFlag(Qt::FramelessWindowHint);
        form.setGeometry(QRect(QPoint(200, 150), face));
        shadow.SetForm(&form);
        shadow.SetOffset(offset);
        shadow.SetActive(true);
    }
    QWidget form;
    TFormShadow shadow;
};

TEST(ShadowFrameTest, ShadowIsSixteenPixelsLargerOnEverySide) {
    struct Case {
        QSize face;
        int offset;
        QSize shadow;
        QPoint origin;
        QMargins margins;
    };
    for (const Case& c : {Case{{400, 300}, 0, {432, 332}, {-16, -16}, {16, 16, 16, 16}},
                          Case{{400, 300}, 4, {432, 332}, {-12, -12}, {12, 12, 20, 20}},
                          Case{{20, 10}, 0, {52, 42}, {-16, -16}, {16, 16, 16, 16}}}) {
        ShadowedForm f(c.face, c.offset);
        EXPECT_EQ(f.shadow.ShadowBitmap().size(), c.shadow);
        EXPECT_EQ(f.shadow.ShadowOrigin(), c.origin);
        EXPECT_EQ(f.shadow.FormSize(), c.face);
        EXPECT_EQ(f.form.contentsMargins(), c.margins);
        // The face stays where the form was placed.
        EXPECT_EQ(f.form.pos() + QPoint(c.margins.left(), c.margins.top()), QPoint(200, 150));
        EXPECT_EQ(f.form.size(), c.face.grownBy(c.margins));
    }
}

TEST(ShadowFrameTest, MovesKeepTheShadowAndResizesRebuildIt) {
    ShadowedForm f({400, 300});
    f.form.show();
    const int builds = f.shadow.BuildCount();
    f.form.move(f.form.pos() + QPoint(30, 40));
    EXPECT_EQ(f.shadow.BuildCount(), builds);
    f.shadow.ResizeForm({500, 300});
    EXPECT_EQ(f.shadow.ShadowBitmap().size(), QSize(532, 332));
    f.shadow.ResizeForm({300, 300});
    EXPECT_EQ(f.shadow.ShadowBitmap().size(), QSize(332, 332));
    EXPECT_EQ(f.shadow.BuildCount(), builds + 2);
}

TEST(ShadowFrameTest, MaximisedOrMinimisedFormsShowNoShadowAndGetItBackWhenRestored) {
    ShadowedForm f({400, 300});
    f.form.show();
    EXPECT_TRUE(f.shadow.Shown());
    for (Qt::WindowState state : {Qt::WindowMaximized, Qt::WindowMinimized}) {
        f.form.setWindowState(state);
        EXPECT_FALSE(f.shadow.Shown());
        EXPECT_EQ(f.form.contentsMargins(), QMargins());
        f.form.setWindowState(Qt::WindowNoState);
        EXPECT_TRUE(f.shadow.Shown());
        EXPECT_EQ(f.form.contentsMargins(), QMargins(16, 16, 16, 16));
    }
    f.shadow.SetActive(false);
    EXPECT_FALSE(f.shadow.Shown());
    EXPECT_EQ(f.shadow.FormSize(), QSize(400, 300));
    EXPECT_EQ(f.form.size(), QSize(400, 300));
}

TEST(ShadowFrameTest, AFormInsideAnotherWidgetGetsNoShadow) {
    QWidget parent;
    auto* child = new QWidget(&parent);
    child->resize(100, 50);
    TFormShadow shadow;
    shadow.SetForm(child);
    shadow.SetActive(true);
    EXPECT_FALSE(shadow.Shown());
    EXPECT_TRUE(shadow.ShadowBitmap().isNull());
    EXPECT_EQ(child->size(), QSize(100, 50));
}

TEST(ShadowFrameTest, TemplateFadesFromTheFormEdgeOutward) {
    const QImage t = TFormShadow::MakeTemplate(clBlack, 2);
    ASSERT_EQ(t.size(), QSize(135, 135));
    EXPECT_EQ(qAlpha(t.pixel(0, 65)), 0);
    EXPECT_GT(qAlpha(t.pixel(15, 65)), qAlpha(t.pixel(13, 65)));
    EXPECT_GT(qAlpha(t.pixel(13, 65)), qAlpha(t.pixel(11, 65)));
    EXPECT_EQ(qRed(t.pixel(15, 65)), 0) << "black shadow";
    const QImage red = TFormShadow::MakeTemplate(RGBColor(255, 0, 0), 2);
    EXPECT_EQ(qRed(red.pixel(15, 65)), qAlpha(red.pixel(15, 65))) << "premultiplied colour";
}

TEST(ShadowFrameTest, BlurAveragesTheFourDiagonalNeighbours) {
    QImage image(5, 5, QImage::Format_ARGB32);
    image.fill(qRgba(0, 0, 0, 7));
    image.setPixel(3, 3, qRgba(200, 100, 40, 7));
    TFormShadow::BlurBitmap(image, 1);
    EXPECT_EQ(image.pixel(2, 2), qRgba(50, 25, 10, 7));
    EXPECT_EQ(image.pixel(2, 3), qRgba(0, 0, 0, 7));
}

TEST(ShadowFrameTest, TheShadowIsPaintedInTheTranslucentMargin) {
    ShadowedForm f({200, 120});
    auto* layout = new QVBoxLayout(&f.form);
    layout->addWidget(new QLabel(QStringLiteral("扣缴义务人")));
    f.form.show();
    const QImage image = testing::Render(f.form);
    ASSERT_EQ(image.size(), QSize(232, 152));
    EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0);
    EXPECT_GT(qAlpha(image.pixel(15, 70)), qAlpha(image.pixel(10, 70)));
    EXPECT_GT(qAlpha(image.pixel(15, 70)), 0);
    EXPECT_EQ(qAlpha(image.pixel(16, 70)), 255) << "the face is opaque";
    EXPECT_EQ(qAlpha(image.pixel(231, 151)), 0);
    testing::SaveScreenshot(f.form, "form_shadow");
}

}  // namespace
}  // namespace kwo::ui

// Where windows open: centred on their owner and inside the available area of the screen, whatever
// their size, from an owner at any corner. The binary runs on the default screen and again on small
// screens (1280 x 720 at 1x, 1366 x 768 at 1.5x) made by the offscreen platform's screen settings.

#include "ui/kit/WindowPlacement.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QVBoxLayout>
#include <functional>
#include <memory>

#include "ui/kit/ShadowFrame.h"
#include "ui/kit/testing/ScreenTest.h"

namespace kwo::ui {
namespace {

TEST(WindowPlacementTest, RectanglesAreCentredOnTheAnchorAndKeptInside) {
    const QRect screen(0, 0, 1280, 720);
    struct Case {
        const char* name;
        QRect frame, anchor, expected;
    };
    const Case cases[] = {
        {"centred on the owner", {0, 0, 200, 100}, {100, 100, 600, 400}, {300, 250, 200, 100}},
        {"owner at the top left corner, partly off screen",
         {0, 0, 400, 300},
         {-300, -200, 400, 300},
         {0, 0, 400, 300}},
        {"owner at the bottom right corner", {0, 0, 400, 300}, {1100, 600, 400, 300}, {880, 420, 400, 300}},
        {"larger than the screen", {0, 0, 1600, 900}, {100, 100, 600, 400}, screen},
        {"no owner: kept where it is", {-16, -16, 300, 200}, {}, {0, 0, 300, 200}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QRect placed = CentredWithin(c.frame, c.anchor, screen);
        EXPECT_EQ(placed, c.expected);
        EXPECT_TRUE(screen.contains(placed));
    }
    EXPECT_EQ(KeptWithin({1200, 700, 300, 200}, screen), QRect(980, 520, 300, 200));
    EXPECT_EQ(KeptWithin({10, 10, 300, 200}, screen), QRect(10, 10, 300, 200));
}

QDialog* Sized(QDialog* dialog, QSize size) {
    dialog->resize(size);
    return dialog;
}

struct DialogKind {
    const char* name;
    std::function<QDialog*(QWidget* owner)> make;
};

QDialog* FramelessWithShadow(QWidget* owner, QSize size) {
    auto* dialog = new QDialog(owner, Qt::Dialog | Qt::FramelessWindowHint);
    auto* shadow = new TFormShadow(dialog);
    shadow->SetForm(dialog);
    shadow->ActivateForDesktop();
    dialog->resize(size);
    return dialog;
}

const DialogKind kKinds[] = {
    {"dialog",
     [](QWidget* o) {
         return Sized(new QDialog(o), {420, 260});
     }},
    {"message box",
     [](QWidget* o) {
         auto* box = new QMessageBox(QMessageBox::Warning, QStringLiteral("警告"),
                                     QStringLiteral("证照号码不能为空，请输入。"), QMessageBox::Ok, o);
         return static_cast<QDialog*>(box);
     }},
    {"frameless dialog with its shadow",
     [](QWidget* o) {
         return FramelessWithShadow(o, {500, 320});
     }},
    {"tool dialog that stays on top",
     [](QWidget* o) {
         return Sized(new QDialog(o, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::FramelessWindowHint),
                      {300, 163});
     }},
    {"dialog larger than the screen",
     [](QWidget* o) {
         return Sized(new QDialog(o), {3000, 2000});
     }},
    {"frameless dialog larger than the screen",
     [](QWidget* o) {
         return FramelessWithShadow(o, {2600, 1800});
     }},
};

class WindowPlacementOnScreen : public ::testing::Test {
  protected:
    void SetUp() override { InstallWindowPlacement(); }
};

TEST_F(WindowPlacementOnScreen, EveryKindOfDialogOpensInsideTheScreenFromAnOwnerAtEachCorner) {
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    const QSize ownerSize(available.width() / 2, available.height() / 2);
    const QPoint corners[] = {
        available.topLeft() - QPoint(40, 40),
        QPoint(available.right() - ownerSize.width() + 60, available.top()),
        QPoint(available.left(), available.bottom() - ownerSize.height() + 60),
        available.bottomRight() - QPoint(ownerSize.width(), ownerSize.height()) + QPoint(60, 60)};
    int shot = 0;
    for (const QPoint& corner : corners) {
        QWidget owner;
        owner.setWindowTitle(QStringLiteral("主窗口"));
        owner.resize(ownerSize);
        owner.move(corner);
        owner.show();
        for (const DialogKind& kind : kKinds) {
            SCOPED_TRACE(std::string(kind.name) + " from " + std::to_string(corner.x()) + "," +
                         std::to_string(corner.y()));
            std::unique_ptr<QDialog> dialog(kind.make(&owner));
            dialog->show();
            const QRect frame = dialog->frameGeometry();
            EXPECT_TRUE(available.contains(frame))
                << frame.x() << "," << frame.y() << " " << frame.width() << "x" << frame.height();
            // Centred on the owner as far as the screen lets it be.
            const QRect ideal = CentredWithin(frame, owner.frameGeometry(), available);
            EXPECT_EQ(frame.topLeft(), ideal.topLeft());
            if (kind.name == kKinds[2].name)
                testing::SaveScreenshot(*dialog, QStringLiteral("placement_corner%1_%2x%3")
                                                     .arg(++shot)
                                                     .arg(available.width())
                                                     .arg(available.height()));
            dialog->hide();
        }
    }
}

TEST_F(WindowPlacementOnScreen, AWindowWithoutOwnerIsPulledBackOntoTheScreen) {
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    QLabel hint(QStringLiteral("提示"), nullptr, Qt::Tool | Qt::FramelessWindowHint);
    hint.resize(200, 60);
    hint.move(available.right() - 50, available.bottom() - 20);
    hint.show();
    EXPECT_TRUE(available.contains(hint.frameGeometry()));
    EXPECT_EQ(hint.frameGeometry().bottomRight(), available.bottomRight());
}

TEST(FormShadowOnDesktop, WithoutACompositorTheFormHasAPlainBorderAndNoMargin) {
    ASSERT_FALSE(CompositorRunning());  // the offscreen platform has none
    QDialog dialog(nullptr, Qt::Dialog | Qt::FramelessWindowHint);
    dialog.resize(300, 200);
    TFormShadow shadow;
    shadow.SetForm(&dialog);
    shadow.ActivateForDesktop();
    EXPECT_FALSE(shadow.Shown());
    EXPECT_TRUE(shadow.PlainBorder());
    EXPECT_EQ(dialog.size(), QSize(300, 200));
    EXPECT_EQ(dialog.contentsMargins(), QMargins(1, 1, 1, 1));
    const QImage image = testing::Render(dialog);
    EXPECT_EQ(QColor(image.pixel(0, 0)), ToQColor(shadow.BorderColor()));
    EXPECT_EQ(QColor(image.pixel(image.width() - 1, image.height() / 2)), ToQColor(shadow.BorderColor()));
    EXPECT_NE(QColor(image.pixel(image.width() / 2, image.height() / 2)), QColor(Qt::black));
    shadow.SetActive(false);
    EXPECT_FALSE(shadow.PlainBorder());
    EXPECT_EQ(dialog.contentsMargins(), QMargins());
}

}  // namespace
}  // namespace kwo::ui

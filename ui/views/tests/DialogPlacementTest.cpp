// The base dialog of every view module opens centred on its owner and inside the screen, draws a plain
// border where no compositor runs, and forms bring a refused field into view.

#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QLineEdit>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <memory>

#include "ui/kit/WindowPlacement.h"
#include "ui/kit/testing/ScreenTest.h"
#include "ui/views/FormFields.h"
#include "ui/views/FrmCustomedDlg.h"

namespace kwo::ui {
namespace {

TEST(DialogPlacement, TheBaseDialogOpensOnItsOwnerInsideTheScreenFromEachCorner) {
    InstallWindowPlacement();
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    const QSize ownerSize(available.width() * 2 / 3, available.height() * 2 / 3);
    const QPoint corners[] = {
        available.topLeft() - QPoint(60, 60),
        available.bottomRight() - QPoint(ownerSize.width(), ownerSize.height()) + QPoint(60, 60)};
    int shot = 0;
    for (const QPoint& corner : corners) {
        QWidget owner;
        owner.resize(ownerSize);
        owner.move(corner);
        owner.show();
        for (const QSize face : {QSize(480, 300), QSize(798, 420), QSize(2400, 1600)}) {
            SCOPED_TRACE(std::to_string(face.width()) + " wide from " + std::to_string(corner.x()));
            auto dialog = std::make_unique<Tfrm_CustomedDlg>(&owner);
            dialog->SetTitle(QStringLiteral("新增"));
            dialog->SetClientSize(face.width(), face.height());
            dialog->show();
            EXPECT_TRUE(available.contains(dialog->frameGeometry()));
            EXPECT_EQ(dialog->frameGeometry(),
                      CentredWithin(dialog->frameGeometry(), owner.frameGeometry(), available));
            // No compositor on this platform: a plain border instead of a black shadow margin.
            EXPECT_TRUE(dialog->Shadow()->PlainBorder());
            EXPECT_FALSE(dialog->Shadow()->Shown());
            // The title bar with its close button is on the screen.
            EXPECT_TRUE(
                available.contains(dialog->btn_Close->mapToGlobal(dialog->btn_Close->rect().center())));
            if (face.width() == 798)
                testing::SaveScreenshot(*dialog, QStringLiteral("dialog_on_owner_%1").arg(++shot));
            dialog->hide();
        }
    }
}

TEST(FormFields, RequiredCaptionsAreMarkedAndARefusedFieldComesIntoView) {
    QWidget form;
    auto* layout = new QVBoxLayout(&form);
    QLabel* name = NewRequiredLabel(QStringLiteral("姓名："), &form);
    auto* plain = new QLabel(QStringLiteral("工号："), &form);
    layout->addWidget(name);
    layout->addWidget(plain);
    EXPECT_TRUE(IsMarkedRequired(name));
    EXPECT_FALSE(IsMarkedRequired(plain));
    EXPECT_TRUE(name->text().endsWith(QStringLiteral("姓名：")));

    auto* area = new QScrollArea(&form);
    auto* fields = new QWidget;
    auto* column = new QVBoxLayout(fields);
    QLineEdit* last = nullptr;
    for (int i = 0; i < 40; ++i) {
        last = new QLineEdit(fields);
        last->setMinimumHeight(28);
        column->addWidget(last);
    }
    area->setWidget(fields);
    area->setWidgetResizable(true);
    layout->addWidget(area);
    form.resize(300, 260);
    form.show();
    QApplication::setActiveWindow(&form);
    ASSERT_EQ(area->verticalScrollBar()->value(), 0);
    const auto visible = [&] {
        const QRect inView(last->mapTo(area->viewport(), QPoint(0, 0)), last->size());
        return area->viewport()->rect().contains(inView);
    };
    EXPECT_FALSE(visible());
    BringIntoView(last);
    EXPECT_TRUE(visible());
    EXPECT_GT(area->verticalScrollBar()->value(), 0);
    EXPECT_TRUE(last->hasFocus());
}

}  // namespace
}  // namespace kwo::ui

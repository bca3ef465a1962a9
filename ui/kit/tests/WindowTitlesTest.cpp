// Every window the client shows names itself to the window manager by its own caption, never by the
// program's file name: the dialog by the caption on its face, a small window by its owner's title, and
// a window titled by its maker keeps that title.

#include <gtest/gtest.h>

#include <QDialog>
#include <QLabel>
#include <QVBoxLayout>
#include <QWindow>
#include <functional>
#include <memory>

#include "ui/kit/WindowTitles.h"

namespace kwo::ui {
namespace {

TEST(WindowTitles, EveryWindowShownCarriesItsOwnCaption) {
    InstallWindowTitles();
    QWidget owner;
    owner.setWindowTitle(QStringLiteral("扣缴客户端 - 综合所得申报"));
    owner.resize(640, 480);
    owner.show();
    struct Case {
        const char* name;
        std::function<QWidget*()> make;
        const char* title;
    };
    const Case cases[] = {
        {"a dialog captioned on its face",
         [&owner]() -> QWidget* {
             auto* dialog = new QDialog(&owner, Qt::Dialog | Qt::FramelessWindowHint);
             auto* caption = new QLabel(QStringLiteral("新增人员"), dialog);
             caption->setObjectName(QStringLiteral("lblSysTitle"));
             (new QVBoxLayout(dialog))->addWidget(caption);
             return dialog;
         },
         "新增人员"},
        {"a small window of the page",
         [&owner]() -> QWidget* {
             return new QLabel(QStringLiteral("请输入证照号码"), &owner,
                               Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
         },
         "扣缴客户端 - 综合所得申报"},
        {"a window its maker titled",
         [&owner]() -> QWidget* {
             auto* dialog = new QDialog(&owner);
             dialog->setWindowTitle(QStringLiteral("提示信息"));
             auto* caption = new QLabel(QStringLiteral("别的字"), dialog);
             caption->setObjectName(QStringLiteral("lblSysTitle"));
             return dialog;
         },
         "提示信息"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<QWidget> window(c.make());
        window->show();
        EXPECT_EQ(window->windowTitle(), QString::fromUtf8(c.title));
        ASSERT_NE(window->windowHandle(), nullptr);
        EXPECT_EQ(window->windowHandle()->title(), QString::fromUtf8(c.title));
        window->hide();
    }
}

}  // namespace
}  // namespace kwo::ui

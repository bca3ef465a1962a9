// Qt's own dialogs speak the client's language: the standard buttons of a message box and the file
// chooser's own labels come in Chinese once the translations are loaded, as the program loads them.

#include "ui/kit/QtTranslations.h"

#include <gtest/gtest.h>

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

#include "ui/kit/testing/ScreenTest.h"

namespace kwo::ui {
namespace {

TEST(QtTranslationsTest, QtsOwnButtonsAndFileChooserAreInChinese) {
    ASSERT_TRUE(InstallQtTranslations()) << "Qt's zh_CN translations (qt6-translations-l10n) are missing";
    EXPECT_TRUE(InstallQtTranslations());  // once is enough: a second call keeps the first

    QMessageBox box(QMessageBox::Question, QStringLiteral("提示"), QStringLiteral("是否继续？"),
                    QMessageBox::Ok | QMessageBox::Cancel | QMessageBox::Yes | QMessageBox::No);
    EXPECT_EQ(box.button(QMessageBox::Ok)->text(), QStringLiteral("确定"));
    EXPECT_EQ(box.button(QMessageBox::Cancel)->text(), QStringLiteral("取消"));

    QFileDialog chooser(nullptr, QStringLiteral("选择文件"));
    chooser.setOption(QFileDialog::DontUseNativeDialog);
    QStringList labels;
    for (QLabel* label : chooser.findChildren<QLabel*>())
        labels << label->text();
    EXPECT_FALSE(labels.filter(QStringLiteral("文件")).isEmpty()) << labels.join(u'|').toStdString();
    EXPECT_TRUE(labels.filter(QStringLiteral("File name")).isEmpty()) << labels.join(u'|').toStdString();
    chooser.show();
    testing::SaveScreenshot(chooser, QStringLiteral("uikit_file_chooser_chinese"));
}

}  // namespace
}  // namespace kwo::ui

// Qt's own dialogs speak the client's language: the standard buttons of a message box and the file
// chooser's own labels come in Chinese once the translations are loaded, as the program loads them, and
// so do the chooser's cells (an entry's kind, size and date) on a machine whose system language is
// none (LANG=C.UTF-8, as a newcomer's machine often runs). A chooser opens at the folder of its field.

#include "ui/kit/QtTranslations.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>
#include <fstream>
#include <map>

#include "ui/kit/FileChooser.h"
#include "ui/kit/testing/ScreenTest.h"

namespace kwo::ui {
namespace {

// Before the test environment makes the application, which reads the system's language once: none.
[[maybe_unused]] const bool gNoSystemLanguage = [] {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LC_TIME", "LC_NUMERIC", "LANGUAGE"})
        unsetenv(name);
    setenv("LANG", "C.UTF-8", 1);
    return true;
}();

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

TEST(QtTranslationsTest, TheFileChooserShowsItsCellsInChineseAndOpensAtTheFolderOfItsField) {
    ASSERT_TRUE(InstallQtTranslations());
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("工资表")));
    const QString workbook = dir.filePath(QStringLiteral("一月.xlsx"));
    std::ofstream(workbook.toStdString()) << "PK";

    // The field names a workbook: the chooser opens in its folder, the workbook chosen.
    std::unique_ptr<QFileDialog> chooser = NewChooser(nullptr,
                                                      {.kind = TChooserKind::OpenFile,
                                                       .caption = QStringLiteral("导入文件"),
                                                       .field = workbook,
                                                       .filter = QStringLiteral("Excel文件 (*.xlsx)")},
                                                      {});
    EXPECT_EQ(chooser->directory().absolutePath(), QDir(dir.path()).absolutePath());
    chooser->setViewMode(QFileDialog::Detail);
    chooser->resize(760, 420);
    chooser->show();
    auto* list = chooser->findChild<QTreeView*>(QStringLiteral("treeView"));
    ASSERT_NE(list, nullptr);
    const auto rows = [list] { return list->model()->rowCount(list->rootIndex()); };
    ASSERT_TRUE(QTest::qWaitFor([&] { return rows() == 2; }, 10000)) << rows();
    std::map<QString, QStringList> cells;  // by the entry's name
    const auto read = [&] {
        cells.clear();
        for (int r = 0; r < rows(); ++r) {
            QStringList line;
            for (int c = 0; c < 4; ++c)
                line << list->model()->index(r, c, list->rootIndex()).data().toString();
            cells[line.front()] = line;
        }
        // The size, kind and date come in after the names.
        return cells.size() == 2 && !cells.begin()->second.at(3).isEmpty() &&
               !cells.rbegin()->second.at(3).isEmpty();
    };
    ASSERT_TRUE(QTest::qWaitFor(read, 10000));
    testing::SaveScreenshot(*chooser, QStringLiteral("uikit_file_chooser_cells_chinese"));
    ASSERT_TRUE(cells.count(QStringLiteral("工资表")) && cells.count(QStringLiteral("一月.xlsx")));
    const QStringList folder = cells[QStringLiteral("工资表")];
    const QStringList file = cells[QStringLiteral("一月.xlsx")];
    EXPECT_EQ(folder.at(2), QStringLiteral("文件夹"));
    EXPECT_EQ(file.at(1), QStringLiteral("2 字节"));
    // The kind, size and date read without an English word: "Folder", "bytes", "Dec", "Worksheet".
    const QRegularExpression english(
        QStringLiteral("Folder|bytes|Worksheet|Jan|Feb|Mar|Apr|May|Jun|Jul|Aug|"
                       "Sep|Oct|Nov|Dec|AM|PM"));
    for (const QStringList& line : {folder, file})
        for (int c = 1; c < 4; ++c)
            EXPECT_FALSE(line.at(c).contains(english)) << line.join(u'|').toStdString();
    // The date as the program's language writes it, the year first.
    const QDateTime changed = QFileInfo(workbook).lastModified();
    EXPECT_TRUE(file.at(3).startsWith(QString::number(changed.date().year()))) << file.at(3).toStdString();
    chooser->reject();

    // A folder chooser opens at the folder its field names; a folder not made yet opens the nearest
    // one above it that is there.
    chooser = NewChooser(nullptr,
                         {.kind = TChooserKind::Folder, .field = dir.filePath(QStringLiteral("工资表"))}, {});
    EXPECT_EQ(chooser->directory().absolutePath(),
              QDir(dir.filePath(QStringLiteral("工资表"))).absolutePath());
    chooser = NewChooser(
        nullptr, {.kind = TChooserKind::Folder, .field = dir.filePath(QStringLiteral("备份/2026/一月"))}, {});
    EXPECT_EQ(chooser->directory().absolutePath(), QDir(dir.path()).absolutePath());
    // A bare name goes into the folder chosen from last.
    EXPECT_EQ(ChooserStart(QStringLiteral("二月.xlsx"), dir.filePath(QStringLiteral("工资表"))),
              QDir(dir.filePath(QStringLiteral("工资表"))).filePath(QStringLiteral("二月.xlsx")));
}

// A column squeezed in one chooser is not cut in the next: Qt keeps a chooser's column widths for the
// next one, and the size, kind and date read whole however the last one left them.
TEST(QtTranslationsTest, TheChoosersColumnsAreWholeWhateverTheLastChooserLeft) {
    ASSERT_TRUE(InstallQtTranslations());
    QTemporaryDir settings, dir;
    ASSERT_TRUE(settings.isValid() && dir.isValid());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
    std::ofstream(dir.filePath(QStringLiteral("一月工资表.xlsx")).toStdString()) << "PK";
    const TChooser open{.kind = TChooserKind::OpenFile,
                        .caption = QStringLiteral("导入文件"),
                        .field = dir.filePath(QStringLiteral("一月工资表.xlsx")),
                        .filter = QStringLiteral("Excel文件 (*.xlsx)")};
    const auto shown = [&open](std::unique_ptr<QFileDialog>& chooser) -> QTreeView* {
        chooser = NewChooser(nullptr, open, {});
        chooser->setViewMode(QFileDialog::Detail);
        chooser->resize(760, 420);
        chooser->show();
        auto* list = chooser->findChild<QTreeView*>(QStringLiteral("treeView"));
        if (!list)
            return nullptr;
        const auto filled = [list] {
            const QModelIndex row = list->model()->index(0, 3, list->rootIndex());
            return list->model()->rowCount(list->rootIndex()) == 1 && !row.data().toString().isEmpty();
        };
        return QTest::qWaitFor(filled, 10000) ? list : nullptr;
    };
    std::unique_ptr<QFileDialog> chooser;
    QTreeView* list = shown(chooser);
    ASSERT_NE(list, nullptr);
    // The clerk drags the date narrow, and the chooser closes.
    list->header()->resizeSection(3, 30);
    chooser->reject();
    chooser.reset();
    list = shown(chooser);
    ASSERT_NE(list, nullptr);
    QApplication::processEvents();
    const QAbstractItemView& texts = *list;  // what each column's texts need
    for (int c = 1; c < 4; ++c)
        EXPECT_GE(list->header()->sectionSize(c), texts.sizeHintForColumn(c)) << "column " << c;
    testing::SaveScreenshot(*chooser, QStringLiteral("uikit_file_chooser_columns_whole"));
    chooser->reject();
}

}  // namespace
}  // namespace kwo::ui

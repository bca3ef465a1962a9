#include "ui/kit/FileChooser.h"

#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QLocale>
#include <QStandardPaths>
#include <QTreeView>

namespace kwo::ui {

namespace {

// Qt's file model writes an entry's size and date in the system's language (English under LANG=C)
// and calls a folder "Folder" whatever the translation: the chooser shows them in the program's
// language instead.
class TChineseCells : public QIdentityProxyModel {
  public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex& index, int role) const override {
        auto* files = qobject_cast<QFileSystemModel*>(sourceModel());
        if (role != Qt::DisplayRole || !files || index.column() < 1 || index.column() > 3)
            return QIdentityProxyModel::data(index, role);
        const QFileInfo info = files->fileInfo(mapToSource(index));
        const QLocale locale;
        switch (index.column()) {
            case 1:
                return info.isDir()
                           ? QString()
                           : locale.formattedDataSize(info.size(), 1, QLocale::DataSizeTraditionalFormat);
            case 2:
                if (info.isDir())
                    return info.isRoot() ? QStringLiteral("驱动器") : QStringLiteral("文件夹");
                return QIdentityProxyModel::data(index, role);
            default:
                return locale.toString(info.lastModified(), QLocale::ShortFormat);
        }
    }
};

QString DefaultFolder(const QString& lastFolder) {
    QString folder = lastFolder;
    if (folder.isEmpty() || !QDir(folder).exists())
        folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty() || !QDir(folder).exists())
        folder = QDir::homePath();
    return folder;
}

}  // namespace

QString ChooserStart(const QString& field, const QString& lastFolder) {
    const QString path = field.trimmed();
    if (!QDir::isAbsolutePath(path))
        return path.isEmpty() ? DefaultFolder(lastFolder) : QDir(DefaultFolder(lastFolder)).filePath(path);
    const QFileInfo info(path);
    if (info.exists() || QFileInfo(info.absolutePath()).isDir())
        return QDir::cleanPath(path);
    QString above = info.absolutePath();
    while (!QFileInfo(above).isDir()) {
        const QString up = QFileInfo(above).absolutePath();
        if (up == above)
            return DefaultFolder(lastFolder);
        above = up;
    }
    return QDir::cleanPath(above);
}

std::unique_ptr<QFileDialog> NewChooser(QWidget* owner, const TChooser& chooser, const QString& lastFolder) {
    QString start = ChooserStart(chooser.field, lastFolder);
    if (chooser.kind == TChooserKind::Folder && !QFileInfo(start).isDir())
        start = QFileInfo(start).absolutePath();
    auto dialog = std::make_unique<QFileDialog>(owner, chooser.caption, start, chooser.filter);
    // The desktop's own chooser follows the system's language, not the program's.
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setProxyModel(new TChineseCells(dialog.get()));
    // The size, kind and date are as wide as they read ("2026/1/15 23:26" whole); the name keeps the rest.
    if (auto* details = dialog->findChild<QTreeView*>(QStringLiteral("treeView")))
        for (int column = 1; column <= 3; ++column)
            details->header()->setSectionResizeMode(column, QHeaderView::ResizeToContents);
    switch (chooser.kind) {
        case TChooserKind::OpenFile:
            dialog->setFileMode(QFileDialog::ExistingFile);
            break;
        case TChooserKind::SaveFile:
            dialog->setAcceptMode(QFileDialog::AcceptSave);
            dialog->setDefaultSuffix(
                QString(chooser.suffix).remove(0, chooser.suffix.startsWith(u'.') ? 1 : 0));
            break;
        case TChooserKind::Folder:
            dialog->setFileMode(QFileDialog::Directory);
            dialog->setOption(QFileDialog::ShowDirsOnly);
            break;
    }
    return dialog;
}

QString Choose(QWidget* owner, const TChooser& chooser, const QString& lastFolder) {
    std::unique_ptr<QFileDialog> dialog = NewChooser(owner, chooser, lastFolder);
    if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty())
        return {};
    return dialog->selectedFiles().front();
}

}  // namespace kwo::ui

#include "payees/screens/CredentialFiles.h"

#include <QFileInfo>
#include <QHeaderView>
#include <QPixmap>

#include "payees/screens/PayeeScreenHelpers.h"
#include "ui/views/ViewServices.h"

namespace kwo::payeescreens {

void SetUpCredentialGrid(QTableWidget* grid, const QStringList& captions,
                         std::initializer_list<std::pair<int, int>> widths, QObject* links) {
    grid->setHorizontalHeaderLabels(captions);
    for (auto [column, width] : widths)
        grid->setColumnWidth(column, width);
    grid->horizontalHeader()->setStretchLastSection(false);
    grid->verticalHeader()->hide();
    grid->verticalHeader()->setDefaultSectionSize(34);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setMouseTracking(true);
    grid->viewport()->installEventFilter(links);
}

QTableWidgetItem* SetCredentialCell(QTableWidget* grid, int row, int column, const QString& text,
                                    Qt::Alignment align) {
    auto* item = new QTableWidgetItem(text);
    item->setTextAlignment(align | Qt::AlignVCenter);
    grid->setItem(row, column, item);
    return item;
}

void ShowAsLink(QTableWidgetItem* cell) {
    QFont underlined = cell->font();
    underlined.setUnderline(true);
    cell->setFont(underlined);
    cell->setForeground(QColor(0x20, 0x83, 0xB7));
}

void ViewCredentialFile(ICqwjrPzxxItem* file) {
    if (!file)
        return;
    if (!QFileInfo::exists(Q(file->GetFullPath()))) {
        ui::ShowInfoMessage("文件不存在。");
        return;
    }
    ShowPzxxImage(Q(file->GetFullPath()));
}

TfrmPzxx::TfrmPzxx(QWidget* parent) : Tfrm_CustomedDlg(parent) {
    setObjectName(QStringLiteral("frmPzxx"));
    SetTitle(QStringLiteral("图片预览"));
    imgPicture = new QLabel(Body());
    imgPicture->setObjectName(QStringLiteral("imgPicture"));
    imgPicture->move(32, 32);
    imgPicture->setScaledContents(true);
}

bool TfrmPzxx::LoadImage(const QString& fileName) {
    QPixmap picture;
    if (!picture.load(fileName))
        return false;
    imgPicture->setPixmap(picture);
    imgPicture->resize(picture.size());
    SetClientSize(picture.width() + 64, picture.height() + 44 + 56 + 64);
    return true;
}

void ShowPzxxImage(const QString& fileName) {
    TfrmPzxx dialog;
    if (dialog.LoadImage(fileName))
        dialog.exec();
}

}  // namespace kwo::payeescreens

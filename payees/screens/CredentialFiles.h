#pragma once
// The images of a foreign payee's identity documents as the credential screens show them: the grid of
// files with its links in the "操作" column, the preview of one file, and "图片预览", one image shown at
// its size.

#include <QLabel>
#include <QStringList>
#include <QTableWidget>

#include <initializer_list>
#include <utility>

#include "outside/credentials/CredentialsIntf.h"
#include "ui/views/FrmCustomedDlg.h"

namespace kwo::payeescreens {

// The grid of files: its columns' captions and widths (column, pixels), rows of 34 pixels chosen whole
// and never edited, no row numbers, and the pointer followed over the rows so that `links`, the grid's
// viewport's event filter, can show the hand over a link.
void SetUpCredentialGrid(QTableWidget* grid, const QStringList& captions,
                         std::initializer_list<std::pair<int, int>> widths, QObject* links);
// The cell of a file's row made and set, its text aligned as asked and centred vertically.
QTableWidgetItem* SetCredentialCell(QTableWidget* grid, int row, int column, const QString& text,
                                    Qt::Alignment align = Qt::AlignLeft);
// The cell drawn as the links it holds: underlined, in the links' colour.
void ShowAsLink(QTableWidgetItem* cell);
// "查看" of a file: its image previewed, or "文件不存在。" when the file is gone; nothing for no file.
void ViewCredentialFile(ICqwjrPzxxItem* file);

class TfrmPzxx : public ui::Tfrm_CustomedDlg {
    Q_OBJECT
  public:
    explicit TfrmPzxx(QWidget* parent = nullptr);
    // False when the file is no picture.
    bool LoadImage(const QString& fileName);

    QLabel* imgPicture;
};

// The preview of one image, modally.
void ShowPzxxImage(const QString& fileName);

}  // namespace kwo::payeescreens

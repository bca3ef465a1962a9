#include "shell/common/CustomDlgNew.h"

#include <QLineEdit>

#include "shell/common/FrameCalls.h"

namespace kwo::shell {

Tfrm_CustomDlgNew::Tfrm_CustomDlgNew(QWidget* parent) : ui::Tfrm_CustomedDlg(parent) {
    QFont face(QStringLiteral("微软雅黑"));
    face.setPixelSize(14);
    setFont(face);
}

QPushButton* Tfrm_CustomDlgNew::NewLink(const QString& caption, QWidget* parent) {
    auto* link = new QPushButton(caption, parent);
    link->setFlat(true);
    link->setCursor(Qt::PointingHandCursor);
    link->setStyleSheet(
        QStringLiteral("QPushButton { border: none; color: #1E7CE8; text-decoration: underline; "
                       "padding: 0px; background: transparent; }"
                       "QPushButton:disabled { color: #999999; }"));
    return link;
}

void Tfrm_CustomDlgNew::SetHint(QLineEdit* edit, const QString& hint) {
    edit->setPlaceholderText(hint);
    QPalette palette = edit->palette();
    palette.setColor(QPalette::PlaceholderText, QColor(0xC9, 0xC9, 0xC9));  // 13158601
    edit->setPalette(palette);
}

void Tfrm_CustomDlgNew::showEvent(QShowEvent* event) {
    ui::Tfrm_CustomedDlg::showEvent(event);
    ForceForeground(this);
}

}  // namespace kwo::shell

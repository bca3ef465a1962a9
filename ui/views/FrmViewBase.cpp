#include "ui/views/FrmViewBase.h"

#include <QCloseEvent>
#include <QEvent>

#include "ui/kit/KitDrawing.h"

namespace kwo::ui {

Tfrm_ViewBase::Tfrm_ViewBase(QWidget* parent) : QWidget(parent) {
    UseKitDefaultFont(*this);
    resize(657, 540);
}

void Tfrm_ViewBase::Embed(QWidget* host, const QSize* size) {
    if (host_ && host_ != host)
        host_->removeEventFilter(this);
    host_ = host;
    if (!host)
        return;
    setParent(host);
    setWindowFlags(Qt::Widget);
    host->installEventFilter(this);
    setGeometry(0, 0, size ? size->width() : host->width(), size ? size->height() : host->height());
    show();
    if (!size)
        setGeometry(0, 0, host->width(), host->height());
}

bool Tfrm_ViewBase::eventFilter(QObject* watched, QEvent* event) {
    if (watched == host_ && event->type() == QEvent::Resize)
        setGeometry(0, 0, host_->width(), host_->height());
    return QWidget::eventFilter(watched, event);
}

void Tfrm_ViewBase::closeEvent(QCloseEvent* event) {
    QWidget::closeEvent(event);
    if (!host_)
        return;
    const TCloseAction action =
        testAttribute(Qt::WA_DeleteOnClose) ? TCloseAction::caFree : TCloseAction::caHide;
    emit Closing(action);
    if (notify_)
        notify_(action);
}

}  // namespace kwo::ui

#include "outside/fenwick/ViewHost.h"

#include <QCoreApplication>
#include <QResizeEvent>

namespace kwo::fenwick {

TViewHost::TViewHost(QWidget* view, ClosedFn onClosed, QWidget* parent)
    : QWidget(parent), view_(view), onClosed_(std::move(onClosed)) {
    setObjectName(QStringLiteral("ViewHost"));
    view_->installEventFilter(this);
    // A view its module deletes leaves an empty page behind otherwise.
    destroyed_ = connect(view_, &QObject::destroyed, this, [this] { Report(ui::CloseAction::Free); });
}

TViewHost::~TViewHost() {
    // The view dies with the page; that is no news to the frame.
    disconnect(destroyed_);
    if (view_)
        view_->removeEventFilter(this);
}

void TViewHost::Embed(const QSize& size) {
    if (!view_)
        return;
    embedding_ = true;
    if (view_->parentWidget() != this)
        view_->setParent(this);
    if (size.isValid())
        view_->setGeometry(0, 0, size.width(), size.height());
    view_->show();
    if (!rect().isEmpty())
        view_->setGeometry(rect());
    embedding_ = false;
    ui::ViewEmbedEvent embed(this, size);
    QCoreApplication::sendEvent(view_, &embed);
}

ui::CloseAction TViewHost::Close() {
    if (!view_)
        return ui::CloseAction::Free;
    // Qt clears the attribute while it closes, so it is read first.
    const bool deletesItself = view_->testAttribute(Qt::WA_DeleteOnClose);
    closing_ = true;
    reported_.reset();
    const bool closed = view_->close();
    closing_ = false;
    if (reported_)
        return *reported_;
    const ui::CloseAction action = !closed         ? ui::CloseAction::None
                                   : deletesItself ? ui::CloseAction::Free
                                                   : ui::CloseAction::Hide;
    Report(action);
    return action;
}

void TViewHost::Report(ui::CloseAction action) {
    if (onClosed_)
        onClosed_(this, action);
}

bool TViewHost::event(QEvent* event) {
    if (event->type() == ui::kViewClosingEvent) {
        const auto action = static_cast<ui::ViewClosingEvent*>(event)->Action();
        if (closing_)
            reported_ = action;
        Report(action);
        return true;
    }
    return QWidget::event(event);
}

bool TViewHost::eventFilter(QObject* watched, QEvent* event) {
    // isHidden() tells a view that hid itself from one hidden with its page.
    if (watched == view_ && event->type() == QEvent::Hide && !closing_ && !embedding_ && view_->isHidden() &&
        view_->parentWidget() == this)
        Report(ui::CloseAction::Hide);
    return QWidget::eventFilter(watched, event);
}

void TViewHost::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (view_ && view_->parentWidget() == this)
        view_->setGeometry(rect());
}

}  // namespace kwo::fenwick

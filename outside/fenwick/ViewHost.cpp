#include "outside/fenwick/ViewHost.h"

#include <QApplication>
#include <QLayout>
#include <QResizeEvent>
#include <QSignalBlocker>
#include <QWheelEvent>
#include <algorithm>
#include <tuple>

namespace kwo::fenwick {

namespace {

// The least size the view's layout lays its rows out in without overlapping them, at `width`: lines that
// wrap need more height on a narrow page.
QSize Least(const QWidget& view, int width) {
    QSize least = view.minimumSizeHint().expandedTo(view.minimumSize()).expandedTo(QSize(0, 0));
    if (const QLayout* layout = view.layout(); layout && layout->hasHeightForWidth())
        least.setHeight(
            std::max(least.height(), layout->totalMinimumHeightForWidth(std::max(width, least.width()))));
    return least;
}

}  // namespace

TViewHost::TViewHost(QWidget* view, ClosedFn onClosed, QWidget* parent)
    : QWidget(parent),
      vertical_(new QScrollBar(Qt::Vertical, this)),
      horizontal_(new QScrollBar(Qt::Horizontal, this)),
      view_(view),
      onClosed_(std::move(onClosed)) {
    setObjectName(QStringLiteral("ViewHost"));
    for (QScrollBar* bar : {vertical_, horizontal_}) {
        bar->hide();
        connect(bar, &QScrollBar::valueChanged, this, [this] { Fit(); });
    }
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (now && view_ && view_->isAncestorOf(now))
            Reveal(now);
    });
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
        Fit();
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
    // A view whose layout changed (a bar unfolded, a line wrapped) may need another size.
    if (event->type() == QEvent::LayoutRequest) {
        Fit();
        return true;
    }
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
    Fit();
}

void TViewHost::wheelEvent(QWheelEvent* event) {
    // What the view left of the wheel scrolls the page.
    QScrollBar* bar = vertical_->isVisible() ? vertical_ : horizontal_->isVisible() ? horizontal_ : nullptr;
    if (bar)
        QCoreApplication::sendEvent(bar, event);
    else
        event->ignore();
}

void TViewHost::Fit() {
    if (!view_ || view_->parentWidget() != this || rect().isEmpty())
        return;
    const QSize page = size();
    const int barWidth = vertical_->sizeHint().width();
    const int barHeight = horizontal_->sizeHint().height();
    QSize least = Least(*view_, page.width());
    bool down = least.height() > page.height();
    const bool across = least.width() > page.width() - (down ? barWidth : 0);
    if (across)
        down = least.height() > page.height() - barHeight;
    const QSize shown(page.width() - (down ? barWidth : 0), page.height() - (across ? barHeight : 0));
    least = Least(*view_, std::max(shown.width(), least.width()));
    const QSize full = shown.expandedTo(least);
    vertical_->setVisible(down);
    horizontal_->setVisible(across);
    vertical_->setGeometry(shown.width(), 0, barWidth, shown.height());
    horizontal_->setGeometry(0, shown.height(), shown.width(), barHeight);
    for (auto [bar, room, need] : {std::tuple{vertical_, shown.height(), full.height()},
                                   std::tuple{horizontal_, shown.width(), full.width()}}) {
        const QSignalBlocker quiet(bar);
        bar->setRange(0, std::max(0, need - room));
        bar->setPageStep(room);
        bar->setSingleStep(20);
    }
    view_->setGeometry(-horizontal_->value(), -vertical_->value(), full.width(), full.height());
    vertical_->raise();
    horizontal_->raise();
}

void TViewHost::Reveal(QWidget* widget) {
    if (!vertical_->isVisible() && !horizontal_->isVisible())
        return;
    const QRect place(widget->mapTo(view_.data(), QPoint(0, 0)), widget->size());
    const auto into = [](QScrollBar* bar, int from, int length) {
        if (!bar->isVisible())
            return;
        const int room = bar->pageStep();
        if (from < bar->value())
            bar->setValue(from);
        else if (from + length > bar->value() + room)
            bar->setValue(std::min(from, from + length - room));
    };
    into(vertical_, place.top(), place.height());
    into(horizontal_, place.left(), place.width());
}

}  // namespace kwo::fenwick

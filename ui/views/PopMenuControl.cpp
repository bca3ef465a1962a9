#include "ui/views/PopMenuControl.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>

#include "ui/kit/KitDrawing.h"

namespace kwo::ui {

TPopControl::TPopControl(QWidget* parent) : QWidget(parent), menu_(new TFrmPopMenuControl(this)) {
    UseKitDefaultFont(*this);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    resize(120, 32);
}

TPopControl::~TPopControl() {
    delete menu_;
}

void TPopControl::AddItem(const TPopRec& rec) {
    items_.push_back(rec);
}

void TPopControl::ClearItems() {
    items_.clear();
}

void TPopControl::DoClick() {
    if (OnCustomClick) {
        OnCustomClick(*this);
        return;
    }
    if (menu_->isVisible()) {
        menu_->hide();
        return;
    }
    if (!items_.empty())
        menu_->Open();
}

void TPopControl::mouseReleaseEvent(QMouseEvent* event) {
    QWidget::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        DoClick();
}

void TPopControl::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    if (!isEnabled()) {
        p.setPen(ToQColor(15000804));
        p.setBrush(ToQColor(16118512));
        p.drawRoundedRect(r, 2.5, 2.5);
    } else if (kind_ == TButtonKind::bkUsually) {
        p.setPen(Qt::NoPen);
        p.setBrush(ToQColor(14382133));
        p.drawRoundedRect(r, 3, 3);
    } else {
        p.setPen(ToQColor(borderColor_));
        p.setBrush(Qt::white);
        p.drawRoundedRect(r, 2.5, 2.5);
    }
    p.setRenderHint(QPainter::Antialiasing, false);
    const bool useDefault = text_.isEmpty() && !defaultText_.isEmpty();
    const QColor fontColor = kind_ == TButtonKind::bkUsually ? QColor(Qt::white) : ToQColor(borderColor_);
    p.setPen(!isEnabled() || useDefault ? ToQColor(10066329) : fontColor);
    p.setFont(font());
    QFontMetrics fm(font());
    const QString shown = useDefault ? defaultText_ : text_;
    p.drawText((width() - fm.horizontalAdvance(shown) - 20) / 2, (height() - fm.height()) / 2 + fm.ascent(),
               shown);
    GdiCanvas canvas(p);
    const TColor arrow = isEnabled() ? FromQColor(fontColor) : 14013909;
    const int m = (height() - 5) / 2 + 5;
    for (int i = 0; i < 5; ++i) {
        canvas.SetPixel(width() - 15 - i, m - i, arrow);
        canvas.SetPixel(width() - 15 + i, m - i, arrow);
    }
}

TFrmPopMenuControl::TFrmPopMenuControl(TPopControl* button)
    : QWidget(nullptr, Qt::Popup | Qt::FramelessWindowHint), button_(button) {
    setMouseTracking(true);
    resize(176, 145);
}

void TFrmPopMenuControl::Build() {
    shown_.clear();
    for (const auto& rec : button_->Items())
        if (rec.Visible && static_cast<int>(shown_.size()) < button_->ShowMaxCount())
            shown_.push_back(rec);
    if (shown_.empty())
        return;
    QFontMetrics fm(button_->font());
    int w = 0;
    for (const auto& rec : shown_)
        w = std::max(w, fm.horizontalAdvance(rec.Caption));
    resize(std::max(w + 36, button_->width()), static_cast<int>(shown_.size()) * button_->ItemHeight() + 20);
}

void TFrmPopMenuControl::Open() {
    Build();
    QPoint pos = button_->mapToGlobal(QPoint(0, button_->height()));
    // Kept on the screen: above the button when there is no room below it.
    if (QScreen* s = button_->screen()) {
        const QRect work = s->availableGeometry();
        if (pos.y() + height() > work.bottom() + 1)
            pos.setY(button_->mapToGlobal(QPoint(0, 0)).y() - height());
        pos.setX(std::clamp(pos.x(), work.left(), std::max(work.left(), work.right() + 1 - width())));
    }
    move(pos);
    hot_ = -1;
    show();
}

int TFrmPopMenuControl::RowAt(QPoint pos) const {
    const int row = (pos.y() - 10) / std::max(1, button_->ItemHeight());
    if (pos.y() < 10 || pos.x() < 2 || pos.x() >= width() - 2 || row >= static_cast<int>(shown_.size()))
        return -1;
    return row;
}

void TFrmPopMenuControl::Select(int row) {
    if (row >= 0 && row < static_cast<int>(shown_.size()) && shown_[static_cast<size_t>(row)].Enabled &&
        button_->OnPopSelect) {
        const TPopRec rec = shown_[static_cast<size_t>(row)];
        hide();
        button_->OnPopSelect(*button_, rec);
        return;
    }
    hide();
}

void TFrmPopMenuControl::mouseMoveEvent(QMouseEvent* event) {
    hot_ = RowAt(event->position().toPoint());
    update();
}

void TFrmPopMenuControl::mouseReleaseEvent(QMouseEvent* event) {
    if (!rect().contains(event->position().toPoint())) {
        hide();
        return;
    }
    const int row = RowAt(event->position().toPoint());
    if (row >= 0)
        Select(row);
}

void TFrmPopMenuControl::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    p.setPen(ToQColor(15461355));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    p.setPen(ToQColor(14210004));
    p.drawRect(rect().adjusted(1, 1, -2, -2));
    p.setFont(button_->font());
    const int h = button_->ItemHeight();
    for (int k = 0; k < static_cast<int>(shown_.size()); ++k) {
        const QRect row(2, 10 + k * h, width() - 4, h);
        if (k == hot_)
            p.fillRect(row, ToQColor(16381684));
        p.setPen(ToQColor(shown_[static_cast<size_t>(k)].Enabled ? 3355443 : 10066329));
        p.drawText(row.adjusted(16, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft,
                   shown_[static_cast<size_t>(k)].Caption);
    }
}

}  // namespace kwo::ui

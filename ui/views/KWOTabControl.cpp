#include "ui/views/KWOTabControl.h"

#include "ui/kit/KitDrawing.h"

#include <QPainter>

namespace kwo::ui {

TKWOTabControl::TKWOTabControl(QWidget* parent) : TClickControl(parent, QSize(70, 31), Qt::LeftButton) {}

void TKWOTabControl::SetActive(bool value) {
    active_ = value;
    if (value && group_ > 0 && parentWidget() != nullptr) {
        const QString name = QString::fromLatin1(metaObject()->className());
        for (QObject* child : parentWidget()->children()) {
            auto* tab = qobject_cast<TKWOTabControl*>(child);
            if (tab == nullptr || tab == this ||
                name.compare(QString::fromLatin1(tab->metaObject()->className()), Qt::CaseInsensitive) != 0)
                continue;
            if (tab->group_ == group_ && tab->active_)
                tab->SetActive(false);
        }
    }
    update();
}

void TKWOTabControl::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), ToQColor(color_));
    const QFont f = active_ ? KitFont() : font();
    const TColor textColor = active_ ? activeColor_ : kKitFontColor;
    const QFontMetrics metrics(f);
    const int w = metrics.horizontalAdvance(caption_);
    const int h = metrics.height();
    const int x = (width() - w) / 2;
    const int y = kTextOffsetVert + (height() - h) / 2;
    p.setFont(f);
    p.setPen(ToQColor(textColor));
    p.setClipRect(rect());
    p.drawText(QRect(x, y, w, h), Qt::TextSingleLine, caption_);
    QPen pen(ToQColor(active_ ? activeColor_ : kInactiveLineColor));
    pen.setWidth(lineSize_);
    pen.setCapStyle(Qt::FlatCap);
    p.setPen(pen);
    const int lineY = y + h + lineOffsetVert_;
    p.drawLine(x - lineOffsetHorz_, lineY, x + w + lineOffsetHorz_, lineY);
}

}  // namespace kwo::ui

#include "ui/views/KWOCheckBox.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QPainter>

#include "ui/kit/KitDrawing.h"
#include "ui/views/KWOPublic.h"
#include "ui/views/ViewImages.h"

namespace kwo::ui {

int GlyphFrameOf(const QAbstractButton& button, bool hot, bool pressed) {
    if (!button.isEnabled())
        return 4;
    if (pressed)
        return 3;
    if (hot)
        return 2;
    return button.hasFocus() ? 1 : 0;
}

void PaintSelectButton(QAbstractButton& button, const QImage& glyph, const QImage& checkedGlyph,
                       int thumbWidth, int iconSpace, bool hot, bool pressed) {
    QPainter painter(&button);
    const QImage& strip = button.isChecked() ? checkedGlyph : glyph;
    const int frame = GlyphFrameOf(button, hot, pressed);
    const int fw = strip.width() / 5;
    const int top = (button.height() - thumbWidth) / 2;
    if (fw > 0)
        painter.drawImage(QRect(0, top, thumbWidth, thumbWidth), strip,
                          QRect(frame * fw, 0, fw, strip.height()));
    painter.setFont(button.font());
    painter.setPen(button.isEnabled() ? ToQColor(kKitFontColor) : ToQColor(8421504));
    painter.drawText(
        QRect(thumbWidth + iconSpace, 0, button.width() - thumbWidth - iconSpace, button.height()),
        Qt::AlignVCenter | Qt::AlignLeft, button.text());
}

TKWOCheckBox::TKWOCheckBox(QWidget* parent) : TKWOCheckBox(QString(), parent) {}

TKWOCheckBox::TKWOCheckBox(const QString& caption, QWidget* parent)
    : QCheckBox(caption, parent),
      glyph_(SelectGlyphStrip(false, false)),
      checkedGlyph_(SelectGlyphStrip(false, true)) {
    QFont f = font();
    ApplyKitDefaultFont(f);
    setFont(f);
    setAttribute(Qt::WA_Hover);
}

void TKWOCheckBox::SetGlyph(const QImage& strip) {
    glyph_ = strip;
    update();
}

void TKWOCheckBox::SetCheckedGlyph(const QImage& strip) {
    checkedGlyph_ = strip;
    update();
}

void TKWOCheckBox::SetThumbWidth(int width) {
    thumbWidth_ = width > 1 ? width : 18;
    update();
}

void TKWOCheckBox::SetIconSpace(int space) {
    iconSpace_ = space;
    update();
}

QSize TKWOCheckBox::sizeHint() const {
    QFontMetrics fm(font());
    return {thumbWidth_ + iconSpace_ + fm.horizontalAdvance(text()) + 2,
            std::max(thumbWidth_, fm.height()) + 4};
}

void TKWOCheckBox::paintEvent(QPaintEvent*) {
    PaintSelectButton(*this, glyph_, checkedGlyph_, thumbWidth_, iconSpace_, hot_, isDown());
}

bool TKWOCheckBox::hitButton(const QPoint& pos) const {
    return rect().contains(pos);
}

void TKWOCheckBox::keyPressEvent(QKeyEvent* event) {
    if (tabOnEnter_ && TabOnEnterKey(this, event))
        return;
    QCheckBox::keyPressEvent(event);
}

void TKWOCheckBox::enterEvent(QEnterEvent* event) {
    if (isEnabled()) {
        hot_ = true;
        update();
    }
    QCheckBox::enterEvent(event);
}

void TKWOCheckBox::leaveEvent(QEvent* event) {
    hot_ = false;
    update();
    QCheckBox::leaveEvent(event);
}

}  // namespace kwo::ui

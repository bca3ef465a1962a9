#include "ui/views/SelectButton.h"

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

template <class Button>
TSelectButton<Button>::TSelectButton(bool round, const QString& caption, QWidget* parent)
    : Button(caption, parent),
      glyph_(SelectGlyphStrip(round, false)),
      checkedGlyph_(SelectGlyphStrip(round, true)) {
    QFont f = this->font();
    ApplyKitDefaultFont(f);
    this->setFont(f);
    this->setAttribute(Qt::WA_Hover);
}

template <class Button>
void TSelectButton<Button>::SetGlyph(const QImage& strip) {
    glyph_ = strip;
    this->update();
}

template <class Button>
void TSelectButton<Button>::SetCheckedGlyph(const QImage& strip) {
    checkedGlyph_ = strip;
    this->update();
}

template <class Button>
void TSelectButton<Button>::SetThumbWidth(int width) {
    thumbWidth_ = width > 1 ? width : 18;
    this->update();
}

template <class Button>
void TSelectButton<Button>::SetIconSpace(int space) {
    iconSpace_ = space;
    this->update();
}

template <class Button>
QSize TSelectButton<Button>::sizeHint() const {
    QFontMetrics fm(this->font());
    return {thumbWidth_ + iconSpace_ + fm.horizontalAdvance(this->text()) + 2,
            std::max(thumbWidth_, fm.height()) + 4};
}

template <class Button>
void TSelectButton<Button>::paintEvent(QPaintEvent*) {
    PaintSelectButton(*this, glyph_, checkedGlyph_, thumbWidth_, iconSpace_, hot_, this->isDown());
}

template <class Button>
bool TSelectButton<Button>::hitButton(const QPoint& pos) const {
    return this->rect().contains(pos);
}

template <class Button>
void TSelectButton<Button>::keyPressEvent(QKeyEvent* event) {
    if (tabOnEnter_ && TabOnEnterKey(this, event))
        return;
    Button::keyPressEvent(event);
}

// A disabled button does not light up, so that it is not hot when it is enabled under a still mouse.
template <class Button>
void TSelectButton<Button>::enterEvent(QEnterEvent* event) {
    if (this->isEnabled()) {
        hot_ = true;
        this->update();
    }
    Button::enterEvent(event);
}

template <class Button>
void TSelectButton<Button>::leaveEvent(QEvent* event) {
    hot_ = false;
    this->update();
    Button::leaveEvent(event);
}

template class TSelectButton<QCheckBox>;
template class TSelectButton<QRadioButton>;

}  // namespace kwo::ui

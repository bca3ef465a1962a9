#include "ui/views/KWORadioButton.h"

#include <QFontMetrics>

#include "ui/kit/KitDrawing.h"
#include "ui/views/KWOCheckBox.h"
#include "ui/views/KWOPublic.h"
#include "ui/views/ViewImages.h"

namespace kwo::ui {

namespace {
constexpr int kThumb = 18;
constexpr int kIconSpace = 8;
}  // namespace

TKWORadioButton::TKWORadioButton(const QString& caption, QWidget* parent)
    : QRadioButton(caption, parent),
      glyph_(SelectGlyphStrip(true, false)),
      checkedGlyph_(SelectGlyphStrip(true, true)) {
    QFont f = font();
    ApplyKitDefaultFont(f);
    setFont(f);
    setAttribute(Qt::WA_Hover);
}

void TKWORadioButton::SetGlyph(const QImage& strip) {
    glyph_ = strip;
    update();
}

void TKWORadioButton::SetCheckedGlyph(const QImage& strip) {
    checkedGlyph_ = strip;
    update();
}

QSize TKWORadioButton::sizeHint() const {
    QFontMetrics fm(font());
    return {kThumb + kIconSpace + fm.horizontalAdvance(text()) + 2, std::max(kThumb, fm.height()) + 4};
}

void TKWORadioButton::paintEvent(QPaintEvent*) {
    PaintSelectButton(*this, glyph_, checkedGlyph_, kThumb, kIconSpace, hot_, isDown());
}

bool TKWORadioButton::hitButton(const QPoint& pos) const {
    return rect().contains(pos);
}

void TKWORadioButton::keyPressEvent(QKeyEvent* event) {
    if (tabOnEnter_ && TabOnEnterKey(this, event))
        return;
    QRadioButton::keyPressEvent(event);
}

void TKWORadioButton::enterEvent(QEnterEvent* event) {
    hot_ = true;
    update();
    QRadioButton::enterEvent(event);
}

void TKWORadioButton::leaveEvent(QEvent* event) {
    hot_ = false;
    update();
    QRadioButton::leaveEvent(event);
}

}  // namespace kwo::ui

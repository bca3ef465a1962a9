#include "ui/views/GuideButton.h"

#include <algorithm>

#include <QFontMetrics>
#include <QPainter>

#include "ui/kit/KitDrawing.h"

namespace kwo::ui {

namespace {
// The room each line has inside the step's rounded border.
constexpr int kTextRoom = 8;
// What the two lines keep free above and below them together.
constexpr int kTwoLinesPad = 4;

struct GuideStyle {
    TColor colorNormal, colorDown, border, borderDown, font, fontDown, fontEx, fontDownEx;
};
constexpr GuideStyle kStyles[3] = {
    {16774378, 16024898, 16574934, 16024898, 16093782, 16777215, 4952312, 16777215},
    {16381684, 16024898, 15921133, 16024898, 7431264, 16777215, 7431264, 16777215},
    {16381684, 16381684, 15921133, 15921133, 7431264, 16777215, 7431264, 16777215},
};
}  // namespace

TGuideButton::TGuideButton(QWidget* parent) : TClickControl(parent, QSize(120, 36), Qt::AllButtons) {}

void TGuideButton::SetText(const QString& text) {
    if (text == text_)
        return;
    text_ = text;
    // What a screen reader says, and a test reads: both texts as the line shows them.
    setAccessibleName(text_ + textEx_);
    ++repaints_;
    update();
}

void TGuideButton::SetTextEx(const QString& text) {
    if (text == textEx_)
        return;
    textEx_ = text;
    setAccessibleName(text_ + textEx_);
    ++repaints_;
    update();
}

void TGuideButton::SetDown(bool down) {
    if (down == down_)
        return;
    down_ = down;
    ++repaints_;
    update();
}

void TGuideButton::SetGuideStyleIndex(int index) {
    if (index == styleIndex_)
        return;
    styleIndex_ = index;
    if (index >= 0 && index < 3)
        ApplyStyle(index);
}

void TGuideButton::ApplyStyle(int index) {
    const GuideStyle& s = kStyles[index];
    ColorNormal = s.colorNormal;
    ColorDown = s.colorDown;
    BorderColor = s.border;
    BorderDownColor = s.borderDown;
    FontColor = s.font;
    FontDownColor = s.fontDown;
    FontColorEx = s.fontEx;
    FontDownColorEx = s.fontDownEx;
    FontSize = 12;
    FontSizeEx = 10;
    HasBorder = true;
    ++repaints_;
    update();
}

QFont TGuideButton::MainFont() const {
    QFont main = font();
    main.setPointSize(FontSize);
    return main;
}

QFont TGuideButton::ExFont() const {
    QFont ex = font();
    ex.setPointSize(FontSizeEx);
    return ex;
}

TGuideButton::Shown TGuideButton::Fit(QSize size) const {
    const QFontMetrics fm1(MainFont()), fm2(ExFont());
    // Texts wider than the step (a narrow or scaled screen): the second text takes a line of its own
    // under the first where the step is high enough for both lines and each fits its line; else they end
    // in an ellipsis, the second text first.
    const int room = std::max(0, size.width() - kTextRoom);
    Shown shown{text_, textEx_, false};
    if (fm1.horizontalAdvance(text_) + fm2.horizontalAdvance(textEx_) <= room)
        return shown;
    const int first = fm1.horizontalAdvance(text_);
    if (!textEx_.isEmpty() && first <= room && fm2.horizontalAdvance(textEx_) <= room &&
        fm1.height() + fm2.height() <= size.height() - kTwoLinesPad) {
        shown.twoLines = true;
    } else if (first <= room) {
        shown.textEx = fm2.elidedText(textEx_, Qt::ElideRight, room - first);
    } else {
        shown.textEx.clear();
        shown.text = fm1.elidedText(text_, Qt::ElideRight, room);
    }
    return shown;
}

int TGuideButton::HeightForTexts(int width) const {
    const QFontMetrics fm1(MainFont()), fm2(ExFont());
    const int room = std::max(0, width - kTextRoom);
    const int oneLine = std::max(fm1.height(), fm2.height()) + kTwoLinesPad;
    if (textEx_.isEmpty() || fm1.horizontalAdvance(text_) + fm2.horizontalAdvance(textEx_) <= room ||
        fm1.horizontalAdvance(text_) > room || fm2.horizontalAdvance(textEx_) > room)
        return oneLine;
    return fm1.height() + fm2.height() + kTwoLinesPad;
}

bool TGuideButton::TextsWhole() const {
    const Shown shown = Fit(size());
    return shown.text == text_ && shown.textEx == textEx_;
}

void TGuideButton::paintEvent(QPaintEvent*) {
    // A disabled step draws nothing of its own.
    if (!isEnabled())
        return;
    QPainter p(this);
    const QFont main = MainFont(), ex = ExFont();
    const QFontMetrics fm1(main), fm2(ex);
    const Shown shown = Fit(size());
    const QString& text = shown.text;
    const QString& textEx = shown.textEx;
    const bool twoLines = shown.twoLines;
    // What was cut is read whole in the tooltip.
    const QString tip = text != text_ || textEx != textEx_ ? text_ + textEx_ : QString();
    if (toolTip() != tip)
        setToolTip(tip);
    const int w1 = text.isEmpty() ? 0 : fm1.horizontalAdvance(text);
    const int w2 = textEx.isEmpty() ? 0 : fm2.horizontalAdvance(textEx);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(ToQColor(down_ ? BorderDownColor : BorderColor));
    p.setBrush(ToQColor(down_ ? ColorDown : ColorNormal));
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 2.5, 2.5);
    p.setRenderHint(QPainter::Antialiasing, false);
    // One line: both texts centred together; two lines: each centred on its own, the pair in the middle.
    const int x = (width() - w1 - w2) / 2;
    const int top = (height() - fm1.height() - fm2.height()) / 2;
    if (!text.isEmpty()) {
        p.setFont(main);
        p.setPen(ToQColor(down_ ? FontDownColor : FontColor));
        if (twoLines)
            p.drawText((width() - w1) / 2, top + fm1.ascent(), text);
        else
            p.drawText(x, (height() - fm1.height()) / 2 + fm1.ascent(), text);
    }
    if (!textEx.isEmpty()) {
        p.setFont(ex);
        p.setPen(ToQColor(down_ ? FontDownColorEx : FontColorEx));
        if (twoLines)
            p.drawText((width() - w2) / 2, top + fm1.height() + fm2.ascent(), textEx);
        else
            p.drawText(x + w1, (height() - fm2.height()) / 2 + fm2.ascent(), textEx);
    }
}

}  // namespace kwo::ui

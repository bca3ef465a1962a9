#include "ui/views/KWOComboBoxEx.h"

#include <QAbstractItemView>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>

#include <array>
#include <cmath>

#include "ui/kit/WendrixCommon.h"

namespace kwo::ui {

namespace {

constexpr int kThumbWidth = 17;

// Item text 2 pixels in, in the box's selection colours.
class ComboExItemDelegate : public QStyledItemDelegate {
  public:
    explicit ComboExItemDelegate(TKWOComboBoxEx* box) : QStyledItemDelegate(box), box_(box) {}
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        const bool selected = option.state & QStyle::State_Selected;
        painter->fillRect(option.rect, ToQColor(selected ? box_->SelectItemBackColor : box_->FaceColor()));
        painter->setPen(selected ? ToQColor(box_->SelectItemTextColor)
                                 : box_->palette().color(QPalette::Text));
        painter->setFont(option.font);
        painter->drawText(option.rect.adjusted(2, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft,
                          index.data(Qt::DisplayRole).toString());
    }

  private:
    TKWOComboBoxEx* box_;
};

}  // namespace

TColor MixColors(TColor a, TColor b, int weight) {
    a = ColorToRGB(a);
    b = ColorToRGB(b);
    auto channel = [weight](int x, int y) {
        return static_cast<int>(std::lround((weight * x + (255 - weight) * y) / 255.0));
    };
    return RGBColor(channel(GetRValue(a), GetRValue(b)), channel(GetGValue(a), GetGValue(b)),
                    channel(GetBValue(a), GetBValue(b)));
}

TKWOComboBoxEx::TKWOComboBoxEx(QWidget* parent) : TKWOComboBox(parent) {
    setItemDelegate(new ComboExItemDelegate(this));
    setMinimumHeight(0);
    resize(130, 20);
}

void TKWOComboBoxEx::SetSideLines(TSideLines lines) {
    sideLines_ = lines;
    PlaceEditor();
    update();
}

void TKWOComboBoxEx::SetSideWidth(int width) {
    sideWidth_ = std::max(0, width);
    PlaceEditor();
    update();
}

void TKWOComboBoxEx::SetTextSpaces(int left, int right, int topOffset) {
    textLeft_ = left;
    textRight_ = right;
    textTop_ = topOffset;
    PlaceEditor();
    update();
}

TColor TKWOComboBoxEx::BorderColor() const {
    if (!isEnabled())
        return DisableColor;
    if (hasFocus() || IsOpen())
        return FocusBorderColor;
    return Hot() || pressed_ ? SelectBorderColor : UnSelectBorderColor;
}

TColor TKWOComboBoxEx::ButtonColor() const {
    if (!isEnabled())
        return DisableColor;
    if (hasFocus() || IsOpen())
        return FocusButtonColor;
    return Hot() || pressed_ ? SelectButtonColor : UnSelectButtonColor;
}

std::vector<TColor> TKWOComboBoxEx::SideLineColors() const {
    std::vector<TColor> colors;
    TColor color = BorderColor();
    int weight = 255;
    for (int i = 0; i < SideLineCount(); ++i) {
        colors.push_back(color);
        weight -= SideBlendStep;
        color =
            MixColors(AdjustColorLightness(color, SideLightStep), SideBlendColor, std::clamp(weight, 0, 255));
    }
    return colors;
}

QRect TKWOComboBoxEx::TextRect() const {
    const int n = SideLineCount();
    QRect area = rect().adjusted(1, 1, -1, -1);
    area.adjust(sideLines_ & SL_LEFT ? n : 0, sideLines_ & SL_TOP ? n : 0, sideLines_ & SL_RIGHT ? -n : 0,
                sideLines_ & SL_BUTTOM ? -n : 0);
    const int textHeight = QFontMetrics(font()).height();
    const int top = std::max(area.top(), (height() - textHeight) / 2 + textTop_);
    const int bottom = std::min(area.bottom() + 1, top + textHeight);
    return QRect(QPoint(area.left() + textLeft_, top), QPoint(area.right() + 1 - textRight_, bottom - 1));
}

void TKWOComboBoxEx::PlaceEditor() {
    if (QLineEdit* edit = lineEdit())
        edit->setGeometry(TextRect());
}

void TKWOComboBoxEx::resizeEvent(QResizeEvent* event) {
    TKWOComboBox::resizeEvent(event);
    PlaceEditor();
}

void TKWOComboBoxEx::mousePressEvent(QMouseEvent* event) {
    pressed_ = true;
    update();
    TKWOComboBox::mousePressEvent(event);
}

void TKWOComboBoxEx::mouseReleaseEvent(QMouseEvent* event) {
    pressed_ = false;
    update();
    TKWOComboBox::mouseReleaseEvent(event);
}

void TKWOComboBoxEx::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange)
        PlaceEditor();
    TKWOComboBox::changeEvent(event);
}

void TKWOComboBoxEx::paintEvent(QPaintEvent*) {
    // Drawn whole into one picture, then copied, so that the box does not flicker.
    QImage picture(size(), QImage::Format_RGB32);
    picture.fill(ToQColor(FaceColor()));
    {
        QPainter painter(&picture);
        GdiCanvas canvas(painter);
        const TRect all{0, 0, width(), height()};
        canvas.SetBrushClear(true);
        canvas.SetPenColor(OutBackGroudColor);
        canvas.Rectangle(all);

        // Side lines, the innermost first.
        const std::vector<TColor> lines = SideLineColors();
        const int n = static_cast<int>(lines.size());
        TRect inner = all.Inflated(-1);
        inner = {inner.Left + (sideLines_ & SL_LEFT ? n : 0), inner.Top + (sideLines_ & SL_TOP ? n : 0),
                 inner.Right - (sideLines_ & SL_RIGHT ? n : 0),
                 inner.Bottom - (sideLines_ & SL_BUTTOM ? n : 0)};
        for (int i = 0; i < n; ++i) {
            const TRect r = inner.Inflated(i + 1);
            const TColor c = lines[static_cast<size_t>(i)];
            if (sideLines_ & SL_LEFT)
                canvas.FillRect({r.Left, r.Top, r.Left + 1, r.Bottom}, c);
            if (sideLines_ & SL_RIGHT)
                canvas.FillRect({r.Right - 1, r.Top, r.Right, r.Bottom}, c);
            if (sideLines_ & SL_TOP)
                canvas.FillRect({r.Left, r.Top, r.Right, r.Top + 1}, c);
            if (sideLines_ & SL_BUTTOM)
                canvas.FillRect({r.Left, r.Bottom - 1, r.Right, r.Bottom}, c);
        }

        // The drop button at the right inner edge, then the arrow.
        const TColor border = BorderColor();
        const int buttonLeft = inner.Right - (kThumbWidth + 1);
        const TRect button{buttonLeft, inner.Top, inner.Right, inner.Bottom};
        canvas.FillRect(button, TransparentButton ? FaceColor() : ButtonColor());
        canvas.FillRect({buttonLeft - 5, inner.Top, buttonLeft, inner.Bottom}, FaceColor());
        if (DrawButtonBorder && !TransparentButton)
            canvas.FillRect({buttonLeft, inner.Top, buttonLeft + 1, inner.Bottom}, border);
        const int ax = button.Right - 11 - (TransparentButton ? 5 : 0);
        const int ay = (height() - 3) / 2;
        canvas.SetBrushClear(false);
        canvas.SetBrushColor(TransparentButton ? border : clBlack);
        const std::array<QPoint, 3> arrow{QPoint(ax, ay), QPoint(ax + 6, ay), QPoint(ax + 3, ay + 3)};
        canvas.Polygon(arrow);

        if (!isEditable()) {
            painter.setFont(font());
            painter.setPen(isEnabled() ? palette().color(QPalette::Text) : ToQColor(DisableColor));
            QRect text = TextRect();
            text.setRight(std::min(text.right(), buttonLeft - 6));
            painter.drawText(text, Qt::AlignVCenter | Qt::AlignLeft, currentText());
        }
    }
    QPainter(this).drawImage(0, 0, picture);
}

}  // namespace kwo::ui

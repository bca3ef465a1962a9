#include "ui/views/KWOComboBox.h"

#include <QAbstractItemView>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QPainter>
#include <QRegularExpression>
#include <QStyledItemDelegate>

#include "ui/kit/KitDrawing.h"

namespace kwo::ui {

namespace {

constexpr int kItemHeight = 26;
constexpr int kThumbWidth = 17;

// Rows of 26 pixels with the text 8 pixels from the left.
class ComboItemDelegate : public QStyledItemDelegate {
  public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        return {QStyledItemDelegate::sizeHint(option, index).width() + 16, kItemHeight};
    }
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        const bool selected = option.state & QStyle::State_Selected;
        painter->fillRect(option.rect, selected ? QColor(0xF4, 0xF6, 0xF9) : Qt::white);
        painter->setPen(selected ? ToQColor(KitColorTable[2]) : ToQColor(kKitFontColor));
        painter->setFont(option.font);
        painter->drawText(option.rect.adjusted(8, 0, -4, 0), Qt::AlignVCenter | Qt::AlignLeft,
                          index.data(Qt::DisplayRole).toString());
    }
};

}  // namespace

TKWOComboBox::TKWOComboBox(QWidget* parent) : TCheckedControl(parent) {
    UseKitDefaultFont(*this);
    setItemDelegate(new ComboItemDelegate(this));
    setMinimumHeight(32);
    setAttribute(Qt::WA_Hover);
    connect(model(), &QAbstractItemModel::rowsInserted, this, [this] { UpdateHints(); });
    connect(this, &QComboBox::currentTextChanged, this, [this] { ApplyDropWidth(); });
}

TKWOComboBox::~TKWOComboBox() {
    ReleaseBalloon();
}

void TKWOComboBox::SetItemsText(const QString& lines) {
    clear();
    QStringList items = lines.split(QRegularExpression(QStringLiteral("\r\n|\n")));
    if (!items.isEmpty() && items.last().isEmpty())
        items.removeLast();
    addItems(items);
    UpdateHints();
}

void TKWOComboBox::SetRelateItems(const QStringList& items) {
    relateItems_ = items;
    UpdateHints();
}

void TKWOComboBox::SetShowRelateItems(bool on) {
    showRelateItems_ = on;
    UpdateHints();
}

void TKWOComboBox::SetActiveHintWhenHidden(bool on) {
    activeHint_ = on;
    UpdateHints();
}

void TKWOComboBox::SetAutoCalDropArrayWidth(bool on) {
    autoWidth_ = on;
    ApplyDropWidth();
}

QString TKWOComboBox::CurrentRelateText() const {
    int i = currentIndex();
    return i >= 0 && i < relateItems_.size() ? relateItems_[i] : QString();
}

QString TKWOComboBox::ItemHint(int index) const {
    QString item = itemText(index);
    if (!showRelateItems_ || index < 0 || index >= relateItems_.size())
        return item;
    return itemsHeaderWord_ + QStringLiteral("[") + item + QStringLiteral("]    ") + relateHeaderWord_ +
           QStringLiteral("[") + relateItems_[index] + QStringLiteral("]");
}

void TKWOComboBox::UpdateHints() {
    // Items wider than the box show their whole text (and related text) as the item's hint.
    QFontMetrics fm(font());
    const int room = width() - kThumbWidth;
    for (int i = 0; i < count(); ++i) {
        bool wide = activeHint_ && fm.horizontalAdvance(itemText(i)) > room;
        setItemData(i, wide ? ItemHint(i) : QVariant(), Qt::ToolTipRole);
    }
}

int TKWOComboBox::DropWidth() const {
    // The longest item by its length in bytes, the first of equal ones.
    int best = -1;
    qsizetype bestLen = -1;
    for (int i = 0; i < count(); ++i) {
        qsizetype len = itemText(i).toLocal8Bit().size();
        if (len > bestLen) {
            bestLen = len;
            best = i;
        }
    }
    QFontMetrics fm(font());
    return (best < 0 ? 0 : fm.horizontalAdvance(itemText(best))) + kThumbWidth + 5;
}

void TKWOComboBox::ApplyDropWidth() {
    if (autoWidth_ && !activeHint_)
        view()->setMinimumWidth(DropWidth());
}

TKWOComboBox::FrameState TKWOComboBox::State() const {
    if (isEnabled() && hint_.IsError())
        return FrameState::Error;
    return open_ ? FrameState::Open : FrameState::Normal;
}

void TKWOComboBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QColor face = isEnabled() ? QColor(Qt::white) : ToQColor(16118512);
    painter.fillRect(rect(), face);
    painter.setFont(font());
    // Grey only for a combo that cannot be used.
    painter.setPen(ToQColor(isEnabled() ? kKitFontColor : 10066329));
    const QString shown = currentIndex() >= 0 || !isEditable() ? currentText() : placeholderText();
    painter.drawText(rect().adjusted(8, 0, -kThumbWidth - 4, 0), Qt::AlignVCenter | Qt::AlignLeft, shown);
    GdiCanvas canvas(painter);
    TColor line = KitColorTable[0], halo = KitColorTable[1];
    switch (State()) {
        case FrameState::Error:
            line = KitColorTable[6];
            halo = KitColorTable[7];
            break;
        case FrameState::Open:
            line = KitColorTable[2];
            halo = KitColorTable[3];
            break;
        case FrameState::Normal:
            break;
    }
    const int x = width() - kThumbWidth / 2 - 4;
    const int mid = height() / 2;
    DrawChevron(canvas, open_ ? QPoint(x, mid - 2) : QPoint(x, mid + 2), open_, line);
    DrawRoundedEditFrame(canvas, {0, 0, width(), height()}, line, halo);
}

void TKWOComboBox::keyPressEvent(QKeyEvent* event) {
    if (tabOnEnter_ && !open_ && TabOnEnterKey(this, event))
        return;
    QComboBox::keyPressEvent(event);
}

void TKWOComboBox::focusInEvent(QFocusEvent* event) {
    hot_ = true;
    QComboBox::focusInEvent(event);
    ApplyDropWidth();
    update();
    ShowBalloon();
}

void TKWOComboBox::focusOutEvent(QFocusEvent* event) {
    hot_ = false;
    QComboBox::focusOutEvent(event);
    update();
    ReleaseBalloon();
}

void TKWOComboBox::enterEvent(QEnterEvent* event) {
    hot_ = true;
    update();
    emit OnMouseMoveIn();
    QComboBox::enterEvent(event);
}

void TKWOComboBox::leaveEvent(QEvent* event) {
    if (!hasFocus()) {
        hot_ = false;
        ReleaseBalloon();
    }
    update();
    emit OnMouseMoveOut();
    QComboBox::leaveEvent(event);
}

void TKWOComboBox::showPopup() {
    ReleaseBalloon();
    ApplyDropWidth();
    UpdateHints();
    open_ = true;
    update();
    QComboBox::showPopup();
}

void TKWOComboBox::hidePopup() {
    QComboBox::hidePopup();
    open_ = false;
    update();
}

void TKWOComboBox::ShowBalloon() {
    hint_.Show(this, true, 2);
}

void TKWOComboBox::ReleaseBalloon() {
    hint_.Release();
}

}  // namespace kwo::ui

#include "ui/views/VertListControl.h"

#include <QEnterEvent>
#include <QFocusEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <exception>

#include "ui/kit/KitDrawing.h"

namespace kwo::ui {

namespace {

constexpr TColor kFocusBorder = 15893825;
constexpr TColor kIdleBorder = 15000804;
constexpr TColor kGreyText = 10066329;
constexpr TColor kDisabledFace = 16118512;
constexpr TColor kDisabledArrow = 14013909;

}  // namespace

TVertListControl::TVertListControl(QWidget* parent) : QWidget(parent), list_(new TFrmVertListControl(this)) {
    resize(120, 32);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_Hover);
    setMouseTracking(true);
}

TVertListControl::~TVertListControl() {
    hint_.Release();
    delete list_;
}

void TVertListControl::SetCustomedHintType(THintType type) {
    if (hint_.SetType(type))
        update();
}

void TVertListControl::SetCustomedHintText(const QString& text) {
    if (hint_.SetText(text))
        update();
    if (hasFocus() && !text.isEmpty())
        hint_.Show(this, false, 0);
}

QString TVertListControl::ListName(int level) const {
    return level >= 1 && level <= TFrmVertListControl::kLevels ? list_->ListName(level) : QString();
}

void TVertListControl::SetListName(int level, const QString& name) {
    if (level < 1 || level > TFrmVertListControl::kLevels)
        return;
    list_->SetListName(level, name);
    update();
}

QString TVertListControl::DisplayText() const {
    QStringList names;
    for (int level = 1; level <= TFrmVertListControl::kLevels; ++level)
        if (!ListName(level).isEmpty())
            names << ListName(level);
    return names.join(QLatin1Char('/'));
}

void TVertListControl::ClearSelection() {
    for (int level = 1; level <= TFrmVertListControl::kLevels; ++level)
        list_->SetListName(level, QString());
    list_->hide();
    active_ = false;
    update();
}

int TVertListControl::Levels() const {
    if (OnListClick3)
        return 4;
    if (OnListClick2)
        return 3;
    if (OnListClick1)
        return 2;
    return OnBlankClick ? 1 : 0;
}

bool TVertListControl::HasListClick(int level) const {
    switch (level) {
        case 1:
            return static_cast<bool>(OnListClick1);
        case 2:
            return static_cast<bool>(OnListClick2);
        case 3:
            return static_cast<bool>(OnListClick3);
        case 4:
            return static_cast<bool>(OnListClick4);
        default:
            return false;
    }
}

void TVertListControl::ListClick(int level, QWidget*, const QStringList& names, QString& list) {
    auto name = [&names](int i) { return i < names.size() ? names[i] : QString(); };
    switch (level) {
        case 1:
            if (OnListClick1)
                OnListClick1(this, name(0), list);
            break;
        case 2:
            if (OnListClick2)
                OnListClick2(this, name(0), name(1), list);
            break;
        case 3:
            if (OnListClick3)
                OnListClick3(this, name(0), name(1), name(2), list);
            break;
        case 4:
            if (OnListClick4)
                OnListClick4(this, name(0), name(1), name(2), name(3));
            break;
        default:
            break;
    }
}

void TVertListControl::CloseUp() {
    active_ = false;
    update();
}

bool TVertListControl::HasChoice() const {
    return active_ && Levels() > 0 && !ListName(1).isEmpty();
}

bool TVertListControl::IsOpen() const {
    return list_->isVisible();
}

bool TVertListControl::AskFirstLevel(QString& list) {
    if (OnBlankClick)
        OnBlankClick(this, list);
    return !list.trimmed().isEmpty();
}

void TVertListControl::PreloadLists() {
    try {
        QString first;
        if (!AskFirstLevel(first))
            return;
        list_->ReloadSelection(first);
        preloaded_ = true;
    } catch (const std::exception&) {
        // A list that cannot be had now is asked for again when the user opens it.
    }
}

void TVertListControl::ShowList() {
    list_->move(mapToGlobal(QPoint(0, height() + 2)));
    list_->show();
    list_->raise();
}

void TVertListControl::DropDown() {
    if (IsOpen()) {
        list_->hide();
        active_ = false;
        update();
        return;
    }
    if (!ListName(1).isEmpty()) {
        QString first;
        if (!preloaded_) {
            if (!AskFirstLevel(first))
                return;
            list_->ReloadSelection(first);
        }
        ShowList();
        return;
    }
    QString first;
    if (!AskFirstLevel(first))
        return;
    list_->LoadFirstLevel(first);
    ShowList();
}

QRect TVertListControl::ButtonRect() const {
    return QRect(width() - 22, (height() - 12) / 2, 12, 12);
}

TColor TVertListControl::FrameColor() const {
    if (!isEnabled())
        return kIdleBorder;
    if (hint_.IsError())
        return KitColorTable[6];
    if (hasFocus() || active_ || hot_)
        return kFocusBorder;
    return kIdleBorder;
}

void TVertListControl::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const bool enabled = isEnabled();
    const QRectF frame = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(ToQColor(FrameColor()));
    p.setBrush(ToQColor(enabled ? clWhite : kDisabledFace));
    p.drawRoundedRect(frame, 5, 5);

    const QString shown = DisplayText();
    const bool strong = enabled && (hasFocus() || active_);
    QColor textColor = ToQColor(strong ? clBlack : kGreyText);
    QString text = shown;
    if (text.isEmpty() && !defaultText_.isEmpty()) {
        text = defaultText_;
        textColor = ToQColor(kGreyText);
    } else if (enabled && !shown.isEmpty()) {
        textColor = ToQColor(clBlack);
    }
    p.setPen(textColor);
    const QRect textBox(10, 0, width() - 40, height());
    p.drawText(textBox, Qt::AlignLeft | Qt::AlignVCenter,
               fontMetrics().elidedText(text, Qt::ElideRight, textBox.width()));

    const QRect button = ButtonRect();
    if (enabled && HasChoice()) {
        // The clear picture: a grey disc with a white cross.
        p.setPen(Qt::NoPen);
        p.setBrush(ToQColor(12895428));
        p.drawEllipse(button);
        p.setPen(QPen(Qt::white, 1.4));
        p.drawLine(button.topLeft() + QPoint(4, 4), button.bottomRight() - QPoint(3, 3));
        p.drawLine(QPoint(button.right() - 3, button.top() + 4),
                   QPoint(button.left() + 4, button.bottom() - 3));
        clearShown_ = true;
    } else {
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setPen(ToQColor(enabled ? FrameColor() : kDisabledArrow));
        // A V of five rows.
        for (int i = 0; i < 5; ++i) {
            const int y = (height() - 5) / 2 + 5 - i;
            p.drawPoint(width() - 15 - i, y);
            p.drawPoint(width() - 15 + i, y);
        }
        clearShown_ = false;
    }
}

void TVertListControl::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    setFocus(Qt::MouseFocusReason);
    const bool wasShown = clearShown_;
    active_ = true;
    update();
    if (wasShown && IsOpen() && ButtonRect().contains(event->position().toPoint())) {
        ClearSelection();
        return;
    }
    DropDown();
}

void TVertListControl::enterEvent(QEnterEvent* event) {
    hot_ = true;
    update();
    QWidget::enterEvent(event);
}

void TVertListControl::leaveEvent(QEvent* event) {
    hot_ = false;
    update();
    QWidget::leaveEvent(event);
}

void TVertListControl::focusInEvent(QFocusEvent* event) {
    update();
    hint_.Show(this, false, 0);
    QWidget::focusInEvent(event);
}

void TVertListControl::focusOutEvent(QFocusEvent* event) {
    if (!IsOpen()) {
        hint_.Release();
        update();
    }
    QWidget::focusOutEvent(event);
}

void TVertListControl::changeEvent(QEvent* event) {
    if (event->type() == QEvent::EnabledChange)
        update();
    QWidget::changeEvent(event);
}

}  // namespace kwo::ui

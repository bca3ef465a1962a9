/*
 * Paints the closed search box and passes entries and hint on to the pop-up, which holds them. A
 * click or a gain of focus places and shows the pop-up. The pop-up answers through the box
 * interface, first SetText with the chosen text, then ChoiceMade, which emits OnCompleteSelect.
 * The frame colour is worked out from the pop-up's hint at each paint.
 */
#include "ui/views/IntelligentSearch.h"

#include <QFontMetrics>
#include <QPainter>

#include "ui/kit/KitDrawing.h"
#include "ui/views/IntelligentSearchPop.h"
#include "ui/views/ViewImages.h"

namespace kwo::ui {

TIntelligentSearch::TIntelligentSearch(QWidget* parent)
    : QWidget(parent), bitmap_(SearchIconImage()), popup_(new Tfrm_IntelligentSearchPop(this)) {
    UseKitDefaultFont(*this);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_Hover);
    resize(120, 32);
    setMinimumHeight(32);
}

// The pop-up is a top-level window without a Qt parent, so the box has to delete it itself.
TIntelligentSearch::~TIntelligentSearch() {
    delete popup_;
}

void TIntelligentSearch::SetText(const QString& text) {
    text_ = text;
    update();
}

THintType TIntelligentSearch::CustomedHintType() const {
    return popup_->HintType();
}

void TIntelligentSearch::SetCustomedHintType(THintType type) {
    popup_->SetHintType(type);
}

QString TIntelligentSearch::CustomedHintText() const {
    return popup_->HintText();
}

void TIntelligentSearch::SetCustomedHintText(const QString& text) {
    const QString old = popup_->HintText();
    if (text.compare(old, Qt::CaseInsensitive) == 0)
        return;
    popup_->SetHintText(text);
    // GetFrameColor asks only whether the hint is empty, so going from one message to another
    // needs no repaint.
    if (old.isEmpty() != text.isEmpty())
        update();
}

void TIntelligentSearch::AddItem(const QString& text, const QVariant& payload) {
    popup_->AddItem(text, payload);
}

void TIntelligentSearch::AddItemWithKey(const QString& text, const QString& key, const QVariant& payload) {
    popup_->AddItemWithKey(text, key, payload);
}

void TIntelligentSearch::ClearItems() {
    popup_->ClearItems();
}

TColor TIntelligentSearch::GetFrameColor() const {
    if (isEnabled() && CustomedHintType() == THintType::htErr && !CustomedHintText().isEmpty())
        return 4281852;
    return borderColor_;
}

void TIntelligentSearch::ShowPopup() {
    popup_->PlacePopup();
    popup_->show();
    popup_->raise();
    popup_->activateWindow();
}

void TIntelligentSearch::mousePressEvent(QMouseEvent* event) {
    QWidget::mousePressEvent(event);
    ShowPopup();
}

void TIntelligentSearch::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    // Closing the pop-up or returning to the window also gives the box the focus; opening for
    // those reasons would bring the pop-up back straight after a choice or Escape.
    if (event->reason() != Qt::PopupFocusReason && event->reason() != Qt::ActiveWindowFocusReason &&
        !popup_->isVisible())
        ShowPopup();
}

void TIntelligentSearch::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), isEnabled() ? QColor(Qt::white) : ToQColor(16118512));
    p.setPen(ToQColor(GetFrameColor()));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    p.setFont(font());
    const bool showDefault = text_.isEmpty() && !defaultText_.isEmpty();
    // Grey is for the prompt and for a box that cannot be used; a usable box's text is the kit's.
    p.setPen(showDefault ? QColor(Qt::lightGray)
                         : (isEnabled() ? ToQColor(kKitFontColor) : ToQColor(10066329)));
    // A box 120 wide with a picture 16 wide leaves 120 - 16 - 16 = 88 for the text.
    p.drawText(QRect(8, 0, width() - 16 - bitmap_.width(), height()), Qt::AlignVCenter | Qt::AlignLeft,
               showDefault ? defaultText_ : text_);
    if (!bitmap_.isNull())
        p.drawImage(width() - bitmap_.width() - 5, (height() - bitmap_.height()) / 2, bitmap_);
}

QString PayeeChoiceText(const QString& name, const QString& jobNumber, const QString& document) {
    // Both values go in at one pass, so a name that itself holds "%2" stays as it is.
    QString text = jobNumber.isEmpty() ? name : QStringLiteral("%1[%2]").arg(name, jobNumber);
    if (!document.isEmpty())
        text += QStringLiteral(" ") + document;
    return text;
}

}  // namespace kwo::ui

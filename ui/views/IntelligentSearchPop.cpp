/*
 * Keeps the entries, filters them by what is typed and hands the chosen one back to the box. Every
 * change of the edit runs FilterItems, which collects indices into the entries, and then FillList,
 * which turns the first of them into rows. Opening does the same after copying the box's text into
 * the edit. Keys of both the edit and the list pass through one event filter, which moves, accepts
 * or closes. The indices hold only until the entries change, so FilterItems has to run before
 * FillList.
 */
#include "ui/views/IntelligentSearchPop.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>

#include "framework/core/TextCodec.h"
#include "ui/kit/KitDrawing.h"
#include "ui/views/ConverionPy.h"

namespace kwo::ui {

namespace {
constexpr int kRowHeight = 17;
constexpr int kDesignHeight = 164;

// Strips spaces and control characters from both ends only; those inside the text stay.
QString Cleaned(const QString& text) {
    QString t = text;
    while (!t.isEmpty() && (t.front().isSpace() || t.front().category() == QChar::Other_Control))
        t.remove(0, 1);
    while (!t.isEmpty() && (t.back().isSpace() || t.back().category() == QChar::Other_Control))
        t.chop(1);
    return t;
}
}  // namespace

Tfrm_IntelligentSearchPop::Tfrm_IntelligentSearchPop(IIntelligentSearchBox* box)
    : QWidget(nullptr, Qt::Popup | Qt::FramelessWindowHint),
      box_(box),
      boxWidget_(box ? box->SearchBoxWidget() : nullptr),
      edit_(new QLineEdit(this)),
      list_(new QListWidget(this)) {
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    edit_->setFrame(false);
    list_->setFrameShape(QFrame::NoFrame);
    list_->setUniformItemSizes(true);
    list_->setStyleSheet(QStringLiteral("QListWidget::item { height: %1px; }").arg(kRowHeight));
    edit_->installEventFilter(this);
    list_->installEventFilter(this);
    // Step writes the row's text into the edit; filtering on that would rebuild the list under the
    // user while moving through it.
    connect(edit_, &QLineEdit::textChanged, this, [this] {
        if (navigating_)
            return;
        FilterItems();
        FillList();
    });
    connect(list_, &QListWidget::itemClicked, this, [this] { AcceptSelection(); });
    resize(177, kDesignHeight);
}

void Tfrm_IntelligentSearchPop::AddItem(const QString& text, const QVariant& payload) {
    if (Cleaned(text).isEmpty())
        return;
    QString key;
    // Counts computed keys only: entries added with a ready key do not use up the limit. Past it
    // the key stays empty and the entry is found by its text alone.
    if (keyed_ < kKeyedEntries) {
        // One line per combination, so that a query never matches across two of them.
        const auto initials = PinyinInitialsOf(text.toStdString());
        QStringList lines;
        for (const auto& i : initials)
            lines << QString::fromStdString(i);
        key = lines.join(QLatin1Char('\n')).toUpper();
        ++keyed_;
    }
    items_.push_back({text, key, payload});
}

void Tfrm_IntelligentSearchPop::AddItemWithKey(const QString& text, const QString& key,
                                               const QVariant& payload) {
    if (Cleaned(text).isEmpty())
        return;
    // Upper case because FilterItems compares it with an upper-case query.
    items_.push_back({text, key.toUpper(), payload});
}

void Tfrm_IntelligentSearchPop::ClearItems() {
    items_.clear();
    // A new list gets computed keys again from its first entry.
    keyed_ = 0;
}

void Tfrm_IntelligentSearchPop::FilterItems() {
    matches_.clear();
    const QString q = Cleaned(edit_->text()).toUpper();
    for (int i = 0; i < static_cast<int>(items_.size()); ++i) {
        const Entry& e = items_[static_cast<size_t>(i)];
        // An empty query matches every entry. Typing "zs" looks for "ZS" anywhere in the
        // upper-cased text or in the key, not just at the start.
        if (q.isEmpty() || e.text.toUpper().contains(q) || (!e.key.isEmpty() && e.key.contains(q)))
            matches_.push_back(i);
    }
}

void Tfrm_IntelligentSearchPop::FillList() {
    list_->clear();
    // Without a box the limit is 0 and the list stays empty.
    const int n = std::min<int>(box_ ? box_->ShowMaxCount() : 0, static_cast<int>(matches_.size()));
    for (int i = 0; i < n; ++i) {
        const Entry& e = items_[static_cast<size_t>(matches_[static_cast<size_t>(i)])];
        auto* item = new QListWidgetItem(e.text, list_);
        item->setData(Qt::UserRole, e.data);
        item->setSizeHint(QSize(0, kRowHeight));
    }
    // No row is current after a refill, so Enter chooses nothing until the user has moved to a row
    // or clicked one.
    list_->setCurrentRow(-1);
}

void Tfrm_IntelligentSearchPop::AcceptSelection() {
    QListWidgetItem* item = list_->currentItem();
    if (!item || !item->isSelected() || !box_)
        return;
    box_->SetText(item->text());
    // The data is copied out and the pop-up hidden before ChoiceMade, so the receiver runs with
    // the pop-up closed and may refill the entries without touching the value in hand.
    const QVariant chosen = item->data(Qt::UserRole);
    hide();
    box_->ChoiceMade(chosen);
}

void Tfrm_IntelligentSearchPop::PlacePopup() {
    if (!box_)
        return;
    QScreen* screen = boxWidget_->screen();
    // QRect's right() and bottom() are the last pixel inside, hence the + 1 in the edge sums
    // below.
    const QRect work = screen ? screen->availableGeometry() : QRect(0, 0, 1 << 15, 1 << 15);
    const QPoint p = boxWidget_->mapToGlobal(QPoint(0, 0));
    // The height is worked out anew at every opening.
    int w = boxWidget_->width(), h = kDesignHeight;
    int left = p.x(), top = p.y();
    if (left + w > work.right() + 1)
        left = work.right() + 1 - w;
    // The left edge wins when the pop-up is wider than the work area.
    left = std::max(left, work.left());
    // Opens upwards only when it does not fit below and there is more room above the box than
    // under it. With a work area 1040 high from 0 and a box 32 high at 900: 900 + 164 is past 1040
    // and 900 is more than 108, so the top becomes 900 + 32 - 164 = 768 and both bottom edges
    // meet.
    if (top + h > work.bottom() + 1 && p.y() - work.top() > work.bottom() + 1 - p.y() - boxWidget_->height())
        top = p.y() + boxWidget_->height() - h;
    // What still sticks out is cut off the height, at the top here and at the bottom after it.
    if (top < work.top()) {
        h -= work.top() - top;
        top = work.top();
    }
    if (top + h > work.bottom() + 1)
        h = work.bottom() + 1 - top;
    setGeometry(left, top, w, h);
}

void Tfrm_IntelligentSearchPop::Layout() {
    if (!box_)
        return;
    const int boxHeight = boxWidget_->height();
    edit_->setGeometry(8, 4, width() - 16 - box_->BitMap().width(), boxHeight - 8);
    edit_->setFont(boxWidget_->font());
    list_->setFont(boxWidget_->font());
    // The list starts right under the part that covers the box and leaves the frame free: 164 high
    // over a box of 32 gives 164 - 32 - 2 = 130.
    list_->setGeometry(1, boxHeight, width() - 2, std::max(0, height() - boxHeight - 2));
}

void Tfrm_IntelligentSearchPop::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    Layout();
}

void Tfrm_IntelligentSearchPop::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The box's font or picture may have changed since the last opening without a resize, which
    // would otherwise be the only cause of a layout.
    Layout();
    if (box_)
        edit_->setText(box_->Text());
    edit_->setFocus();
    // setText signals nothing when the edit already holds that text, so the list is refilled here
    // in any case to show entries changed while closed.
    FilterItems();
    FillList();
    ShowBalloon();
}

void Tfrm_IntelligentSearchPop::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    if (balloon_) {
        balloon_->hide();
        balloon_->deleteLater();
        balloon_ = nullptr;
    }
}

void Tfrm_IntelligentSearchPop::SetHintType(THintType type) {
    if (type != hintType_) {
        hintType_ = type;
        hintChanged_ = true;
    }
}

void Tfrm_IntelligentSearchPop::SetHintText(const QString& text) {
    // A text differing only in letter case counts as the same, and the old spelling stays.
    if (text.compare(hintText_, Qt::CaseInsensitive) != 0) {
        hintText_ = text;
        hintChanged_ = true;
    }
}

void Tfrm_IntelligentSearchPop::ShowBalloon() {
    if (hintType_ == THintType::htNull || hintText_.isEmpty())
        return;
    if (balloon_ && hintChanged_) {
        balloon_->deleteLater();
        balloon_ = nullptr;
    }
    if (!balloon_)
        balloon_ = new TControlMsgHint(this);
    balloon_->ShowAtRect(frameGeometry(), hintText_, true, 512);
}

void Tfrm_IntelligentSearchPop::Step(int delta) {
    const int next = list_->currentRow() + delta;
    // Stepping past either end changes nothing. From no row (-1), a step of 1 lands on row 0.
    if (next < 0 || next >= list_->count())
        return;
    navigating_ = true;
    list_->setCurrentRow(next);
    edit_->setText(list_->currentItem()->text());
    navigating_ = false;
}

bool Tfrm_IntelligentSearchPop::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    switch (key->key()) {
        case Qt::Key_Escape:
            hide();
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            AcceptSelection();
            return true;
        case Qt::Key_Down:
        case Qt::Key_Up:
            if (watched == edit_) {
                // Down from the edit takes the first row if none is current; Up only moves the
                // focus to the list.
                if (key->key() == Qt::Key_Down && list_->currentRow() < 0)
                    Step(1);
                list_->setFocus();
            } else {
                Step(key->key() == Qt::Key_Down ? 1 : -1);
            }
            return true;
        default:
            // Keys without text, such as Page Down, stay with the list.
            if (watched == list_ && !key->text().isEmpty()) {
                // Typing in the list goes on in the edit.
                edit_->setFocus();
                QKeyEvent copy(key->type(), key->key(), key->modifiers(), key->text());
                // The copy comes through this filter again, now with the edit as the watched
                // object, and so goes on to the edit's own handling.
                QCoreApplication::sendEvent(edit_, &copy);
                return true;
            }
            return QWidget::eventFilter(watched, event);
    }
}

void Tfrm_IntelligentSearchPop::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const TColor frame = hintType_ != THintType::htNull && !hintText_.isEmpty() ? 4281852
                         : box_                                                 ? box_->BorderColor()
                                                                                : 15262947;
    p.setPen(ToQColor(frame));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    if (!box_)
        return;
    const QImage& bitmap = box_->BitMap();
    if (!bitmap.isNull())
        p.drawImage(width() - bitmap.width() - 5, (boxWidget_->height() - bitmap.height()) / 2, bitmap);
    // The line lies on the last pixel row of the box's height, just above the list.
    p.drawLine(0, boxWidget_->height() - 1, width(), boxWidget_->height() - 1);
}

}  // namespace kwo::ui

/*
 * Puts a control over a grid cell according to a fixed kind, fills it from the model and writes
 * its text back. The view asks createEditor for the control, then places and fills it through
 * updateEditorGeometry and setEditorData. A key caught in eventFilter emits commitData, which
 * leads the view to setModelData, and then closeEditor. Apart from the read-only viewer, loading
 * and reading back go by the control's class and input style, not by the kind, so a descendant can
 * restyle the control and still use both.
 */
#include "ui/views/PropertyEditLink.h"

#include <QAbstractItemView>
#include <QKeyEvent>
#include <QTimer>

#include "ui/views/IntelligentSearch.h"
#include "ui/views/KWOComboBox.h"
#include "ui/views/KWOEdit.h"
#include "ui/views/WendrixDateEdit.h"

namespace kwo::ui {

TPropertyEditLink::TPropertyEditLink(int kind, QObject* parent) : QStyledItemDelegate(parent), kind_(kind) {}

TPropertyEditLink::TPropertyEditLink(int kind, TOwnCellEditor own, QObject* parent)
    : QStyledItemDelegate(parent), kind_(kind), own_(std::move(own)) {}

// Takes the first four characters as the year and the sixth and seventh as the month, whatever
// stands between them: "2024-02" gives 2024-02-01. A part that is no number reads as 0 and makes
// the date invalid.
QDate TPropertyEditLink::MonthTextToFirstDay(const QString& month) {
    return QDate(month.left(4).toInt(), month.mid(5, 2).toInt(), 1);
}

QDate TPropertyEditLink::MonthTextToLastDay(const QString& month) {
    const QDate first = MonthTextToFirstDay(month);
    // One month on and one day back finds the month's length, leap years included: 2024-02-01 goes
    // to 2024-03-01 and then to 2024-02-29.
    return first.isValid() ? first.addMonths(1).addDays(-1) : first;
}

QString TPropertyEditLink::EditedText(int kind, const QString& text) {
    // Only a text of seven characters is taken as a month. A full date, or a month that does not
    // exist such as "2024-13", comes back unchanged.
    if ((kind == 8 || kind == 9) && text.size() == 7) {
        const QDate d = kind == 8 ? MonthTextToFirstDay(text) : MonthTextToLastDay(text);
        if (d.isValid())
            return d.toString(QStringLiteral("yyyy-MM-dd"));
    }
    return text;
}

QWidget* TPropertyEditLink::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                         const QModelIndex& index) const {
    if (RefusesEdit(index))
        return nullptr;
    if (own_.make)
        return own_.make(parent, index);
    QWidget* editor = nullptr;
    switch (kind_) {
        case kReadOnlyViewer: {
            auto* e = new TKWOEdit(parent);
            e->SetTabOnEnter(false);
            e->setReadOnly(true);
            e->setAlignment(Qt::AlignVCenter | (index.data(Qt::TextAlignmentRole).value<Qt::Alignment>() &
                                                Qt::AlignHorizontal_Mask));
            // The persistent index follows its row when the model moves it and turns invalid when
            // the row is removed, which eventFilter tests before it reports a double click.
            viewed_ = index;
            editor = e;
            break;
        }
        case 0:
        case 5: {
            auto* e = new TKWOEdit(parent);
            e->SetTabOnEnter(false);
            editor = e;
            break;
        }
        case 1: {
            auto* e = new TKWOEdit(parent);
            e->SetTabOnEnter(false);
            e->SetInputStyle(TInputStyle::ISNumber);
            e->SetDecimalLength(2);
            editor = e;
            break;
        }
        case 2:
        case 7:
        case 8:
        case 9: {
            auto* e = new TWendrixDateEdit(parent);
            e->SetTabOnEnter(false);
            e->SetMonthMode(kind_ >= 8);
            editor = e;
            break;
        }
        case 3: {
            auto* c = new TKWOComboBox(parent);
            c->SetTabOnEnter(false);
            // The entries must be in the list before setEditorData runs, because that looks up the
            // cell's text among them.
            if (OnInitComboBox)
                OnInitComboBox(*c, index);
            editor = c;
            break;
        }
        case 6: {
            auto* s = new TIntelligentSearch(parent);
            if (OnInitSearch)
                OnInitSearch(*s, index);
            editor = s;
            break;
        }
        default:
            return nullptr;
    }
    // Dropping the minimum height lets the control shrink to the height of a low grid row.
    editor->setMinimumHeight(0);
    editor->installEventFilter(const_cast<TPropertyEditLink*>(this));
    return editor;
}

void TPropertyEditLink::setEditorData(QWidget* editor, const QModelIndex& index) const {
    if (own_.load) {
        own_.load(editor, index);
        return;
    }
    const QString text = index.data(Qt::EditRole).toString();
    if (kind_ == kReadOnlyViewer) {
        if (auto* edit = qobject_cast<TKWOEdit*>(editor))
            edit->setText(index.data(Qt::DisplayRole).toString());
        return;
    }
    if (auto* date = qobject_cast<TWendrixDateEdit*>(editor)) {
        // A text that cannot be read as a date is shown as it stands instead of an empty box;
        // EditorText has the matching fallback when the control holds no date.
        date->SetDate(text.isEmpty() ? std::nullopt : ReadDateText(text));
        if (!date->Date())
            date->setText(text);
    } else if (auto* edit = qobject_cast<TKWOEdit*>(editor)) {
        if (edit->InputStyle() == TInputStyle::ISNumber) {
            // A text that is no number starts at 0. The text is then set again from the value, so
            // that it shows the control's own number of decimals.
            edit->SetValue(TKWOEdit::ReadNumber(text).value_or(0));
            edit->setText(TKWOEdit::FormatNumber(edit->Value(), edit->DecimalLength()));
        } else {
            edit->setText(text);
        }
        edit->selectAll();
    } else if (auto* combo = qobject_cast<TKWOComboBox*>(editor)) {
        // A text that is not among the entries gives -1, which leaves nothing chosen.
        combo->setCurrentIndex(combo->findText(text));
    } else if (auto* search = qobject_cast<TIntelligentSearch*>(editor)) {
        search->SetText(text);
    }
}

QString TPropertyEditLink::EditorText(QWidget* editor) const {
    QString text;
    if (auto* date = qobject_cast<TWendrixDateEdit*>(editor)) {
        // Typed text has to be committed before Date is read, or the date could still be the one
        // from before the typing.
        date->CommitText();
        text = date->Date() ? date->Date()->toString(date->DateFormat()) : date->text();
    } else if (auto* edit = qobject_cast<TKWOEdit*>(editor)) {
        text = edit->text();
        if (edit->InputStyle() == TInputStyle::ISNumber)
            text = TKWOEdit::FormatNumber(TKWOEdit::ReadNumber(text).value_or(0), edit->DecimalLength());
    } else if (auto* combo = qobject_cast<TKWOComboBox*>(editor)) {
        text = combo->currentText();
    } else if (auto* search = qobject_cast<TIntelligentSearch*>(editor)) {
        text = search->Text();
    }
    return EditedText(kind_, text);
}

void TPropertyEditLink::setModelData(QWidget* editor, QAbstractItemModel* model,
                                     const QModelIndex& index) const {
    if (own_.store) {
        own_.store(editor, model, index);
        return;
    }
    if (kind_ == kReadOnlyViewer)
        return;
    model->setData(index, EditorText(editor), Qt::EditRole);
    if (OnEndEdit)
        OnEndEdit(editor, index);
    if (OnAfterEndEdit) {
        // OnEndEdit runs while the editor still exists; this callback waits for the event loop,
        // when the closing has been done. The copy keeps the function alive until then, the
        // persistent index drops the call if the row has gone, and the timer's context object
        // drops it if the delegate has.
        auto after = OnAfterEndEdit;
        QPersistentModelIndex keep(index);
        QTimer::singleShot(0, this, [after, keep] {
            if (keep.isValid())
                after(keep);
        });
    }
}

void TPropertyEditLink::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                             const QModelIndex&) const {
    if (own_.place) {
        own_.place(editor, option.rect);
        return;
    }
    // The last pixel column of the cell stays uncovered at the right.
    editor->setGeometry(option.rect.adjusted(0, 0, -1, 0));
}

bool TPropertyEditLink::eventFilter(QObject* object, QEvent* event) {
    auto* editor = qobject_cast<QWidget*>(object);
    if (editor && kind_ == kReadOnlyViewer && event->type() == QEvent::MouseButtonDblClick) {
        if (OnDblClick && viewed_.isValid())
            OnDblClick(viewed_);
        return true;
    }
    if (!editor || event->type() != QEvent::KeyPress)
        return QStyledItemDelegate::eventFilter(object, event);
    auto* key = static_cast<QKeyEvent*>(event);
    switch (key->key()) {
        case Qt::Key_Tab:
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // commitData must come first, as setModelData reads the editor that closeEditor gives
            // up. NoHint keeps the view from opening the neighbouring cell, which Qt's own
            // handling of Tab would do.
            emit commitData(editor);
            emit closeEditor(editor, QAbstractItemDelegate::NoHint);
            return true;
        case Qt::Key_Escape:
            emit closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
            return true;
        case Qt::Key_Up:
        case Qt::Key_Down: {
            // False hands the key to the control itself, past the base class.
            if (key->modifiers() & Qt::ShiftModifier)
                return false;
            // The grid moves its current row; the editor's text goes in first.
            auto* view = qobject_cast<QAbstractItemView*>(
                editor->parentWidget() ? editor->parentWidget()->parentWidget() : nullptr);
            // The view is looked up before this point because the editor should not be touched
            // once closeEditor has been emitted.
            emit commitData(editor);
            emit closeEditor(editor, QAbstractItemDelegate::NoHint);
            if (view) {
                const QModelIndex current = view->currentIndex();
                // Above the first row and below the last one sibling gives an invalid index, so
                // the edit ends and the current cell stays.
                const QModelIndex next =
                    current.sibling(current.row() + (key->key() == Qt::Key_Up ? -1 : 1), current.column());
                if (next.isValid())
                    view->setCurrentIndex(next);
            }
            return true;
        }
        default:
            return QStyledItemDelegate::eventFilter(object, event);
    }
}

}  // namespace kwo::ui

#include "declaring/screens/GQZRGridEditLink.h"

#include <QEvent>

#include "ui/views/IntelligentSearch.h"
#include "ui/views/IntelligentSearchPop.h"
#include "ui/views/KWOComboBox.h"
#include "ui/views/KWOEdit.h"

namespace kwo::ui {

TGQZRGridEditLink::TGQZRGridEditLink(Input input, int decimals, int maxLength, QObject* parent)
    : TPropertyEditLink(0, parent), input_(input), decimals_(decimals), maxLength_(maxLength) {}

TGQZRGridEditLink::TGQZRGridEditLink(QStringList items, QObject* parent)
    : TGQZRGridEditLink(Choice::DropDown, std::move(items), parent) {}

TGQZRGridEditLink::TGQZRGridEditLink(Choice choice, QStringList items, QObject* parent)
    : TPropertyEditLink(choice == Choice::Search ? 6 : 3, parent) {
    if (choice == Choice::DropDown) {
        OnInitComboBox = [items](TKWOComboBox& combo, const QModelIndex&) {
            combo.clear();
            combo.addItems(items);
        };
        return;
    }
    OnInitSearch = [items](TIntelligentSearch& box, const QModelIndex& index) {
        box.ClearItems();
        for (const QString& item : items)
            box.AddItem(item);
        box.SetText(index.data(Qt::EditRole).toString());
    };
}

QWidget* TGQZRGridEditLink::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                         const QModelIndex& index) const {
    QWidget* editor = TPropertyEditLink::createEditor(parent, option, index);
    if (auto* box = qobject_cast<TIntelligentSearch*>(editor)) {
        // The entry chosen is the cell's new text: the edit ends with it.
        auto* self = const_cast<TGQZRGridEditLink*>(this);
        connect(box, &TIntelligentSearch::OnCompleteSelect, self, [self, box] {
            emit self->commitData(box);
            emit self->closeEditor(box, QAbstractItemDelegate::NoHint);
        });
    }
    if (auto* edit = qobject_cast<TKWOEdit*>(editor)) {
        if (input_ == Input::Number) {
            edit->SetInputStyle(TInputStyle::ISNumber);
            edit->SetDecimalLength(decimals_);
        }
        if (maxLength_ > 0)
            edit->setMaxLength(maxLength_);
        edit->setAlignment(Qt::AlignVCenter | (index.data(Qt::TextAlignmentRole).value<Qt::Alignment>() &
                                               Qt::AlignHorizontal_Mask));
    }
    return editor;
}

bool TGQZRGridEditLink::eventFilter(QObject* object, QEvent* event) {
    if (event->type() == QEvent::FocusOut)
        if (auto* box = qobject_cast<TIntelligentSearch*>(object);
            box && box->Popup() && box->Popup()->isVisible())
            return false;
    return TPropertyEditLink::eventFilter(object, event);
}

}  // namespace kwo::ui

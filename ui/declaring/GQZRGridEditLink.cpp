#include "ui/declaring/GQZRGridEditLink.h"

#include "ui/views/KWOComboBox.h"
#include "ui/views/KWOEdit.h"

namespace kwo::ui {

TGQZRGridEditLink::TGQZRGridEditLink(Input input, int decimals, int maxLength, QObject* parent)
    : TPropertyEditLink(0, parent), input_(input), decimals_(decimals), maxLength_(maxLength) {}

TGQZRGridEditLink::TGQZRGridEditLink(QStringList items, QObject* parent) : TPropertyEditLink(3, parent) {
    OnInitComboBox = [items](TKWOComboBox& combo, const QModelIndex&) {
        combo.clear();
        combo.addItems(items);
    };
}

QWidget* TGQZRGridEditLink::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                         const QModelIndex& index) const {
    QWidget* editor = TPropertyEditLink::createEditor(parent, option, index);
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

}  // namespace kwo::ui

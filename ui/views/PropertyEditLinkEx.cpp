/*
 * Carries an edit on into a named property of a business object, besides the cell's own text. The
 * setModelData methods share one order: note the property's text and the editor's content, write
 * the cell, then let WriteProperty compare and store. That order is needed because the cell's
 * write may change the same property or refill the editor. The text links reuse the base class for
 * loading and reading, while the drop-down link does both itself, since its entries show one text
 * and store another.
 */
#include "ui/views/PropertyEditLinkEx.h"

#include <QRegularExpression>

#include "framework/module/Trace.h"
#include "ui/views/KWOComboBox.h"
#include "ui/views/KWOEdit.h"

namespace kwo::ui {

namespace {

QStringList Lines(const QString& text) {
    // The two-character break stands first so that "\r\n" counts as one break and not as two.
    static const QRegularExpression breaks(QStringLiteral("\r\n|\n|\r"));
    QStringList lines = text.split(breaks);
    // A closing line break adds no entry: "A\nB\n" gives A and B. Empty lines in between stay,
    // since the value and display lists are matched by position.
    if (!lines.isEmpty() && lines.back().isEmpty())
        lines.removeLast();
    return lines;
}

bool HasProperty(IBusinessObject* object, const QString& propName) {
    // An empty name means that there is no property, which is how a link without a dependent
    // property passes through WriteProperty.
    return object && !propName.isEmpty() && object->PropExists(propName.toStdString());
}

}  // namespace

QString TPropertyEditLinkEx::PropText(IBusinessObject* object, const QString& propName) {
    return HasProperty(object, propName)
               ? QString::fromStdString(object->GetPropTextByName(propName.toStdString()))
               : QString();
}

void TPropertyEditLinkEx::WriteProperty(IBusinessObject* object, const QString& propName,
                                        const QString& before, const QString& text,
                                        const QString& dependentProp, QWidget* editor) const {
    try {
        if (!HasProperty(object, propName))
            return;
        const std::string name = propName.toStdString();
        std::string error;
        // The comparison is of text, so "5" and "5.00" count as a change. With equal texts the
        // property may still differ, because the cell's write came first: if a list entry shows
        // "Yes" for the value "1", the cell may have put "Yes" into the property, and "1" is put
        // back.
        if (text == before) {
            if (PropText(object, propName) != before)
                object->SetPropTextByName(name, before.toStdString());
            return;
        }
        // After a refused write the dependent property keeps its text and AfterSetValue is not
        // called.
        if (!object->SetPropTextByName(name, text.toStdString(), &error)) {
            TraceError("[TPropertyEditLinkEx.WriteProperty]" + error);
            return;
        }
        if (HasProperty(object, dependentProp))
            object->SetPropTextByName(dependentProp.toStdString(), "");
        // The cast is needed because Qt's setModelData is const while the hook may change the
        // link. Its result is not used.
        const_cast<TPropertyEditLinkEx*>(this)->AfterSetValue(0);
        if (editor && editor->parentWidget())
            editor->parentWidget()->update();
    } catch (const std::exception& e) {
        TraceError(std::string("[TPropertyEditLinkEx.WriteProperty]") + e.what());
    }
}

TEditLink::TEditLink(IBusinessObject* object, const QString& propName, QObject* parent)
    : TPropertyEditLinkEx(0, parent), object_(object), propName_(propName) {}

QWidget* TEditLink::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                 const QModelIndex& index) const {
    QWidget* editor = TPropertyEditLinkEx::createEditor(parent, option, index);
    if (auto* edit = qobject_cast<TKWOEdit*>(editor); edit && Kind() == 0)
        edit->SetBorderColor(kBorderColor);
    return editor;
}

void TEditLink::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const {
    // The base call also raises OnEndEdit, so that callback runs before WriteProperty has stored
    // the text.
    const QString before = PropText(object_.get(), propName_);
    const QString text = EditorText(editor);
    TPropertyEditLinkEx::setModelData(editor, model, index);
    WriteProperty(object_.get(), propName_, before, text, QString(), editor);
}

TCurrencyEditLink::TCurrencyEditLink(IBusinessObject* object, int decimals, const QString& propName,
                                     QObject* parent)
    : TEditLink(object, propName, parent), decimals_(decimals) {}

QWidget* TCurrencyEditLink::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                         const QModelIndex& index) const {
    QWidget* editor = TEditLink::createEditor(parent, option, index);
    // The kind stays 0; the number style alone makes the base class load and read the box as a
    // number, with decimals_ in place of the fixed two decimals of kind 1.
    if (auto* edit = qobject_cast<TKWOEdit*>(editor); edit && Kind() == 0) {
        edit->SetInputStyle(TInputStyle::ISNumber);
        edit->SetDecimalLength(decimals_);
    }
    return editor;
}

TComboBoxEditLink::TComboBoxEditLink(IBusinessObject* object, const QString& propName,
                                     const QString& dependentProp, const QString& valueList,
                                     const QString& displayList, bool addEntry, QObject* parent)
    : TPropertyEditLinkEx(3, parent),
      object_(object),
      propName_(propName),
      dependentProp_(dependentProp),
      values_(Lines(valueList)),
      displays_(Lines(displayList)),
      addEntry_(addEntry) {
    // Both lists get the entry, so that position i still means the same choice in each.
    if (addEntry_) {
        values_.prepend(kChooseEntry);
        displays_.prepend(kChooseEntry);
    }
}

void TComboBoxEditLink::setEditorData(QWidget* editor, const QModelIndex&) const {
    auto* combo = qobject_cast<TKWOComboBox*>(editor);
    if (!combo)
        return;
    // The view may load an open editor again when the cell's data changes, so the old entries go
    // first.
    combo->clear();
    combo->addItems(displays_);
    combo->SetRelateItems(values_);
    int chosen = -1;
    if (HasProperty(object_.get(), propName_)) {
        const QString current = QString::fromStdString(object_->GetPropTextByName(propName_.toStdString()));
        chosen = static_cast<int>(values_.indexOf(current));
        if (addEntry_ && chosen == 0)
            chosen = -1;
    }
    // With the values "0" and "1" and the added entry, the property text "1" selects position 2
    // and an unknown "7" selects position 0. Without the added entry "7" leaves nothing chosen.
    if (chosen < 0 && addEntry_)
        chosen = 0;
    combo->setCurrentIndex(chosen);
}

void TComboBoxEditLink::setModelData(QWidget* editor, QAbstractItemModel* model,
                                     const QModelIndex& index) const {
    auto* combo = qobject_cast<TKWOComboBox*>(editor);
    if (!combo)
        return;
    // The cell's write refills an open editor from the row: take the choice first.
    const QString before = PropText(object_.get(), propName_);
    const int chosen = combo->currentIndex();
    model->setData(index, combo->currentText(), Qt::EditRole);
    // No choice, the added entry and a display text without a value at its position all store an
    // empty text.
    const bool empty = chosen < 0 || chosen >= values_.size() || (addEntry_ && chosen == 0);
    WriteProperty(object_.get(), propName_, before, empty ? QString() : values_[chosen], dependentProp_,
                  editor);
    // Unlike in TEditLink, the property has already been written when this callback runs.
    if (OnEndEdit)
        OnEndEdit(editor, index);
}

}  // namespace kwo::ui

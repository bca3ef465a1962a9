/*
 * Edits the cells of a tax grid and saves each changed cell at once through the manager, which
 * also decides by header caption which columns can be edited. createEditor records the cell, the
 * view and the property in members that the later steps use, so they describe the editor opened
 * last. Return, Enter and Tab run EndEdit from eventFilter and, on success, open the next editable
 * cell; other ways of leaving the editor reach EndEdit through setModelData. The flag ended_ joins
 * the two paths, so that a finished edit is not saved again.
 */
#include "ui/views/PropertyEditLinkTaxBase.h"

#include <QKeyEvent>
#include <QTableView>

#include <algorithm>
#include <array>

#include "framework/core/Paths.h"
#include "framework/module/Trace.h"
#include "ui/views/KWOEdit.h"
#include "ui/views/VSTGridModel.h"
#include "ui/views/ViewRoutines.h"
#include "ui/views/ViewServices.h"

namespace kwo::ui {

namespace {

QString HeaderCaption(const QAbstractItemModel& model, int column) {
    return model.headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
}

// Prices and values of shares, given to the cent's hundredth.
bool FourDecimals(const std::string& prop) {
    static const std::array<const char*, 7> props = {
        "GPQQXQGPMGJG", "GPQQZFMGSQJG", "GPZZXQRGPJG", "GPZZSQRGPJG", "XZXGPDJRJG", "XZXGPJJZJG", "MGJSJG"};
    return std::any_of(props.begin(), props.end(), [&prop](const char* p) { return prop == p; });
}

}  // namespace

TPropertyEditLink_TaxBase::TPropertyEditLink_TaxBase(ITaxItemEditManager* manager,
                                                     std::function<void(IInterface* row)> onDblClick,
                                                     std::function<void(bool saved)> onSaved, QObject* parent)
    : TPropertyEditLink(0, parent),
      manager_(manager),
      onDblClick_(std::move(onDblClick)),
      onSaved_(std::move(onSaved)) {
    // A manager that is already inited is left as it is.
    if (manager_ && !manager_->GetInited())
        manager_->Init();
}

// Gives 1 for an editable column, 0 for a read-only one and -1 when the manager has no info for
// the caption. EditFirstFrom treats the last two differently: it passes over a 0 but stops at -1.
int TPropertyEditLink_TaxBase::ColumnEditable(const QAbstractItemModel& model, int column) const {
    Ref<IColumnInfos> infos = manager_ ? manager_->GetColumnInfos() : nullptr;
    const int at = infos ? infos->IndexOfCaption(HeaderCaption(model, column).toStdString()) : -1;
    Ref<IColumnInfo> info = at >= 0 ? infos->GetItem(at) : nullptr;
    return info ? (info->GetEditable() ? 1 : 0) : -1;
}

QWidget* TPropertyEditLink_TaxBase::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                                 const QModelIndex& index) const {
    Ref<IColumnInfos> infos = manager_ ? manager_->GetColumnInfos() : nullptr;
    const QString caption = HeaderCaption(*index.model(), index.column());
    const int at = infos ? infos->IndexOfCaption(caption.toStdString()) : -1;
    Ref<IColumnInfo> info = at >= 0 ? infos->GetItem(at) : nullptr;
    // Without a manager or a column info no editor opens, which is why EndEdit can use manager_
    // without testing it.
    if (!info)
        return nullptr;
    auto* edit = new TKWOEdit(parent);
    edit->SetTabOnEnter(false);
    edit->setMinimumHeight(0);
    // A read-only column still gets a box when it is opened directly; only the move to the next
    // cell passes it over.
    edit->setReadOnly(!info->GetEditable());
    const std::string prop = info->GetPropName();
    const int type = info->GetColumnType();
    // The two named properties are kept as plain text although their column type would make them
    // whole numbers.
    if ((type == 1 || type == 12) && prop != "ZZHM" && prop != "GH") {
        edit->SetInputStyle(TInputStyle::ISNumber);
        edit->SetDecimalLength(0);
    } else if (type == 3) {
        edit->SetInputStyle(TInputStyle::ISNumber);
        edit->SetDecimalLength(FourDecimals(prop) ? 4 : 2);
    }
    // The parent is the view's viewport, so the view itself is one level further up.
    view_ = parent ? qobject_cast<QAbstractItemView*>(parent->parentWidget()) : nullptr;
    if (view_)
        edit->setFont(view_->font());
    const QVariant align = index.data(Qt::TextAlignmentRole);
    edit->setAlignment(
        Qt::AlignVCenter |
        (align.isValid() ? Qt::Alignment(align.toInt()) & Qt::AlignHorizontal_Mask : Qt::AlignLeft));
    propName_ = QString::fromStdString(prop);
    caption_ = caption;
    index_ = index;
    // Each new editor starts a new edit; without this reset setModelData and the key handling
    // would ignore it.
    ended_ = false;
    edit->installEventFilter(const_cast<TPropertyEditLink_TaxBase*>(this));
    return edit;
}

void TPropertyEditLink_TaxBase::setEditorData(QWidget* editor, const QModelIndex& index) const {
    if (auto* edit = qobject_cast<TKWOEdit*>(editor)) {
        // The display text is loaded because EndEdit compares with the same role to see whether
        // anything changed.
        edit->setText(index.data(Qt::DisplayRole).toString());
        edit->selectAll();
    }
}

void TPropertyEditLink_TaxBase::setModelData(QWidget* editor, QAbstractItemModel*,
                                             const QModelIndex& index) const {
    auto* edit = qobject_cast<TKWOEdit*>(editor);
    if (edit && !ended_) {
        // The flag is set before the work, so a second commit of the same editor does nothing. The
        // result is not used here; only the key handling keeps the editor open after a failure.
        ended_ = true;
        EndEdit(*edit, index);
    }
}

bool TPropertyEditLink_TaxBase::EndEdit(TKWOEdit& edit, const QModelIndex& index) const {
    try {
        const QString text = edit.text();
        // A change of upper or lower case alone counts as no change and saves nothing.
        if (text.compare(index.data(Qt::DisplayRole).toString(), Qt::CaseInsensitive) == 0)
            return true;
        const auto* model = qobject_cast<const TVSTGridModel*>(index.model());
        IInterface* row = model ? model->RowObject(index.row()) : nullptr;
        Ref<IBusinessObject> item = row && manager_->IsTaxItem(row) ? Query<IBusinessObject>(row) : nullptr;
        // A row that is no tax item ends the edit as done, with nothing saved, so the keys still
        // move on.
        if (!item)
            return true;
        Ref<IBusinessObject> copy = manager_->NewTaxItem();
        if (!copy)
            return false;
        // All the work is done on a copy. If the calculation, the check or the save fails, the
        // row's own object keeps its old values.
        copy->AssignFrom(item.get());
        manager_->SetTagValue(copy.get(), "COL_USERCHANGE", propName_.toStdString() + "|" + "ZYKCJZE");
        manager_->SetTagValue(copy.get(), "SAVETYPE", "UPDATE");
        manager_->SetCaptionText(copy.get(), caption_.toStdString(), text.toStdString());
        // The calculation comes before the check and the save, so both get the copy as the
        // calculation left it.
        if (manager_->CalcTax(copy.get()) != 0)
            return false;
        std::string message;
        // -1 shows the message and stops, 1 shows it and goes on to save, and other results go on
        // silently.
        const int verified = manager_->VerifyObject(copy.get(), "SAVETYPE=UPDATE;", message);
        if (verified == -1 || verified == 1)
            ShowInfoMessage(message);
        if (verified == -1)
            return false;
        Ref<IItems> items(new TItems);
        items->Add(copy.get());
        if (manager_->SaveObjects(items.get(), "SAVETYPE=UPDATE;") != 0) {
            ShowErrorInfo("报表编辑：", manager_->GetErrorInfo().get(), "关闭", TempFolder());
            return false;
        }
        // Only after a successful save does the row take over the copy's values, including those
        // the calculation changed.
        item->AssignFrom(copy.get());
        if (view_)
            view_->viewport()->update();
        if (onSaved_)
            onSaved_(true);
        return true;
    } catch (const std::exception& e) {
        TraceError(std::string("[TPropertyEditLink_TaxBase.EndEdit]") + e.what());
        return false;
    }
}

bool TPropertyEditLink_TaxBase::EditFirstFrom(QAbstractItemView& view, int row, int column) const {
    const QAbstractItemModel& model = *view.model();
    for (int c = column; c < model.columnCount(); ++c) {
        auto* table = qobject_cast<QTableView*>(&view);
        // Hidden columns are passed over before their info is looked up, so a hidden column
        // unknown to the manager does not stop the search. If column 0 is read-only, 1 hidden and
        // 2 editable, a search from 0 opens column 2.
        if (table && table->isColumnHidden(c))
            continue;
        const int editable = ColumnEditable(model, c);
        if (editable < 0)
            return false;
        if (editable == 0)
            continue;
        const QModelIndex next = model.index(row, c);
        view.setCurrentIndex(next);
        view.scrollTo(next);
        // Opening the editor runs createEditor, which overwrites index_, caption_, propName_ and
        // ended_.
        view.edit(next);
        return true;
    }
    return false;
}

void TPropertyEditLink_TaxBase::EditNext(QAbstractItemView& view, const QModelIndex& index) const {
    // The rest of the row is tried first, then the next row from column 0. After the last row
    // nothing opens, and the row just edited is left deselected.
    if (EditFirstFrom(view, index.row(), index.column() + 1))
        return;
    QItemSelectionModel* selection = view.selectionModel();
    selection->select(index, QItemSelectionModel::Deselect | QItemSelectionModel::Rows);
    if (index.row() + 1 >= view.model()->rowCount())
        return;
    selection->select(view.model()->index(index.row() + 1, 0),
                      QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    EditFirstFrom(view, index.row() + 1, 0);
}

bool TPropertyEditLink_TaxBase::eventFilter(QObject* object, QEvent* event) {
    auto* edit = qobject_cast<TKWOEdit*>(object);
    if (!edit)
        return TPropertyEditLink::eventFilter(object, event);
    if (event->type() == QEvent::MouseButtonDblClick) {
        const auto* model = qobject_cast<const TVSTGridModel*>(index_.model());
        if (onDblClick_ && model)
            onDblClick_(model->RowObject(index_.row()));
        // False lets the box handle the double click too, after the callback has had the row
        // object.
        return false;
    }
    if (event->type() != QEvent::KeyPress)
        return TPropertyEditLink::eventFilter(object, event);
    const int key = static_cast<QKeyEvent*>(event)->key();
    // Escape and the arrows keep the base class's behaviour; an arrow's commitData then reaches
    // EndEdit through setModelData.
    if (key != Qt::Key_Return && key != Qt::Key_Enter && key != Qt::Key_Tab)
        return TPropertyEditLink::eventFilter(object, event);
    if (ended_ || !index_.isValid())
        return true;
    // After a failure the editor stays open with the typed text, and the key goes no further.
    if (!EndEdit(*edit, index_)) {
        edit->setFocus();
        if (view_)
            view_->viewport()->update();
        return true;
    }
    // Closing the editor can make the view commit it once more; with the flag set, setModelData
    // ignores that.
    ended_ = true;
    // Local copies are needed because EditNext may open another editor, which replaces index_ and
    // view_. The QPointer turns null if the view is destroyed while the editor closes.
    const QModelIndex at = index_;
    QPointer<QAbstractItemView> view = view_;
    emit closeEditor(edit, QAbstractItemDelegate::NoHint);
    if (view)
        EditNext(*view, at);
    return true;
}

}  // namespace kwo::ui

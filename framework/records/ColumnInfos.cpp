/*
 * Keeps an ordered list of columns, loads it from a layout file, translates between caption,
 * property name and field name, and makes copies for display or export. Add, Insert and SetItem
 * store the caller's column itself, so later changes to it show in the list, while Assign and the
 * two copy functions create new columns. Positions count from 0; a bad position or null column is
 * answered with false or -1 and leaves the list alone.
 */
#include "framework/records/ColumnInfos.h"

#include <algorithm>

#include "framework/module/Trace.h"
#include "framework/records/ColumnLayoutFile.h"

namespace kwo {

Ref<IColumnInfo> TColumnInfos::GetItem(int index) {
    return At(index);
}

bool TColumnInfos::SetItem(int index, IColumnInfo* column) {
    if (!InRange(index) || !column)
        return false;
    columns_[static_cast<size_t>(index)] = Ref<IColumnInfo>(column);
    return true;
}

bool TColumnInfos::Init(const std::string& fileName, std::string* error) {
    TraceScope trace("TColumnInfos.Init");
    // The old columns go first, so a failed load leaves an empty list and not the previous layout.
    Clear();
    try {
        std::vector<ColumnLayoutEntry> entries;
        std::string reason;
        if (!ReadColumnLayout(fileName, entries, reason)) {
            TraceError("[" + fileName + "]");
            trace.Error(reason);
            if (error)
                *error = reason;
            return false;
        }
        for (const ColumnLayoutEntry& e : entries) {
            Ref<TColumnInfo> column(new TColumnInfo);
            column->InitColumn(e.def);
            // Set only when the layout entry gives a value; otherwise the new column keeps its
            // default.
            if (e.editable)
                column->SetEditable(*e.editable);
            column->SetSort(e.sort);
            Add(column.get());
        }
        return true;
    } catch (const std::exception& ex) {
        // Drops the columns added before the exception, so no half-loaded layout remains.
        Clear();
        trace.Error(ex.what());
        if (error)
            *error = "读取列布局文件[" + fileName + "]失败：" + ex.what();
        return false;
    }
}

void TColumnInfos::Clear() {
    columns_.clear();
}

bool TColumnInfos::Delete(int index) {
    if (!InRange(index))
        return false;
    columns_.erase(columns_.begin() + index);
    return true;
}

bool TColumnInfos::Exchange(int index1, int index2) {
    if (!InRange(index1) || !InRange(index2))
        return false;
    std::swap(columns_[static_cast<size_t>(index1)], columns_[static_cast<size_t>(index2)]);
    return true;
}

int TColumnInfos::IndexOf(IColumnInfo* column) {
    if (!column)
        return -1;
    for (size_t i = 0; i < columns_.size(); ++i) {
        // Compares identity through SameObject, not attributes: an equal copy of a column is not
        // found.
        if (SameObject(columns_[i].get(), column))
            return static_cast<int>(i);
    }
    return -1;
}

// Takes the getter to compare by, and matches the text exactly. Going from the end, the last of
// several equal columns wins: with captions A, B, A the key A gives 2. An empty list gives -1.
int TColumnInfos::Find(std::string (IColumnInfo::*name)(), const std::string& key) {
    // A scan rather than a kept index: columns are renamed through their own interface, which the
    // list would not see. Layouts hold a few dozen columns.
    for (size_t i = columns_.size(); i-- > 0;) {
        if ((columns_[i].get()->*name)() == key)
            return static_cast<int>(i);
    }
    return -1;
}

std::string TColumnInfos::GetCaptionByPropName(const std::string& propName) {
    // The index may be -1 for an unknown name, which is why the result is tested. An empty answer
    // can thus mean no such column or a column without a caption.
    Ref<IColumnInfo> c = At(IndexOfPropName(propName));
    return c ? c->GetCaption() : std::string();
}

std::string TColumnInfos::GetFieldNameByPropName(const std::string& propName) {
    Ref<IColumnInfo> c = At(IndexOfPropName(propName));
    return c ? c->GetFieldName() : std::string();
}

std::string TColumnInfos::GetPropNameByCaption(const std::string& caption) {
    Ref<IColumnInfo> c = At(IndexOfCaption(caption));
    return c ? c->GetPropName() : std::string();
}

std::string TColumnInfos::GetFieldNameByCaption(const std::string& caption) {
    Ref<IColumnInfo> c = At(IndexOfCaption(caption));
    return c ? c->GetFieldName() : std::string();
}

std::string TColumnInfos::GetPropNameByFieldName(const std::string& fieldName) {
    Ref<IColumnInfo> c = At(IndexOfFieldName(fieldName));
    return c ? c->GetPropName() : std::string();
}

std::string TColumnInfos::GetCaptionByFieldName(const std::string& fieldName) {
    Ref<IColumnInfo> c = At(IndexOfFieldName(fieldName));
    return c ? c->GetCaption() : std::string();
}

int TColumnInfos::Add(IColumnInfo* column) {
    if (!column)
        return -1;
    columns_.emplace_back(column);
    return GetCount() - 1;
}

bool TColumnInfos::Insert(int index, IColumnInfo* column) {
    // An index equal to the count is allowed and appends: with three columns 3 works and 4 is
    // refused.
    if (!column || index < 0 || index > GetCount())
        return false;
    columns_.insert(columns_.begin() + index, Ref<IColumnInfo>(column));
    return true;
}

// Answers the position the column had, or -1 when it was not in the list. Only its first
// occurrence is removed.
int TColumnInfos::Remove(IColumnInfo* column) {
    int index = IndexOf(column);
    if (index >= 0)
        Delete(index);
    return index;
}

void TColumnInfos::Assign(IColumnInfos* source) {
    if (!source)
        return;
    // Built aside and moved in at the end, so assigning the list to itself works and an exception
    // leaves the old columns in place.
    std::vector<Ref<IColumnInfo>> copies;
    for (int i = 0; i < source->GetCount(); ++i) {
        Ref<IColumnInfo> from = source->GetItem(i);
        Ref<TColumnInfo> copy(new TColumnInfo);
        copy->Assign(from.get());
        copies.emplace_back(copy.get());
    }
    columns_ = std::move(copies);
}

namespace {

Ref<IColumnInfo> CopyOf(IColumnInfo& column) {
    Ref<IColumnInfo> copy(new TColumnInfo);
    copy->Assign(&column);
    return copy;
}

}  // namespace

// Copies the columns that are visible or exported, in layout order. `keep` may narrow the choice
// further and is asked only about those; an empty `keep` takes them all. A null layout gives an
// empty list.
Ref<IColumnInfos> CopyShownColumns(IColumnInfos* layout, const std::function<bool(IColumnInfo&)>& keep) {
    Ref<IColumnInfos> copies(new TColumnInfos);
    for (int i = 0; layout && i < layout->GetCount(); ++i) {
        Ref<IColumnInfo> column = layout->GetItem(i);
        if (column && (column->GetVisible() || column->GetIsExport()) && (!keep || keep(*column)))
            copies->Add(CopyOf(*column).get());
    }
    return copies;
}

// The result follows the order of `props`, not of the layout, and takes hidden columns too.
// Properties the layout lacks get a bare column if `plainCaption` is given, and are left out
// otherwise.
Ref<IColumnInfos> CopyColumnsOf(IColumnInfos* layout, const std::vector<std::string>& props,
                                const std::function<std::string(size_t position)>& plainCaption) {
    Ref<IColumnInfos> copies(new TColumnInfos);
    for (size_t position = 0; position < props.size(); ++position) {
        const std::string& prop = props[position];
        const int index = layout ? layout->IndexOfPropName(prop) : -1;
        if (Ref<IColumnInfo> column = index >= 0 ? layout->GetItem(index) : nullptr) {
            copies->Add(CopyOf(*column).get());
        } else if (plainCaption) {
            Ref<IColumnInfo> plain(new TColumnInfo);
            plain->SetPropName(prop);
            // The position counts within `props`: for A, X, B with only X unknown, the caption is
            // asked for 1 and the result is A, X, B. Without `plainCaption` it would be A, B.
            plain->SetCaption(plainCaption(position));
            copies->Add(plain.get());
        }
    }
    return copies;
}

}  // namespace kwo

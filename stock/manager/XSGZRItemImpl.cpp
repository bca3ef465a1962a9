#include "stock/manager/XSGZRItemImpl.h"

#include <stdexcept>

#include "declaring/rows/RowTexts.h"
#include "framework/core/TextCodec.h"

namespace kwo {

int TKWO_FLSD_XSGItems::IndexOfWYID(const std::string& wyid) {
    for (int i = 0; i < TItems::GetCount(); ++i)
        if (Ref<IKWO_FLSD_XSGItem> item = TKWO_FLSD_XSGItems::GetXSGItem(i); item && item->GetWYID() == wyid)
            return i;
    return -1;
}

// ---- the column map

void TLoadProps::Init(int columns) {
    indexes_.clear();
    names_.clear();
    if (props_)
        indexes_.assign(static_cast<size_t>(columns), -1);
    else
        names_.assign(static_cast<size_t>(columns), std::string());
}

void TLoadProps::MapField(int column, const std::string& propName) {
    if (column < 0)
        return;
    if (props_) {
        if (static_cast<size_t>(column) < indexes_.size())
            indexes_[static_cast<size_t>(column)] = props_->IndexOf(propName);
    } else if (static_cast<size_t>(column) < names_.size()) {
        names_[static_cast<size_t>(column)] = propName;
    }
}

void TLoadProps::LoadFieldValue(int column, IBusinessObject* item, IDBQuery* query) const {
    const auto at = static_cast<size_t>(column);
    const int index = props_ && at < indexes_.size() ? indexes_[at] : -1;
    const std::string name = !props_ && at < names_.size() ? names_[at] : std::string();
    if (index < 0 && name.empty())
        return;
    const std::string text = query->GetFields()->GetField(column)->AsString();
    std::string reason;
    const bool stored =
        index >= 0 ? item->SetPropText(index, text, &reason) : item->SetPropTextByName(name, text, &reason);
    if (!stored)
        throw std::runtime_error("[" + (index >= 0 ? props_->At(index).name : name) + "]的值[" + text +
                                 "]不正确：" + reason);
}

// ---- the queried list

TKWO_FLSD_QueryXSGItems::TKWO_FLSD_QueryXSGItems(IColumnInfos* columns, int pageSize)
    : columns_(columns), pageSize_(pageSize < 1 ? 1 : pageSize) {}

TKWO_FLSD_QueryXSGItems::~TKWO_FLSD_QueryXSGItems() {
    if (dataSet_)
        dataSet_->Close();
}

void TKWO_FLSD_QueryXSGItems::SetDataSetProps(IDBQuery* query, const PropList* props) {
    props_ = TLoadProps(props);
    dataSet_ = nullptr;  // the new map applies even to the query attached already
    SetDataSet(query);
}

void TKWO_FLSD_QueryXSGItems::SetDataSet(IDBQuery* query) {
    if (query && query == dataSet_.get())
        return;
    Clear();
    dataSet_ = Ref<IDBQuery>(query);
    sdxmColumn_ = nsridColumn_ = -1;
    if (!dataSet_)
        return;
    Ref<IDBRecord> record = dataSet_->GetRecord();
    sdxmColumn_ = record->IndexOfField("SDXM");
    nsridColumn_ = record->IndexOfField("NSRID");
    props_.Init(dataSet_->GetFieldCount());
    for (int i = 0; i < record->GetCount(); ++i) {
        const std::string name = AsciiUpper(record->GetField(i)->GetFieldName());
        if (name == "SDXM")
            continue;
        // The layout's column names are matched as they are written: a lower-case one matches nothing.
        if (const int c = columns_ ? columns_->IndexOfFieldName(name) : -1; c >= 0)
            props_.MapField(i, columns_->GetItem(c)->GetPropName());
    }
}

Ref<IKWO_FLSD_XSGItem> TKWO_FLSD_QueryXSGItems::FetchItem(const std::string& nsrid) {
    if (sdxmColumn_ < 0)
        throw std::runtime_error(kQueryItemsNoItemFieldText);
    if (dataSet_->IsEof())
        throw std::runtime_error(kQueryItemsAtEndText);
    const std::string sdxm = dataSet_->GetFields()->GetField(sdxmColumn_)->AsString();
    if (!onNewTaxItem_)
        throw std::runtime_error(kQueryItemsNoFactoryText);
    Ref<IKWO_FLSD_XSGItem> item;
    std::string error;
    if (onNewTaxItem_(item, sdxm, error, nsrid) != 0)
        throw std::runtime_error(IErrorInfo::FormatText(kQueryItemsReadFailurePattern, sdxm, error));
    if (!item)
        throw std::runtime_error(IErrorInfo::FormatText(kQueryItemsCreateFailurePattern, sdxm));
    for (int c = 0; c < dataSet_->GetFieldCount(); ++c)
        if (c != sdxmColumn_)
            props_.LoadFieldValue(c, item.get(), dataSet_.get());
    dataSet_->Next();
    if (dataSet_->IsEof())
        dataSet_->Close();
    return item;
}

int TKWO_FLSD_QueryXSGItems::AddItem(IKWO_FLSD_XSGItem* item) {
    const int index = TKWO_FLSD_XSGItems::AddItem(item);
    if (GetIndexKeys() && item) {
        byWYID_.emplace(AsciiUpper(item->GetWYID()), index);
        byNSRID_.emplace(AsciiUpper(item->GetNSRID()), index);
    }
    return index;
}

Ref<IKWO_FLSD_XSGItem> TKWO_FLSD_QueryXSGItems::GetXSGItem(int index) {
    if (index < 0)
        throw std::out_of_range("列表索引越界(" + std::to_string(index) + ")");
    if (index < Loaded())
        return TKWO_FLSD_XSGItems::GetXSGItem(index);
    if (!dataSet_ || !dataSet_->IsActive() || index >= dataSet_->GetRecordCount())
        return {};
    while (!dataSet_->IsEof() && index >= Loaded()) {
        for (int n = 0; n < pageSize_ && !dataSet_->IsEof(); ++n) {
            const std::string nsrid =
                nsridColumn_ >= 0 ? dataSet_->GetFields()->GetField(nsridColumn_)->AsString() : std::string();
            AddItem(FetchItem(nsrid).get());
        }
    }
    return index < Loaded() ? TKWO_FLSD_XSGItems::GetXSGItem(index) : Ref<IKWO_FLSD_XSGItem>();
}

Ref<IInterface> TKWO_FLSD_QueryXSGItems::GetItem(int index) {
    return Ref<IInterface>(GetXSGItem(index).get());
}

int TKWO_FLSD_QueryXSGItems::GetCount() {
    return dataSet_ && dataSet_->IsActive() ? dataSet_->GetRecordCount() : Loaded();
}

bool TKWO_FLSD_QueryXSGItems::SetXSGItem(int index, IKWO_FLSD_XSGItem* item) {
    return GetXSGItem(index) && TKWO_FLSD_XSGItems::SetXSGItem(index, item);
}

bool TKWO_FLSD_QueryXSGItems::SetItem(int index, IInterface* item) {
    if (!GetXSGItem(index))
        return false;
    return TItems::SetItem(index, item);
}

void TKWO_FLSD_QueryXSGItems::Clear() {
    TKWO_FLSD_XSGItems::Clear();
    byWYID_.clear();
    byNSRID_.clear();
    if (dataSet_) {
        dataSet_->Close();
        dataSet_ = nullptr;
    }
    sdxmColumn_ = nsridColumn_ = -1;
}

}  // namespace kwo

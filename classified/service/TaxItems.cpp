#include "classified/service/TaxItems.h"

#include <algorithm>

#include "declaring/rows/RowStatements.h"
#include "declaring/rows/RowTexts.h"
#include "framework/core/TextCodec.h"
#include "framework/module/Trace.h"
#include "framework/records/SortItems.h"

namespace kwo {

void TKWO_FLSD_TaxItems::Clear() {
    rows_.clear();
    stale_ = true;
}

int TKWO_FLSD_TaxItems::Remove(IKWO_FLSD_TaxItem* item) {
    const int index = IndexOf(item);
    if (index >= 0)
        Delete(index);
    return index;
}

void TKWO_FLSD_TaxItems::Rebuild() {
    byKey_.clear();
    byPayee_.clear();
    for (size_t i = 0; i < rows_.size(); ++i) {
        byKey_[AsciiUpper(rows_[i]->GetUniqueID())] = static_cast<int>(i);
        byPayee_[AsciiUpper(rows_[i]->GetNSRID())] = static_cast<int>(i);
    }
    stale_ = false;
}

int TKWO_FLSD_TaxItems::IndexOfKey(const std::string& key) {
    if (stale_)
        Rebuild();
    auto it = byKey_.find(AsciiUpper(key));
    return it == byKey_.end() ? -1 : it->second;
}

int TKWO_FLSD_TaxItems::IndexOfNSRID(const std::string& nsrid) {
    if (stale_)
        Rebuild();
    auto it = byPayee_.find(AsciiUpper(nsrid));
    return it == byPayee_.end() ? -1 : it->second;
}

Amount TKWO_FLSD_TaxItems::Total(const std::string& prop) {
    Amount total;
    for (const Ref<IKWO_FLSD_TaxItem>& row : rows_) {
        const int index = row->IndexOfProp(prop);
        if (index < 0)
            continue;
        const PropValue value = row->GetPropValue(index);
        if (const Amount* amount = std::get_if<Amount>(&value))
            total += *amount;
    }
    return total;
}

int TKWO_FLSD_TaxItems::SortBy(const std::string& prop1, const std::string& prop2, bool ascending1,
                               bool ascending2) {
    if (prop1.empty() || rows_.empty() || rows_.front()->IndexOfProp(prop1) < 0 ||
        (!prop2.empty() && rows_.front()->IndexOfProp(prop2) < 0))
        return -1;
    // A strict weak order: values that cannot be compared (-2) count as equal, so the sort keeps
    // their order and never reads past the list.
    auto order = [](IBusinessObject* a, IBusinessObject* b, const std::string& prop, bool ascending) {
        const int c = CompareItem(a, b, prop);
        return c == -2 ? 0 : (ascending ? c : -c);
    };
    std::stable_sort(rows_.begin(), rows_.end(), [&](const auto& a, const auto& b) {
        const int first = order(a.get(), b.get(), prop1, ascending1);
        if (first != 0 || prop2.empty())
            return first < 0;
        return order(a.get(), b.get(), prop2, ascending2) < 0;
    });
    stale_ = true;
    return 0;
}

// ---- the rows of a query

TKWO_FLSD_QueryTaxItems::TKWO_FLSD_QueryTaxItems(KindTable table, int pageSize)
    : table_(std::move(table)), ways_(table_), pageSize_(pageSize > 0 ? pageSize : 1) {}

TKWO_FLSD_QueryTaxItems::~TKWO_FLSD_QueryTaxItems() {
    Detach();
}

bool TKWO_FLSD_QueryTaxItems::Attached() {
    return query_ && query_->IsActive();
}

void TKWO_FLSD_QueryTaxItems::Detach() {
    if (query_)
        query_->Close();
    query_ = nullptr;
    mapped_.clear();
    sdxm_ = nullptr;
    nsrid_ = nullptr;
    failed_ = false;
}

void TKWO_FLSD_QueryTaxItems::Clear() {
    TKWO_FLSD_TaxItems::Clear();
    Detach();
    ownTotals_ = false;
}

void TKWO_FLSD_QueryTaxItems::SetDataSet(IDBQuery* query) {
    if (query && query == query_.get())
        return;
    Clear();
    if (!query)
        return;
    query_ = Ref<IDBQuery>(query);
    mapped_ = MapResultFields(query, table_, sdxm_, nsrid_);
}

void TKWO_FLSD_QueryTaxItems::OpenDataSet(IDBQuery* query) {
    SetDataSet(query);
    ownTotals_ = query != nullptr;
}

void TKWO_FLSD_QueryTaxItems::SetTotals(Amount totalSREHS, Amount totalYBTSE) {
    totalSREHS_ = totalSREHS;
    totalYBTSE_ = totalYBTSE;
}

int TKWO_FLSD_QueryTaxItems::GetCount() {
    return Attached() ? query_->GetRecordCount() : TKWO_FLSD_TaxItems::GetCount();
}

Amount TKWO_FLSD_QueryTaxItems::Total(const std::string& prop) {
    if (ownTotals_ && EqualsNoCase(prop, "SREHS"))
        return totalSREHS_;
    if (ownTotals_ && EqualsNoCase(prop, "YBTSE"))
        return totalYBTSE_;
    ReadAll();
    return TKWO_FLSD_TaxItems::Total(prop);
}

bool TKWO_FLSD_QueryTaxItems::FetchRow() {
    auto fail = [this](const std::string& text) {
        TraceError("[TQueryTaxItems.FetchRow]" + text);
        failed_ = true;  // the failing row stays current; nothing further is read
        return false;
    };
    if (!sdxm_)
        return fail(kQueryItemsNoItemFieldText);
    if (query_->IsEof())
        return fail(kQueryItemsAtEndText);
    const std::string sdxm = sdxm_->AsString();
    if (!onNew_)
        return fail(kQueryItemsNoFactoryText);
    Ref<IKWO_FLSD_TaxItem> item;
    std::string reason;
    const std::string nsrid = nsrid_ ? nsrid_->AsString() : std::string();
    if (onNew_(item, sdxm, reason, 1, nsrid) != 0)
        return fail(IErrorInfo::FormatText(kQueryItemsReadFailurePattern, sdxm, reason));
    if (!item)
        return fail(IErrorInfo::FormatText(kQueryItemsCreateFailurePattern, sdxm));
    ways_.Bind(item.get(), values_);
    for (const MappedField& m : mapped_)
        if (!m.value->IsNull() && values_.Has(m.column))
            values_.Set(m.column, FieldValue(m.format, m.value.get()));
    item->SetSDXM(sdxm);
    if (item->GetNSRID().empty())
        item->SetNSRID(nsrid);
    TKWO_FLSD_TaxItems::AddTaxItem(item.get());
    query_->Next();
    if (query_->IsEof())
        Detach();  // every row is made: a plain list from here on
    return true;
}

Ref<IKWO_FLSD_TaxItem> TKWO_FLSD_QueryTaxItems::GetTaxItem(int index) {
    if (index < TKWO_FLSD_TaxItems::GetCount())
        return TKWO_FLSD_TaxItems::GetTaxItem(index);
    if (index < 0 || !Attached() || index >= query_->GetRecordCount())
        return {};
    // Whole pages, so that paging forwards through a grid reads the result once.
    while (Attached() && !failed_ && index >= TKWO_FLSD_TaxItems::GetCount())
        for (int n = 0; n < pageSize_ && Attached() && !failed_; ++n)
            FetchRow();
    return TKWO_FLSD_TaxItems::GetTaxItem(index);
}

void TKWO_FLSD_QueryTaxItems::ReadAll() {
    while (Attached() && !failed_)
        FetchRow();
}

bool TKWO_FLSD_QueryTaxItems::Delete(int index) {
    ReadAll();
    return TKWO_FLSD_TaxItems::Delete(index);
}

bool TKWO_FLSD_QueryTaxItems::Exchange(int index1, int index2) {
    ReadAll();
    return TKWO_FLSD_TaxItems::Exchange(index1, index2);
}

int TKWO_FLSD_QueryTaxItems::AddTaxItem(IKWO_FLSD_TaxItem* item) {
    ReadAll();
    return TKWO_FLSD_TaxItems::AddTaxItem(item);
}

int TKWO_FLSD_QueryTaxItems::IndexOf(IKWO_FLSD_TaxItem* item) {
    ReadAll();
    return TKWO_FLSD_TaxItems::IndexOf(item);
}

int TKWO_FLSD_QueryTaxItems::IndexOfKey(const std::string& key) {
    ReadAll();
    return TKWO_FLSD_TaxItems::IndexOfKey(key);
}

int TKWO_FLSD_QueryTaxItems::IndexOfNSRID(const std::string& nsrid) {
    ReadAll();
    return TKWO_FLSD_TaxItems::IndexOfNSRID(nsrid);
}

int TKWO_FLSD_QueryTaxItems::SortBy(const std::string& prop1, const std::string& prop2, bool ascending1,
                                    bool ascending2) {
    ReadAll();
    return TKWO_FLSD_TaxItems::SortBy(prop1, prop2, ascending1, ascending2);
}

Ref<IInterface> TKWO_FLSD_QueryTaxItems::GetItem(int index) {
    return Ref<IInterface>(GetTaxItem(index).get());
}

bool TKWO_FLSD_QueryTaxItems::SetItem(int index, IInterface* item) {
    return GetTaxItem(index) && TKWO_FLSD_TaxItems::SetItem(index, item);
}

}  // namespace kwo

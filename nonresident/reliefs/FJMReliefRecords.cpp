#include "nonresident/reliefs/FJMReliefRecords.h"

#include <algorithm>

#include "framework/dictionaries/CodeDictAccess.h"

namespace kwo {

int TKWO_FJM_JMSummary::GetTXZT() {
    const int state = TKWO_YKYJ_JMSummary::GetTXZT();
    if (state != 2 || GetSDXM() != kFJMAuthorItem)
        return state;
    Ref<IKWO_YKYJ_JMItems> items = GetJMItems();
    if (items->GetCount() == 1 && items->GetJMItem(0)->GetJMSX() == kFJMAuthorDefaultJMSX)
        return 3;
    return state;
}

const PropList& TKWO_FJM_SSXDItem::ClassProps() {
    using T = TKWO_FJM_SSXDItem;
    static const PropList list = [] {
        PropListBuilder<T> b(TBusinessObject::ClassProps());
        b KWO_FJM_SSXD_ROW_FIELDS(KWO_FIELD_PROPERTY);
        b.Property("XDGJDM", &T::Country).Property("SSXDMCJTK", &T::TreatyName);
        b KWO_FJM_SSXD_TREATY_FIELDS(KWO_FIELD_PROPERTY);
        return b.Property("TXZT", &T::FillState).Build();
    }();
    return list;
}

std::string TKWO_FJM_SSXDItem::Country() const {
    return payee_ ? payee_->GetGJ() : std::string();
}

std::string TKWO_FJM_SSXDItem::TreatyName() const {
    return SSXDDM_.empty() ? std::string() : GetJMXXCodeDict()->GetTreatyName(SSXDDM_);
}

int TKWO_FJM_SSXDItem::FillState() const {
    const bool filled = !XDNR_.empty() && !SSXDDM_.empty() && !SSXDTK_.empty() && !SSXDJMSXDM_.empty() &&
                        !SSXDJMXZDM_.empty();
    return filled ? 2 : 1;
}

void TKWO_FJM_SSXDItem::Assign(IKWO_FJM_SSXDItem* source) {
    if (!source)
        return;
    const Amount own = JMSE_;
    AssignFrom(source);
    JMSE_ = own;
    Ref<INsrItem> other = source->GetNsr();
    if (!payee_ || (other && other->GetNSRID() != payee_->GetNSRID()))
        payee_ = other;
}

std::string PayeeKey(IKWO_FJM_SSXDItem* item) {
    Ref<INsrItem> payee = item->GetNsr();
    return payee ? payee->GetNSRID() : item->GetNSRID();
}

Ref<IKWO_FJM_SSXDItem> TKWO_FJM_SSXDItems::GetItem(int index) {
    return InRange(index) ? items_[static_cast<size_t>(index)] : Ref<IKWO_FJM_SSXDItem>();
}

void TKWO_FJM_SSXDItems::SetItem(int index, IKWO_FJM_SSXDItem* item) {
    if (InRange(index))
        items_[static_cast<size_t>(index)] = Ref<IKWO_FJM_SSXDItem>(item);
}

int TKWO_FJM_SSXDItems::Add(IKWO_FJM_SSXDItem* item) {
    items_.emplace_back(item);
    return GetCount() - 1;
}

void TKWO_FJM_SSXDItems::AddItems(IKWO_FJM_SSXDItems* items) {
    for (int i = 0; items && i < items->GetCount(); ++i)
        if (Ref<IKWO_FJM_SSXDItem> item = items->GetItem(i))
            items_.push_back(item);
}

void TKWO_FJM_SSXDItems::Insert(IKWO_FJM_SSXDItem* item, int index) {
    if (index < 0 || index > GetCount())
        index = GetCount();
    items_.insert(items_.begin() + index, Ref<IKWO_FJM_SSXDItem>(item));
}

int TKWO_FJM_SSXDItems::IndexOf(IKWO_FJM_SSXDItem* item) {
    if (!item)
        return -1;
    const std::string payee = PayeeKey(item);
    for (size_t i = 0; i < items_.size(); ++i) {
        IKWO_FJM_SSXDItem* row = items_[i].get();
        if (row && PayeeKey(row) == payee && row->GetKJYWRID() == item->GetKJYWRID() &&
            row->GetSDXM() == item->GetSDXM() && row->GetSDYF() == item->GetSDYF() &&
            row->GetFLDBID() == item->GetFLDBID())
            return static_cast<int>(i);
    }
    return -1;
}

void TKWO_FJM_SSXDItems::Delete(int index) {
    if (InRange(index))
        items_.erase(items_.begin() + index);
}

void TKWO_FJM_SSXDItems::Remove(IKWO_FJM_SSXDItem* item) {
    if (const int index = IndexOf(item); index >= 0)
        Delete(index);
}

void TKWO_FJM_SSXDItems::SumJMSE(const std::string& xdnr, const std::string& country,
                                 const std::string& ssxdmcjtk, int& count, Amount& sum) {
    SumMatching({{xdnr, &IKWO_FJM_SSXDItem::GetXDNR},
                 {country, &IKWO_FJM_SSXDItem::GetXDGJDM},
                 {ssxdmcjtk, &IKWO_FJM_SSXDItem::GetSSXDMCJTK}},
                count, sum);
}

void TKWO_FJM_SSXDItems::SumJMSEByTreaty(const std::string& xdnr, const std::string& ssxddm,
                                         const std::string& ssxdtk, const std::string& jmsx,
                                         const std::string& jmxz, int& count, Amount& sum) {
    SumMatching({{xdnr, &IKWO_FJM_SSXDItem::GetXDNR},
                 {ssxddm, &IKWO_FJM_SSXDItem::GetSSXDDM},
                 {ssxdtk, &IKWO_FJM_SSXDItem::GetSSXDTK},
                 {jmsx, &IKWO_FJM_SSXDItem::GetSSXDJMSXDM},
                 {jmxz, &IKWO_FJM_SSXDItem::GetSSXDJMXZDM}},
                count, sum);
}

void TKWO_FJM_SSXDItems::SumMatching(std::initializer_list<RowFilter> filters, int& count, Amount& sum) {
    count = 0;
    sum = Amount();
    for (const Ref<IKWO_FJM_SSXDItem>& row : items_) {
        const bool matches = std::all_of(filters.begin(), filters.end(), [&row](const RowFilter& filter) {
            return filter.value.empty() || filter.value == (row.get()->*filter.field)();
        });
        if (matches) {
            ++count;
            sum += row->GetJMSE();
        }
    }
}

int TKWO_FJM_SSXDItems::GetTXZT() {
    std::vector<int> states;
    states.reserve(items_.size());
    for (const Ref<IKWO_FJM_SSXDItem>& row : items_)
        states.push_back(row->GetTXZT());
    return ListFillState(states);
}

}  // namespace kwo

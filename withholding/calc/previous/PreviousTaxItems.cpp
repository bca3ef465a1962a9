#include "withholding/calc/previous/PreviousTaxItems.h"

#include "framework/dictionaries/CodeDictAccess.h"
#include "framework/module/Trace.h"

namespace kwo {

bool IsWageItem(const std::string& sdxm) {
    try {
        return !GetSDXMCodeDict()->IsNotWageItem(sdxm);
    } catch (const std::exception& e) {
        // Without the dictionary its own rule decides: the wages are the "01" items and "0904".
        TraceError(std::string("[TYKYJPreviousTaxItems.IsWageItem]") + e.what());
        return sdxm.starts_with("01") || sdxm == "0904";
    }
}

namespace {

std::string KeyOf(IYKYJPreviousTaxItem* item) {
    return item->GetNSRID() + item->GetSDXM();
}

std::string PayeeKey(std::string nsrid) {
    for (char& c : nsrid)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return nsrid;
}

}  // namespace

bool TYKYJPreviousTaxItems::SetItem(int index, IInterface* item) {
    Unindex();
    return TItems::SetItem(index, item);
}

void TYKYJPreviousTaxItems::Clear() {
    TItems::Clear();
    Unindex();
}

bool TYKYJPreviousTaxItems::Delete(int index) {
    Unindex();
    return TItems::Delete(index);
}

bool TYKYJPreviousTaxItems::Exchange(int index1, int index2) {
    Unindex();
    return TItems::Exchange(index1, index2);
}

int TYKYJPreviousTaxItems::Add(IInterface* item) {
    // Most lists are only filled and walked (one payee's records, an answer on its way to the store):
    // their indexes are built at the first lookup, and kept up from then on.
    const int index = TItems::Add(item);
    if (keysIndexed_ || payeesIndexed_) {
        if (Ref<IYKYJPreviousTaxItem> record = Query<IYKYJPreviousTaxItem>(item)) {
            if (keysIndexed_)
                index_[KeyOf(record.get())] = index;
            if (payeesIndexed_)
                IndexPayee(index, record->GetNSRID());
        }
    }
    return index;
}

void TYKYJPreviousTaxItems::Unindex() {
    index_.clear();
    lastOfPayee_.Clear();
    std::vector<int>().swap(payeeBefore_);
    keysIndexed_ = payeesIndexed_ = false;
}

void TYKYJPreviousTaxItems::IndexKeys() {
    index_.clear();
    const int count = GetCount();
    for (int i = 0; i < count; ++i)
        if (Ref<IYKYJPreviousTaxItem> record = GetPreviousTaxItem(i))
            index_[KeyOf(record.get())] = i;
    keysIndexed_ = true;
}

void TYKYJPreviousTaxItems::IndexPayee(int index, const std::string& nsrid) {
    const std::string key = PayeeKey(nsrid);
    if (payeeBefore_.size() <= static_cast<size_t>(index))
        payeeBefore_.resize(static_cast<size_t>(index) + 1, -1);
    payeeBefore_[static_cast<size_t>(index)] = lastOfPayee_.Find(key);
    lastOfPayee_.Put(key, index);
}

void TYKYJPreviousTaxItems::IndexPayees() {
    lastOfPayee_.Clear();
    const int count = GetCount();
    payeeBefore_.assign(static_cast<size_t>(count), -1);
    lastOfPayee_.Reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        if (Ref<IYKYJPreviousTaxItem> record = GetPreviousTaxItem(i))
            IndexPayee(i, record->GetNSRID());
    payeesIndexed_ = true;
}

int TYKYJPreviousTaxItems::IndexOfItem(const std::string& nsrid, const std::string& sdxm) {
    if (!keysIndexed_)
        IndexKeys();
    auto it = index_.find(nsrid + sdxm);
    return it == index_.end() ? -1 : it->second;
}

Ref<IYKYJPreviousTaxItem> TYKYJPreviousTaxItems::FindItem(const std::string& nsrid, const std::string& sdxm) {
    return GetPreviousTaxItem(IndexOfItem(nsrid, sdxm));
}

Ref<IYKYJPreviousTaxItems> TYKYJPreviousTaxItems::Select(const std::string& nsrid, bool wagesOnly) {
    Ref<IYKYJPreviousTaxItems> out(new TYKYJPreviousTaxItems);
    if (!payeesIndexed_)
        IndexPayees();
    // A month run asks this for every payee: a scan of every earlier record each time made the later
    // months of a large agent grow with the square of its payees.
    std::vector<int> positions;
    for (int i = lastOfPayee_.Find(PayeeKey(nsrid)); i >= 0; i = payeeBefore_[static_cast<size_t>(i)])
        positions.push_back(i);
    for (auto it = positions.rbegin(); it != positions.rend(); ++it) {
        const int i = *it;
        Ref<IYKYJPreviousTaxItem> record = GetPreviousTaxItem(i);
        if (!record || (wagesOnly && !IsWageItem(record->GetSDXM())))
            continue;
        out->AddPreviousTaxItem(record.get());
    }
    return out;
}

Ref<IYKYJPreviousTaxItems> TYKYJPreviousTaxItems::GetNsrItems(const std::string& nsrid) {
    return Select(nsrid, false);
}

Ref<IYKYJPreviousTaxItems> TYKYJPreviousTaxItems::GetNsrWageItems(const std::string& nsrid) {
    return Select(nsrid, true);
}

}  // namespace kwo

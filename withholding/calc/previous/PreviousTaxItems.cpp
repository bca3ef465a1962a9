#include "withholding/calc/previous/PreviousTaxItems.h"

#include "framework/core/TextCodec.h"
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

}  // namespace

size_t TYKYJPreviousTaxItems::NoCaseHash::operator()(const std::string& id) const {
    // FNV-1a over the letters as upper case.
    size_t hash = 14695981039346656037ull;
    for (char c : id) {
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
        hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    }
    return hash;
}

bool TYKYJPreviousTaxItems::NoCaseEqual::operator()(const std::string& a, const std::string& b) const {
    return EqualsNoCase(a, b);
}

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
                byPayee_[record->GetNSRID()].push_back(index);
        }
    }
    return index;
}

void TYKYJPreviousTaxItems::Unindex() {
    index_.clear();
    byPayee_.clear();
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

void TYKYJPreviousTaxItems::IndexPayees() {
    byPayee_.clear();
    const int count = GetCount();
    for (int i = 0; i < count; ++i)
        if (Ref<IYKYJPreviousTaxItem> record = GetPreviousTaxItem(i))
            byPayee_[record->GetNSRID()].push_back(i);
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
    auto found = byPayee_.find(nsrid);
    if (found == byPayee_.end())
        return out;
    for (int i : found->second) {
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

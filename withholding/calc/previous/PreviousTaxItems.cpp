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

bool TYKYJPreviousTaxItems::SetItem(int index, IInterface* item) {
    stale_ = true;
    return TItems::SetItem(index, item);
}

void TYKYJPreviousTaxItems::Clear() {
    TItems::Clear();
    index_.clear();
    byPayee_.clear();
    stale_ = false;
}

bool TYKYJPreviousTaxItems::Delete(int index) {
    stale_ = true;
    return TItems::Delete(index);
}

bool TYKYJPreviousTaxItems::Exchange(int index1, int index2) {
    stale_ = true;
    return TItems::Exchange(index1, index2);
}

int TYKYJPreviousTaxItems::Add(IInterface* item) {
    const int index = TItems::Add(item);
    if (!stale_) {
        if (Ref<IYKYJPreviousTaxItem> record = Query<IYKYJPreviousTaxItem>(item)) {
            index_[KeyOf(record.get())] = index;
            byPayee_[AsciiUpper(record->GetNSRID())].push_back(index);
        }
    }
    return index;
}

void TYKYJPreviousTaxItems::Rebuild() {
    index_.clear();
    byPayee_.clear();
    const int count = GetCount();
    for (int i = 0; i < count; ++i) {
        if (Ref<IYKYJPreviousTaxItem> record = GetPreviousTaxItem(i)) {
            index_[KeyOf(record.get())] = i;
            byPayee_[AsciiUpper(record->GetNSRID())].push_back(i);
        }
    }
    stale_ = false;
}

int TYKYJPreviousTaxItems::IndexOfItem(const std::string& nsrid, const std::string& sdxm) {
    if (stale_)
        Rebuild();
    auto it = index_.find(nsrid + sdxm);
    return it == index_.end() ? -1 : it->second;
}

Ref<IYKYJPreviousTaxItem> TYKYJPreviousTaxItems::FindItem(const std::string& nsrid, const std::string& sdxm) {
    return GetPreviousTaxItem(IndexOfItem(nsrid, sdxm));
}

Ref<IYKYJPreviousTaxItems> TYKYJPreviousTaxItems::Select(const std::string& nsrid, bool wagesOnly) {
    Ref<IYKYJPreviousTaxItems> out(new TYKYJPreviousTaxItems);
    if (stale_)
        Rebuild();
    // A month run asks this for every payee: a scan of every earlier record each time made the later
    // months of a large agent grow with the square of its payees.
    auto found = byPayee_.find(AsciiUpper(nsrid));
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

#pragma once
// A payee list with hash indexes by id, document, job number and file number. An index is built at the
// first lookup and kept up to date while payees are appended; removals and key changes of listed
// payees (heard through INsrKeyWatcher) make it be built anew at the next lookup. The first payee of
// a key wins.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/core/HugePages.h"
#include "framework/services/BaseFuncsIntf.h"
#include "payees/manager/NsrItem.h"

namespace kwo {

class TNsrItems : public Implements<TNsrItems, INsrItems>, private INsrKeyWatcher {
  public:
    TNsrItems() = default;
    ~TNsrItems() override;

    // IItems
    Ref<IInterface> GetItem(int index) override;
    int GetCount() override { return static_cast<int>(items_.size()); }
    ItemsNotify GetSortFunc() override { return notify_; }
    void SetSortFunc(ItemsNotify handler) override { notify_ = std::move(handler); }
    bool SetItem(int index, IInterface* item) override;
    void Sort() override {}
    void Clear() override;
    bool Delete(int index) override;
    bool Exchange(int index1, int index2) override;
    int Add(IInterface* item) override;

    // INsrItems
    Ref<INsrItem> GetNsrItem(int index) override;
    int IndexOfNSRID(const std::string& nsrid) override;
    int FindByDocument(const std::string& zzlx, const std::string& zzhm) override;
    int IndexOfGH(const std::string& gh) override;
    Ref<INsrItem> FindByZRRDAH(const std::string& number) override;
    int AddNsrItem(INsrItem* item) override { return Add(item); }
    int AddNsrItems(INsrItems* items) override;
    bool RemoveNsrItem(INsrItem* item) override;
    int SortByProp(const std::string& prop, int reserved, bool ascending, int reserved2) override;
    void SetMode(int mode) override { mode_ = mode; }
    int GetMode() override { return mode_; }

    // Without references counted: for the manager's own loops.
    TNsrItem* At(int index) const { return items_[static_cast<size_t>(index)].get(); }
    // Appends a record of this module (no interface query).
    int Append(TNsrItem* item);
    void Reserve(size_t n) { items_.reserve(n); }
    // Removes every record the test picks, in one pass; how many.
    int RemoveIf(const std::function<bool(TNsrItem&)>& test);
    // Orders by a comparison of records (true when a goes before b), stable.
    void SortBy(const std::function<bool(TNsrItem&, TNsrItem&)>& before);
    // The base functions that order job numbers; without them job numbers compare as texts.
    void SetBaseFuncs(IBaseFuncs* funcs);

    static std::string DocumentKey(std::string_view zzlx, std::string_view zzhm);

  private:
    enum IndexKind { kById, kByDocument, kByGH, kByDAH, kIndexCount };
    // A key's hash to the payees of that hash, open addressed in one array of small cells: a manager
    // indexes a million payees by three keys or four, and a month's checks look one up per row, so an
    // index is one cache line per lookup rather than a node per payee. The keys themselves are read
    // from the payees when looked up.
    struct Index {
        struct Cell {
            uint32_t tag = 0;  // the key's hash folded: where the cell's probe starts, and a first filter
            int32_t at = -1;   // the payee's place; -1 an empty cell
        };
        // A power of two long, at most half full. A million payees' cells are 16 MB, read at random
        // places: on huge pages.
        std::vector<Cell, HugePageAllocator<Cell>> cells;
        size_t used = 0;
        bool fresh = false;

        void Reset(size_t keys);
        // Anew from the tags and places of every keyed payee, in the payees' order.
        void Build(const std::vector<Cell>& keyed);
        void Insert(uint32_t tag, int at);
    };
    static uint32_t TagOf(std::string_view key) {
        const uint64_t hash = std::hash<std::string_view>{}(key);
        return static_cast<uint32_t>(hash ^ (hash >> 32));
    }
    // The payee's key of that index; a document key is made in scratch.
    static std::string_view KeyOf(IndexKind kind, TNsrItem& item, std::string& scratch);
    static void DocumentKeyInto(std::string& key, std::string_view zzlx, std::string_view zzhm);

    void KeyChanged() override;
    void Changed(const void* item, ItemsChange change);
    int Lookup(IndexKind kind, std::string_view key);
    void Forget();

    std::vector<Ref<TNsrItem>> items_;
    Index indexes_[kIndexCount];
    ItemsNotify notify_;
    Ref<IBaseFuncs> baseFuncs_;
    int mode_ = 0;
};

}  // namespace kwo

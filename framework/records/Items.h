#pragma once
// Ordered lists of interface references, one counted reference per element.
//
// A list calls its change handler (SetSortFunc) after every element added or removed; a paging record
// uses it to know when its page must be cut anew, and callers fire it themselves after re-sorting a
// list. For a removal the element is already released: the handler may only compare the address.

#include <functional>
#include <vector>

#include "framework/core/Interface.h"

namespace kwo {

enum class ItemsChange { Added, Extracted, Deleted };

struct ItemsNotify {
    std::function<void(const void* item, ItemsChange change)> call;
    // Who set the handler, so that only its owner takes it away again.
    const void* owner = nullptr;

    explicit operator bool() const { return static_cast<bool>(call); }
    void operator()(const void* item, ItemsChange change) const {
        if (call)
            call(item, change);
    }
};

class IItems : public virtual IInterface {
  public:
    KWO_INTERFACE("{0D9245BA-BE8E-4BD3-A675-9062D92C523F}");

    // Null when the index is outside 0 .. count-1.
    virtual Ref<IInterface> GetItem(int index) = 0;
    virtual int GetCount() = 0;
    virtual ItemsNotify GetSortFunc() = 0;
    virtual void SetSortFunc(ItemsNotify handler) = 0;
    // False (and nothing changed) for an index outside the list.
    virtual bool SetItem(int index, IInterface* item) = 0;
    // Orders nothing here; sortable lists sort with SortBy.
    virtual void Sort() = 0;
    virtual void Clear() = 0;
    virtual bool Delete(int index) = 0;
    virtual bool Exchange(int index1, int index2) = 0;
    // Appends a counted reference and answers its index.
    virtual int Add(IInterface* item) = 0;
};

// The list behind IItems. Derived lists extend Clear and Delete to keep their own bookkeeping in step.
class TItems : public Implements<TItems, IItems> {
  public:
    TItems() = default;
    ~TItems() override;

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

  protected:
    bool InRange(int index) const { return index >= 0 && static_cast<size_t>(index) < items_.size(); }

  private:
    void Notify(const void* item, ItemsChange change) const { notify_(item, change); }

    std::vector<Ref<IInterface>> items_;
    ItemsNotify notify_;
};

}  // namespace kwo

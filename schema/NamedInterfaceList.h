#pragma once
// An ordered list of interfaces stored under unique names, with a hash index from name to position.
// The list takes no lock of its own; callers that share one between threads bracket their use with
// Lock/Unlock. Positions are not checked by the list: an invalid one throws std::out_of_range, which
// stays inside this module (the list is never handed across a module boundary).

#include <functional>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "framework/core/Interface.h"

namespace kwo {

enum class ListNotification { Added, Extracted, Deleted };

// Raised after an entry was added or removed. For removals the entry's interface is already released,
// so the handler gets null there and can use the call only as a signal.
using InterfaceListNotify = std::function<void(IInterface* item, ListNotification action)>;

class INamedInterfaceList : public IInterface {
  public:
    KWO_INTERFACE("{DC34DD05-2AF4-48B6-8584-2E8834720C94}");
    virtual bool GetCaseSensitive() = 0;
    virtual int GetCount() = 0;
    virtual std::string GetName(int index) = 0;
    virtual Ref<IInterface> GetByName(const std::string& name) = 0;  // empty when absent
    virtual Ref<IInterface> GetByIndex(int index) = 0;
    virtual InterfaceListNotify GetOnNotify() = 0;
    virtual void SetCaseSensitive(bool value) = 0;
    virtual void SetByName(const std::string& name, IInterface* item) = 0;  // nothing when absent
    virtual void SetByIndex(int index, IInterface* item) = 0;
    virtual void SetOnNotify(InterfaceListNotify handler) = 0;
    // A name already present answers its position and keeps the interface stored there.
    virtual int Add(const std::string& name, IInterface* item) = 0;
    virtual void Insert(int index, const std::string& name, IInterface* item) = 0;
    virtual int IndexOf(IInterface* item) = 0;             // same object, whichever interface; -1 when absent
    virtual int IndexOfName(const std::string& name) = 0;  // -1 when absent
    virtual void Exchange(int index1, int index2) = 0;
    virtual void Clear() = 0;
    virtual void DeleteAt(int index) = 0;
    virtual void RemoveByName(const std::string& name) = 0;
    virtual void RemoveInterface(IInterface* item) = 0;
    virtual void Lock() = 0;
    virtual void Unlock() = 0;
};

struct TInterfaceItem {
    std::string name;
    Ref<IInterface> item;
};

// The entries, with the change event raised after the list's own handling of a change.
class TInternalList {
  public:
    int Count() const { return static_cast<int>(items_.size()); }
    TInterfaceItem& At(int index) { return items_.at(static_cast<size_t>(index)); }
    void Insert(int index, TInterfaceItem entry);
    void Delete(int index);
    void Exchange(int index1, int index2);
    void Clear();

    InterfaceListNotify onNotify;

  private:
    void Notify(IInterface* item, ListNotification action) const;

    std::vector<TInterfaceItem> items_;
};

class TNamedInterfaceList : public Implements<TNamedInterfaceList, INamedInterfaceList> {
  public:
    explicit TNamedInterfaceList(int hashSize);
    ~TNamedInterfaceList() override;

    bool GetCaseSensitive() override { return caseSensitive_; }
    int GetCount() override { return entries_.Count(); }
    std::string GetName(int index) override { return entries_.At(index).name; }
    Ref<IInterface> GetByName(const std::string& name) override;
    Ref<IInterface> GetByIndex(int index) override { return entries_.At(index).item; }
    InterfaceListNotify GetOnNotify() override { return entries_.onNotify; }
    void SetCaseSensitive(bool value) override;
    void SetByName(const std::string& name, IInterface* item) override;
    void SetByIndex(int index, IInterface* item) override { entries_.At(index).item = item; }
    void SetOnNotify(InterfaceListNotify handler) override { entries_.onNotify = std::move(handler); }
    int Add(const std::string& name, IInterface* item) override;
    void Insert(int index, const std::string& name, IInterface* item) override;
    int IndexOf(IInterface* item) override;
    int IndexOfName(const std::string& name) override;
    void Exchange(int index1, int index2) override;
    void Clear() override;
    void DeleteAt(int index) override;
    void RemoveByName(const std::string& name) override;
    void RemoveInterface(IInterface* item) override;
    void Lock() override { lock_.lock(); }
    void Unlock() override { lock_.unlock(); }

  private:
    std::string KeyOf(const std::string& name) const;
    void RebuildIndex();

    int hashSize_;
    bool caseSensitive_ = false;
    std::unordered_map<std::string, int> index_;
    TInternalList entries_;
    std::recursive_mutex lock_;
    bool indexStale_ = false;
};

}  // namespace kwo

#pragma once
// Items kept in key order: the task lists of a link (by request id) and the object registry of named
// calls (by name, case-sensitive). The owner's delete hook runs for every item that leaves the list,
// also when the list is destroyed.

#include <functional>
#include <map>
#include <string>

namespace kwo::pipe {

template <class Key, class T>
class TOrderListOf {
  public:
    using DeleteHook = std::function<void(T&)>;

    explicit TOrderListOf(DeleteHook onDelete = {}) : onDelete_(std::move(onDelete)) {}
    ~TOrderListOf() {
        if (onDelete_)
            for (auto& [key, item] : items_)
                onDelete_(item);
    }
    TOrderListOf(const TOrderListOf&) = delete;
    TOrderListOf& operator=(const TOrderListOf&) = delete;

    T* Find(const Key& key) {
        auto it = items_.find(key);
        return it == items_.end() ? nullptr : &it->second;
    }
    // False (and nothing changes) when the key exists.
    bool Insert(const Key& key, T item) { return items_.emplace(key, std::move(item)).second; }
    // False when absent.
    bool Delete(const Key& key) {
        auto it = items_.find(key);
        if (it == items_.end())
            return false;
        if (onDelete_)
            onDelete_(it->second);
        items_.erase(it);
        return true;
    }
    size_t Count() const { return items_.size(); }
    auto begin() { return items_.begin(); }
    auto end() { return items_.end(); }

  private:
    std::map<Key, T> items_;
    DeleteHook onDelete_;
};

template <class T>
using TOrderList = TOrderListOf<int64_t, T>;
template <class T>
using TStrOrderList = TOrderListOf<std::string, T>;

}  // namespace kwo::pipe

#pragma once
// The list service: string lists, name=value lists and lists of named interfaces.

#include <string>

#include "framework/core/Interface.h"

namespace kwo {

// Kind code the callers pass for keyed lists: case-insensitive keys, kept in insertion order.
inline constexpr int kNamedListKind = 389;

class IStringList : public IInterface {
  public:
    KWO_INTERFACE("{3B7E6C41-59A2-4F0E-8C31-7A2D9E4B1C10}");
    virtual int GetCount() = 0;
    virtual std::string Get(int index) = 0;  // empty outside the list
    virtual void Set(int index, const std::string& text) = 0;
    virtual int Add(const std::string& text) = 0;
    virtual void Insert(int index, const std::string& text) = 0;
    virtual void Delete(int index) = 0;
    virtual void Clear() = 0;
    virtual int IndexOf(const std::string& text) = 0;  // -1 when absent
    // "name=value" entries.
    virtual std::string GetValue(const std::string& name) = 0;
    virtual void SetValue(const std::string& name, const std::string& value) = 0;
    virtual int IndexOfName(const std::string& name) = 0;
    // The whole list, one entry a line ("\n").
    virtual std::string GetText() = 0;
    virtual void SetText(const std::string& text) = 0;
};

// Text keys with a text value each.
class INamedStringList : public IInterface {
  public:
    KWO_INTERFACE("{3B7E6C41-59A2-4F0E-8C31-7A2D9E4B1C11}");
    virtual void SetOption(int option) = 0;  // 1: an added key replaces an existing one
    virtual int GetCount() = 0;
    virtual int IndexOf(const std::string& key) = 0;
    virtual std::string GetKey(int index) = 0;
    virtual std::string GetValue(int index) = 0;
    virtual std::string ValueOf(const std::string& key) = 0;  // empty when absent
    virtual int Add(const std::string& key, const std::string& value) = 0;
    virtual void Delete(int index) = 0;
    virtual void Clear() = 0;
};

// Text keys with an interface each (the list holds a reference per entry).
class INamedIntfList : public IInterface {
  public:
    KWO_INTERFACE("{3B7E6C41-59A2-4F0E-8C31-7A2D9E4B1C12}");
    virtual int GetCount() = 0;
    virtual int IndexOf(const std::string& key) = 0;
    virtual std::string GetKey(int index) = 0;
    virtual Ref<IInterface> GetItem(int index) = 0;
    virtual Ref<IInterface> ItemOf(const std::string& key) = 0;  // empty when absent
    virtual int Add(const std::string& key, IInterface* item) = 0;
    virtual void Delete(int index) = 0;
    virtual void Clear() = 0;
};

class IListService : public IInterface {
  public:
    KWO_INTERFACE("{3B7E6C41-59A2-4F0E-8C31-7A2D9E4B1C13}");
    virtual Ref<IStringList> NewStringList() = 0;
    virtual Ref<INamedStringList> NewNamedStringList(int kind) = 0;
    virtual Ref<INamedIntfList> NewNamedIntfList(int kind) = 0;
};

}  // namespace kwo

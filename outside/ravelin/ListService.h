#pragma once
// The list service and its lists. Keyed lists of kind kNamedListKind match keys in either case (ASCII);
// every other kind matches them exactly. All keep their entries in insertion order.

#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "framework/services/ListServiceIntf.h"

namespace kwo::ravelin {

class TStringList : public Implements<TStringList, IStringList> {
  public:
    int GetCount() override;
    std::string Get(int index) override;
    void Set(int index, const std::string& text) override;
    int Add(const std::string& text) override;
    void Insert(int index, const std::string& text) override;
    void Delete(int index) override;
    void Clear() override;
    int IndexOf(const std::string& text) override;
    std::string GetValue(const std::string& name) override;
    void SetValue(const std::string& name, const std::string& value) override;
    int IndexOfName(const std::string& name) override;
    std::string GetText() override;
    void SetText(const std::string& text) override;

  private:
    std::vector<std::string> items_;
};

class TNamedStringList : public Implements<TNamedStringList, INamedStringList> {
  public:
    explicit TNamedStringList(int kind) : kind_(kind) {}
    void SetOption(int option) override;
    int GetCount() override;
    int IndexOf(const std::string& key) override;
    std::string GetKey(int index) override;
    std::string GetValue(int index) override;
    std::string ValueOf(const std::string& key) override;
    int Add(const std::string& key, const std::string& value) override;
    void Delete(int index) override;
    void Clear() override;

  private:
    int kind_;
    int option_ = 0;
    std::vector<std::pair<std::string, std::string>> items_;
};

class TNamedIntfList : public Implements<TNamedIntfList, INamedIntfList> {
  public:
    explicit TNamedIntfList(int kind) : kind_(kind) {}
    int GetCount() override;
    int IndexOf(const std::string& key) override;
    std::string GetKey(int index) override;
    Ref<IInterface> GetItem(int index) override;
    Ref<IInterface> ItemOf(const std::string& key) override;
    int Add(const std::string& key, IInterface* item) override;
    void Delete(int index) override;
    void Clear() override;

  private:
    int kind_;
    std::vector<std::pair<std::string, Ref<IInterface>>> items_;
};

class TListService : public Implements<TListService, IListService> {
  public:
    Ref<IStringList> NewStringList() override;
    Ref<INamedStringList> NewNamedStringList(int kind) override;
    Ref<INamedIntfList> NewNamedIntfList(int kind) override;
};

}  // namespace kwo::ravelin

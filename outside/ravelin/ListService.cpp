#include "outside/ravelin/ListService.h"

#include <sstream>

#include "framework/core/TextCodec.h"

namespace kwo::ravelin {

namespace {

template <class V>
bool InRange(const V& v, int index) {
    return index >= 0 && static_cast<size_t>(index) < v.size();
}

bool KeysMatch(int kind, const std::string& a, const std::string& b) {
    return kind == kNamedListKind ? EqualsNoCase(a, b) : a == b;
}

template <class V>
int IndexOfKey(const V& items, int kind, const std::string& key) {
    for (size_t i = 0; i < items.size(); ++i)
        if (KeysMatch(kind, items[i].first, key))
            return static_cast<int>(i);
    return -1;
}

std::string NameOf(const std::string& entry) {
    size_t eq = entry.find('=');
    return eq == std::string::npos ? entry : entry.substr(0, eq);
}

}  // namespace

// ---- TStringList

int TStringList::GetCount() {
    return static_cast<int>(items_.size());
}

std::string TStringList::Get(int index) {
    return InRange(items_, index) ? items_[static_cast<size_t>(index)] : std::string();
}

void TStringList::Set(int index, const std::string& text) {
    if (InRange(items_, index))
        items_[static_cast<size_t>(index)] = text;
}

int TStringList::Add(const std::string& text) {
    items_.push_back(text);
    return static_cast<int>(items_.size()) - 1;
}

void TStringList::Insert(int index, const std::string& text) {
    if (index < 0)
        index = 0;
    if (static_cast<size_t>(index) > items_.size())
        index = static_cast<int>(items_.size());
    items_.insert(items_.begin() + index, text);
}

void TStringList::Delete(int index) {
    if (InRange(items_, index))
        items_.erase(items_.begin() + index);
}

void TStringList::Clear() {
    items_.clear();
}

int TStringList::IndexOf(const std::string& text) {
    for (size_t i = 0; i < items_.size(); ++i)
        if (items_[i] == text)
            return static_cast<int>(i);
    return -1;
}

int TStringList::IndexOfName(const std::string& name) {
    for (size_t i = 0; i < items_.size(); ++i)
        if (items_[i].find('=') != std::string::npos && EqualsNoCase(NameOf(items_[i]), name))
            return static_cast<int>(i);
    return -1;
}

std::string TStringList::GetValue(const std::string& name) {
    int i = IndexOfName(name);
    return i < 0 ? std::string() : items_[static_cast<size_t>(i)].substr(name.size() + 1);
}

void TStringList::SetValue(const std::string& name, const std::string& value) {
    int i = IndexOfName(name);
    if (i >= 0)
        items_[static_cast<size_t>(i)] = NameOf(items_[static_cast<size_t>(i)]) + "=" + value;
    else
        items_.push_back(name + "=" + value);
}

std::string TStringList::GetText() {
    std::string out;
    for (const std::string& s : items_) {
        out += s;
        out += '\n';
    }
    return out;
}

void TStringList::SetText(const std::string& text) {
    items_.clear();
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        items_.push_back(line);
    }
}

// ---- TNamedStringList

void TNamedStringList::SetOption(int option) {
    option_ = option;
}

int TNamedStringList::GetCount() {
    return static_cast<int>(items_.size());
}

int TNamedStringList::IndexOf(const std::string& key) {
    return IndexOfKey(items_, kind_, key);
}

std::string TNamedStringList::GetKey(int index) {
    return InRange(items_, index) ? items_[static_cast<size_t>(index)].first : std::string();
}

std::string TNamedStringList::GetValue(int index) {
    return InRange(items_, index) ? items_[static_cast<size_t>(index)].second : std::string();
}

std::string TNamedStringList::ValueOf(const std::string& key) {
    return GetValue(IndexOf(key));
}

int TNamedStringList::Add(const std::string& key, const std::string& value) {
    if (option_ == 1) {
        if (int i = IndexOf(key); i >= 0) {
            items_[static_cast<size_t>(i)].second = value;
            return i;
        }
    }
    items_.emplace_back(key, value);
    return static_cast<int>(items_.size()) - 1;
}

void TNamedStringList::Delete(int index) {
    if (InRange(items_, index))
        items_.erase(items_.begin() + index);
}

void TNamedStringList::Clear() {
    items_.clear();
}

// ---- TNamedIntfList

int TNamedIntfList::GetCount() {
    return static_cast<int>(items_.size());
}

int TNamedIntfList::IndexOf(const std::string& key) {
    return IndexOfKey(items_, kind_, key);
}

std::string TNamedIntfList::GetKey(int index) {
    return InRange(items_, index) ? items_[static_cast<size_t>(index)].first : std::string();
}

Ref<IInterface> TNamedIntfList::GetItem(int index) {
    return InRange(items_, index) ? items_[static_cast<size_t>(index)].second : Ref<IInterface>();
}

Ref<IInterface> TNamedIntfList::ItemOf(const std::string& key) {
    return GetItem(IndexOf(key));
}

int TNamedIntfList::Add(const std::string& key, IInterface* item) {
    items_.emplace_back(key, Ref<IInterface>(item));
    return static_cast<int>(items_.size()) - 1;
}

void TNamedIntfList::Delete(int index) {
    if (InRange(items_, index))
        items_.erase(items_.begin() + index);
}

void TNamedIntfList::Clear() {
    items_.clear();
}

// ---- TListService

Ref<IStringList> TListService::NewStringList() {
    return Ref<IStringList>(new TStringList());
}

Ref<INamedStringList> TListService::NewNamedStringList(int kind) {
    return Ref<INamedStringList>(new TNamedStringList(kind));
}

Ref<INamedIntfList> TListService::NewNamedIntfList(int kind) {
    return Ref<INamedIntfList>(new TNamedIntfList(kind));
}

}  // namespace kwo::ravelin

#include "outside/frameinfo/DataVO.h"

#include <algorithm>

#include "framework/core/TextCodec.h"

namespace kwo::frame {

TFrameObject::~TFrameObject() = default;

namespace {

std::string Cut(const std::string& name) {
    return name.size() > TDataVO::kMaxNameLength ? name.substr(0, TDataVO::kMaxNameLength) : name;
}

}  // namespace

const TDataVO::Entry* TDataVO::Find(const std::string& name) const {
    const std::string key = Cut(name);
    for (const Entry& e : entries_)
        if (EqualsNoCase(e.name, key))
            return &e;
    return nullptr;
}

void TDataVO::Put(const std::string& name, TValueKind kind, TParamValue value) {
    const std::string key = Cut(name);
    for (Entry& e : entries_) {
        if (EqualsNoCase(e.name, key)) {
            e.kind = kind;
            e.value = std::move(value);
            return;
        }
    }
    entries_.push_back({key, kind, std::move(value)});
}

std::string TDataVO::GetName(int index) const {
    return index >= 0 && index < GetCount() ? entries_[static_cast<size_t>(index)].name : std::string();
}

TValueKind TDataVO::GetKind(int index) const {
    return index >= 0 && index < GetCount() ? entries_[static_cast<size_t>(index)].kind : TValueKind::Text;
}

TFrameObject* TDataVO::GetObject(const std::string& name, TFrameObject* fallback) const {
    const Entry* e = Find(name);
    return e ? static_cast<TFrameObject*>(e->value.scalar.reference) : fallback;
}

std::string TDataVO::GetString(const std::string& name, const std::string& fallback) const {
    const Entry* e = Find(name);
    return e ? e->value.text : fallback;
}

int32_t TDataVO::GetInteger(const std::string& name, int32_t fallback) const {
    const Entry* e = Find(name);
    return e ? e->value.scalar.integer : fallback;
}

double TDataVO::GetFloat(const std::string& name, double fallback) const {
    const Entry* e = Find(name);
    return e ? e->value.scalar.real : fallback;
}

bool TDataVO::GetBoolean(const std::string& name, bool fallback) const {
    const Entry* e = Find(name);
    return e ? (e->value.scalar.bits & 0xFF) != 0 : fallback;
}

double TDataVO::GetDateTime(const std::string& name, double fallback) const {
    return GetFloat(name, fallback);
}

int32_t TDataVO::GetInteger2(const std::string& name, int32_t fallback) const {
    return GetInteger(name, fallback);
}

std::string TDataVO::GetVariant(const std::string& name) const {
    const Entry* e = Find(name);
    return e ? e->value.variant : std::string("0");
}

void* TDataVO::GetPointer(const std::string& name, void* fallback) const {
    const Entry* e = Find(name);
    return e ? e->value.scalar.reference : fallback;
}

void TDataVO::SetObject(const std::string& name, TFrameObject* object) {
    TParamValue v;
    v.scalar.reference = object;
    Put(name, TValueKind::Object, std::move(v));
}

void TDataVO::SetString(const std::string& name, const std::string& value) {
    TParamValue v;
    v.text = value;
    Put(name, TValueKind::Text, std::move(v));
}

void TDataVO::SetInteger(const std::string& name, int32_t value) {
    TParamValue v;
    v.scalar.integer = value;
    Put(name, TValueKind::Integer, std::move(v));
}

void TDataVO::SetFloat(const std::string& name, double value) {
    TParamValue v;
    v.scalar.real = value;
    Put(name, TValueKind::Float, std::move(v));
}

void TDataVO::SetBoolean(const std::string& name, bool value) {
    TParamValue v;
    v.scalar.boolean = value;
    Put(name, TValueKind::Boolean, std::move(v));
}

void TDataVO::SetDateTime(const std::string& name, double value) {
    TParamValue v;
    v.scalar.real = value;
    Put(name, TValueKind::DateTime, std::move(v));
}

void TDataVO::SetInteger2(const std::string& name, int32_t value) {
    TParamValue v;
    v.scalar.integer = value;
    Put(name, TValueKind::Integer2, std::move(v));
}

void TDataVO::SetVariant(const std::string& name, const std::string& value) {
    TParamValue v;
    v.variant = value;
    Put(name, TValueKind::Variant, std::move(v));
}

void TDataVO::SetPointer(const std::string& name, void* value) {
    TParamValue v;
    v.scalar.reference = value;
    Put(name, TValueKind::Pointer, std::move(v));
}

void TDataVO::DeleteValue(const std::string& name) {
    const std::string key = Cut(name);
    auto it = std::find_if(entries_.begin(), entries_.end(),
                           [&](const Entry& e) { return EqualsNoCase(e.name, key); });
    if (it != entries_.end())
        entries_.erase(it);
}

}  // namespace kwo::frame

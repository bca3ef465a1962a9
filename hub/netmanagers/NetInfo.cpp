#include "hub/netmanagers/NetInfo.h"

#include <filesystem>

#include "framework/core/ParamText.h"
#include "framework/core/TextCodec.h"

namespace kwo {

namespace fs = std::filesystem;

Ref<INetFileItem> TNetFileItems::GetItem(int index) {
    if (index < 0 || index >= GetCount())
        return {};
    return items_[static_cast<size_t>(index)];
}

int TNetFileItems::Add(INetFileItem* item) {
    if (!item)
        return -1;
    items_.emplace_back(item);
    return GetCount() - 1;
}

std::string THttpHead::GetField(const std::string& name) {
    for (const auto& [n, v] : fields_)
        if (EqualsNoCase(n, name))
            return v;
    return {};
}

void THttpHead::SetField(const std::string& name, const std::string& value) {
    for (auto& [n, v] : fields_)
        if (EqualsNoCase(n, name)) {
            v = value;
            return;
        }
    fields_.emplace_back(name, value);
}

std::string THttpHead::GetFieldName(int index) {
    if (index < 0 || index >= GetFieldCount())
        return {};
    return fields_[static_cast<size_t>(index)].first;
}

TNetInfo::TNetInfo(ActionSettings settings)
    : settings_(std::move(settings)),
      head_(new THttpHead),
      files_(new TNetFileItems),
      replies_(new TNetFileItems) {
    for (const auto& [name, value] : ParseParams(settings_.head))
        head_->SetField(name, value);
}

TNetInfo::~TNetInfo() {
    RemoveWorkFolder();
}

void TNetInfo::RemoveWorkFolder() {
    if (workFolder_.empty())
        return;
    std::error_code ec;
    fs::remove_all(workFolder_, ec);
    workFolder_.clear();
}

std::string TNetInfo::NewWorkFolder(const std::string& parent, const std::string& id) {
    RemoveWorkFolder();
    replies_->Clear();
    fs::path folder = fs::path(parent) / id;
    fs::create_directories(folder);
    fs::permissions(folder, fs::perms::owner_all, fs::perm_options::replace);
    workFolder_ = folder.string() + "/";
    return workFolder_;
}

}  // namespace kwo

#include "platform/BaseDll.h"

#include <dlfcn.h>

#include <algorithm>
#include <filesystem>

#include "framework/core/Paths.h"
#include "framework/module/ServiceRegistry.h"
#include "framework/records/ServiceTexts.h"

namespace kwo::stage {

namespace {

bool Inside(const std::filesystem::path& file, const std::filesystem::path& folder) {
    std::error_code ec;
    std::filesystem::path f = std::filesystem::weakly_canonical(file, ec);
    std::filesystem::path d = std::filesystem::weakly_canonical(folder, ec);
    if (ec)
        return false;
    auto [end, rest] = std::mismatch(d.begin(), d.end(), f.begin(), f.end());
    return end == d.end();
}

}  // namespace

std::string ProgramFolderText() {
    std::string text = ProgramFolder().string();
    return text.empty() || text.back() == '/' ? text : text + "/";
}

std::string ModuleFolderText() {
    return ModuleFolder();
}

std::string FirstExisting(std::initializer_list<std::string> paths) {
    std::error_code ec;
    std::string last;
    for (const std::string& p : paths) {
        if (std::filesystem::exists(p, ec))
            return p;
        last = p;
    }
    return last;
}

bool TBaseDll::Load() {
    if (handle_)
        return true;
    std::error_code ec;
    if (!std::filesystem::exists(path_, ec)) {
        loadError_ = kFileMissingPrefix + path_;
        return false;
    }
    // Libraries come from the installation only, never from a folder a user could choose.
    if (!Inside(path_, ProgramFolder()) && !Inside(path_, ModuleFolder())) {
        loadError_ = "拒绝装载程序目录之外的组件：" + path_;
        return false;
    }
    handle_ = ::dlopen(path_.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle_) {
        const char* why = ::dlerror();
        loadError_ = why ? why : "dlopen";
        return false;
    }
    for (const char* name : EntryNames())
        if (void* p = ::dlsym(handle_, name))
            entries_.emplace(name, p);
    loadError_.clear();
    return true;
}

void TBaseDll::Unload() noexcept {
    if (!handle_)
        return;
    entries_.clear();
    if (::dlclose(handle_) == 0)
        handle_ = nullptr;
}

}  // namespace kwo::stage

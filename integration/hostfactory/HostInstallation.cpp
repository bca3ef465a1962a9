#include "integration/hostfactory/HostInstallation.h"

#include <dlfcn.h>
#include <stdlib.h>

#include <system_error>

namespace kwo::payroll {

namespace fs = std::filesystem;

namespace {

void Anchor() {}

}  // namespace

THostInstallation THostInstallation::OfThisModule() {
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&Anchor), &info) && info.dli_fname)
        return OfModuleFolder(fs::absolute(info.dli_fname).parent_path());
    return OfModuleFolder(fs::current_path());
}

THostInstallation THostInstallation::OfModuleFolder(const fs::path& folder) {
    THostInstallation out;
    out.moduleFolder = folder.lexically_normal();
    const std::string text = (out.moduleFolder / "").string();
    const std::string marker = "/AppModules/KWOKHD/";
    if (auto at = text.find(marker); at != std::string::npos)
        out.installRoot = fs::path(text.substr(0, at + 1));
    return out;
}

TPrivateFolder::TPrivateFolder() {
    std::error_code ec;
    std::string pattern = (fs::temp_directory_path(ec) / "kwo-payroll-XXXXXX").string();
    if (mkdtemp(pattern.data()))  // mkdtemp makes it 0700
        path_ = pattern;
}

TPrivateFolder::~TPrivateFolder() {
    std::error_code ec;
    if (!path_.empty())
        fs::remove_all(path_, ec);
}

bool EndServiceFactory(void* library) {
    if (!library)
        return false;
    auto end = reinterpret_cast<bool (*)()>(dlsym(library, "UnServiceFactory"));
    if (!end)
        return false;
    end();
    return true;
}

}  // namespace kwo::payroll

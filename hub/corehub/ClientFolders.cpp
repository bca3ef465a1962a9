#include "hub/corehub/ClientFolders.h"

#include <cstdlib>

#include "framework/core/Paths.h"
#include "framework/module/ServiceRegistry.h"

namespace kwo {

std::filesystem::path ResourceFolder() {
    if (const char* dir = std::getenv("KWO_RESOURCE_DIR"); dir && *dir)
        return dir;
    return std::filesystem::path(ModuleFolder()) / "resources";
}

SubAppFolders FoldersOf(const std::string& code) {
    SubAppFolders f;
    f.code = code;
    f.root = ResourceFolder();
    f.path = code == kClientAppCode ? f.root : f.root / "AppModules" / code;
    f.dkdj = ModuleFolder();
    f.userData = DataFolder() / code;
    return f;
}

void CreateDataFolders(const SubAppFolders& folders) {
    for (const char* sub : {"", "DB", "Temp", "QueryData", "Logs"})
        std::filesystem::create_directories(folders.userData / sub);
}

std::string FolderText(const std::filesystem::path& folder) {
    std::string text = folder.lexically_normal().string();
    if (text.empty() || text.back() != '/')
        text += '/';
    return text;
}

}  // namespace kwo

#pragma once
// Where a sub-application's files lie (see SubAppInfoIntf.h for the layout).

#include <filesystem>
#include <string>

namespace kwo {

// The code of the client itself.
inline constexpr const char* kClientAppCode = "KWOKHD";

// The read-only tree shipped with the program: KWO_RESOURCE_DIR when set, else "resources" beside the
// program's modules.
std::filesystem::path ResourceFolder();

struct SubAppFolders {
    std::string code;
    std::filesystem::path path;      // shipped files of the sub-application
    std::filesystem::path root;      // the client's resource root
    std::filesystem::path dkdj;      // the client's programs
    std::filesystem::path userData;  // <data>/<code>
};

// The client's own sub-application lies at the resource root, the others under AppModules/<code>.
SubAppFolders FoldersOf(const std::string& code);

// Makes the per-user folders of a sub-application (user data, DB, Temp, QueryData, Logs). Throws
// std::filesystem::filesystem_error when one cannot be made.
void CreateDataFolders(const SubAppFolders& folders);

// A folder as text with one trailing "/".
std::string FolderText(const std::filesystem::path& folder);

}  // namespace kwo

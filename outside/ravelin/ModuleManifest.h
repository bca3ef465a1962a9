#pragma once
// What a module says of itself: the services it provides (the factory finds them by GUID once it is
// loaded) and the services of other modules it needs. Each module carries its manifest (the export
// KWO_EXPORT_MODULE_MANIFEST, built from the "<module>.manifest" file beside its CMakeLists.txt):
//
//   # comment
//   provides ITaxPayR7Manager {12345678-...}
//   needs IKWO_YKYJ_CategoryManager {12345678-...}
//
// The factory checks at load that the module registered what it provides, and after a configuration
// is loaded that every need is met by a loaded module; the load order of a configuration puts each
// module after the modules it needs (docs/ServiceConfig.md).

#include <string>
#include <string_view>
#include <vector>

#include "framework/core/Guid.h"

namespace kwo::ravelin {

struct ManifestService {
    std::string name;  // the interface's name, for the messages
    Guid guid;
};

struct ModuleManifest {
    std::vector<ManifestService> provides;
    std::vector<ManifestService> needs;
};

// Throws std::runtime_error naming the module and the line of a fault.
ModuleManifest ParseModuleManifest(std::string_view text, const std::string& module);

}  // namespace kwo::ravelin

#include "outside/fenwick/ViewCenters.h"

#include <dlfcn.h>

#include "framework/services/ListServiceIntf.h"

namespace kwo::fenwick {

std::vector<ViewCenter> FindViewCenters(IServiceFactory& factory) {
    std::vector<ViewCenter> centers;
    Ref<IStringList> modules = factory.GetModules();
    for (int i = 0; modules && i < modules->GetCount(); ++i) {
        const std::string path = modules->Get(i);
        // Several modules export the same name, so each is asked through its own handle; NOLOAD takes
        // only one that is loaded already, and the factory's own reference keeps it loaded after dlclose.
        void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
        if (!handle)
            continue;
        // A module offers its screens under the common entry or under a name of its own with the same
        // arguments (the business-income payment screens: ShowScjyPayTaxReceiptsView).
        for (const char* entry : {KWO_EXPORT_INTERNAL_VIEW_CENTER, "ShowScjyPayTaxReceiptsView"})
            if (void* fn = dlsym(handle, entry)) {
                centers.push_back({path, reinterpret_cast<KwoInternalViewCenterFn>(fn)});
                break;
            }
        dlclose(handle);
    }
    return centers;
}

}  // namespace kwo::fenwick

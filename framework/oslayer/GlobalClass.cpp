#include "framework/oslayer/GlobalClass.h"

#include <map>
#include <mutex>
#include <string>
#include <string_view>

namespace {

struct Registry {
    std::mutex mutex;
    // Found by the caller's text as it stands: the service lookups of every call ask by a name too long
    // to copy without an allocation.
    std::map<std::string, void*, std::less<>> classes;
};

Registry& TheRegistry() {
    static Registry r;
    return r;
}

}  // namespace

bool KwoRegisterGlobalClass(const char* name, void* record) {
    if (!name || !record)
        return false;
    auto& r = TheRegistry();
    std::lock_guard lock(r.mutex);
    return r.classes.emplace(name, record).second;
}

void KwoUnregisterGlobalClass(const char* name, void* record) {
    if (!name)
        return;
    auto& r = TheRegistry();
    std::lock_guard lock(r.mutex);
    auto it = r.classes.find(std::string_view(name));
    if (it != r.classes.end() && it->second == record)
        r.classes.erase(it);
}

void* KwoFindGlobalClass(const char* name) {
    if (!name)
        return nullptr;
    auto& r = TheRegistry();
    std::lock_guard lock(r.mutex);
    auto it = r.classes.find(std::string_view(name));
    return it == r.classes.end() ? nullptr : it->second;
}

#include "framework/accessors/RowId.h"

#include <exception>

#include "framework/accessors/GlobalVarsAccess.h"

namespace kwo {

std::string NewRowId() noexcept {
    try {
        if (Ref<IBaseFuncs> funcs = GetBaseFuncs()) {
            std::string id = funcs->NewUniqueID();
            if (!id.empty())
                return id;
        }
    } catch (const std::exception&) {
    }
    Guid g = Guid::New();
    static const char* kHex = "0123456789ABCDEF";
    std::string id;
    for (uint8_t b : g.bytes) {
        id += kHex[b >> 4];
        id += kHex[b & 15];
    }
    return id;
}

}  // namespace kwo

#include "framework/accessors/RowId.h"

#include <exception>

#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/core/HexText.h"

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
    return HexText(std::string_view(reinterpret_cast<const char*>(g.bytes.data()), g.bytes.size()));
}

}  // namespace kwo

#include "framework/core/JsonText.h"

namespace kwo {

std::string JsonMemberText(const nlohmann::json& object, const char* name) {
    auto it = object.find(name);
    if (it == object.end() || it->is_null())
        return {};
    return it->is_string() ? it->get<std::string>() : it->dump();
}

}  // namespace kwo

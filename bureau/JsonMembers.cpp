#include "bureau/JsonMembers.h"

namespace kwo::localbureau {

std::string StringMember(const nlohmann::json& object, const char* name) {
    return object.is_object() && object.contains(name) && object[name].is_string()
               ? object[name].get<std::string>()
               : std::string();
}

}  // namespace kwo::localbureau

#pragma once
// The text of a member of a JSON message, as the messages of the bureau and of the payroll programs
// carry their values: a string as it stands, a number or any other value in its JSON form.

#include <nlohmann/json.hpp>
#include <string>

namespace kwo {

// The member's text; empty when `object` has no member `name` or it is null.
std::string JsonMemberText(const nlohmann::json& object, const char* name);

}  // namespace kwo

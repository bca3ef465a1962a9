#pragma once
// Reading the members of the clients' JSON requests the desks answer: a member that is missing or of
// another kind reads as empty, so that a request short of a field is refused by the desk's own check.

#include <string>

#include <nlohmann/json.hpp>

namespace kwo::localbureau {

// The member's string; empty when |object| is no object or the member is no string.
std::string StringMember(const nlohmann::json& object, const char* name);

}  // namespace kwo::localbureau

#pragma once
// Parameter texts: key=value pairs each closed by ";" ("SERVICEDLL=/opt/x.so;ExecuteType=1;").
// Keys match exactly; a value holding "=" or ";" is written escaped as "&eq%" / "&lim%" and read back
// unescaped, so that any value survives a round trip.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kwo {

using ParamPairs = std::vector<std::pair<std::string, std::string>>;

ParamPairs ParseParams(std::string_view text);
std::string JoinParams(const ParamPairs& pairs);

// The value of a key, empty when absent.
std::string GetParamValue(std::string_view text, std::string_view key);
bool HasParam(std::string_view text, std::string_view key);
// Sets or adds the pair; keeps the other pairs in their order.
std::string SetParamValue(std::string_view text, std::string_view key, std::string_view value);
std::string DeleteParamValue(std::string_view text, std::string_view key);

std::string EscapeParamValue(std::string_view value);
std::string UnescapeParamValue(std::string_view value);

}  // namespace kwo

#pragma once
// The parameter text the frame's message menu passes to the message centre ("key=value;" pairs, "=" and
// ";" inside keys and values written "&eq%" and "&lim%"), and the answer written back into the frame's
// buffer.

#include <cstddef>
#include <string>
#include <string_view>

namespace kwo::inbox {

// The value of `key` (matched without regard to case), un-escaped; empty when the key is absent.
std::string GetEscapedParamValue(std::string_view params, std::string_view key);

// The parameters followed by ";formStyle=0;" into `buffer` of `capacity` bytes: cut to fit (never in
// the middle of a UTF-8 character) and always zero-terminated. Nothing is written without a buffer or
// capacity.
void WriteBackParams(std::string_view params, char* buffer, size_t capacity);

}  // namespace kwo::inbox

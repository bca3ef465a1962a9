#pragma once
// The unique id of a new stored row (its WYID).

#include <string>

namespace kwo {

// The base functions' unique id, or a fresh GUID's 32 hex digits when they give none.
std::string NewRowId();

}  // namespace kwo

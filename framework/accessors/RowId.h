#pragma once
// The id of a new business row.

#include <string>

namespace kwo {

// The service library's unique id, or a fresh GUID text of the same form without one.
std::string NewRowId() noexcept;

}  // namespace kwo

#pragma once
// The months before the current declaration month whose declaration was sent: the months a kind offers
// to copy from or to look back on.

#include <string>

namespace kwo {

// One month per line, each ended by "\r\n", in the order the declaration manager lists its records;
// empty when the records cannot be read (the reason goes to the trace under `owner`).
std::string DeclaredEarlierMonths(const char* owner);

}  // namespace kwo

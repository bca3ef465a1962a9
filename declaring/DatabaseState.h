#pragma once
// Whether a database changed between two moments: what was read from it before may then be taken as
// still standing.

#include <string>

#include "framework/services/TesseraIntf.h"

namespace kwo {

// The database's changes so far as text: any write through the connection, or a commit by another
// one, changes it. Empty when it cannot be had (then nothing may be taken as unchanged).
std::string DatabaseState(IDBMechanism* db);

}  // namespace kwo

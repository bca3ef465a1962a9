#pragma once
// The once-only repairs the old-rules desk runs at its start on what earlier versions left behind.

#include <string>

#include "outside/tessera/TesseraIntf.h"

namespace kwo::olddesk {

// An installation whose only active agent record never got its id (-1): that agent's rows of every
// table move to id 0, in one transaction, all or none. Tables the database lacks are passed over.
// 0 repaired, 1 nothing to repair, -1 failed (the rows stay as they were; the reason traced).
int AmendKJYWRID(IDBMechanism& db);

// The lines of a UserConfig.ini with the retired certificate kinds of one area replaced: a line that
// reads "cryptType=0015" once trimmed becomes "cryptType=0020", "cryptType=0017" becomes
// "cryptType=0006"; other lines stay as they are.
std::string ModifyCryptTypeLines(const std::string& text);

}  // namespace kwo::olddesk

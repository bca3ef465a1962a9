#pragma once
// The declaration status record: whenever a declaration becomes successful, or its payment state
// changes while it is, the declaring module appends a JSON record to the status file "dkdjinfo.ini"
// (one section per agent code, one entry per record under a new unique key) and sets the named event
// "DS_SB_STATUS_CHANGED_2019" (manual reset; the listener, another program, resets it).
//
// The file lives in the user's own data folder (Common/, mode 0700) and is rewritten whole: a
// temporary file beside it, then a rename, under a lock file, so that a reader never meets half an
// entry and two writers never lose one. The event is in the user's own namespace.

#include <string>

#include "declaring/DeclareInfo.h"

namespace kwo {

inline constexpr const char* kDeclareStatusEvent = "DS_SB_STATUS_CHANGED_2019";

struct TDeclareStatusTarget {
    std::string file;   // the status file
    std::string event;  // the named event
};

// DataFolder()/Common/dkdjinfo.ini and the event above.
TDeclareStatusTarget DeclareStatusTarget();

// One status record: its section (the agent's code) and its JSON text.
struct TDeclareStatusRecord {
    std::string section;
    std::string json;
    std::string row;  // the declaration row it stands for (agent, month, count)
};

// Whether storing `info` over the stored flags publishes: the record is declared successfully (SBBZ
// 2, SBFKBZ 3) and its SBBZ, SBFKBZ or KKFKBZ differ from the stored row's.
bool IsStatusChange(IKWO_DeclareInfo* info, int storedSBBZ, int storedSBFKBZ, int storedKKFKBZ);

// The record of `info` with the values of the running client (agent, version, platform, payees) and
// the module's report kind `bblb` ("1" withholding, "3" non-resident); a neighbour that cannot be had
// leaves its value empty ("0" for the flags and counts).
TDeclareStatusRecord BuildDeclareStatusRecord(IKWO_DeclareInfo* info, const std::string& bblb = "1");

// Appends the entry (key: a new unique identifier) and sets the event. False with the reason; the
// event is set whenever the file was written.
bool PublishDeclareStatus(const TDeclareStatusTarget& target, const TDeclareStatusRecord& record,
                          std::string& error);

}  // namespace kwo

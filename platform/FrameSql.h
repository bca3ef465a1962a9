#pragma once
// A statement on one of the frame's database connections, with the caller's values bound.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framework/services/TesseraIntf.h"

namespace kwo::stage {

// The query or command objects of one run; the caller keeps it while it reads the query.
struct TSimAdoQuery {
    explicit TSimAdoQuery(int givenOption = 0) : option(givenOption) {}
    int option;
    bool isQuery = false;
    Ref<IDBCommand> command;
    Ref<IDBQuery> query;
};

using TBoundValues = std::vector<std::pair<std::string, std::string>>;  // parameter name, value

// False with the reason in `error`. A failing command (and an exception) is also written to the
// frame's database log.
bool ExecFrameSQL(const std::string& connectionName, const std::string& sql, const TBoundValues& values,
                  TSimAdoQuery& run, std::string& error, bool isQuery);

}  // namespace kwo::stage

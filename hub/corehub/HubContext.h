#pragma once
// What the hub and the records it hands out share: the current agent, the main database connection and
// the hub's error record. Held through a shared pointer, so that a record a caller keeps stays usable
// after the hub has gone.

#include <filesystem>
#include <memory>
#include <mutex>
#include <string>

#include "framework/records/ErrorInfo.h"
#include "framework/services/BaseFuncsIntf.h"
#include "framework/services/TesseraIntf.h"
#include "hub/corehub/KjywrInfo.h"

namespace kwo {

class HubContext {
  public:
    explicit HubContext(std::filesystem::path databaseFile);

    // The current agent record; its values change, the object stays.
    const Ref<TKjywrInfo>& Agent() const { return agent_; }
    const Ref<IErrorInfo>& Error() const { return error_; }

    // The main connection, opened now when it is not open; empty with the reason in `error`.
    Ref<IDBMechanism> Database(std::string& error);
    // The connection when it is open, else empty (nothing is opened).
    Ref<IDBMechanism> OpenedDatabase();
    const std::filesystem::path& DatabaseFile() const { return databaseFile_; }

    // The factory's "Default" base functions; empty without a service library.
    static Ref<IBaseFuncs> BaseFuncs();

  private:
    std::filesystem::path databaseFile_;
    Ref<TKjywrInfo> agent_;
    Ref<IErrorInfo> error_;
    std::mutex mutex_;
    Ref<IDBMechanism> db_;
};

using HubContextPtr = std::shared_ptr<HubContext>;

}  // namespace kwo

#pragma once
// What a query, a command and their statements ask of the connection they run on: the database handle,
// whether it may run a statement now, and where to record a failure. The connection implements it; the
// statements hold it, so they keep the connection alive without knowing its class.

#include <sqlite3.h>

#include <cstdint>
#include <string>

#include "framework/core/Interface.h"

namespace kwo::tessera {

class IDBConnection : public virtual IInterface {
  public:
    virtual sqlite3* Db() const = 0;
    // Changes at every Close: statements prepared before are gone.
    virtual uint64_t Generation() const = 0;
    // Whether a statement may run now; the reason in `error` when not.
    virtual bool CheckReady(std::string& error) = 0;
    // Records a failed statement's reason (and notices a transaction the database has ended).
    virtual void NoteFailure(const std::string& error) = 0;

  protected:
    ~IDBConnection() = default;
};

}  // namespace kwo::tessera

#pragma once
// The schema upgrade service: brings a client database to the schema of an upgrade file.

#include <string>

#include "framework/module/BusinessObject.h"
#include "framework/services/ProgressViewIntf.h"
#include "framework/services/TesseraIntf.h"

namespace kwo {

class ISchemaLift : public virtual IBusinessObject {
  public:
    KWO_INTERFACE("{DCF6BA48-7A22-409A-9E72-954E7B1BC88D}");
    using Base = IBusinessObject;

    // The latest problem or notice; kept from run to run.
    virtual std::string GetErrorMsg() = 0;
    // Applies every version step of the file that is newer than the database's recorded version, in
    // one transaction. 0 when the run succeeded (also when nothing was pending), -1 when it failed;
    // a failed run leaves the database as it was. `progress` may be null.
    virtual int Execute(const std::string& fileName, IDBMechanism* db, IProgressView* progress) = 0;
};

}  // namespace kwo

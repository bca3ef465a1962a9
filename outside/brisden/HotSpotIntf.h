#pragma once
// Hot-spot collection: timings of the client's steps, data faults and events, appended as lines of
// JSON to "Log/HotSpot.log" in the sub-application's user-data folder (no personal data: names,
// numbers of milliseconds, codes). Nothing throws; a record that cannot be written is traced.

#include <string>

#include "framework/core/Interface.h"

namespace kwo {

class IHotSpotCollector : public IInterface {
  public:
    KWO_INTERFACE("{D8D1919B-676E-4CA0-AD05-1C32CB59DB79}");

    // A step's duration: its name and the elapsed milliseconds as decimal text; `flag` 1 sends it with
    // the next upload.
    virtual void RecordTiming(const std::string& name, const std::string& milliseconds, int flag = 0) = 0;
    // A JSON text that describes faulty data.
    virtual void RecordErrorData(const std::string& json) = 0;
    // An event code ("0100000002") and its text.
    virtual void RecordEvent(const std::string& code, const std::string& text) = 0;
    // The records written since the service started (for the upload and for tests).
    virtual int GetRecordCount() = 0;
};

}  // namespace kwo

#pragma once
// The calculation detail query: the stored rows behind one calculation record (a payee's income kind
// in a month), as a JSON array of row objects whose members are the rows' columns, every value a
// string, every character outside ASCII escaped.

#include <string>

#include "framework/module/BusinessObject.h"
#include "framework/records/ErrorInfo.h"

namespace kwo {

class IYKYJCalcItem;

class IKWO_YKYJ_QueryManager : public virtual IBusinessObject {
  public:
    KWO_INTERFACE("{CA02526A-AAFA-430F-B339-36433D2A244B}");
    using Base = IBusinessObject;

    // The last error (the same record as GetLastError).
    virtual Ref<IErrorInfo> GetErrorInfo() = 0;
    // 0 and the rows in `json` ("[]" when there are none); -1 when the record is missing, names no
    // income item or the query failed (the reason in the last error, or only in the trace). The last
    // error is not cleared at the start.
    virtual int QueryCalcItemMX(IYKYJCalcItem* item, std::string& json) = 0;
    virtual Ref<IErrorInfo> GetLastError() = 0;
};

}  // namespace kwo

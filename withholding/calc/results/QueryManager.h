#pragma once
// The calculation detail query over the income tables joined with the calculation and earlier-period
// tables. One query object of the current connection serves every call: not for concurrent use.

#include <string>

#include "framework/module/BusinessObject.h"
#include "framework/services/TesseraIntf.h"
#include "withholding/calc/results/QueryManagerIntf.h"

namespace kwo {

class TKWO_YKYJ_QueryManager
    : public Extends<TKWO_YKYJ_QueryManager, TBusinessObject, IKWO_YKYJ_QueryManager> {
    KWO_PUBLISHED()
  public:
    TKWO_YKYJ_QueryManager();

    Ref<IErrorInfo> GetErrorInfo() override { return LastError_; }
    int QueryCalcItemMX(IYKYJCalcItem* item, std::string& json) override;
    Ref<IErrorInfo> GetLastError() override { return LastError_; }

  private:
    int DoQueryMXInfo(IYKYJCalcItem* item);
    int DoBuildResult(std::string& json);

    Ref<IErrorInfo> LastError_;
    Ref<IDBQuery> query_;
};

}  // namespace kwo

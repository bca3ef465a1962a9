#pragma once
// The managers of the calculation and the declaration that the category manager hands out beside the
// item managers, with the operations the withholding rows and the category manager call. The services
// of those subsystems extend these interfaces with the rest of their operations.

#include <string>

#include "framework/core/Amount.h"
#include "framework/module/BusinessObject.h"
#include "framework/records/ErrorInfo.h"
#include "withholding/calc/insurance/SYJKBXManagerIntf.h"
#include "withholding/calc/insurance/SYYLBXManagerIntf.h"
#include "withholding/calc/previous/PreviousTaxManagerIntf.h"
#include "withholding/calc/reliefs/JMXXManagerIntf.h"
#include "withholding/calc/results/QueryManagerIntf.h"
#include "withholding/declare/DeclareManagerIntf.h"

namespace kwo {

class IKWO_YKYJ_ZBXZDDKManager : public virtual IBusinessObject {
  public:
    KWO_INTERFACE("{2764092C-6DFE-468A-AD8A-0CE30A2FD4BE}");
    using Base = IBusinessObject;
    virtual Ref<IErrorInfo> GetErrorInfo() = 0;
};

class IKWO_YKYJ_ZBXSYJKBXManager : public virtual IBusinessObject {
  public:
    KWO_INTERFACE("{CEAB2BA9-D58B-4C55-AD80-42E7E707C364}");
    using Base = IBusinessObject;
    virtual Ref<IErrorInfo> GetErrorInfo() = 0;
};

class IKWO_YKYJ_ZBXSYYLBXManager : public virtual IBusinessObject {
  public:
    KWO_INTERFACE("{7FB9EE17-5D9E-4AEA-8796-C780562F88DD}");
    using Base = IBusinessObject;
    virtual Ref<IErrorInfo> GetErrorInfo() = 0;
};

}  // namespace kwo

#pragma once
// The managers of the calculation and the declaration that the category manager hands out beside the
// item managers, with the operations the withholding rows and the category manager call. The services
// of those subsystems extend these interfaces with the rest of their operations.

#include <string>

#include "framework/core/Amount.h"
#include "framework/module/BusinessObject.h"
#include "framework/records/ErrorInfo.h"

namespace kwo {

class IKWO_YKYJ_JMXXManager : public virtual IBusinessObject {
  public:
    KWO_INTERFACE("{8DF24AAF-AB2F-4496-885D-351DB3C30E56}");
    using Base = IBusinessObject;
    virtual Ref<IErrorInfo> GetErrorInfo() = 0;
};

class IKWO_YKYJ_SYJKBXManager : public virtual IBusinessObject {
  public:
    KWO_INTERFACE("{F6909982-3231-4A47-A990-871E0B3666C1}");
    using Base = IBusinessObject;
    virtual Ref<IErrorInfo> GetErrorInfo() = 0;
};

class IKWO_YKYJ_SYYLBXManager : public virtual IBusinessObject {
  public:
    KWO_INTERFACE("{3146E72D-F2F7-4BDA-9CB1-8AFDBAA3A1F2}");
    using Base = IBusinessObject;
    virtual Ref<IErrorInfo> GetErrorInfo() = 0;
    // The monthly maximum of the tax-deferred pension deduction: 1000.00 with the fixed-maximum flag;
    // otherwise a ceiling from the two amounts, at most 1000.00.
    virtual Amount GetSyylbxSx(bool fixedMaximum, Amount amount1, Amount amount2) = 0;
};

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

class IKWO_YKYJ_QueryManager : public virtual IBusinessObject {
  public:
    KWO_INTERFACE("{CA02526A-AAFA-430F-B339-36433D2A244B}");
    using Base = IBusinessObject;
    virtual Ref<IErrorInfo> GetErrorInfo() = 0;
};

// The withholding declaration manager.
class IYKYJDeclareManager : public virtual IBusinessObject {
  public:
    KWO_INTERFACE("{05E9BDA7-7BC4-43E1-8EC2-7931D667FC55}");
    using Base = IBusinessObject;
    // The current declaration income month "yyyyMM".
    virtual std::string GetSDYF() = 0;
    virtual Ref<IErrorInfo> GetErrorInfo() = 0;
    // The current month counts as declared.
    virtual bool IsDeclared() = 0;
    // Drops the cached declaration record of the month.
    virtual void ClearCurrentDeclareInfo() = 0;
};

// The manager of the earlier periods' tax figures.
class IYKYJPreviousTaxManager : public virtual IInterface {
  public:
    KWO_INTERFACE("{3B83108F-6F1A-40AA-857B-951B44250C2D}");
    // The setting "TaxBaseSource" is read afresh at the next question.
    virtual void ResetTaxBaseSource() = 0;
};

}  // namespace kwo

#pragma once
// The code dictionary service: hands out every dictionary, each loaded at its first use and then kept.
//
// No operation throws. A getter whose dictionary cannot load answers empty and leaves the reason in
// GetErrorInfo (the accessors of CodeDictAccess.h turn that into the caller's exception); it never
// hands out an empty dictionary.

#include <string>

#include "framework/dictionaries/CodeDictIntf.h"
#include "framework/dictionaries/FormulaDictIntf.h"
#include "framework/dictionaries/MatchDictIntf.h"
#include "framework/dictionaries/ReliefDictIntf.h"
#include "framework/records/ErrorInfo.h"

namespace kwo {

class ICodeDictService : public virtual IInterface {
  public:
    KWO_INTERFACE("{5E66734C-D7F6-412E-BB11-75A736E78733}");

    virtual Ref<IErrorInfo> GetErrorInfo() = 0;
    // Loads every dictionary now; false with every failure in GetErrorInfo. Run at start so that a
    // broken installation is reported at once.
    virtual bool CheckDictionaries() = 0;
    // Reloads every loaded dictionary in place: holders keep their references and see the new data.
    virtual void UpdateAllDict(int reserved) = 0;
    // True when the configuration table PZB_NEW has rows.
    virtual bool HasPZBNewRecords() = 0;

    virtual Ref<ISDXMCodeDict> GetSDXMCodeDict() = 0;
    virtual Ref<IZZLXCodeDict> GetZZLXCodeDict() = 0;
    virtual Ref<IGJDQCodeDict> GetGJDQCodeDict() = 0;
    virtual Ref<IRZSGCYLXCodeDict> GetRZSGCYLXCodeDict() = 0;
    virtual Ref<IZHCSCodeDict> GetZHCSCodeDict() = 0;
    virtual Ref<IJSGSCodeDict> GetJSGSCodeDict() = 0;
    virtual Ref<IXDSLCodeDict> GetXDSLCodeDict() = 0;
    virtual Ref<IJMXXYHCodeDict> GetJMXXYHCodeDict() = 0;
    virtual Ref<IJMXXCodeDict> GetJMXXCodeDict() = 0;
    virtual Ref<IHZSBKTXXCodeDict> GetHZSBKTXXCodeDict() = 0;
    virtual Ref<IYXLZJZECodeDict> GetYXLZJZECodeDict() = 0;
    virtual Ref<ISIFUCodeDict> GetSIFUCodeDict() = 0;
    virtual Ref<IFollowHelpCodeDict> GetFollowHelpCodeDict() = 0;
    virtual Ref<IInterLigentMatchDict> GetInterLigentMatchDict() = 0;
    virtual Ref<IXZQHDMCodeDict> GetXZQHDMCodeDict() = 0;
    virtual Ref<IJZDZCodeDict> GetJZDZCodeDict() = 0;
    virtual Ref<IZXFJKCCodeDict> GetZXFJKCCodeDict() = 0;
    virtual Ref<IEduPhaseCodeDict> GetEduPhaseCodeDict() = 0;
    virtual Ref<IRelationShipCodeDict> GetRelationShipCodeDict() = 0;
    virtual Ref<IJXJYLXCodeDict> GetJXJYLXCodeDict() = 0;
    virtual Ref<IJNRYZYZGCodeDict> GetJNRYZYZGCodeDict() = 0;
    virtual Ref<IZYJSRYZYZGCodeDict> GetZYJSRYZYZGCodeDict() = 0;
    virtual Ref<IFWZSLXCodeDict> GetFWZSLXCodeDict() = 0;
    virtual Ref<IDKFSCodeDict> GetDKFSCodeDict() = 0;
    virtual Ref<ICZFLXCodeDict> GetCZFLXCodeDict() = 0;
    virtual Ref<INSRSFCodeDict> GetNSRSFCodeDict() = 0;
    virtual Ref<ISYLRFTFSCodeDict> GetSYLRFTFSCodeDict() = 0;
    virtual Ref<IZFZJDKJECodeDict> GetZFZJDKJECodeDict() = 0;
    virtual Ref<IBaseCodeDict> GetZIWUCodeDict() = 0;
    virtual Ref<IBaseCodeDict> GetXELICodeDict() = 0;
    virtual Ref<IBaseCodeDict> GetZIYECodeDict() = 0;
    virtual Ref<IBaseCodeDict> GetNSRZTCodeDict() = 0;
    virtual Ref<IBaseCodeDict> GetNSRXBCodeDict() = 0;
    virtual Ref<IBaseCodeDict> GetBanksCodeDict() = 0;
    virtual Ref<IXTCSCodeDict> GetXTCSCodeDict() = 0;
    virtual Ref<ISSSYCodeDict> GetSSSYCodeDict() = 0;
    virtual Ref<IFQBALXCodeDict> GetFQBALXCodeDict() = 0;
    virtual Ref<IDYBASBLBCodeDict> GetDYBASBLBCodeDict() = 0;
    virtual Ref<IDYBASJLBCodeDict> GetDYBASJLBCodeDict() = 0;
    virtual Ref<IDYBAJSCGCodeDict> GetDYBAJSCGCodeDict() = 0;
    virtual Ref<ITaxDeductCodeDict> GetTaxDeductCodeDict() = 0;

  protected:
    ~ICodeDictService() = default;
};

}  // namespace kwo

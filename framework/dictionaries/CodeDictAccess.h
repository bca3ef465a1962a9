#pragma once
// A module's way to the code dictionaries: the service, and one getter per dictionary.
//
// Linked into each module (a static library with hidden symbols), so every module keeps its own cache
// cell. The cell holds the service only (the factory's registration keeps it alive); the dictionaries
// are asked of the service at each call, so a reloaded dictionary is seen at once.
//
// GetCodeDictService throws ServiceUnavailable("创建编码字典访问接口失败！…") when the service can be
// neither found nor created; a dictionary getter throws ServiceUnavailable with the service's reason
// when the dictionary cannot load.

#include "framework/dictionaries/CodeDictServiceIntf.h"
#include "framework/module/ServiceLocator.h"

namespace kwo {

ICodeDictService* GetCodeDictService();

Ref<ISDXMCodeDict> GetSDXMCodeDict();
Ref<IZZLXCodeDict> GetZZLXCodeDict();
Ref<IGJDQCodeDict> GetGJDQCodeDict();
Ref<IRZSGCYLXCodeDict> GetRZSGCYLXCodeDict();
Ref<IZHCSCodeDict> GetZHCSCodeDict();
Ref<IJSGSCodeDict> GetJSGSCodeDict();
Ref<IXDSLCodeDict> GetXDSLCodeDict();
Ref<IJMXXYHCodeDict> GetJMXXYHCodeDict();
Ref<IJMXXCodeDict> GetJMXXCodeDict();
Ref<IHZSBKTXXCodeDict> GetHZSBKTXXCodeDict();
Ref<IYXLZJZECodeDict> GetYXLZJZECodeDict();
Ref<ISIFUCodeDict> GetSIFUCodeDict();
Ref<IFollowHelpCodeDict> GetFollowHelpCodeDict();
Ref<IInterLigentMatchDict> GetInterLigentMatchDict();
Ref<IXZQHDMCodeDict> GetXZQHDMCodeDict();
Ref<IJZDZCodeDict> GetJZDZCodeDict();
Ref<IZXFJKCCodeDict> GetZXFJKCCodeDict();
Ref<IEduPhaseCodeDict> GetEduPhaseCodeDict();
Ref<IRelationShipCodeDict> GetRelationShipCodeDict();
Ref<IJXJYLXCodeDict> GetJXJYLXCodeDict();
Ref<IJNRYZYZGCodeDict> GetJNRYZYZGCodeDict();
Ref<IZYJSRYZYZGCodeDict> GetZYJSRYZYZGCodeDict();
Ref<IFWZSLXCodeDict> GetFWZSLXCodeDict();
Ref<IDKFSCodeDict> GetDKFSCodeDict();
Ref<ICZFLXCodeDict> GetCZFLXCodeDict();
Ref<INSRSFCodeDict> GetNSRSFCodeDict();
Ref<ISYLRFTFSCodeDict> GetSYLRFTFSCodeDict();
Ref<IZFZJDKJECodeDict> GetZFZJDKJECodeDict();
Ref<IBaseCodeDict> GetZIWUCodeDict();
Ref<IBaseCodeDict> GetXELICodeDict();
Ref<IBaseCodeDict> GetZIYECodeDict();
Ref<IBaseCodeDict> GetNSRZTCodeDict();
Ref<IBaseCodeDict> GetNSRXBCodeDict();
Ref<IBaseCodeDict> GetBanksCodeDict();
Ref<IXTCSCodeDict> GetXTCSCodeDict();
Ref<ISSSYCodeDict> GetSSSYCodeDict();
Ref<IFQBALXCodeDict> GetFQBALXCodeDict();
Ref<IDYBASBLBCodeDict> GetDYBASBLBCodeDict();
Ref<IDYBASJLBCodeDict> GetDYBASJLBCodeDict();
Ref<IDYBAJSCGCodeDict> GetDYBAJSCGCodeDict();
Ref<ITaxDeductCodeDict> GetTaxDeductCodeDict();

// The class of a working city's rent standard, as the dated deduction standards name it ("0205.1" to
// "0205.3"), found by the city's amount in the rent dictionary; empty for a city the dictionary lacks.
std::string RentCityClass(const std::string& city);

}  // namespace kwo

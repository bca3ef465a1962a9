#include "framework/dictionaries/CodeDictAccess.h"

#include "framework/accessors/CacheCell.h"

namespace kwo {

namespace {

CacheCell<ICodeDictService> g_codeDictService;

template <class I>
Ref<I> Require(Ref<I> (ICodeDictService::*getter)()) {
    return RequireOf(GetCodeDictService(), getter);
}

}  // namespace

ICodeDictService* GetCodeDictService() {
    return GetCachedService(g_codeDictService.service, "创建编码字典访问接口失败！");
}

Ref<ISDXMCodeDict> GetSDXMCodeDict() {
    return Require(&ICodeDictService::GetSDXMCodeDict);
}
Ref<IZZLXCodeDict> GetZZLXCodeDict() {
    return Require(&ICodeDictService::GetZZLXCodeDict);
}
Ref<IGJDQCodeDict> GetGJDQCodeDict() {
    return Require(&ICodeDictService::GetGJDQCodeDict);
}
Ref<IRZSGCYLXCodeDict> GetRZSGCYLXCodeDict() {
    return Require(&ICodeDictService::GetRZSGCYLXCodeDict);
}
Ref<IZHCSCodeDict> GetZHCSCodeDict() {
    return Require(&ICodeDictService::GetZHCSCodeDict);
}
Ref<IJSGSCodeDict> GetJSGSCodeDict() {
    return Require(&ICodeDictService::GetJSGSCodeDict);
}
Ref<IXDSLCodeDict> GetXDSLCodeDict() {
    return Require(&ICodeDictService::GetXDSLCodeDict);
}
Ref<IJMXXYHCodeDict> GetJMXXYHCodeDict() {
    return Require(&ICodeDictService::GetJMXXYHCodeDict);
}
Ref<IJMXXCodeDict> GetJMXXCodeDict() {
    return Require(&ICodeDictService::GetJMXXCodeDict);
}
Ref<IHZSBKTXXCodeDict> GetHZSBKTXXCodeDict() {
    return Require(&ICodeDictService::GetHZSBKTXXCodeDict);
}
Ref<IYXLZJZECodeDict> GetYXLZJZECodeDict() {
    return Require(&ICodeDictService::GetYXLZJZECodeDict);
}
Ref<ISIFUCodeDict> GetSIFUCodeDict() {
    return Require(&ICodeDictService::GetSIFUCodeDict);
}
Ref<IFollowHelpCodeDict> GetFollowHelpCodeDict() {
    return Require(&ICodeDictService::GetFollowHelpCodeDict);
}
Ref<IInterLigentMatchDict> GetInterLigentMatchDict() {
    return Require(&ICodeDictService::GetInterLigentMatchDict);
}
Ref<IXZQHDMCodeDict> GetXZQHDMCodeDict() {
    return Require(&ICodeDictService::GetXZQHDMCodeDict);
}
Ref<IJZDZCodeDict> GetJZDZCodeDict() {
    return Require(&ICodeDictService::GetJZDZCodeDict);
}
Ref<IZXFJKCCodeDict> GetZXFJKCCodeDict() {
    return Require(&ICodeDictService::GetZXFJKCCodeDict);
}
Ref<IEduPhaseCodeDict> GetEduPhaseCodeDict() {
    return Require(&ICodeDictService::GetEduPhaseCodeDict);
}
Ref<IRelationShipCodeDict> GetRelationShipCodeDict() {
    return Require(&ICodeDictService::GetRelationShipCodeDict);
}
Ref<IJXJYLXCodeDict> GetJXJYLXCodeDict() {
    return Require(&ICodeDictService::GetJXJYLXCodeDict);
}
Ref<IJNRYZYZGCodeDict> GetJNRYZYZGCodeDict() {
    return Require(&ICodeDictService::GetJNRYZYZGCodeDict);
}
Ref<IZYJSRYZYZGCodeDict> GetZYJSRYZYZGCodeDict() {
    return Require(&ICodeDictService::GetZYJSRYZYZGCodeDict);
}
Ref<IFWZSLXCodeDict> GetFWZSLXCodeDict() {
    return Require(&ICodeDictService::GetFWZSLXCodeDict);
}
Ref<IDKFSCodeDict> GetDKFSCodeDict() {
    return Require(&ICodeDictService::GetDKFSCodeDict);
}
Ref<ICZFLXCodeDict> GetCZFLXCodeDict() {
    return Require(&ICodeDictService::GetCZFLXCodeDict);
}
Ref<INSRSFCodeDict> GetNSRSFCodeDict() {
    return Require(&ICodeDictService::GetNSRSFCodeDict);
}
Ref<ISYLRFTFSCodeDict> GetSYLRFTFSCodeDict() {
    return Require(&ICodeDictService::GetSYLRFTFSCodeDict);
}
Ref<IZFZJDKJECodeDict> GetZFZJDKJECodeDict() {
    return Require(&ICodeDictService::GetZFZJDKJECodeDict);
}
Ref<IBaseCodeDict> GetZIWUCodeDict() {
    return Require(&ICodeDictService::GetZIWUCodeDict);
}
Ref<IBaseCodeDict> GetXELICodeDict() {
    return Require(&ICodeDictService::GetXELICodeDict);
}
Ref<IBaseCodeDict> GetZIYECodeDict() {
    return Require(&ICodeDictService::GetZIYECodeDict);
}
Ref<IBaseCodeDict> GetNSRZTCodeDict() {
    return Require(&ICodeDictService::GetNSRZTCodeDict);
}
Ref<IBaseCodeDict> GetNSRXBCodeDict() {
    return Require(&ICodeDictService::GetNSRXBCodeDict);
}
Ref<IBaseCodeDict> GetBanksCodeDict() {
    return Require(&ICodeDictService::GetBanksCodeDict);
}
Ref<IXTCSCodeDict> GetXTCSCodeDict() {
    return Require(&ICodeDictService::GetXTCSCodeDict);
}
Ref<ISSSYCodeDict> GetSSSYCodeDict() {
    return Require(&ICodeDictService::GetSSSYCodeDict);
}
Ref<IFQBALXCodeDict> GetFQBALXCodeDict() {
    return Require(&ICodeDictService::GetFQBALXCodeDict);
}
Ref<IDYBASBLBCodeDict> GetDYBASBLBCodeDict() {
    return Require(&ICodeDictService::GetDYBASBLBCodeDict);
}
Ref<IDYBASJLBCodeDict> GetDYBASJLBCodeDict() {
    return Require(&ICodeDictService::GetDYBASJLBCodeDict);
}
Ref<IDYBAJSCGCodeDict> GetDYBAJSCGCodeDict() {
    return Require(&ICodeDictService::GetDYBAJSCGCodeDict);
}
Ref<ITaxDeductCodeDict> GetTaxDeductCodeDict() {
    return Require(&ICodeDictService::GetTaxDeductCodeDict);
}

std::string RentCityClass(const std::string& city) {
    // The classes are told apart by the standards of the rent dictionary's own year.
    const Amount amount = GetZFZJDKJECodeDict()->GetAmount(city);
    for (const char* kind : {"0205.1", "0205.2", "0205.3"})
        if (amount > Amount() && amount == GetZHCSCodeDict()->GetZXFJKCBZ(kind, "201901"))
            return kind;
    return {};
}

}  // namespace kwo

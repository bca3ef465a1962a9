#pragma once
// The front door of the withholding module as its callers find it by GUID: one manager per income kind
// and one each of the relief, insurance, declaration and query managers (CategoryManager.h keeps the
// module's own class).

#include "withholding/items/NeighbourManagers.h"
#include "withholding/items/TaxItemManagerIntf.h"

namespace kwo {

class IKWO_YKYJ_CategoryManager : public virtual IBusinessObject {
  public:
    KWO_INTERFACE("{0688C2F6-B7AE-4D0F-9565-F680E8C8BF2E}");
    using Base = IBusinessObject;

    // Each getter creates its manager at its first call and answers the same one afterwards.
    virtual Ref<IKWO_YKYJ_TaxItemManagerGZXJ> GetTaxItemManagerGZXJ() = 0;
    virtual Ref<IKWO_YKYJ_TaxItemManagerLWBC> GetTaxItemManagerLWBC() = 0;
    virtual Ref<IKWO_YKYJ_TaxItemManagerGCSD> GetTaxItemManagerGCSD() = 0;
    virtual Ref<IKWO_YKYJ_TaxItemManagerTXQSYFSD> GetTaxItemManagerTXQSYFSD() = 0;
    virtual Ref<IKWO_YKYJ_JMXXManager> GetJMXXManager() = 0;
    virtual Ref<IKWO_YKYJ_SYJKBXManager> GetSYJKBXManager() = 0;
    virtual Ref<IKWO_YKYJ_SYYLBXManager> GetSYYLBXManager() = 0;
    virtual Ref<IKWO_YKYJ_ZBXZDDKManager> GetZBXZDDKManager() = 0;
    virtual Ref<IKWO_YKYJ_ZBXSYJKBXManager> GetZBXSYJKBXManager() = 0;
    virtual Ref<IKWO_YKYJ_ZBXSYYLBXManager> GetZBXSYYLBXManager() = 0;
    virtual Ref<IYKYJDeclareManager> GetDeclareManager() = 0;
    virtual Ref<IKWO_YKYJ_QueryManager> GetQueryManager() = 0;
    // Empties the rows in memory of every income-kind manager, drops the declaration manager's record
    // of the month and makes the earlier-periods manager read its source setting again. 0, or -1 (traced)
    // at the first step that fails.
    virtual int ReSet() = 0;
    virtual Ref<IKWO_YKYJ_TaxItemManagerQNJ> GetTaxItemManagerQNJ() = 0;
    virtual Ref<IKWO_YKYJ_TaxItemManagerNJLQ> GetTaxItemManagerNJLQ() = 0;
    virtual Ref<IKWO_YKYJ_TaxItemManagerTQTX> GetTaxItemManagerTQTX() = 0;
    virtual Ref<IKWO_YKYJ_TaxItemManagerJCLDHTYCXBC> GetTaxItemManagerJCLDHTYCXBC() = 0;
    virtual Ref<IKWO_YKYJ_TaxItemManagerGQJL> GetTaxItemManagerGQJL() = 0;
    virtual Ref<IKWO_YKYJ_TaxItemManagerLWBCAccumulate> GetTaxItemManagerLWBCAccumulate() = 0;
    virtual Ref<IKWO_YKYJ_TaxItemManagerHZXM> GetTaxItemManagerHZXM() = 0;
};
// The withholding kinds' manager cannot be had from the service factory.
inline constexpr const char* kWithholdingCategoryManagerUnavailableText = "创建预扣预缴类别管理接口失败！";

// The module's manager, or one of its kind managers, cannot be had.
inline constexpr const char* kItemManagerUnavailableText = "创建所得项目管理接口失败！";
inline constexpr const char* kItemManagerMissingText = "获取所得项目管理接口失败";

}  // namespace kwo

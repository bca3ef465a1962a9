#pragma once
// The tax-deferred pension insurance platform manager (ZBXSYYLBXManagerIntf.h).

#include <string>
#include <vector>

#include "withholding/declare/platform/PlatformManager.h"
#include "withholding/declare/platform/ZBXSYYLBXItem.h"

namespace kwo {

namespace platform {

// The pension insurance kind: one account (SYYLZHBH with BSJYM) of a payee.
struct PensionPlatform {
    using ItemClass = TKWO_YKYJ_ZBXSYYLBXItem;
    KWO_PLATFORM_KIND_STEPS(SYYLBX)
};

}  // namespace platform

class TKWO_YKYJ_ZBXSYYLBXManager : public platform::TPlatformManager<platform::PensionPlatform> {
  public:
    KWO_PLATFORM_EXCHANGE_OVERRIDES(SYYLBX)
    Ref<IKWO_YKYJ_ZBXSYYLBXQueryCondition> NewQueryCondition() override {
        return Ref<IKWO_YKYJ_ZBXSYYLBXQueryCondition>(new TKWO_YKYJ_ZBXSYYLBXQueryCondition);
    }
    int GenerateData(IKWO_DeclareInfo* info, std::string& body, IProgressView* progress) override;
};

}  // namespace kwo

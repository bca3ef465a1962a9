#pragma once
// The commercial health insurance platform manager (ZBXSYJKBXManagerIntf.h).

#include <string>
#include <vector>

#include "withholding/declare/platform/PlatformManager.h"
#include "withholding/declare/platform/ZBXSYJKBXItem.h"

namespace kwo {

namespace platform {

// The health insurance kind: one policy (SYSBM) of a payee.
struct HealthPlatform {
    using ItemClass = TKWO_YKYK_ZBXSYJKBXItem;
    KWO_PLATFORM_KIND_STEPS(SYJKBX)
};

}  // namespace platform

class TKWO_YKYJ_ZBXSYJKBXManager : public platform::TPlatformManager<platform::HealthPlatform> {
  public:
    KWO_PLATFORM_EXCHANGE_OVERRIDES(SYJKBX)
    std::string GetBDZTCaptionByCode(const std::string& code) override { return ZBXBDZTCaption(code); }
    std::string GetBDZTCodeByCaption(const std::string& caption) override { return ZBXBDZTCode(caption); }
    std::string GetBDZTCaptionList() override { return "全部\r\n有效\r\n中止\r\n终止"; }
    Ref<IKWO_YKYJ_ZBXSYJKBXQueryCondition> NewQueryCondition() override;
    int GenerateData(IKWO_DeclareInfo* info, std::string& body, IProgressView* progress) override;
};

}  // namespace kwo

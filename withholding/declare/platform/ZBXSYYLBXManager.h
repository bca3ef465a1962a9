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
    using Manager = IKWO_YKYJ_ZBXSYYLBXManager;
    using ItemClass = TKWO_YKYJ_ZBXSYYLBXItem;
    static constexpr const char* kClass = "TKWO_YKYJ_ZBXSYYLBXManager";
    KWO_PLATFORM_KIND_STEPS()
};

}  // namespace platform

class TKWO_YKYJ_ZBXSYYLBXManager : public platform::TPlatformManager<platform::PensionPlatform> {
  public:
    int DownLoadSYYLBXXX(Ref<IKWO_YKYJ_ZBXSYYLBXItems>& items, IProgressView* progress) override {
        return Download(items, progress);
    }
    int UpLoadSYYLBXXX(IKWO_DeclareInfo* info, IProgressView* progress) override {
        return Upload(info, progress);
    }
    Ref<IKWO_YKYJ_ZBXSYYLBXQueryCondition> NewQueryCondition() override {
        return Ref<IKWO_YKYJ_ZBXSYYLBXQueryCondition>(new TKWO_YKYJ_ZBXSYYLBXQueryCondition);
    }
    int GenerateData(IKWO_DeclareInfo* info, std::string& body, IProgressView* progress) override;
};

}  // namespace kwo

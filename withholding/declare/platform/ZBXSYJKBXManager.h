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
    using Manager = IKWO_YKYJ_ZBXSYJKBXManager;
    using ItemClass = TKWO_YKYK_ZBXSYJKBXItem;
    static constexpr const char* kClass = "TKWO_YKYJ_ZBXSYJKBXManager";
    KWO_PLATFORM_KIND_STEPS()
};

}  // namespace platform

class TKWO_YKYJ_ZBXSYJKBXManager : public platform::TPlatformManager<platform::HealthPlatform> {
  public:
    int DownLoadSYJKBXXX(Ref<IKWO_YKYJ_ZBXSYJKBXItems>& items, IProgressView* progress) override {
        return Download(items, progress);
    }
    int UpLoadSYJKBXXX(IKWO_DeclareInfo* info, IProgressView* progress) override {
        return Upload(info, progress);
    }
    std::string GetBDZTCaptionByCode(const std::string& code) override { return ZBXBDZTCaption(code); }
    std::string GetBDZTCodeByCaption(const std::string& caption) override { return ZBXBDZTCode(caption); }
    std::string GetBDZTCaptionList() override { return "全部\r\n有效\r\n中止\r\n终止"; }
    Ref<IKWO_YKYJ_ZBXSYJKBXQueryCondition> NewQueryCondition() override;
    int GenerateData(IKWO_DeclareInfo* info, std::string& body, IProgressView* progress) override;
};

}  // namespace kwo

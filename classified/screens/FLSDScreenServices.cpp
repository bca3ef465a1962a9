#include "classified/screens/FLSDScreenServices.h"

#include "classified/ClassifiedTexts.h"
#include "classified/service/FLSDDeclareManagerIntf.h"
#include "classified/service/FLSDKindInfo.h"
#include "framework/accessors/CachedService.h"
#include "outside/brisden/FillModeIntf.h"

namespace kwo::flsdscreens {

namespace {

// A kind's row of the kinds' table as the screens know it.
#define KWO_FLSD_SCREEN_KIND(NAME, MANAGER, SDXM, RATE, STORES_PRODUCT, NAMES, OFFER) \
    KWO_SCREEN_KIND(FLSD, NAME, OFFER, NAMES.accessFailure)

const FLSDScreenKind kKinds[] = {KWO_FLSD_KIND_TABLE(KWO_FLSD_SCREEN_KIND)};

#undef KWO_FLSD_SCREEN_KIND

}  // namespace

std::span<const FLSDScreenKind> FLSDScreenKinds() {
    return kKinds;
}

const FLSDScreenKind* FindScreenKind(const std::string& name) {
    return ui::FindScreenKind(FLSDScreenKinds(), name);
}

Ref<IKWO_FLSD_TaxItemManager> GetKindManager(const FLSDScreenKind& kind, std::string& message) {
    return ui::GetKindManager(kind, message, [](IKWO_FLSD_TaxItemManager& m) { return m.IsInitialized(); });
}

ui::TDeclareSums KindSums(IKWO_FLSD_TaxItemManager& manager) {
    using M = IKWO_FLSD_TaxItemManager;
    return ui::SumsOf<&M::CurrentTotalRS, &M::CurrentTotalSRE, &M::CurrentTotalYNSE, &M::CurrentTotalYINGKJSE,
                      &M::CurrentTotalYKJSE, &M::CurrentTotalYBTSE>(manager);
}

Ref<IKWO_FLSD_CategoryManager> CategoryManager() noexcept {
    return ObtainCachedService<IKWO_FLSD_CategoryManager>(kFillModeManagerUnavailableText,
                                                          "[CategoryManager]");
}

Ref<IKWO_FLSD_DeclareManager> DeclareManager(std::string& message) {
    Ref<IKWO_FLSD_CategoryManager> categories = CategoryManager();
    Ref<IKWO_FLSD_DeclareManager> manager = categories ? categories->GetDeclareManager() : nullptr;
    if (!manager)
        message = kFLSDDeclareManagerUnavailableText;
    return manager;
}

Ref<IKWO_FLSD_JMXXManager> ReliefManager() noexcept {
    return ObtainCachedService<IKWO_FLSD_JMXXManager>("创建减免事项附表管理接口失败！",
                                                      "[KWO_FLSD_JMXXManager]");
}

Ref<IKWO_FLSD_JZXXManager> DonationManager() noexcept {
    return ObtainCachedService<IKWO_FLSD_JZXXManager>("创建捐赠扣除附表管理接口失败！",
                                                      "[KWO_FLSD_JZXXManager]");
}

Ref<IFLSD_GQZRFB_Manager> GQZRFormManager() noexcept {
    return ObtainCachedService<IFLSD_GQZRFB_Manager>(kFLSDEquityFormUnavailableText, "[FLSD_GQZRFB_Manager]");
}

std::string CurrentSDYF() {
    std::string message;
    Ref<IKWO_FLSD_DeclareManager> declare = DeclareManager(message);
    return declare ? declare->GetSDYF() : std::string();
}

}  // namespace kwo::flsdscreens

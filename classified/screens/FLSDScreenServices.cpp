#include "classified/screens/FLSDScreenServices.h"

#include <array>

#include "framework/accessors/CachedService.h"

namespace kwo::flsdscreens {

namespace {

// A kind's row: its list's function code and opener, its name, and its manager's failure text; the
// manager is the kind's interface, traced under its name.
#define KWO_FLSD_SCREEN_KIND(CODE, OPENER, KIND, TEXT)                                                  \
    {                                                                                                   \
        CODE, OPENER, #KIND, &ui::AccessKind<IKWO_FLSD_TaxItemManager, IKWO_FLSD_TaxItemManager##KIND>, \
            TEXT, "[KWO_FLSD_TaxItemManager" #KIND "]"                                                  \
    }

const std::array<FLSDScreenKind, 8> kKinds{{
    KWO_FLSD_SCREEN_KIND("05-02-01-00", "ShowLGHList", LGH, "创建利息股息红利所得管理接口失败！"),
    KWO_FLSD_SCREEN_KIND("05-02-02-00", "ShowCCZLList", CCZL, "创建其他财产租赁所得管理接口失败！"),
    KWO_FLSD_SCREEN_KIND("05-02-03-00", "ShowCCPMList", PMSD, "创建财产拍卖所得管理接口失败！"),
    KWO_FLSD_SCREEN_KIND("05-02-04-00", "ShowGQZRList", GQZR, "创建股权转让所得管理接口失败！"),
    KWO_FLSD_SCREEN_KIND("05-02-05-00", "ShowQTCCZRList", CCZR, "创建其他财产转让所得管理接口失败！"),
    KWO_FLSD_SCREEN_KIND("05-02-06-00", "ShowORSDList", ORSD, "创建偶然所得管理接口失败！"),
    KWO_FLSD_SCREEN_KIND("05-02-07-00", "ShowSYYLList", SYYL, "创建税收递延型商业养老金管理接口失败！"),
    KWO_FLSD_SCREEN_KIND("05-02-08-00", "ShowQTSDList", QTSD, "创建其他所得管理接口失败！"),
}};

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
    return ObtainCachedService<IKWO_FLSD_CategoryManager>("创建填写报表模式管理接口失败！",
                                                          "[CategoryManager]");
}

Ref<IKWO_FLSD_DeclareManager> DeclareManager(std::string& message) {
    Ref<IKWO_FLSD_CategoryManager> categories = CategoryManager();
    Ref<IKWO_FLSD_DeclareManager> manager = categories ? categories->GetDeclareManager() : nullptr;
    if (!manager)
        message = "创建分类所得申报管理接口失败！";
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
    return ObtainCachedService<IFLSD_GQZRFB_Manager>("创建分类所得股权转让附表管理接口失败！",
                                                     "[FLSD_GQZRFB_Manager]");
}

std::string CurrentSDYF() {
    std::string message;
    Ref<IKWO_FLSD_DeclareManager> declare = DeclareManager(message);
    return declare ? declare->GetSDYF() : std::string();
}

}  // namespace kwo::flsdscreens

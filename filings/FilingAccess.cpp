#include "filings/FilingAccess.h"

#include <exception>
#include <string>

#include "filings/filingservice/DYBAManager.h"
#include "filings/filingservice/FQBADeclareInfoMgr.h"
#include "filings/filingservice/FQBAManager.h"
#include "filings/filingservice/KJCGManagers.h"
#include "framework/accessors/CacheCell.h"
#include "framework/module/Trace.h"

namespace kwo {

namespace {

CacheCell<IKWO_YHBA_DYBAManager> g_deferred;
CacheCell<IKWO_YHBA_FQBADeclareInfoMgr> g_declareInfos;
CacheCell<IKWO_YHBA_FQBAManager> g_items;
CacheCell<IKWO_YHBA_KJCGBAManager> g_equity;
CacheCell<IKWO_YHBA_KJCGZHXJJLBAManager> g_cash;

}  // namespace

IKWO_YHBA_DYBAManager* GetKWO_YHBA_DYBAManager() noexcept {
    return ObtainCachedService(g_deferred, kDeferredFilingManagerUnavailableText, "[GetKWO_YHBA_DYBAManager]")
        .get();
}

IKWO_YHBA_FQBADeclareInfoMgr* GetKWO_YHBA_FQBADeclareInfoMgr() noexcept {
    return ObtainCachedService(g_declareInfos, kInstalmentDeclareManagerUnavailableText,
                               "[GetKWO_YHBA_FQBADeclareInfoMgr]")
        .get();
}

IKWO_YHBA_FQBAManager* GetKWO_YHBA_FQBAManager() noexcept {
    return ObtainCachedService(g_items, kInstalmentDeclareManagerUnavailableText, "[GetKWO_YHBA_FQBAManager]")
        .get();
}

IKWO_YHBA_KJCGBAManager* GetKWO_YHBA_KJCGBAManager() noexcept {
    return ObtainCachedService(g_equity, "创建科技成果转化备案管理接口失败！", "[GetKWO_YHBA_KJCGBAManager]")
        .get();
}

IKWO_YHBA_KJCGZHXJJLBAManager* GetKWO_YHBA_KJCGZHXJJLBAManager() noexcept {
    return ObtainCachedService(g_cash, "创建科技成果转化现金奖励备案管理接口失败！",
                               "[GetKWO_YHBA_KJCGZHXJJLBAManager]")
        .get();
}

}  // namespace kwo

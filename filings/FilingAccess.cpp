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

template <class I>
I* Cached(I*& cell, const char* name, const char* failure = "创建分期备案申报信息管理接口失败！") noexcept {
    try {
        return GetCachedService(cell, failure);
    } catch (const std::exception& e) {
        TraceError(std::string("[") + name + "]" + e.what());
    } catch (...) {
        TraceError(std::string("[") + name + "]");
    }
    return nullptr;
}

}  // namespace

IKWO_YHBA_DYBAManager* GetKWO_YHBA_DYBAManager() noexcept {
    return Cached(g_deferred.service, "GetKWO_YHBA_DYBAManager", "创建递延备案管理接口失败！");
}

IKWO_YHBA_FQBADeclareInfoMgr* GetKWO_YHBA_FQBADeclareInfoMgr() noexcept {
    return Cached(g_declareInfos.service, "GetKWO_YHBA_FQBADeclareInfoMgr");
}

IKWO_YHBA_FQBAManager* GetKWO_YHBA_FQBAManager() noexcept {
    return Cached(g_items.service, "GetKWO_YHBA_FQBAManager");
}

IKWO_YHBA_KJCGBAManager* GetKWO_YHBA_KJCGBAManager() noexcept {
    return Cached(g_equity.service, "GetKWO_YHBA_KJCGBAManager", "创建科技成果转化备案管理接口失败！");
}

IKWO_YHBA_KJCGZHXJJLBAManager* GetKWO_YHBA_KJCGZHXJJLBAManager() noexcept {
    return Cached(g_cash.service, "GetKWO_YHBA_KJCGZHXJJLBAManager",
                  "创建科技成果转化现金奖励备案管理接口失败！");
}

}  // namespace kwo

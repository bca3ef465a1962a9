#include "filings/FilingAccess.h"

#include <exception>
#include <string>

#include "framework/accessors/CacheCell.h"
#include "framework/module/Trace.h"
#include "outside/filingservice/FQBADeclareInfoMgr.h"
#include "outside/filingservice/FQBAManager.h"

namespace kwo {

namespace {

CacheCell<IKWO_YHBA_FQBADeclareInfoMgr> g_declareInfos;
CacheCell<IKWO_YHBA_FQBAManager> g_items;

template <class I>
I* Cached(I*& cell, const char* name) noexcept {
    try {
        return GetCachedService(cell, "创建分期备案申报信息管理接口失败！");
    } catch (const std::exception& e) {
        TraceError(std::string("[") + name + "]" + e.what());
    } catch (...) {
        TraceError(std::string("[") + name + "]");
    }
    return nullptr;
}

}  // namespace

IKWO_YHBA_FQBADeclareInfoMgr* GetKWO_YHBA_FQBADeclareInfoMgr() noexcept {
    return Cached(g_declareInfos.service, "GetKWO_YHBA_FQBADeclareInfoMgr");
}

IKWO_YHBA_FQBAManager* GetKWO_YHBA_FQBAManager() noexcept {
    return Cached(g_items.service, "GetKWO_YHBA_FQBAManager");
}

}  // namespace kwo

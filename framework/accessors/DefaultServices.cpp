#include "framework/accessors/DefaultServices.h"

#include "framework/accessors/CacheCell.h"
#include "framework/corehub/StageBridgeIntf.h"
#include "framework/records/ServiceTexts.h"
#include "framework/services/ExcelServiceIntf.h"
#include "framework/services/HttpClientIntf.h"
#include "framework/services/TextServiceIntf.h"
#include "framework/services/UIServiceIntf.h"

namespace kwo {

namespace {

template <class I>
I* Default(CacheCell<I>& cell, const char* failureText) {
    return GetCachedNamedService(cell.service, "Default", failureText);
}

CacheCell<IBaseFuncs> g_baseFuncs;
CacheCell<IExcelService> g_excel;
CacheCell<IUIService> g_ui;
CacheCell<IStageBridge> g_stageBridge;
CacheCell<ITextService> g_text;
CacheCell<IHttpClient> g_http;
CacheCell<ISHCAManager> g_shca;

}  // namespace

IBaseFuncs* GetDefaultBaseFuncs() {
    return Default(g_baseFuncs, kBaseFuncsUnavailableText);
}

IExcelService* GetDefaultExcelService() {
    return Default(g_excel, kExcelServiceUnavailableText);
}

IUIService* GetDefaultUIService() {
    return Default(g_ui, kUIServiceUnavailableText);
}

IStageBridge* GetDefaultStageBridge() {
    return Default(g_stageBridge, kStageBridgeUnavailableText);
}

ITextService* GetDefaultTextService() {
    return Default(g_text, kTextServiceUnavailableText);
}

IHttpClient* GetDefaultHttpClient() {
    return Default(g_http, kHttpClientUnavailableText);
}

ISHCAManager* GetSHCAManager() {
    return GetCachedService(g_shca.service, "创建上海CA管理接口失败！");
}

}  // namespace kwo

#include "framework/accessors/DefaultServices.h"

#include "framework/accessors/CacheCell.h"
#include "framework/records/ServiceTexts.h"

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
    return Default(g_excel, "创建Excel管理组件接口失败！");
}

IUIService* GetDefaultUIService() {
    return Default(g_ui, "创建通用界面管理接口失败！");
}

IStageBridge* GetDefaultStageBridge() {
    return Default(g_stageBridge, "创建门户代理平台组件接口失败！");
}

ITextService* GetDefaultTextService() {
    return Default(g_text, "创建文本文件管理组件接口失败！");
}

IHttpClient* GetDefaultHttpClient() {
    return Default(g_http, "创建基础网络通信组件接口失败！");
}

ISHCAManager* GetSHCAManager() {
    return GetCachedService(g_shca.service, "创建上海CA管理接口失败！");
}

}  // namespace kwo

#pragma once
// A module's accessors of the factory's "Default" instances, each with its own cell. Each throws
// ServiceUnavailable with its text (and the factory's reason) when the service cannot be had.

#include "framework/corehub/SHCAManagerIntf.h"
#include "framework/corehub/StageBridgeIntf.h"
#include "framework/services/BaseFuncsIntf.h"
#include "framework/services/ExcelServiceIntf.h"
#include "framework/services/HttpClientIntf.h"
#include "framework/services/TextServiceIntf.h"
#include "framework/services/UIServiceIntf.h"

namespace kwo {

IBaseFuncs* GetDefaultBaseFuncs();        // "创建公共函数集组件接口失败！"
IExcelService* GetDefaultExcelService();  // "创建Excel管理组件接口失败！"
IUIService* GetDefaultUIService();        // "创建通用界面管理接口失败！"
IStageBridge* GetDefaultStageBridge();    // "创建门户代理平台组件接口失败！"
ITextService* GetDefaultTextService();    // "创建文本文件管理组件接口失败！"
IHttpClient* GetDefaultHttpClient();      // "创建基础网络通信组件接口失败！"

// The certificate manager of kind "0013" that corehub registers: found, else created and registered.
ISHCAManager* GetSHCAManager();  // "创建上海CA管理接口失败！"

}  // namespace kwo

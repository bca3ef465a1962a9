#include "shell/olddesk/DeskAccess.h"

#include "framework/module/Trace.h"

namespace kwo::olddesk {

namespace {

// The module's cells; the factory clears them when it shuts down.
IDKDJManager* g_dkdj = nullptr;
IMenuManager* g_menus = nullptr;
ICZYManager* g_czy = nullptr;
IDKDJCompanyManager* g_company = nullptr;
IOnlineHelpManager* g_help = nullptr;
IReportFillModeManager* g_fillModes = nullptr;
IKjywrInfoManager* g_agents = nullptr;
IRiskPushManager* g_risks = nullptr;
IHotSpotCollector* g_hotSpots = nullptr;
IHealthScanManager* g_healthScan = nullptr;
ISBInfo* g_sbInfo = nullptr;
IDBAccessService* g_dbAccess = nullptr;
IReportMgrService* g_reports = nullptr;

}  // namespace

IDKDJManager& GetDKDJManager() {
    return *GetCachedService(g_dkdj, "创建打扣代缴系统管理接口失败！");
}

IMenuManager& GetMenuManager() {
    return *GetCachedService(g_menus, "创建代理版管理接口失败！");
}

ICZYManager& GetCZYManager() {
    return *GetCachedService(g_czy, "创建操作员信息管理单元出错。");
}

IDKDJCompanyManager& GetDKDJCompanyManager() {
    return *GetCachedService(g_company, "创建代扣代缴系统管理接口失败！");
}

IOnlineHelpManager& GetOnlineHelpManager() {
    return *GetCachedService(g_help, "创建在线帮助管理接口失败！");
}

IReportFillModeManager& GetReportFillModeManager() {
    return *GetCachedService(g_fillModes, "创建填写报表模式管理接口失败！");
}

IKjywrInfoManager& GetKjywrInfoManager() {
    return *GetCachedService(g_agents, "创建扣缴义务人信息管理接口失败！");
}

IRiskPushManager& GetRiskPushManager() {
    return *GetCachedService(g_risks, "创建风险推送管理接口失败！");
}

IHotSpotCollector& GetHotSpotCollector() {
    return *GetCachedService(g_hotSpots, "创建热点采集管理接口失败！");
}

IHealthScanManager& GetHealthScanManager() {
    return *GetCachedService(g_healthScan, "创建健康扫描管理接口失败！");
}

ISBInfo& GetSBInfo() {
    return *GetCachedService(g_sbInfo, "创建申报信息管理接口失败！");
}

IDBAccessService& GetDBAccessService() {
    return *GetCachedService(g_dbAccess, "创建数据库访问接口失败！");
}

Ref<IDeclareFeedback> GetDeclareFeedback() {
    return GetDBAccessService().GetDeclareFeedback();
}

IReportMgrService& GetReportMgrService() {
    return *GetCachedService(g_reports, "创建报表管理服务接口失败！");
}

Ref<IReportResetPart> GetReportResetPart() {
    return GetReportMgrService().GetReportResetPart();
}

std::vector<Ref<ITaxItemManager>> GetTaxItemManagers() {
    return GetReportMgrService().GetTaxItemManagers();
}

Ref<IReportQueryPart> GetReportQueryPart() {
    return GetReportMgrService().GetReportQueryPart();
}

void RecordTiming(const std::string& name, int64_t milliseconds, int flag) noexcept {
    try {
        GetHotSpotCollector().RecordTiming(name, std::to_string(milliseconds), flag);
    } catch (const std::exception& e) {
        TraceError(std::string("[HotSpotCollect]") + e.what());
    }
}

}  // namespace kwo::olddesk

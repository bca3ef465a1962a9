#include "shell/olddesk/DeskAccess.h"

#include "framework/module/Trace.h"
#include "outside/brisden/DKDJManagerIntf.h"
#include "outside/brisden/FillModeIntf.h"
#include "outside/corvane/CZYManagerIntf.h"
#include "outside/corvane/DKDJCompanyManagerIntf.h"
#include "outside/corvane/MenuManagerIntf.h"

namespace kwo::olddesk {

IDKDJManager& GetDKDJManager() {
    return RequireService<IDKDJManager>(kDKDJManagerUnavailableText);
}

IMenuManager& GetMenuManager() {
    return RequireService<IMenuManager>(kMenuManagerUnavailableText);
}

ICZYManager& GetCZYManager() {
    return RequireService<ICZYManager>(kOperatorManagerUnavailableText);
}

IDKDJCompanyManager& GetDKDJCompanyManager() {
    return RequireService<IDKDJCompanyManager>(kCompanyManagerUnavailableText);
}

IOnlineHelpManager& GetOnlineHelpManager() {
    return RequireService<IOnlineHelpManager>("创建在线帮助管理接口失败！");
}

IReportFillModeManager& GetReportFillModeManager() {
    return RequireService<IReportFillModeManager>(kFillModeManagerUnavailableText);
}

IKjywrInfoManager& GetKjywrInfoManager() {
    return RequireService<IKjywrInfoManager>("创建扣缴义务人信息管理接口失败！");
}

IRiskPushManager& GetRiskPushManager() {
    return RequireService<IRiskPushManager>("创建风险推送管理接口失败！");
}

IHotSpotCollector& GetHotSpotCollector() {
    return RequireService<IHotSpotCollector>("创建热点采集管理接口失败！");
}

IHealthScanManager& GetHealthScanManager() {
    return RequireService<IHealthScanManager>("创建健康扫描管理接口失败！");
}

ISBInfo& GetSBInfo() {
    return RequireService<ISBInfo>("创建申报信息管理接口失败！");
}

IDBAccessService& GetDBAccessService() {
    return RequireService<IDBAccessService>("创建数据库访问接口失败！");
}

Ref<IDeclareFeedback> GetDeclareFeedback() {
    return GetDBAccessService().GetDeclareFeedback();
}

IReportMgrService& GetReportMgrService() {
    return RequireService<IReportMgrService>("创建报表管理服务接口失败！");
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

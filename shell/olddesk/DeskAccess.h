#pragma once
// The services the old-rules desk reaches, each by its cached accessor: looked up in the service
// factory by GUID, else created and registered, and kept until the factory shuts down. Each raises
// ServiceUnavailable with its own text when the service cannot be had. The interfaces are those of
// outside/brisden (the old-rules client's services) and outside/corvane (menu, operator, company).

#include "framework/module/ServiceLocator.h"
#include "outside/brisden/AgentInfoIntf.h"
#include "outside/brisden/DKDJManagerIntf.h"
#include "outside/brisden/DeclareFeedbackIntf.h"
#include "outside/brisden/FillModeIntf.h"
#include "outside/brisden/HealthScanIntf.h"
#include "outside/brisden/HotSpotIntf.h"
#include "outside/brisden/OnlineHelpIntf.h"
#include "outside/brisden/ReportMgrIntf.h"
#include "outside/brisden/RiskPushIntf.h"
#include "outside/brisden/SBInfoIntf.h"
#include "outside/corvane/CZYManagerIntf.h"
#include "outside/corvane/DKDJCompanyManagerIntf.h"
#include "outside/corvane/MenuManagerIntf.h"

namespace kwo::olddesk {

IDKDJManager& GetDKDJManager();                      // "创建打扣代缴系统管理接口失败！"
IMenuManager& GetMenuManager();                      // kMenuManagerUnavailableText
ICZYManager& GetCZYManager();                        // kOperatorManagerUnavailableText
IDKDJCompanyManager& GetDKDJCompanyManager();        // kCompanyManagerUnavailableText
IOnlineHelpManager& GetOnlineHelpManager();          // "创建在线帮助管理接口失败！"
IReportFillModeManager& GetReportFillModeManager();  // kFillModeManagerUnavailableText
IKjywrInfoManager& GetKjywrInfoManager();            // "创建扣缴义务人信息管理接口失败！"
IRiskPushManager& GetRiskPushManager();              // "创建风险推送管理接口失败！"
IHotSpotCollector& GetHotSpotCollector();            // "创建热点采集管理接口失败！"
IHealthScanManager& GetHealthScanManager();          // "创建健康扫描管理接口失败！"
ISBInfo& GetSBInfo();                                // "创建申报信息管理接口失败！"

// The database-access service and its declaration feedback ("创建数据库访问接口失败！").
IDBAccessService& GetDBAccessService();
Ref<IDeclareFeedback> GetDeclareFeedback();

// The report-management service ("创建报表管理服务接口失败！") and the three parts the desk uses.
IReportMgrService& GetReportMgrService();
Ref<IReportResetPart> GetReportResetPart();
std::vector<Ref<ITaxItemManager>> GetTaxItemManagers();
Ref<IReportQueryPart> GetReportQueryPart();

// A timing record ("InitServiceLib", elapsed milliseconds) for the hot-spot collection; traced, never
// raised, when the collector cannot be had.
void RecordTiming(const std::string& name, int64_t milliseconds, int flag = 0) noexcept;

}  // namespace kwo::olddesk

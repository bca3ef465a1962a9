// The Brisden module: the services of the old-rules client, each registered under the GUID its
// callers find it by.

#include "framework/module/ServiceRegistry.h"
#include "outside/brisden/DKDJManager.h"
#include "outside/brisden/DeclareFeedback.h"
#include "outside/brisden/DeskServices.h"
#include "outside/brisden/ReportMgr.h"
#include "outside/brisden/SBInfo.h"

namespace {

using namespace kwo;

void RegisterServices() {
    RegisterServiceClass(ISBInfo::IID, CreatorOf<brisden::TSBInfo>());
    RegisterServiceClass(IDKDJManager::IID, CreatorOf<brisden::TDKDJManager>());
    RegisterServiceClass(IOnlineHelpManager::IID, CreatorOf<brisden::TOnlineHelpManager>());
    RegisterServiceClass(IReportFillModeManager::IID, CreatorOf<brisden::TReportFillModeManager>());
    RegisterServiceClass(IKjywrInfoManager::IID, CreatorOf<brisden::TKjywrInfoManager>());
    RegisterServiceClass(IRiskPushManager::IID, CreatorOf<brisden::TRiskPushManager>());
    RegisterServiceClass(IHotSpotCollector::IID, CreatorOf<brisden::THotSpotCollector>());
    RegisterServiceClass(IHealthScanManager::IID, CreatorOf<brisden::THealthScanManager>());
    RegisterServiceClass(IDBAccessService::IID, CreatorOf<brisden::TDBAccessService>());
    RegisterServiceClass(IReportMgrService::IID, CreatorOf<brisden::TReportMgrService>());
}

void UnregisterServices() {
    UnregisterServiceClass(IReportMgrService::IID);
    UnregisterServiceClass(IDBAccessService::IID);
    UnregisterServiceClass(IHealthScanManager::IID);
    UnregisterServiceClass(IHotSpotCollector::IID);
    UnregisterServiceClass(IRiskPushManager::IID);
    UnregisterServiceClass(IKjywrInfoManager::IID);
    UnregisterServiceClass(IReportFillModeManager::IID);
    UnregisterServiceClass(IOnlineHelpManager::IID);
    UnregisterServiceClass(IDKDJManager::IID);
    UnregisterServiceClass(ISBInfo::IID);
}

const ServiceUnit unit(RegisterServices, UnregisterServices);

}  // namespace

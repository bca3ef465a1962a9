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

const ServiceUnit unit(
    ClassSetOf<Provides<ISBInfo, brisden::TSBInfo>, Provides<IDKDJManager, brisden::TDKDJManager>,
               Provides<IOnlineHelpManager, brisden::TOnlineHelpManager>,
               Provides<IReportFillModeManager, brisden::TReportFillModeManager>,
               Provides<IKjywrInfoManager, brisden::TKjywrInfoManager>,
               Provides<IRiskPushManager, brisden::TRiskPushManager>,
               Provides<IHotSpotCollector, brisden::THotSpotCollector>,
               Provides<IHealthScanManager, brisden::THealthScanManager>,
               Provides<IDBAccessService, brisden::TDBAccessService>,
               Provides<IReportMgrService, brisden::TReportMgrService>>());

}  // namespace

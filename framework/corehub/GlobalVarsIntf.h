#pragma once
// The global services of the process: one hub, registered in the service factory, through which every
// module reaches the database, the current withholding agent, the sub-applications, the settings and
// the shared services.
//
// No operation throws. A getter that cannot give its object answers empty and leaves the reason in
// GetErrorInfo (the accessors of framework/accessors turn that into the module's exception). Getters
// of one object answer the same object on every call; SetKjywrInfo changes the values of the agent
// record in place, so that every holder of it sees the new agent.
//
// The operations are declared in their published order; modules depend on it.

#include <string>

#include "framework/corehub/KjywrInfoIntf.h"
#include "framework/corehub/NetIntf.h"
#include "framework/corehub/StageBridgeIntf.h"
#include "framework/corehub/SubAppInfoIntf.h"
#include "framework/corehub/SysConfigIntf.h"
#include "framework/corehub/SystemBusinessInfoIntf.h"
#include "framework/corehub/UserConfigIntf.h"
#include "framework/corehub/UserDBConfigIntf.h"
#include "framework/records/ErrorInfo.h"
#include "framework/services/BaseFuncsIntf.h"
#include "framework/services/ExcelServiceIntf.h"
#include "framework/services/HttpClientIntf.h"
#include "framework/services/TesseraIntf.h"
#include "framework/services/TextServiceIntf.h"
#include "framework/services/UIServiceIntf.h"

namespace kwo {

// Start types of Init's "STARTTYPE".
enum TStartType : int {
    stNormal = 0,       // the database opens at its first use
    stIntegration = 1,  // started by the payroll integration: the database opens in Init
};

class IGlobalVars : public IInterface {
  public:
    KWO_INTERFACE("{5C139B2E-E55D-406F-918F-31B4A9740291}");

    // The last error of the global objects.
    virtual Ref<IErrorInfo> GetErrorInfo() = 0;
    virtual int GetStartType() = 0;
    // The main database connection, opened at the first call when Init did not open it.
    virtual Ref<IDBMechanism> GetDBMechanism() = 0;
    virtual Ref<IDBMechanism> GetActiveDBMechanism() = 0;
    // The factory's "Default" instances.
    virtual Ref<IUIService> GetUIService() = 0;
    virtual Ref<IExcelService> GetExcelService() = 0;
    virtual Ref<ITextService> GetTextService() = 0;
    virtual Ref<IBaseFuncs> GetBaseFuncs() = 0;
    virtual Ref<IInterface> GetBusinFuncs() = 0;  // not provided by this client: always empty
    virtual Ref<IStageBridge> GetStageBridge() = 0;
    // The current agent; before one is set, a placeholder whose BZ is "UnLocalInit".
    virtual Ref<IKjywrInfo> GetKjywrInfo() = 0;
    // The running sub-application; empty with "当前系统代缴代缴系统(或采集端)不可用。" when its folders
    // cannot be set up.
    virtual Ref<ISubAppInfo> GetSubAppInfo() = 0;
    virtual Ref<ISubAppInfo> GetAppInfo14() = 0;
    virtual Ref<ISubAppInfo> GetAppInfo83() = 0;
    virtual Ref<ISubAppInfo> GetAppInfo13() = 0;
    virtual Ref<ISubAppInfo> GetSCJYAppInfo() = 0;  // business income, code "95"
    virtual Ref<ISubAppInfo> GetCurrentAppInfo() = 0;
    virtual Ref<ISysConfig> GetSysConfig() = 0;
    virtual Ref<IUserConfig> GetUserConfig() = 0;
    virtual Ref<IWireLink> GetWireLink() = 0;     // XML bureau messages
    virtual Ref<IWireLink> GetAuxWireLink() = 0;  // the second XML link (service 6029)
    virtual Ref<ICAManager> GetCAManager() = 0;
    virtual Ref<IHttpClient> GetHttpClient() = 0;
    virtual Ref<ISystemBusinessInfo> GetSystemBusinessInfo() = 0;
    virtual bool IsInitialized() = 0;
    virtual bool IsInitializing() = 0;
    // Copies the record's values into the current agent record; false for a null record.
    virtual bool SetKjywrInfo(IKjywrInfo* info) = 0;
    // "STARTTYPE=1;…": reads the start type and, for start type 1, opens the database. 0 on success,
    // another value with the reason in GetErrorInfo.
    virtual int Init(const std::string& params) = 0;
    virtual bool DoCheckDKDJReged() = 0;
    // Appends a row to the operation log RZB; a failure is traced, never reported.
    virtual void WriteDKDJLog(const std::string& text) = 0;
    virtual Ref<IKjywrInfo> NewKjywrInfo() = 0;
    // Keys (settings of the deployment). Callers pass them on and never show, log or store them.
    virtual std::string GetDBConfigKey() = 0;
    virtual std::string GetCryptKey() = 0;
    virtual Ref<ISubAppInfo> GetAppInfoB2() = 0;
    // "1" when the platform's login parameters (Init's text) contain "TICKET", else "0".
    virtual std::string GetTicketMode() = 0;
    virtual Ref<IHttpClient> NewHttpClient() = 0;
    virtual Ref<IWireLink> GetWireLinkJson() = 0;
    virtual Ref<IUserDBConfig> GetUserDBConfig() = 0;
    // Opens the main connection when it is not open; false with the reason in GetErrorInfo.
    virtual bool OpenDBConnection() = 0;
    virtual int GetRunFlag() = 0;
    virtual void SetRunFlag(int flag) = 0;
    // A text any module may leave for another.
    virtual std::string GetSharedText() = 0;
    virtual void SetSharedText(const std::string& text) = 0;
    virtual Ref<IKjywrInfos> NewKjywrInfos() = 0;
    virtual Ref<IHttpClient> GetSxfwHttpClient() = 0;
    virtual Ref<IWireLink> GetWireLinkSxfw() = 0;  // tax-risk platform messages
    // One query of the main connection shared by every caller: finish reading one result before
    // opening another.
    virtual Ref<IDBQuery> GetDBQuery() = 0;
    // True when "Data/HallEditionTool.exe" exists under the sub-application's folder.
    virtual bool IsHallEdition() = 0;

  protected:
    ~IGlobalVars() = default;
};

}  // namespace kwo

#pragma once
// The operations of the payroll integration over the client's database (khdId 1 to 11): the
// environment set up once (the service library loaded beside the host, the host's own platform bridge
// registered, the global services started on the client's encrypted database, the schema brought up
// to date), the agent and income month entered once, and the operations on payees, income rows,
// special deductions, declarations and the agent's registration.
//
// Every operation ends by closing the database connection, so that the client's database file is free
// between two requests; the next operation opens it again. Operations answer through a TEventAnswer
// and return their own Boolean result (each operation says what it means; read "success").
// Exceptions of an operation reach the caller only where the operation says so.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/Interface.h"
#include "framework/services/TesseraIntf.h"
#include "integration/hostfactory/EventRequest.h"
#include "integration/hostfactory/HostInstallation.h"
#include "integration/hostfactory/PayrollEventJson.h"

namespace kwo {
class INsrItem;
class INsrItems;
class ITaxNsrManager;
class IKWO_YKYJ_TaxItemManagerEx;
class IErrorInfo;
}  // namespace kwo

namespace kwo::payroll {

class TOptionWithDataBase {
  public:
    explicit TOptionWithDataBase(THostInstallation installation);
    ~TOptionWithDataBase();
    TOptionWithDataBase(const TOptionWithDataBase&) = delete;
    TOptionWithDataBase& operator=(const TOptionWithDataBase&) = delete;

    // Run by the manager until each has succeeded once: the environment, then the agent entry.
    bool InitDKDJEnvironment(const json& request, TEventAnswer& answer);
    bool EnterCompany(const json& request, TEventAnswer& answer);
    // Releases the service library's factory (the library stays loaded).
    bool FinalDKDJEnvironment();

    // khdId 1, 2, 3, 4, 11.
    bool QueryPersonInfos(const json& request, TEventAnswer& answer);
    bool UpdatePersonInfos(const json& request, TEventAnswer& answer);
    bool AddPersonInfos(const json& request, TEventAnswer& answer);
    bool VerifyPersonInfos(const json& request, TEventAnswer& answer);
    bool GetPersonDJXH(const json& request, TEventAnswer& answer);
    // khdId 7, 8.
    bool GetSDXMInfos(const json& request, TEventAnswer& answer);
    bool AddGZXJInfos(const json& request, TEventAnswer& answer);
    // khdId 5, 6, 9, 10.
    bool AddZXFJKCInfos(const json& request, TEventAnswer& answer);
    bool GetDeclareStateInfo(const json& request, TEventAnswer& answer);
    bool GetDeclareInfos(const json& request, TEventAnswer& answer);
    bool UpdateDJXH(const json& request, TEventAnswer& answer);

    // The decrypted content of an encrypted request member (Base64 of the DES file form under the
    // shared file key); empty when absent or not decodable. Decrypted in memory only.
    std::string AnalysisRequestParam(const std::string& member);
    // The text of an error record: for code 2 the whole text of the file it names (the file is then
    // removed); else its message.
    static std::string ErrorInfoText(IErrorInfo* error);
    // The hub takes income months as "yyyyMM"; the payroll programs send "yyyy-MM".
    static std::string HubMonth(const std::string& sdyf);
    // True when the installation's AppComs/Main/KxStatic.cfg names an EXECDEVICETYPE.
    bool HasExecDeviceType() const;
    // Closes the database connection; the next use opens it again.
    void ReleaseConnection();
    // Closes the database connection when an event's work ends, however it ends: the database is left
    // free before the event reports an exception.
    class ConnectionRelease {
      public:
        explicit ConnectionRelease(TOptionWithDataBase& owner) : owner_(owner) {}
        ~ConnectionRelease() { owner_.ReleaseConnection(); }
        ConnectionRelease(const ConnectionRelease&) = delete;
        ConnectionRelease& operator=(const ConnectionRelease&) = delete;

      private:
        TOptionWithDataBase& owner_;
    };
    const std::string& LastErrorText() const { return lastError_; }

  private:
    // Keeps the request as the current one; false (answered "10000001") when it is no object.
    bool InitParams(const json& request, TEventAnswer& answer);
    // An event answered on the database: the request kept (InitParams), then `body`, which answers and
    // says whether the event succeeded; the connection is closed after it however it ends, and an
    // exception is traced under `where` and answered as the component's failure (false).
    bool Answered(const json& request, TEventAnswer& answer, const char* where,
                  const std::function<bool()>& body);
    bool LoadServiceComponent();
    bool InitDKDJBasicFrame();
    bool UpgradeDatabase();
    bool DoEnterCompany(TEventAnswer& answer);
    bool InitDKDJBusinessInfo(const std::string& month, const std::string& resetFlag);

    // Payees.
    bool DoVerifyNsrItems(const json& list, INsrItems* accepted, TEventAnswer& answer);
    int FindPayee(const json& element);
    bool FillNewPayee(const json& element, INsrItem* payee, std::string& error);
    bool ApplyUpdate(const json& element, INsrItem* payee, bool skipVerify, std::string& checkParams);
    json PayeeAnswer(ITaxNsrManager* payees, INsrItem* payee, bool shortForm);
    // Saves the payees in one transaction (`saveType` the manager's save parameter) and reloads the
    // manager's list, answering success; false, rolled back and answered as a missing payee, when the
    // manager refuses them. `transaction` is true while the transaction is open.
    bool SavePayees(INsrItems* list, const char* saveType, TEventAnswer& answer, bool& transaction);

    // Income rows.
    int DoReadTaxItemInfos(IKWO_YKYJ_TaxItemManagerEx* manager, const std::string& sdxm,
                           TEventAnswer& answer);
    int DoWriteTaxItemInfos(IKWO_YKYJ_TaxItemManagerEx* manager, const std::string& sdxm,
                            TEventAnswer& answer);

    // The agent of a taxpayer number in the company manager's list, reloaded; empty when absent.
    Ref<IInterface> FindAgent(const std::string& nsrsbh);

    THostInstallation installation_;
    std::string lastError_;
    void* library_ = nullptr;  // the service library, kept loaded
    Ref<IDBMechanism> db_;     // the hub's connection, closed after every operation
    json request_;
    TEventLimits limits_ = TEventLimits::Load();
};

}  // namespace kwo::payroll

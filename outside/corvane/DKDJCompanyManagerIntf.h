#pragma once
// The company manager of the withholding client: runs the login with the forms the shell hands it and
// keeps the current agent. Found by its GUID; the shell relies only on what is declared here.
//
// Login runs, in this order: the login form; the operator data form (it shows itself only while the
// operator has no name); the registration wizard while no agent is registered; the agent (chosen by the
// user when several are registered, else the only one); the department when several records of its
// number declare by department; the switch to it; the welcome; the after-login callback.

#include <string>
#include <vector>

#include "framework/core/Interface.h"
#include "framework/corehub/KjywrInfoIntf.h"
#include "framework/services/ProgressViewIntf.h"

namespace kwo {

// What a caller tells the clerk when the company manager cannot be had from the service factory.
inline constexpr const char* kCompanyManagerUnavailableText = "创建代扣代缴系统管理接口失败！";

// The login form: true when the user got in.
class ILoginView : public IInterface {
  public:
    KWO_INTERFACE("{0B3E8A61-5C7D-4F12-9A44-7E21C9D0B615}");
    virtual bool ShowLongin(const std::string& params) = 0;
};

// The operator data form: true when it was shown.
class ICZYDataCollectView : public IInterface {
  public:
    KWO_INTERFACE("{6A2C0F93-1D84-4B5E-8E37-4C98A1F2D307}");
    virtual bool Collect() = 0;
};

// The welcome picture while the client loads.
class IWelcomeView : public IInterface {
  public:
    KWO_INTERFACE("{9C51D7E2-3B08-4A6F-A1C4-5D2E8F7B3A96}");
    virtual void ShowWelcome() = 0;
};

// Runs after every completed login.
class ILoginedCallback : public IInterface {
  public:
    KWO_INTERFACE("{E1F4B2C8-90A3-4D6B-B5E2-3F7A8C1D9E40}");
    virtual int OnLogined() = 0;
};

// A request to register a new agent, filled by the registration step or the add-agent dialog.
class ICompanyRegInfo : public IInterface {
  public:
    KWO_INTERFACE("{3F6D2B84-7A1C-4E09-B8D5-61C0E4A92F37}");
    virtual void SetNSRSBH(const std::string& value) = 0;
    virtual void SetNSRMC(const std::string& value) = 0;
    // The declaration password (declaration-password way) or the online tax system password (area 33).
    virtual void SetPassword(const std::string& value) = 0;
    virtual void SetSBMS(int value) = 0;  // 1 network, 0 media
    // 0 by taxpayer number (with the declaration password when one is set), 2 by the online tax system
    // account.
    virtual void SetAuthKind(int value) = 0;
    virtual void SetAccount(const std::string& value) = 0;
    virtual std::string GetNSRSBH() = 0;
    virtual std::string GetNSRMC() = 0;
    virtual std::string GetPassword() = 0;
    virtual int GetSBMS() = 0;
    virtual int GetAuthKind() = 0;
    // The account the request names: the account when one was set, else the taxpayer number.
    virtual std::string GetAccountText() = 0;
};

// The registration wizard: 0 completed (the agent it registered, or nil), 3 cancelled, -1 failed.
class IRegisteView : public IInterface {
  public:
    KWO_INTERFACE("{8E47C1A0-2D95-4F3B-A6E8-0B7D3C52F914}");
    virtual int ShowRegiste(const std::string& param, Ref<IKjywrInfo>& agent) = 0;
};

// The choice among several records the bureau holds for one taxpayer number; nil when none was chosen.
class ISelectQYXXView : public IInterface {
  public:
    KWO_INTERFACE("{C25A9E61-4B08-4D7F-93E2-7F1A6D08B5C3}");
    virtual Ref<IKjywrInfo> Pick(IKjywrInfos* records) = 0;
};

// One registered agent as the list shows it.
struct CompanyEntry {
    int id = 0;
    std::string nsrsbh;
    std::string name;
    std::string code;  // KJYWRBM
    std::string remark;
    int departmentFiling = 0;        // FBMSBBABZ: 1 files by department
    bool departmentEnabled = false;  // FBMSBSFQY
    std::string departmentNo, departmentName;
};

// The state of an agent's declaration of a month (its last declaration).
struct DeclareState {
    int agent = 0;
    int sbbz = 0, sbfkbz = 0, kkfkbz = 0;
};

// The choice of the agent to enter when several are registered: the agent's id; 0 when the user entered
// the agent that is current already; -1 when the user closed the choice.
class IMutilSelector : public IInterface {
  public:
    KWO_INTERFACE("{5B0E7D19-6C3A-4F82-9D41-2E8A7C6B0F53}");
    virtual int Select() = 0;
};

// The choice of the department to enter among the records of one taxpayer number that declare by
// department: the record's id, 0 when the user closed the choice.
class ISelectBMView : public IInterface {
  public:
    KWO_INTERFACE("{A7C3E2F0-1B59-4D86-8E04-93F6B2D1C75A}");
    virtual int Select(const std::vector<CompanyEntry>& departments) = 0;
};

class IDKDJCompanyManager : public IInterface {
  public:
    KWO_INTERFACE("{D68E0B5B-4805-4120-9E24-DFAF1E6903EA}");

    // Opens the client's database and brings it to the schema of the shipped upgrade file first (a new
    // empty database gets the whole schema), with the user-interface service's progress view. False
    // with the reason in GetErrorText; a failed upgrade leaves the database as it was.
    virtual bool Init() = 0;
    virtual void SetLoginView(ILoginView* view) = 0;
    virtual void SetCZYDataCollectView(ICZYDataCollectView* view) = 0;
    virtual void SetWelcomeView(IWelcomeView* view) = 0;
    virtual void SetOnLogined(ILoginedCallback* callback) = 0;
    virtual void SetRegisterView(IRegisteView* view) = 0;
    virtual void SetSelectQYXXView(ISelectQYXXView* view) = 0;
    virtual void SetMutilSelector(IMutilSelector* selector) = 0;
    virtual void SetSelectBMView(ISelectBMView* view) = 0;
    // Runs the login to its end (an agent entered); false when the user gave up or it failed, with the
    // reason in GetErrorText (empty when the user only cancelled).
    virtual bool Login(IProgressView* progress) = 0;
    // The agents that are not deleted, by id.
    virtual std::vector<CompanyEntry> GetCompanies() = 0;
    // Makes the agent of that id the client's current agent and opens it in the frame; false with the
    // reason, and then the earlier agent stays current.
    virtual bool SwitchCompany(int id, IProgressView* progress) = 0;
    // Removes the agent from the client's list; false with the reason.
    virtual bool DeleteCompany(int id) = 0;
    // Changes an agent's values given as a parameter text (escaped values, "BZ" the remark, "SFSS" the
    // listed-company flag as "True"/"False"); 0, or -1 with the reason. Keys that are not the agent's to
    // change are refused.
    virtual int UpdateCompanyInfo(int id, const std::string& params) = 0;
    // Every agent's last declaration of the income month.
    virtual std::vector<DeclareState> GetDeclareInfos(const std::string& month) = 0;
    virtual std::string GetErrorText() = 0;

    // What the payroll integration host asks of the company manager.
    // The agents that are not deleted, each as its whole stored record, read anew.
    virtual Ref<IKjywrInfos> GetSelectContext() = 0;
    // Brings the client's database to the schema of the shipped upgrade file, showing its steps in
    // `progress` when one is given; false with the reason (the database is left as it was).
    virtual bool UpgradeDatabase(IProgressView* progress) = 0;
    // Reads the agent's stored record again into `agent` (found by its KJYWRID): 0 done, 1 the agent
    // is not stored any more, 2 it could not be read (the reason in GetErrorText). The two integers
    // are not used.
    virtual int RefreshKjywrInfo(IKjywrInfo* agent, int reserved1, int reserved2) = 0;
    // Refreshes the agent's registration: its stored record read again, 0 when it carries a
    // registration serial number (DJXH); -1 with the reason otherwise. The client has no bureau service
    // for the agent's registration data, so the serial comes from the stored record alone.
    virtual int RefreshRegistration(IKjywrInfo* agent, int reserved) = 0;

    // The registration of agents.
    virtual Ref<ICompanyRegInfo> NewCompanyRegInfo() = 0;
    // Registers the agent of the request: in network mode with the bureau's record of it (the user picks
    // one when the bureau holds several), in media mode from the request alone. The stored agent, or nil
    // with the reason. A taxpayer number already registered is refused.
    virtual Ref<IKjywrInfo> RegisterCompany(ICompanyRegInfo* request, IProgressView* progress) = 0;
    // Refreshes the agent's registration data from the bureau into the database and the record; 0, or
    // -1 with the reason.
    virtual int DownloadCompanyInfo(IKjywrInfo* agent, const std::string& params,
                                    IProgressView* progress) = 0;
};
// A company's registration refused, as the manager and the registration screens say it.
inline constexpr const char* kCompanyNameMissingText = "请输入纳税人名称。";
inline constexpr const char* kCompanyTaxNumberMissingText = "请输入纳税人识别号。";
inline constexpr const char* kCompanyAccountMissingText = "请输入网税系统用户名。";

}  // namespace kwo

#pragma once
// The company manager of the withholding client: runs the login with the forms the shell hands it and
// keeps the current agent. Found by its GUID; the shell relies only on what is declared here.
//
// Login runs, in this order: the login form; the operator data form (it shows itself only while the
// operator has no name); the registration while no agent is registered; the choice of an agent when
// several are; the switch to the chosen agent; the after-login callback.

#include <string>
#include <vector>

#include "framework/core/Interface.h"
#include "framework/corehub/KjywrInfoIntf.h"
#include "outside/ravelin/ProgressViewIntf.h"

namespace kwo {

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

class IDKDJCompanyManager : public IInterface {
  public:
    KWO_INTERFACE("{D68E0B5B-4805-4120-9E24-DFAF1E6903EA}");

    // False with the reason in GetErrorText.
    virtual bool Init() = 0;
    virtual void SetLoginView(ILoginView* view) = 0;
    virtual void SetCZYDataCollectView(ICZYDataCollectView* view) = 0;
    virtual void SetWelcomeView(IWelcomeView* view) = 0;
    virtual void SetOnLogined(ILoginedCallback* callback) = 0;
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
    // Changes an agent's values given as a parameter text (escaped values, "BZ" the remark); 0, or -1
    // with the reason. Keys that are not the agent's are refused.
    virtual int UpdateCompanyInfo(int id, const std::string& params) = 0;
    // Every agent's last declaration of the income month.
    virtual std::vector<DeclareState> GetDeclareInfos(const std::string& month) = 0;
    virtual std::string GetErrorText() = 0;

    // What the payroll integration host asks of the company manager.
    // The agents that are not deleted, each as its whole stored record, read anew.
    virtual Ref<IKjywrInfos> GetSelectContext() = 0;
    // Brings the client's database to the schema of the shipped upgrade file; false with the reason.
    virtual bool UpgradeDatabase() = 0;
    // Reads the agent's stored record again into `agent` (found by its KJYWRID): 0 done, 1 the agent
    // is not stored any more, 2 it could not be read (the reason in GetErrorText). The two integers
    // are not used.
    virtual int RefreshKjywrInfo(IKjywrInfo* agent, int reserved1, int reserved2) = 0;
    // Refreshes the agent's registration: its stored record read again, 0 when it carries a
    // registration serial number (DJXH); -1 with the reason otherwise. The client has no bureau service
    // for the agent's registration data, so the serial comes from the stored record alone.
    virtual int RefreshRegistration(IKjywrInfo* agent, int reserved) = 0;
};

}  // namespace kwo

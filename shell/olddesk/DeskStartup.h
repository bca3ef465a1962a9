#pragma once
// The checks the old-rules desk runs once it is shown: it announces that the old client runs, guards
// against data of another agent, fetches the feedback of earlier declarations and offers payment,
// rechecks the wage deductions after the 2018-10 rule change, and shows reminders, notices and the
// upgrade offer. The desk calls RunStartupChecks from its user-interface thread.

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "framework/core/Amount.h"
#include "framework/corehub/UserConfigIntf.h"
#include "framework/services/TesseraIntf.h"
#include "framework/services/UIServiceIntf.h"
#include "outside/brisden/DeclareFeedbackIntf.h"
#include "outside/brisden/HotSpotIntf.h"
#include "outside/brisden/ReportMgrIntf.h"
#include "outside/brisden/RiskPushIntf.h"
#include "shell/olddesk/DeclareReminders.h"
#include "shell/olddesk/DeskBusiness.h"
#include "shell/olddesk/UpgradeYKYJ.h"

namespace kwo::olddesk {

// The agent the desk works for.
struct TStartupAgent {
    int id = 0;  // KJYWRID
    std::string name;
    std::string taxNumber;  // NSRSBH
    std::string taxOfficeCode;
    std::string djxh;
    int declareMode = 0;  // 0 media, 1 online
};

// The system settings the checks read.
struct TStartupSettings {
    bool needPreMonthFeedBack = false;
    bool simpleDeclareMode = false;
    bool needCheckCA = false;
    int payType = 0;  // 1 bank, 2 bank-side voucher, 3 agreement
    bool showSwitchSKJN = false;
    std::string jzsbFirstHint;
};

// What the chain reaches outside the desk. Each hook may be empty: that step is then passed over.
struct TDeskStartupHooks {
    std::function<void()> closeSplash;
    // The platform's certificate type of this sub-application.
    std::function<void(const std::string& cryptType)> setPlatformCryptType;
    std::function<void()> protect;  // the platform's protection against mixed-up agent data
    std::function<void()> selectCertificate;
    std::function<void()> preparePayees;  // the payee manager's step before the feedback
    std::function<void()> beginBusiness, endBusiness;
    std::function<void()> refreshDeclareState;
    std::function<void()> afterFeedback;  // the withholding system manager
    std::function<void()> enableCAcheck;
    std::function<void()> handAgentToCompanyManager;
    std::function<void()> showMonthPicker;
    // The notice manager: downloads, then answers whether something is unread.
    std::function<bool()> downloadNotices;
    std::function<void(const std::string& menu, const std::string& params)> setNavMenuStyle;
    std::function<std::string()> startFunctionCode;  // the menu manager's
    // Opens a frame function under the current parent form with a parameter text.
    std::function<void(const std::string& code, const std::string& params)> openFunction;
    std::function<void(const std::string& url, const std::string& options)> openBrowser;
    std::function<void(const std::string& name, int64_t milliseconds)> recordTiming;
    std::function<bool(const std::string& month)> formulaChanged;  // the calculation-formula dictionary
    std::function<Amount()> currentDeduction;  // the comprehensive-parameter dictionary's deduction
};

struct TDeskStartupContext {
    std::string areaCode;
    std::string subAppCode = "93";
    std::string deskMonth;      // "yyyyMM"
    std::string calendarMonth;  // this month, "yyyyMM"
    std::string applicationHandle;
    std::string certificateType;      // the old client's current certificate type
    std::string currentDeclareWysbh;  // empty without a current declaration
    bool hasAgent = false;
    TStartupAgent agent;
    TStartupSettings settings;
    std::filesystem::path statusFolder;   // where dkdjinfo.ini is kept
    std::filesystem::path sysConfigFile;  // the module's SysConfig.ini
    IDBMechanism* db = nullptr;
    IUserConfig* userConfig = nullptr;
    IUIService* ui = nullptr;
    const TMainFrameBusiness* business = nullptr;  // the desk's month's declarations
    Ref<IDeclareFeedback> feedback;
    IHotSpotCollector* hotSpots = nullptr;
    IRiskPushManager* riskPush = nullptr;
    Ref<IReportQueryPart> reportQuery;
    std::vector<Ref<ITaxItemManager>> taxItemManagers;
    TReminderContext reminders;
    TUpgradeContext upgrade;
    TDeskStartupHooks hooks;
};

// What the desk keeps between two runs of the chain.
struct TDeskStartupState {
    std::vector<std::string> riskPushed;  // tax numbers offered the risk page
    bool upgradeShown = false;
};

// Section "info" of dkdjinfo.ini: this process's id and "2018". False when it cannot be written.
bool WritePID(const std::filesystem::path& statusFolder);

// The agent codes of SBZB that occur under more than one agent id, in query order; false when the
// query fails.
bool CJErrorData(IDBMechanism& db, std::vector<std::string>& codes);
enum class TChuanHao { Found, Missing, Failed };
// Whether SBZB holds the current declaration under the agent's id. Only a missing row means mixed-up
// data; a query that fails is an error of its own.
TChuanHao ChuanHaoCheck(IDBMechanism& db, int agentId, const std::string& wysbh);
void ChuanHaoProtection(const TDeskStartupContext& context);

// The earlier-period declarations that wait for feedback, newest month first (the month before the
// desk's, or the latest before it that has such a record).
std::vector<TOldDeclare> AcquirePreUnFeedBackInfos(std::vector<TOldDeclare> records,
                                                   const std::string& deskMonth);
int GetFeedbackState(const TDeskStartupContext& context, bool needEarlier);
std::vector<TOldDeclare> LoadPreUnFeedBackInfos(const TDeskStartupContext& context, bool needEarlier);

// Tax to pay: a declared report with no feedback of payment and more than 1.00 yuan of tax (tax below
// one yuan needs no payment). `withholdingDeclared` tells whether the withholding report was declared.
bool HasTaxToPay(const std::vector<TOldDeclare>& records, IDeclareFeedback& feedback,
                 bool& withholdingDeclared);
// The pay page's function code (without the sub-application code) for the agent's "PayTaxModel" and
// the system's pay type; empty when none.
std::string PayFunctionCode(const std::string& payTaxModel, int payType);
// Fetches the feedback of the records and offers payment; true when the user went to payment.
bool DownLoadFeedback(const TDeskStartupContext& context, std::vector<TOldDeclare>& records,
                      IProgressView* progress);

void ShowRiskPush(const TDeskStartupContext& context, TDeskStartupState& state);
// The 2018-10 recheck of the wage deductions; false when it must run again at the next start.
bool CheckJCFY(const TDeskStartupContext& context);

// One agent as the outside program Corliss is told of it.
struct TCorlissAgent {
    std::string nsrsbh, nsrmc, swjgdm, swjgmc, hydm;
};

struct TCorlissContext {
    std::filesystem::path programFolder;   // the setting that holds Corliss.exe
    std::filesystem::path userDataFolder;  // the sub-application's user-data folder
    std::string runMode;                   // the platform's "runmode"
    std::string appDomain;                 // the platform's "AppDomain"
    std::string taxNumber;                 // the current agent's
    IUserConfig* userConfig = nullptr;
    std::function<std::vector<TCorlissAgent>()> agents;  // the agent-list manager's
    // Starts a program with its argument vector (the base functions' WinExecute).
    std::function<bool(const std::vector<std::string>& arguments)> execute;
};

// The program's arguments after its path: each item the Base64 of its text.
std::vector<std::string> BuildCorlissParams(const TCorlissContext& context,
                                            const std::vector<TCorlissAgent>& agents);
// Starts Corliss unless the user turned it off or it is not installed; true when it was started.
bool CheckStartCorliss(const TCorlissContext& context);

// The guide file of the desk's function navigation: "Guide/<name>" under the sub-application folder,
// the name being the trimmed system setting. Empty for an empty name, and with the reason traced for a
// name that is no ".xml" file of that folder.
std::filesystem::path DKDJGuideFile(const std::filesystem::path& subAppFolder, const std::string& name);

// The whole chain, in its order.
void RunStartupChecks(const TDeskStartupContext& context, TDeskStartupState& state);

}  // namespace kwo::olddesk

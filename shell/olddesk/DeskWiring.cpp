#include "shell/olddesk/DeskWiring.h"

#include <QDate>
#include <QPointer>
#include <cstdlib>
#include <exception>

#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/core/Paths.h"
#include "framework/core/TextCodec.h"
#include "outside/corvane/NoticeManagerIntf.h"
#include "shell/common/OldDeskSettings.h"
#include "shell/common/SHCAOverdue.h"
#include "shell/common/ShellServices.h"
#include "shell/olddesk/AddWSB.h"
#include "shell/olddesk/AppNotice.h"
#include "shell/olddesk/DeskAccess.h"
#include "shell/olddesk/DeskActions.h"
#include "shell/olddesk/DeskGuide.h"
#include "shell/olddesk/DeskStartup.h"
#include "shell/olddesk/EditWSBS.h"
#include "shell/olddesk/FrmNotice.h"
#include "shell/olddesk/MainViewer.h"
#include "shell/olddesk/ModuleContext.h"
#include "shell/olddesk/RavelinBinding.h"
#include "shell/olddesk/SBListProvider.h"
#include "shell/olddesk/StartupRepairs.h"
#include "ui/viewentry/ViewEmbedding.h"

namespace kwo::olddesk {

namespace {

namespace fs = std::filesystem;

std::string AreaCode() {
    Ref<IStageBridge> bridge = GetStageBridge();
    return bridge ? bridge->GetXZQHDM() : std::string();
}

// The status folder the clients of this user share (the new client's home page reads it too).
fs::path StatusFolder() {
    return DataFolder() / "Common";
}

void OpenFrameFunction(const std::string& code, const std::string& params) {
    if (Ref<IStageBridge> bridge = GetStageBridge()) {
        std::string text = params;
        if (!bridge->SelectMenu(0, code, text))
            TraceError("打开功能[" + code + "]失败：" + bridge->GetLastErrorText());
    }
}

TRepairContext RepairContext(Ref<ISubAppInfo>& app, Ref<IUserConfig>& user, Ref<IDBMechanism>& db,
                             Ref<IUserDBConfig>& dbConfig) {
    TRepairContext c;
    app = GetSubAppInfo();
    user = GetUserConfig();
    dbConfig = GetUserDBConfig();
    std::string error;
    db = frame::GetDBConnection(kDeskConnection, error);
    c.areaCode = AreaCode();
    c.subAppFolder = app->GetPath();
    c.subAppRootFolder = app->GetRootPath();
    c.userConfigFolder = app->GetUserDataPath();
    c.userConfig = user.get();
    c.db = db.get();
    c.userDBConfig = dbConfig.get();
    c.loadAgents = [](std::vector<TRepairAgent>& out) {
        std::vector<TAgentEntry> list;
        const int result = GetKjywrInfoManager().GetAgentList(list, 0, 1);
        for (const TAgentEntry& a : list)
            out.push_back({a.kjywrid, a.djxh, a.nsrsbh});
        return result;
    };
    Ref<ISysConfig> sys = GetSysConfig();
    c.saveSBMM = sys && sys->SaveSBMM();
    // The stored remember flag is kept as its text ("1" remembers).
    c.convertStoredValue = [](const std::string& value) { return std::string(Trim(value)); };
    return c;
}

template <class Body>
void Repairs(const char* name, Body body) {
    try {
        Ref<ISubAppInfo> app;
        Ref<IUserConfig> user;
        Ref<IDBMechanism> db;
        Ref<IUserDBConfig> dbConfig;
        const TRepairContext c = RepairContext(app, user, db, dbConfig);
        if (!c.db || !c.userConfig || !c.userDBConfig)
            throw std::runtime_error("数据库或用户配置不可用");
        body(c);
    } catch (const std::exception& e) {
        TraceError(std::string("[") + name + "]" + e.what());
    }
}

void RunChain(QWidget* desk) {
    auto* viewer = dynamic_cast<Tfrm_MainViewer*>(desk);
    Ref<IUIService> ui = shell::ShellUIService();
    Ref<ISubAppInfo> app = GetSubAppInfo();
    Ref<IUserConfig> user = GetUserConfig();
    Ref<ISysConfig> sys = GetSysConfig();
    Ref<IKjywrInfo> agent = GetKjywrInfo();
    Ref<IStageBridge> bridge = GetStageBridge();
    std::string error;
    Ref<IDBMechanism> db = frame::GetDBConnection(kDeskConnection, error);
    if (!viewer || !ui || !app || !user || !sys || !db) {
        TraceError("[Tfrm_MainViewer.StartupChecks]启动检查所需的服务不可用：" + error);
        return;
    }
    ISBInfo& info = GetSBInfo();
    TDeskStartupContext c;
    c.areaCode = AreaCode();
    c.subAppCode = GetModuleSubAppCode().empty() ? "93" : GetModuleSubAppCode();
    c.deskMonth = info.GetSDYF();
    c.calendarMonth = QDate::currentDate().toString(QStringLiteral("yyyyMM")).toStdString();
    c.applicationHandle = std::to_string(reinterpret_cast<intptr_t>(viewer->window()));
    c.certificateType = bridge ? bridge->GetCryptType() : std::string();
    if (std::optional<TOldDeclare> current = info.GetCurrentDeclare())
        c.currentDeclareWysbh = current->wysbh;
    c.hasAgent = agent != nullptr;
    if (agent)
        c.agent = {agent->GetKJYWRID(), agent->GetKJYWRMC(), agent->GetNSRSBH(),
                   agent->GetZGSWJG(),  agent->GetDJXH(),    agent->GetSBMS()};
    c.settings.needPreMonthFeedBack = sys->GetIsNeedPreMonthFeedBack();
    c.settings.simpleDeclareMode = sys->GetSimpleDeclareMode();
    c.settings.needCheckCA = sys->GetNeedCheckCA();
    c.settings.payType = sys->GetPayType();
    c.settings.showSwitchSKJN = sys->GetShowSwitchSKJN();
    c.statusFolder = StatusFolder();
    c.sysConfigFile = fs::path(GetModuleFilePath()).parent_path() / "SysConfig.ini";
    c.db = db.get();
    c.userConfig = user.get();
    c.ui = ui.get();
    c.business = &viewer->Business();
    c.feedback = GetDeclareFeedback();
    c.hotSpots = &GetHotSpotCollector();
    c.riskPush = &GetRiskPushManager();
    c.reportQuery = GetReportQueryPart();
    c.taxItemManagers = GetTaxItemManagers();
    c.reminders.db = db.get();
    c.reminders.agentId = c.agent.id;
    for (const Ref<ITaxItemManager>& manager : c.taxItemManagers)
        c.reminders.itemTables.push_back(manager->GetTableName());
    c.reminders.findDeclaration = [](const std::string& kind, const std::string& month) {
        std::optional<TRemindDeclaration> found;
        if (std::optional<TOldDeclare> d = GetSBInfo().FindDeclare(kind, month))
            found = TRemindDeclaration{d->processState, d->thirdState, d->wysbh};
        return found;
    };
    c.reminders.ui = ui.get();
    c.upgrade.subAppRootFolder = app->GetRootPath();
    c.upgrade.programFolder = app->GetDKDJPath();
    c.upgrade.platformVersion = bridge ? bridge->GetMainFrameVersion() : std::string();
    c.upgrade.mac = bridge ? bridge->GetMacAddressList() : std::string();
    c.upgrade.ui = ui.get();
    c.upgrade.clickChannel = [](const std::string& a, const std::string& m, const std::string& v,
                                const std::string& s) { ClickChannel(a, m, v, s); };
    c.upgrade.openFunction = [](const std::string& code) { OpenFrameFunction(code, ""); };
    c.upgrade.agents = [] {
        std::vector<TReportedAgent> agents;
        std::vector<TAgentEntry> list;
        if (GetKjywrInfoManager().GetAgentList(list, 0, 1) == 0)
            for (const TAgentEntry& a : list)
                agents.push_back({a.djxh, a.nsrsbh});
        return agents;
    };
    c.hooks.setPlatformCryptType = [code = c.subAppCode, bridge](const std::string& type) {
        if (bridge)
            bridge->SetSubAppCryptType(code, type);
    };
    c.hooks.afterFeedback = [] { GetDKDJManager().AfterFeedback(); };
    c.hooks.refreshDeclareState = [viewer] { viewer->RefreshDeclareState(); };
    c.hooks.enableCAcheck = [viewer] { viewer->EnableSHCATimer(); };
    c.hooks.showMonthPicker = [viewer] { viewer->dtSDYF->setVisible(true); };
    c.hooks.openFunction = OpenFrameFunction;
    c.hooks.startFunctionCode = [] { return GetMenuManager().GetStartFuncCode(); };
    c.hooks.openBrowser = [](const std::string& url, const std::string& options) {
        IncMultiProcWebBrowser(url, options);
    };
    c.hooks.recordTiming = [](const std::string& name, int64_t ms) { RecordTiming(name, ms, 1); };
    c.hooks.setNavMenuStyle = [](const std::string& menu, const std::string& params) {
        SetCustomNavMenuStyle(menu, params);
    };
    c.hooks.downloadNotices = [] {
        IServiceFactory* factory = GetServiceFactory();
        Ref<INoticeManager> notices = factory ? factory->Find<INoticeManager>() : nullptr;
        if (!notices)
            return false;
        notices->DownloadNotices("");
        return notices->GetUnreadCount() > 0;
    };
    TDeskStartupState state{viewer->RiskPushAgents(), viewer->UpgradeNoticeShown()};
    RunStartupChecks(c, state);
    viewer->RiskPushAgents() = state.riskPushed;
    if (state.upgradeShown)
        viewer->SetUpgradeNoticeShown();
}

}  // namespace

void WireDeskActions(DeskActions& actions) {
    actions.RunLoginRepairs = [] { Repairs("RunLoginRepairs", RunRepairsAfterLogin); };
    actions.RunLateRepairs = [] { Repairs("RunLateRepairs", RunRepairsAtEnd); };
    actions.ShowFrmEditWSBS = [](IKjywrInfo& record) {
        Ref<IKjywrInfo> current = GetKjywrInfo();
        TEditWSBSContext c;
        c.currentAccount = current ? current->GetDZBSZH() : std::string();
        Ref<IUIService> ui = shell::ShellUIService();
        c.ui = ui.get();
        c.verify = [](IKjywrInfo* r, std::string& reason) {
            return GetDKDJManager().VerifyAccount(*r, reason);
        };
        c.setIdentityVerified = [] {
            if (Ref<ICAManager> ca = GetCAManager())
                ca->SetIdentityVerified(1);
        };
        return c.ui ? ShowFrmEditWSBS(&record, c) : -1;
    };
    actions.CheckStartCorliss = [](QWidget*) {
        Ref<ISubAppInfo> app = GetSubAppInfo();
        Ref<IUserConfig> user = GetUserConfig();
        Ref<ISysConfig> sys = GetSysConfig();
        Ref<IKjywrInfo> agent = GetKjywrInfo();
        Ref<IBaseFuncs> base = GetBaseFuncs();
        if (!app || !user || !sys || !base)
            return;
        TCorlissContext c;
        c.programFolder = sys->ReadValue("Corliss", "ProgramFolder", "");
        c.userDataFolder = app->GetUserDataPath();
        c.taxNumber = agent ? agent->GetNSRSBH() : std::string();
        c.userConfig = user.get();
        c.agents = [] {
            std::vector<TCorlissAgent> agents;
            std::vector<TAgentEntry> list;
            if (GetKjywrInfoManager().GetAgentList(list, 0, 1) == 0)
                for (const TAgentEntry& a : list)
                    agents.push_back({a.nsrsbh, a.nsrmc, a.swjgdm, a.swjgmc, a.hydm});
            return agents;
        };
        c.execute = [base](const std::vector<std::string>& arguments) { return base->WinExecute(arguments); };
        CheckStartCorliss(c);
    };
    actions.ShowDKDJGuid = [](QWidget* desk) {
        TraceScope trace("Tfrm_MainViewer.ShowDKDJGuid");
        Ref<ISubAppInfo> app = GetSubAppInfo();
        Ref<ISysConfig> sys = GetSysConfig();
        if (!app || !sys || !desk)
            return;
        // The frame's main window: the nearest window above the desk that is not a dialog.
        QWidget* main = desk->window();
        ShowDKDJGuid(GetFunNavigation(ui::ViewHandle(desk), "", 1).get(), app->GetPath(),
                     sys->GetDKDJGuidFileName(), ui::ViewHandle(main));
    };
    actions.ShowUpdateSteps = [](QWidget* desk) {
        TraceScope trace("Tfrm_MainViewer.ShowUpdateSteps");
        Ref<IUserConfig> user = GetUserConfig();
        if (!user || !desk)
            return;
        QPointer<QWidget> viewer(desk);
        ShowUpdateSteps(frame::GetSubAppPath("93"), *user, ui::ViewHandle(desk->window()), [viewer] {
            if (auto* v = dynamic_cast<Tfrm_MainViewer*>(viewer.data()))
                v->StartStudyTimer();
            GetOnlineHelpManager().ShowHelp("1");
        });
    };
}

void WireDeskChecks(DeskActions& actions) {
    actions.RunStartupChain = [](QWidget* desk) {
        try {
            RunChain(desk);
        } catch (const std::exception& e) {
            TraceError(std::string("[Tfrm_MainViewer.StartupChecks]") + e.what());
        }
    };
    actions.ShowNotice = [](QWidget*) {
        Ref<ISubAppInfo> app = GetSubAppInfo();
        if (!app)
            return;
        TNoticeContext c;
        c.subAppFolder = app->GetPath();
        c.areaCode = AreaCode();
        c.platformAllows = true;
        c.currentSubAppCode = GetModuleSubAppCode();
        ShowNotice(c);
    };
    actions.ShowAppNotice = [](QWidget*) {
        if (Ref<IUserConfig> user = GetUserConfig())
            ShowAppNotice(*user, true);
    };
    actions.AddMissingMonthData = [](QWidget*, const std::string& month) {
        Ref<ISysConfig> sys = GetSysConfig();
        Ref<IUIService> ui = shell::ShellUIService();
        if (!sys || !ui)
            return false;
        TAddWSBContext c;
        c.referenceMonth = GetSBInfo().GetReferenceMonth();
        c.yearCount = sys->GetBLYearCount();
        c.connectedBIMS = sys->GetConnectedBIMS();
        c.ui = ui.get();
        c.hasPeriod = [](const std::string& kind, const std::string& m) {
            return TSBListProvider().HasPeriod(m, kind);
        };
        // The payees of this client keep no income month of their own: nothing to move.
        c.movePayeesMonth = [](const std::string&) { return 0; };
        // Either way the declaration information makes the month's new, unsent report of the kind.
        c.createDeclaration = [](const std::string& m, const std::string& kind, int type) {
            return GetSBInfo().CreateMonth(m, kind, type) == 0 ? 0 : -1;
        };
        c.changeSystemMonth = [](const std::string& m, const std::string& kind, IProgressView* progress) {
            return GetDKDJManager().ChangeIncomeMonth(m, kind, progress);
        };
        std::string kind;
        return ShowAddWSB(month, c, kind);
    };
}

void WireDeskSettings(DeskActions& actions) {
    using shell::TOldDeskPage;
    // Each page is told what it needs of the old declarations when it is opened, not when wired.
    auto page = [](TOldDeskPage which) {
        return [which](intptr_t, intptr_t parent) {
            shell::TOldDeskFacts facts;
            try {
                facts = shell::OldDeskFacts(Ref<ISBInfo>(&GetSBInfo()));
            } catch (const std::exception& e) {
                TraceError(std::string("[OldDeskFacts]") + e.what());
            }
            shell::ShowOldDeskSetting(which, parent, facts);
        };
    };
    actions.ShowDeclareSecuritySet = page(TOldDeskPage::DeclareSecurity);
    actions.ShowDeclareModeSet = page(TOldDeskPage::DeclareMode);
    actions.ShowPayTaxModeSet = page(TOldDeskPage::PayTaxMode);
    actions.ShowLogPwdMgr = page(TOldDeskPage::LoginPassword);
    actions.ShowDeptSet = page(TOldDeskPage::Department);
    actions.ShowAppModeSet = page(TOldDeskPage::AppMode);
    actions.ShowCompanyInfo = page(TOldDeskPage::CompanyInfo);
    actions.ShowTaxInfoMgr = page(TOldDeskPage::TaxInfo);
    actions.ShowConfigInfoMgr = [](intptr_t, intptr_t) { shell::ShowConfigInfoMgr(); };
    actions.ShowSHCAOverdue = [](QWidget*, const std::string& date) { shell::ShowSHCAOverdue(date); };
}

}  // namespace kwo::olddesk

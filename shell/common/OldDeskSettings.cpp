#include "shell/common/OldDeskSettings.h"

#include <QCoreApplication>
#include <QStringList>

#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/module/Trace.h"
#include "shell/common/AppModeSet.h"
#include "shell/common/DeclareModeSet.h"
#include "shell/common/DeclareSecuritySet.h"
#include "shell/common/DeptSet.h"
#include "shell/common/FrameCalls.h"
#include "shell/common/LogPwdMgr.h"
#include "shell/common/SelectCA.h"
#include "shell/common/SettingsPages.h"
#include "shell/common/ShellParams.h"
#include "shell/common/ShellServices.h"
#include "shell/common/TaxInfoPages.h"

namespace kwo::shell {

bool ShowOldDeskSetting(TOldDeskPage page, intptr_t parent, const TOldDeskFacts& facts) noexcept {
    TraceScope trace("ShowOldDeskSetting");
    try {
        QWidget* made = nullptr;
        switch (page) {
            case TOldDeskPage::DeclareSecurity:
                made = new Tfrm_DeclareSecuritySet(nullptr, auth::SystemClock(), TDesk::OldDesk);
                break;
            case TOldDeskPage::DeclareMode:
                made = new Tfrm_DeclareModeSet(nullptr, nullptr, TDesk::OldDesk);
                break;
            case TOldDeskPage::PayTaxMode:
                made = new Tfrm_PayTaxModelSet(nullptr, TDesk::OldDesk, facts.hasUnpaidVoucher);
                break;
            case TOldDeskPage::LoginPassword:
                made = new Tfrm_LogPwdMgr(nullptr, nullptr, TDesk::OldDesk);
                break;
            case TOldDeskPage::Department:
                made = new TFrmDeptSet(facts.declarationsExist);
                break;
            case TOldDeskPage::AppMode:
                made = new TfrmAppModeSet();
                break;
            case TOldDeskPage::CompanyInfo:
                made = new Tfrm_CompanyInfo(nullptr, TDesk::OldDesk);
                break;
            case TOldDeskPage::TaxInfo:
                made = new Tfrm_TaxInfoMgr(nullptr, TDesk::OldDesk, facts.declarationCount);
                break;
        }
        if (made)
            new TOnlineHelpStrip(*made, facts.funcCode, facts.help);
        return ShowSettingsPage(parent, made);
    } catch (const std::exception& e) {
        trace.Error(e.what());
        return false;
    }
}

std::string OldDeskHiddenMenus(const std::string& area, const std::string& subAppCode,
                               const std::string& ticketMode, bool tokenStart) {
    const std::string prefix = area.substr(0, 2), prefix4 = area.substr(0, 4);
    std::string hidden;
    auto hide = [&](const char* function) { hidden += subAppCode + function + "|"; };
    if (prefix == "33" && prefix4 != "3302")
        hide("100-04-04-00-00");
    if (prefix == "11") {
        hide("100-04-05-00-00");
        if (ticketMode == "1") {
            hide("100-04-03-00-00");
            hide("100-04-04-00-00");
        }
    }
    hide("100-04-07-00-00");
    hide("100-04-06-00-00");
    if (!tokenStart)
        hide("100-04-03-00-00");
    else
        hidden += "01003-01-02-00-00|";
    return hidden;
}

std::string OldDeskSettingsCentreParams(const std::string& hidden, const std::string& curSubApp) {
    std::string params = "FunTitle=系统设置;";
    params = SetParamText(params, "NoVisibleMenus", hidden);
    return SetParamText(params, "curSubApp", curSubApp);
}

bool ShowConfigInfoMgr() noexcept {
    TraceScope trace("ShowConfigInfoMgr");
    try {
        // The centre opens beside the open pages, whose typed work closing them (1316) would lose.
        Ref<IStageBridge> bridge = GetStageBridge();
        Ref<ISubAppInfo> app = GetSubAppInfo();
        Ref<IGlobalVars> hub = GetGlobalVars();
        const QStringList args = QCoreApplication::arguments();
        const bool token = args.size() > 1 && args.at(1).contains(QStringLiteral("Token="));
        const std::string hidden =
            OldDeskHiddenMenus(bridge ? bridge->GetXZQHDM() : "", app ? app->GetCode() : "",
                               hub ? hub->GetTicketMode() : "", token);
        std::string params = OldDeskSettingsCentreParams(hidden, bridge ? bridge->GetCurSubAppCode() : "");
        return SelectMenu("01010-01-09", params);
    } catch (const std::exception& e) {
        trace.Error(std::string("[ShowConfigInfoMgr]") + e.what());
        return false;
    }
}

void SelectCertType() noexcept {
    EnsureCryptType(TDesk::OldDesk);
}

TOldDeskFacts OldDeskFacts(Ref<ISBInfo> declarations) {
    TOldDeskFacts facts;
    if (!declarations)
        return facts;
    facts.declarationCount = declarations->GetCount();
    facts.declarationsExist = facts.declarationCount > 0;
    facts.hasUnpaidVoucher = [declarations] {
        const std::string month = declarations->GetSDYF();
        for (const TOldDeclare& d : declarations->GetDeclareInfos())
            if (d.sdyf == month && d.processState == 3 && !d.paid && !d.voucher.empty())
                return true;
        return false;
    };
    return facts;
}

}  // namespace kwo::shell

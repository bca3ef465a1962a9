#include "shell/common/OldDeskSettings.h"

#include <QCoreApplication>
#include <QStringList>
#include <algorithm>
#include <cstring>

#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/module/Trace.h"
#include "shell/common/AppModeSet.h"
#include "shell/common/DeclareModeSet.h"
#include "shell/common/DeclareSecuritySet.h"
#include "shell/common/DeptSet.h"
#include "shell/common/FrameCalls.h"
#include "shell/common/LogPwdMgr.h"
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
                made = new Tfrm_LogPwdMgr();
                break;
            case TOldDeskPage::Department:
                made = new TFrmDeptSet(facts.declarationsExist);
                break;
            case TOldDeskPage::AppMode:
                made = new TfrmAppModeSet();
                break;
            case TOldDeskPage::CompanyInfo:
                made = new Tfrm_CompanyInfo();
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
        SendMainFrameCopyData(kMsgCloseAllForms, "");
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

std::string GetDataBusinessMonths(int n, const std::string& currentMonth,
                                  const std::vector<std::string>& periods) {
    std::string first, last;
    if (n > 2000) {
        first = std::to_string(n) + "01";
        last = std::to_string(n) + "12";
    } else {
        if (currentMonth.size() < 6)
            return {};
        last = currentMonth.substr(0, 6);
        int year = std::stoi(last.substr(0, 4)) - n / 12;
        int month = std::stoi(last.substr(4, 2)) - n % 12 + 1;
        if (month > 12) {
            month -= 12;
            ++year;
        } else if (month < 1) {
            month += 12;
            --year;
        }
        first = std::to_string(year) + (month < 10 ? "0" : "") + std::to_string(month);
    }
    std::string answer;
    std::vector<std::string> taken;
    for (const std::string& period : periods) {
        if (period < first || period > last)
            continue;
        // Each month once (compared whole, not as a part of the answer's text).
        if (std::find(taken.begin(), taken.end(), period) != taken.end())
            continue;
        taken.push_back(period);
        answer += (answer.empty() ? "" : ",") + period;
    }
    if (!answer.empty())
        answer += ",full";
    return answer;
}

bool CopyDataBusinessMonths(const std::string& answer, char* buffer, size_t capacity) noexcept {
    if (!buffer || capacity == 0)
        return false;
    const size_t length = std::min(answer.size(), capacity - 1);
    std::memcpy(buffer, answer.data(), length);
    buffer[length] = '\0';
    return true;
}

}  // namespace kwo::shell

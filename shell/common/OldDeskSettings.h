#pragma once
// What the old-rules desk offers of the shared settings pages, and its exports that are no page of
// their own: the settings centre with the entries its area hides and the cloud-backup hook. The desk's show
// exports call ShowOldDeskSetting with the parent control the frame hands them.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "framework/core/Interface.h"
#include "outside/brisden/SBInfoIntf.h"
#include "shell/common/CustomForm.h"

namespace kwo::shell {

enum class TOldDeskPage {
    DeclareSecurity,  // ShowDeclareSecuritySet
    DeclareMode,      // ShowDeclareModeSet
    PayTaxMode,       // ShowPayTaxModeSet
    LoginPassword,    // ShowLogPwdMgr
    Department,       // ShowDeptSet
    AppMode,          // ShowAppModeSet
    CompanyInfo,      // ShowCompanyInfo
    TaxInfo,          // ShowTaxInfoMgr
};

// What a page needs to know of the old declarations, which the desk's declaration information holds.
struct TOldDeskFacts {
    bool declarationsExist = false;  // the department page: the agent declared already
    int declarationCount = 0;        // the tax information page's menu rule
    // The payment page: a voucher of the current period was printed and is not paid yet.
    std::function<bool()> hasUnpaidVoucher;
    // The online help the page tells of its showing and closing, and the current function code.
    TOnlineHelpCalls help;
    std::string funcCode;
};

// Makes the page for the old-rules desk and fills `parent` (a control handle of the frame) with it,
// without border; false (nothing shown) when `parent` is no live control.
bool ShowOldDeskSetting(TOldDeskPage page, intptr_t parent, const TOldDeskFacts& facts = {}) noexcept;

// The settings centre's entries the desk hides, each "<sub-application code><function>|" (the token
// start's frame entry without the code), in the order the frame expects; a function may appear twice.
// `area`: the platform's area code; `ticketMode`: the global variables' ticket mode; `tokenStart`: the
// client was started with a bureau token.
std::string OldDeskHiddenMenus(const std::string& area, const std::string& subAppCode,
                               const std::string& ticketMode, bool tokenStart);
// The settings centre's parameter text: caption, hidden entries and the running sub-application.
std::string OldDeskSettingsCentreParams(const std::string& hidden, const std::string& curSubApp);
// ShowConfigInfoMgr: opens the settings centre for the desk's sub-application beside the open pages;
// false when the frame did not open it.
bool ShowConfigInfoMgr() noexcept;

// SelectCertType: the start-up's check that the agent has one of the installation's declaration
// security types, chosen in "申报安全类型选择" when there are several.
void SelectCertType() noexcept;

// InitZuCloudBackup: the desk keeps no cloud backup; the hook accepts every call.
inline bool InitZuCloudBackup() noexcept {
    return true;
}

// The facts the pages need, from the desk's declaration information: the agent declared, how often,
// and (asked when the payment page saves) whether a voucher of the desk's month was printed for a
// declared report and is not paid yet.
TOldDeskFacts OldDeskFacts(Ref<ISBInfo> declarations);

}  // namespace kwo::shell

#pragma once
// What the desk asks of the units built beside it: its start-up checks, its small dialogs and its
// settings pages. Each member is called by the desk at the moment the desk's own flow names; each
// starts as a no-op that traces the call, and the module wires the real ones in (GetDeskActions).

#include <cstdint>
#include <functional>
#include <string>

#include "framework/module/Trace.h"

class QWidget;

namespace kwo {
class IKjywrInfo;
}

namespace kwo::olddesk {

// A page of the settings: created in `parent` (a control of the frame), filling it.
using DeskPageFn = std::function<void(intptr_t appHandle, intptr_t parent)>;

inline auto TracedNoOp(const char* name) {
    return [name](auto&&...) { TraceMessage(std::string("[DeskActions]未接入：") + name); };
}

struct DeskActions {
    // The start-up chain once the desk is shown (message 0x0413), the outside program and the guide
    // (0x0412), the update-steps guide of the first showing.
    std::function<void(QWidget* desk)> RunStartupChain = TracedNoOp("RunStartupChain");
    std::function<void(QWidget* desk)> CheckStartCorliss = TracedNoOp("CheckStartCorliss");
    std::function<void(QWidget* desk)> ShowDKDJGuid = TracedNoOp("ShowDKDJGuid");
    std::function<void(QWidget* desk)> ShowUpdateSteps = TracedNoOp("ShowUpdateSteps");
    // The notices dialog of each showing and the application notice (0x0415).
    std::function<void(QWidget* desk)> ShowNotice = TracedNoOp("ShowNotice");
    std::function<void(QWidget* desk)> ShowAppNotice = TracedNoOp("ShowAppNotice");
    // The certificate-expiry dialog with its text.
    std::function<void(QWidget* desk, const std::string& text)> ShowSHCAOverdue =
        TracedNoOp("ShowSHCAOverdue");
    // The dialog that adds the declaration data of a month; true when it added them.
    std::function<bool(QWidget* desk, const std::string& month)> AddMissingMonthData =
        [](QWidget*, const std::string&) {
            TraceMessage("[DeskActions]未接入：AddMissingMonthData");
            return false;
        };
    // The dialog that corrects the agent's online filing account; 0 when the user confirmed.
    std::function<int(IKjywrInfo& agent)> ShowFrmEditWSBS = [](IKjywrInfo&) {
        TraceMessage("[DeskActions]未接入：ShowFrmEditWSBS");
        return -1;
    };
    // The start-up repairs that follow the login, in their order.
    std::function<void()> RunLoginRepairs = TracedNoOp("RunLoginRepairs");
    std::function<void()> RunLateRepairs = TracedNoOp("RunLateRepairs");

    // The settings pages the frame opens through the desk's exports.
    DeskPageFn ShowDeclareSecuritySet = TracedNoOp("ShowDeclareSecuritySet");
    DeskPageFn ShowDeclareModeSet = TracedNoOp("ShowDeclareModeSet");
    DeskPageFn ShowPayTaxModeSet = TracedNoOp("ShowPayTaxModeSet");
    DeskPageFn ShowLogPwdMgr = TracedNoOp("ShowLogPwdMgr");
    DeskPageFn ShowDeptSet = TracedNoOp("ShowDeptSet");
    DeskPageFn ShowAppModeSet = TracedNoOp("ShowAppModeSet");
    DeskPageFn ShowCompanyInfo = TracedNoOp("ShowCompanyInfo");
    DeskPageFn ShowTaxInfoMgr = TracedNoOp("ShowTaxInfoMgr");
    DeskPageFn ShowConfigInfoMgr = TracedNoOp("ShowConfigInfoMgr");
    DeskPageFn ShowTaxorInfo = TracedNoOp("ShowTaxorInfo");
};

// The module's actions (one per loaded module).
DeskActions& GetDeskActions();

}  // namespace kwo::olddesk

#pragma once
// The cells of the old-rules desk's flow grid: each kind fixes its title, lines, colours and click on
// the shared flow-grid cell (shell/common/FlowGridCell.h). A click opens a frame function through the
// desk's opener; the kinds and what they show:
//
//   Plain, Title       no lines, no frame, no hand cursor (the title cell's text set by the desk)
//   SingleSub          one empty line (spacers, the notices' titles and dates)
//   NaturalPerson      "人员信息采集": the general line, or the payees not verified / not reported
//   IncomeQuery        "扣缴报告表查询"            opens <code>106-01-00-00-00
//   PayTax             "网上缴款"                  by the agent's "PayTaxModel": "YHD" opens
//                                                  <code>104-04-03-00-00, else the menu's pay entry
//   IncomeTaxReportFill "扣缴所得税报告表填写"
//   SuffixReportFill   "附表填写": three underlined schedule lines, each with its own click
//   Declare            "申报表报送"
//   SwitchVersion      "专项附加扣除信息采集(新上线)" in red: asks, then switches to the new client

#include <functional>
#include <string>

#include "shell/common/FlowGridCell.h"

namespace kwo::olddesk {

enum class DeskCellKind {
    Plain,
    Title,
    SingleSub,
    NaturalPerson,
    IncomeQuery,
    PayTax,
    IncomeTaxReportFill,
    SuffixReportFill,
    Declare,
    SwitchVersion,
};

// What the cells need of the desk and the outside services.
struct DeskCellEnv {
    std::string subAppCode;  // "93"
    // Opens a frame function by its menu key.
    std::function<void(const std::string& key)> open;
    // Whether the menu offers a function key (empty list: not known).
    std::function<bool(const std::string& key)> hasFunction;
    // The menu keys by role; empty falls back to the desk's own function codes.
    std::function<std::string(const std::string& role)> roleKey;
    // The payees whose real-name verification failed, and those not yet reported.
    std::function<int()> unverified;
    std::function<int()> unreported;
    // The agent's user setting "PayTaxModel" (default "SFXY").
    std::function<std::string()> payTaxModel;
    // A yes/no question; true for yes.
    std::function<bool(const std::string& question)> confirm;
    // Switches the frame to the new-rules client.
    std::function<void()> switchToNewClient;
};

// The function codes the desk's cells open, behind the sub-application code.
std::string DeskFunctionKey(const DeskCellEnv& env, const std::string& role);

shell::TFlowGridCell* NewDeskCell(DeskCellKind kind, const DeskCellEnv& env, QWidget* parent);

// The personnel cell's text event: element 1 the unverified payees, element 2 the unreported ones.
void FillNaturalPersonText(const DeskCellEnv& env, int index, const std::string& templ, std::string& text);

}  // namespace kwo::olddesk

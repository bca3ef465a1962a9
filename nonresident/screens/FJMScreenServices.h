#pragma once
// What the non-resident screens reach of the services, and how: the kinds' managers through the kind
// table, by their GUIDs (got or created through the service factory, each under its own failure text and log
// tag), the declare manager, and CallFunc, by which a screen asks the frame to open another function. Every
// accessor answers null when its service cannot be had, the failure in the log after the tag; callers
// test it, show the accessor's text and do not act.

#include <QImage>
#include <QStringList>
#include <QWidget>
#include <span>
#include <string>

#include "declaring/screens/DeclareScreenSource.h"
#include "declaring/screens/ScreenKinds.h"
#include "nonresident/declaration/FJMDeclareManagerIntf.h"
#include "nonresident/managers/TaxItemManagerIntf.h"
#include "outside/corvane/MenuManagerIntf.h"

namespace kwo::fjmscreens {

// One non-resident income kind as the screens know it.
using FJMScreenKind = ui::TScreenKind<IKWO_FJM_TaxItemManager>;

// The kinds of the kind table (nonresident/items/FJMKindTable.h), in its order.
std::span<const FJMScreenKind> FJMScreenKinds();
const FJMScreenKind* FindScreenKind(const std::string& name);

// The kind's manager, initialised on first use; null (traced under the tag) when it cannot be had,
// `message` then holding the failure text.
Ref<IKWO_FJM_TaxItemManager> GetKindManager(const FJMScreenKind& kind, std::string& message);
// The kind's month totals as the declaring screens show them.
ui::TDeclareSums KindSums(IKWO_FJM_TaxItemManager& manager);

// The document-kind dictionary's name of a code; the code itself when the dictionary cannot say.
std::string ZZLXName(const std::string& code);

// The cell texts the screens show of a payee: job number, name, document kind's name, number.
QStringList PayeeCells(INsrItem* payee);

// A picture among the module's own: "MulSelect1" and "MulSelect2" (the check box unticked and ticked),
// "SinSelect1" and "SinSelect2" (the radio button), of type "PNG" with the extension ".png". They are
// held in memory, nothing is written to disk; any other picture raises std::runtime_error.
QImage LoadPictureFromResource(const std::string& name, const std::string& type,
                               const std::string& extension);

// The declare manager; null with "创建非居民申报管理接口失败！" in `message`.
Ref<IFJMDeclareManager> DeclareManager(std::string& message);
// The income month of the declare manager, and whether it is declared; empty and false when the
// manager cannot be had.
std::string CurrentSDYF();
bool MonthDeclared();

// The frame's menu manager; null (traced) when it cannot be had.
Ref<IMenuManager> GetMenuManager() noexcept;

// Asks the frame to run a function for the calling screen: the code is mapped to the frame's menu key,
// "Handle" (the caller) goes into the parameters, and a refusal is shown with the frame's "ExecuteMsg".
void CallFunc(const std::string& code, const std::string& params, QWidget* caller);

}  // namespace kwo::fjmscreens

#pragma once
// What the classified income screens reach of the services, and how: the kinds' managers through the kind
// table (got through the service factory, each under its own failure text and log tag), the category
// manager with the module's declare manager, and the reduction and donation managers. Every accessor
// answers null when its service cannot be had, the failure in the log after the tag; callers test it,
// show the accessor's text and do not act.

#include <QWidget>
#include <span>
#include <string>

#include "classified/service/CategoryManagerIntf.h"
#include "classified/service/DonationManagerIntf.h"
#include "classified/service/FLSDDeclareManagerIntf.h"
#include "classified/service/FLSDGQZRFBManager.h"
#include "classified/service/ReliefManagerIntf.h"
#include "classified/service/TaxItemManagerIntf.h"
#include "declaring/screens/DeclareScreenSource.h"
#include "declaring/screens/ScreenKinds.h"

namespace kwo::flsdscreens {

// One classified income kind as the screens know it.
using FLSDScreenKind = ui::TScreenKind<IKWO_FLSD_TaxItemManager>;

// The kinds of the kind table (classified/service/FLSDKinds.h), in its order.
std::span<const FLSDScreenKind> FLSDScreenKinds();
const FLSDScreenKind* FindScreenKind(const std::string& name);

// The kind's manager, initialised on first use; null (traced under the tag) when it cannot be had,
// `message` then holding the failure text.
Ref<IKWO_FLSD_TaxItemManager> GetKindManager(const FLSDScreenKind& kind, std::string& message);
// The kind's month totals as the declaring screens show them.
ui::TDeclareSums KindSums(IKWO_FLSD_TaxItemManager& manager);

// The register of reports; null (traced) when it cannot be had.
Ref<IKWO_FLSD_CategoryManager> CategoryManager() noexcept;
// The declare manager; null with "创建分类所得申报管理接口失败！" in `message`.
Ref<IKWO_FLSD_DeclareManager> DeclareManager(std::string& message);
// The reduction and donation schedules' managers; null (traced) when they cannot be had.
Ref<IKWO_FLSD_JMXXManager> ReliefManager() noexcept;
Ref<IKWO_FLSD_JZXXManager> DonationManager() noexcept;
// The equity-transfer forms' manager; null (traced) when it cannot be had.
Ref<IFLSD_GQZRFB_Manager> GQZRFormManager() noexcept;

// The income month of the declare manager; empty when it cannot be had.
std::string CurrentSDYF();

}  // namespace kwo::flsdscreens

#include "nonresident/screens/FJMScreens.h"

#include "declaring/screens/DeclareNotify.h"
#include "declaring/screens/DeclareRoutines.h"
#include "declaring/screens/KindListEntries.h"
#include "nonresident/screens/FJMDeclareSource.h"
#include "nonresident/screens/FJMGQZRSource.h"
#include "nonresident/screens/FJMKindEditors.h"
#include "nonresident/screens/FJMReliefScreens.h"
#include "nonresident/screens/FJMTaxListSource.h"
#include "ui/views/ViewServices.h"

namespace kwo::fjmscreens {

namespace {

constexpr ui::TScheduleView kSchedules[] = {{"09-02-14-00", "ShowFJMJMXXList", &ShowFJMJMXXList}};

}  // namespace

std::vector<ui::ViewEntry> FJMViewEntries() {
    return ui::DeclaringViewEntries<TFJMDeclareSource, TFJMTaxListSource, TFJMGQZRSource>(
        ui::TDeclaringViews<IKWO_FJM_TaxItemManager>{"09-01-00-00", "ShowFJMMgr", FJMScreenKinds(),
                                                     GetKindManager, EditorFactoryOf, "09-02-15-00",
                                                     "09-02-16-00", kSchedules});
}

}  // namespace kwo::fjmscreens

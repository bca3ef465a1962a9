#include "classified/screens/FLSDScreens.h"

#include "classified/screens/FLSDDeclareSource.h"
#include "classified/screens/FLSDGQZRSource.h"
#include "classified/screens/FLSDKindEditors.h"
#include "classified/screens/FLSDTaxListSource.h"
#include "classified/screens/FrmScheduleScreens.h"
#include "declaring/screens/DeclareNotify.h"
#include "declaring/screens/KindListEntries.h"
#include "ui/views/ViewServices.h"

namespace kwo::flsdscreens {

namespace {

// The list of the schedule `make` describes.
template <std::unique_ptr<IScheduleSource> (*make)()>
QWidget* OpenScheduleList(intptr_t handle) {
    return new TfrmScheduleList(make(), handle);
}

constexpr ui::TScheduleView kSchedules[] = {
    {"05-03-01-00", "ShowJMXXList", &OpenScheduleList<&NewReliefSchedule>},
    {"05-03-03-00", "ShowJZQKList", &OpenScheduleList<&NewDonationSchedule>},
};

}  // namespace

std::vector<ui::ViewEntry> FLSDViewEntries() {
    return ui::DeclaringViewEntries<TFLSDDeclareSource, TFLSDTaxListSource, TFLSDGQZRSource>(
        ui::TDeclaringViews<IKWO_FLSD_TaxItemManager>{"05-01-00-00", "ShowFLSDMgr", FLSDScreenKinds(),
                                                      GetKindManager, EditorFactoryOf, "05-03-02-00",
                                                      "05-03-04-00", kSchedules});
}

}  // namespace kwo::flsdscreens

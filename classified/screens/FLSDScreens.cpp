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

std::vector<ui::ViewEntry> FLSDViewEntries() {
    std::vector<ui::ViewEntry> entries =
        ui::DeclaringViewEntries<TFLSDDeclareSource, TFLSDTaxListSource, TFLSDGQZRSource>(
            ui::TDeclaringViews<IKWO_FLSD_TaxItemManager>{"05-01-00-00", "ShowFLSDMgr", FLSDScreenKinds(),
                                                          GetKindManager, EditorFactoryOf, "05-03-02-00",
                                                          "05-03-04-00"});
    entries.push_back({"05-03-01-00", "ShowJMXXList", [](const ui::ViewRequest& r) -> QWidget* {
                           return new TfrmScheduleList(NewReliefSchedule(),
                                                       ui::HandleParam(r.params, "Handle"));
                       }});
    entries.push_back({"05-03-03-00", "ShowJZQKList", [](const ui::ViewRequest& r) -> QWidget* {
                           return new TfrmScheduleList(NewDonationSchedule(),
                                                       ui::HandleParam(r.params, "Handle"));
                       }});
    return entries;
}

}  // namespace kwo::flsdscreens

#include "classified/screens/FLSDScreens.h"

#include "classified/screens/FLSDDeclareSource.h"
#include "classified/screens/FLSDGQZRSource.h"
#include "classified/screens/FLSDKindEditors.h"
#include "classified/screens/FLSDTaxListSource.h"
#include "classified/screens/FrmScheduleScreens.h"
#include "declaring/screens/DeclareNotify.h"
#include "declaring/screens/FrmDeclareMgr.h"
#include "declaring/screens/GQZRScreens.h"
#include "declaring/screens/KindListEntries.h"
#include "ui/views/ViewServices.h"

namespace kwo::flsdscreens {

QWidget* ShowFLSDMgr(const ui::ViewRequest&) {
    return new ui::TFrmDeclareMgr(std::make_unique<TFLSDDeclareSource>());
}

QWidget* ShowKindList(const std::string& kindName, const ui::ViewRequest& request) {
    return ui::OpenKindList<TFLSDTaxListSource>(
        FindScreenKind(kindName), request,
        [](const FLSDScreenKind& kind, std::string& message) { return GetKindManager(kind, message); },
        [](const FLSDScreenKind& kind) { return EditorFactoryOf(kind); });
}

QWidget* ShowGQZRFB(const ui::ViewRequest&) {
    return ui::ShowGQZRFB(std::make_shared<TFLSDGQZRSource>());
}

QWidget* ShowGQZRFBEditor(const ui::ViewRequest& request) {
    return ui::ShowGQZRFBEditor(std::make_shared<TFLSDGQZRSource>(), request.params);
}

std::vector<ui::ViewEntry> FLSDViewEntries() {
    std::vector<ui::ViewEntry> entries;
    entries.push_back({"05-01-00-00", "ShowFLSDMgr", ShowFLSDMgr});
    ui::AddKindListEntries(entries, FLSDScreenKinds(), ShowKindList);
    entries.push_back({"05-03-01-00", "ShowJMXXList", [](const ui::ViewRequest& r) -> QWidget* {
                           return new TfrmScheduleList(NewReliefSchedule(),
                                                       ui::HandleParam(r.params, "Handle"));
                       }});
    entries.push_back({"05-03-02-00", "ShowGQZRFB", ShowGQZRFB});
    entries.push_back({"05-03-03-00", "ShowJZQKList", [](const ui::ViewRequest& r) -> QWidget* {
                           return new TfrmScheduleList(NewDonationSchedule(),
                                                       ui::HandleParam(r.params, "Handle"));
                       }});
    entries.push_back({"05-03-04-00", "ShowGQZRFBEditor", ShowGQZRFBEditor});
    return entries;
}

}  // namespace kwo::flsdscreens

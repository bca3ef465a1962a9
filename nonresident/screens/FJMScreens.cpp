#include "nonresident/screens/FJMScreens.h"

#include "declaring/screens/DeclareNotify.h"
#include "declaring/screens/DeclareRoutines.h"
#include "declaring/screens/FrmDeclareMgr.h"
#include "declaring/screens/GQZRScreens.h"
#include "declaring/screens/KindListEntries.h"
#include "nonresident/screens/FJMDeclareSource.h"
#include "nonresident/screens/FJMGQZRSource.h"
#include "nonresident/screens/FJMKindEditors.h"
#include "nonresident/screens/FJMReliefScreens.h"
#include "nonresident/screens/FJMTaxListSource.h"
#include "ui/views/ViewServices.h"

namespace kwo::fjmscreens {

using ui::HandleParam;

QWidget* ShowFJMMgr(const ui::ViewRequest&) {
    return new ui::TFrmDeclareMgr(std::make_unique<TFJMDeclareSource>());
}

QWidget* ShowKindList(const std::string& kindName, const ui::ViewRequest& request) {
    return ui::OpenKindList<TFJMTaxListSource>(
        FindScreenKind(kindName), request,
        [](const FJMScreenKind& kind, std::string& message) { return GetKindManager(kind, message); },
        [](const FJMScreenKind& kind) { return EditorFactoryOf(kind); });
}

QWidget* ShowGQZRFB(const ui::ViewRequest&) {
    return ui::ShowGQZRFB(std::make_shared<TFJMGQZRSource>());
}

QWidget* ShowGQZRFBEditor(const ui::ViewRequest& request) {
    return ui::ShowGQZRFBEditor(std::make_shared<TFJMGQZRSource>(), request.params);
}

std::vector<ui::ViewEntry> FJMViewEntries() {
    std::vector<ui::ViewEntry> entries;
    entries.push_back({"09-01-00-00", "ShowFJMMgr", ShowFJMMgr});
    ui::AddKindListEntries(entries, FJMScreenKinds(), ShowKindList);
    entries.push_back({"09-02-14-00", "ShowFJMJMXXList", [](const ui::ViewRequest& r) {
                           return ShowFJMJMXXList(HandleParam(r.params, "Handle"));
                       }});
    entries.push_back({"09-02-15-00", "ShowGQZRFB", ShowGQZRFB});
    entries.push_back({"09-02-16-00", "ShowGQZRFBEditor", ShowGQZRFBEditor});
    return entries;
}

}  // namespace kwo::fjmscreens

#include "nonresident/screens/FJMScreens.h"

#include "declaring/screens/DeclareNotify.h"
#include "declaring/screens/DeclareRoutines.h"
#include "declaring/screens/FrmDeclareMgr.h"
#include "declaring/screens/GQZRScreens.h"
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
    const FJMScreenKind* kind = FindScreenKind(kindName);
    if (!kind)
        return nullptr;
    std::string message;
    Ref<IKWO_FJM_TaxItemManager> manager = GetKindManager(*kind, message);
    if (!manager) {
        ui::ShowInfoMessage(message);
        return nullptr;
    }
    Ref<ui::ITaxListSource> source(new TFJMTaxListSource(manager));
    return new ui::TfrmTaxListBase(source, EditorFactoryOf(*kind), HandleParam(request.params, "Handle"));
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
    for (const FJMScreenKind& kind : FJMScreenKinds()) {
        const std::string name = kind.name;
        entries.push_back({kind.code, kind.opener,
                           [name](const ui::ViewRequest& r) -> QWidget* { return ShowKindList(name, r); }});
    }
    entries.push_back({"09-02-14-00", "ShowFJMJMXXList", [](const ui::ViewRequest& r) {
                           return ShowFJMJMXXList(HandleParam(r.params, "Handle"));
                       }});
    entries.push_back({"09-02-15-00", "ShowGQZRFB", ShowGQZRFB});
    entries.push_back({"09-02-16-00", "ShowGQZRFBEditor", ShowGQZRFBEditor});
    return entries;
}

}  // namespace kwo::fjmscreens

#include "nonresident/screens/FJMScreens.h"

#include "framework/core/ParamText.h"
#include "framework/module/Trace.h"
#include "nonresident/managers/FJMNeighboursIntf.h"
#include "nonresident/screens/FJMDeclareSource.h"
#include "nonresident/screens/FJMGQZRSource.h"
#include "nonresident/screens/FJMKindEditors.h"
#include "nonresident/screens/FJMReliefScreens.h"
#include "nonresident/screens/FJMTaxListSource.h"
#include "ui/declaring/DeclareNotify.h"
#include "ui/declaring/DeclareRoutines.h"
#include "ui/declaring/FrmDeclareMgr.h"
#include "ui/declaring/FrmGQZRFBEditor.h"
#include "ui/declaring/FrmGQZRFBMain.h"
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
    try {
        std::string message;
        Ref<IFJM_GQZRFB_Manager> manager = FormManager(message);
        if (!manager) {
            ui::ShowInfoMessage(message);
            return nullptr;
        }
        // Opened from the menu rather than from the declaration view: the month is loaded here.
        if (manager->GetItems()->GetCount() == 0 && manager->GetInvalidItems()->GetCount() == 0 &&
            !manager->Init(nullptr))
            ui::ShowInfoMessage(manager->GetErrorInfo()->GetErrorMsg());
        return new ui::Tfrm_GQZRFBMain(std::make_shared<TFJMGQZRSource>(), Ref<IGQZRFB_Manager>(manager));
    } catch (const std::exception& e) {
        TraceError(std::string("[ShowGQZRFB]") + e.what());
        return nullptr;
    }
}

QWidget* ShowGQZRFBEditor(const ui::ViewRequest& request) {
    try {
        const intptr_t previous = HandleParam(request.params, "PreHandle");
        const std::string id = GetParamValue(request.params, "GQZRWYID");
        if (previous == 0 || id.empty()) {
            TraceError("ShowGQZRFBEditor 参数【" + request.params + "】异常");
            return nullptr;
        }
        std::string message;
        Ref<IFJM_GQZRFB_Manager> manager = FormManager(message);
        const int index = manager ? manager->GetItems()->IndexOfGQZRWYID(id) : -1;
        if (index < 0) {
            TraceError("ShowGQZRFBEditor 唯一ID【" + id + "】无对应的记录。");
            return nullptr;
        }
        return new ui::Tfrm_GQZRFBEditor(std::make_shared<TFJMGQZRSource>(), Ref<IGQZRFB_Manager>(manager),
                                         previous, index);
    } catch (const std::exception& e) {
        TraceError(std::string("[ShowGQZRFBEditor]") + e.what());
        return nullptr;
    }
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

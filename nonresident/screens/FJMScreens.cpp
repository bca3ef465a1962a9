#include "nonresident/screens/FJMScreens.h"

#include "framework/core/ParamText.h"
#include "framework/module/Trace.h"
#include "nonresident/managers/FJMNeighboursIntf.h"
#include "nonresident/screens/FJMDeclareSource.h"
#include "nonresident/screens/FJMKindEditors.h"
#include "nonresident/screens/FJMTaxListSource.h"
#include "ui/declaring/DeclareNotify.h"
#include "ui/declaring/DeclareRoutines.h"
#include "ui/declaring/FrmDeclareMgr.h"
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

QWidget* ShowGQZRFBEditor(const ui::ViewRequest& request) {
    const intptr_t previous = HandleParam(request.params, "PreHandle");
    const std::string id = GetParamValue(request.params, "GQZRWYID");
    if (previous == 0 || id.empty()) {
        TraceError("ShowGQZRFBEditor 参数【" + request.params + "】异常");
        return nullptr;
    }
    // The records come from the equity-transfer form's manager, a service of its own; without it no
    // record can be found.
    IServiceFactory* factory = GetServiceFactory();
    if (!factory || !factory->Find<IFJM_GQZRFB_Manager>()) {
        TraceError("[FJM_GQZRFB_Manager]创建非居民股权转让附表管理接口失败！");
        TraceError("ShowGQZRFBEditor 唯一ID【" + id + "】无对应的记录。");
        return nullptr;
    }
    TraceError("ShowGQZRFBEditor 唯一ID【" + id + "】无对应的记录。");
    return nullptr;
}

std::vector<ui::ViewEntry> FJMViewEntries() {
    std::vector<ui::ViewEntry> entries;
    entries.push_back({"09-01-00-00", "ShowFJMMgr", ShowFJMMgr});
    for (const FJMScreenKind& kind : FJMScreenKinds()) {
        const std::string name = kind.name;
        entries.push_back({kind.code, kind.opener,
                           [name](const ui::ViewRequest& r) -> QWidget* { return ShowKindList(name, r); }});
    }
    entries.push_back({"09-02-16-00", "ShowGQZRFBEditor", ShowGQZRFBEditor});
    return entries;
}

}  // namespace kwo::fjmscreens

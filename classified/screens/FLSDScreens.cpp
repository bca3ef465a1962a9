#include "classified/screens/FLSDScreens.h"

#include "classified/screens/FLSDDeclareSource.h"
#include "classified/screens/FLSDKindEditors.h"
#include "classified/screens/FLSDTaxListSource.h"
#include "classified/screens/FrmScheduleScreens.h"
#include "framework/core/ParamText.h"
#include "framework/module/Trace.h"
#include "ui/declaring/DeclareNotify.h"
#include "ui/declaring/FrmDeclareMgr.h"
#include "ui/views/ViewServices.h"

namespace kwo::flsdscreens {

QWidget* ShowFLSDMgr(const ui::ViewRequest&) {
    return new ui::TFrmDeclareMgr(std::make_unique<TFLSDDeclareSource>());
}

QWidget* ShowKindList(const std::string& kindName, const ui::ViewRequest& request) {
    const FLSDScreenKind* kind = FindScreenKind(kindName);
    if (!kind)
        return nullptr;
    std::string message;
    Ref<IKWO_FLSD_TaxItemManager> manager = GetKindManager(*kind, message);
    if (!manager) {
        ui::ShowInfoMessage(message);
        return nullptr;
    }
    Ref<ui::ITaxListSource> source(new TFLSDTaxListSource(manager));
    return new ui::TfrmTaxListBase(source, EditorFactoryOf(*kind), ui::HandleParam(request.params, "Handle"));
}

// The equity-transfer forms are a service of their own that this client does not offer yet: their
// screens open nothing.
QWidget* ShowGQZRFB(const ui::ViewRequest&) {
    TraceError("[ShowGQZRFB]创建个人股东股权转让信息表管理接口失败！");
    return nullptr;
}

QWidget* ShowGQZRFBEditor(const ui::ViewRequest& request) {
    const intptr_t previous = ui::HandleParam(request.params, "PreHandle");
    const std::string id = GetParamValue(request.params, "GQZRWYID");
    if (previous == 0 || id.empty()) {
        TraceError("ShowGQZRFBEditor 参数【" + request.params + "】异常");
        return nullptr;
    }
    // Without the forms' manager no record can be found.
    TraceError("ShowGQZRFBEditor 唯一ID【" + id + "】无对应的记录。");
    return nullptr;
}

std::vector<ui::ViewEntry> FLSDViewEntries() {
    std::vector<ui::ViewEntry> entries;
    entries.push_back({"05-01-00-00", "ShowFLSDMgr", ShowFLSDMgr});
    for (const FLSDScreenKind& kind : FLSDScreenKinds()) {
        const std::string name = kind.name;
        entries.push_back({kind.code, kind.opener,
                           [name](const ui::ViewRequest& r) -> QWidget* { return ShowKindList(name, r); }});
    }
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

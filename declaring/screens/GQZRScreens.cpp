#include "declaring/screens/GQZRScreens.h"

#include "declaring/screens/DeclareNotify.h"
#include "declaring/screens/FrmGQZRFBEditor.h"
#include "declaring/screens/FrmGQZRFBMain.h"
#include "framework/core/ParamText.h"
#include "framework/module/Trace.h"
#include "ui/viewentry/ViewEmbedding.h"
#include "ui/views/ViewServices.h"

namespace kwo::ui {

QWidget* ShowGQZRFB(const std::shared_ptr<IGQZRScreenSource>& source) {
    try {
        std::string message;
        Ref<IGQZRFB_Manager> manager = source->Manager(message);
        if (!manager) {
            TraceError("[ShowGQZRFB]" + message);
            ShowInfoMessage(message);
            return nullptr;
        }
        if (manager->GetItems()->GetCount() == 0 && manager->GetInvalidItems()->GetCount() == 0 &&
            !manager->Init(nullptr))
            ShowInfoMessage(manager->GetErrorInfo()->GetErrorMsg());
        return new Tfrm_GQZRFBMain(source, manager);
    } catch (const std::exception& e) {
        TraceError(std::string("[ShowGQZRFB]") + e.what());
        return nullptr;
    }
}

QWidget* ShowGQZRFBEditor(const std::shared_ptr<IGQZRScreenSource>& source, const std::string& params) {
    try {
        const intptr_t previous = HandleParam(params, "PreHandle");
        const std::string id = GetParamValue(params, "GQZRWYID");
        if (previous == 0 || id.empty()) {
            TraceError("ShowGQZRFBEditor 参数【" + params + "】异常");
            return nullptr;
        }
        std::string message;
        Ref<IGQZRFB_Manager> manager = source->Manager(message);
        const int index = manager ? manager->GetItems()->IndexOfGQZRWYID(id) : -1;
        if (index < 0) {
            TraceError("ShowGQZRFBEditor 唯一ID【" + id + "】无对应的记录。");
            return nullptr;
        }
        return new Tfrm_GQZRFBEditor(source, manager, previous, index);
    } catch (const std::exception& e) {
        TraceError(std::string("[ShowGQZRFBEditor]") + e.what());
        return nullptr;
    }
}

std::string GQZREditorParams(const std::string& gqzrwyid, QWidget* caller) {
    return SetParamValue(SetParamValue("", "PreHandle", std::to_string(ViewHandle(caller))), "GQZRWYID",
                         gqzrwyid);
}

}  // namespace kwo::ui

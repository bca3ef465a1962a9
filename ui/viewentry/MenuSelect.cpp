#include "ui/viewentry/MenuSelect.h"

#include <exception>

#include "framework/core/ParamText.h"
#include "framework/corehub/GlobalVarsIntf.h"
#include "framework/module/FoundService.h"
#include "framework/module/ServiceLocator.h"
#include "framework/module/Trace.h"
#include "outside/frameinfo/FrameLibrary.h"

namespace kwo::ui {

bool SelectMenu(const std::string& key, std::string& params) noexcept {
    try {
        Ref<IGlobalVars> hub = FindService<IGlobalVars>();
        Ref<IStageBridge> bridge;
        try {
            bridge = hub ? hub->GetStageBridge() : nullptr;
        } catch (...) {
        }
        if (bridge)
            return bridge->SelectMenu(0, key, params);
        params = SetParamValue(params, "MenuSelect", "1");
        return frame::ExecuteFuncEx(std::string(), key, params) == 0;
    } catch (const std::exception& e) {
        TraceError(std::string("[SelectMenu]") + e.what());
        return false;
    }
}

}  // namespace kwo::ui

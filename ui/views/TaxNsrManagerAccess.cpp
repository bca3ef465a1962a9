#include "ui/views/TaxNsrManagerAccess.h"

#include <exception>
#include <string>

#include "framework/accessors/CacheCell.h"
#include "framework/module/Trace.h"
#include "framework/records/ServiceTexts.h"
#include "payees/intf/TaxNsrManagerIntf.h"

namespace kwo::ui {

namespace {
CacheCell<ITaxNsrManager> g_manager;
}  // namespace

ITaxNsrManager* GetTaxNsrManager() noexcept {
    try {
        return GetCachedService(g_manager.service, kPayeeManagerUnavailableText);
    } catch (const std::exception& e) {
        TraceError(std::string("[TaxNsrManager]") + e.what());
    } catch (...) {
        TraceError("[TaxNsrManager]");
    }
    return nullptr;
}

}  // namespace kwo::ui

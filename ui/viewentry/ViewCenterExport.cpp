// The view centre entry point. Linked into every view module as an object file, like the five module
// exports, so that the linker cannot drop it.

#include <type_traits>

#include "framework/module/ModuleAbi.h"
#include "ui/viewentry/ViewCenter.h"
#include "ui/viewentry/ViewEntryAbi.h"

KWO_EXPORT intptr_t InternalViewCenter(intptr_t host, const char* code, const char* params) {
    return kwo::ui::OpenView(host, code, params);
}

static_assert(std::is_same_v<decltype(&InternalViewCenter), KwoInternalViewCenterFn>);

// The view centre entry points. Linked into every view module as an object file, like the five module
// exports, so that the linker cannot drop them.

#include <type_traits>

#include "framework/module/ModuleAbi.h"
#include "ui/viewentry/ViewCenter.h"
#include "ui/viewentry/ViewEntryAbi.h"

KWO_EXPORT intptr_t InternalViewCenter(intptr_t host, const char* code, const char* params) {
    return kwo::ui::OpenView(host, code, params);
}

static_assert(std::is_same_v<decltype(&InternalViewCenter), KwoInternalViewCenterFn>);

KWO_EXPORT size_t InternalViewCodes(char* buffer, size_t capacity) {
    try {
        return kwo::ui::CopyViewCodes(kwo::ui::ViewCodes(), buffer, capacity);
    } catch (...) {
        return 0;
    }
}

static_assert(std::is_same_v<decltype(&InternalViewCodes), KwoInternalViewCodesFn>);

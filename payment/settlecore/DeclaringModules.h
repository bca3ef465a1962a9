#pragma once
// The declaring modules whose declarations are paid: one entry per module, by the form code of its
// declarations. A module that is not installed answers no manager and adds nothing to the payment; a
// module that fails to load its declarations is named, and the others' declarations are still offered.

#include <string>
#include <vector>

#include "declaring/DeclareInfo.h"

namespace kwo {

struct DeclaringModule {
    std::string bblb;  // "SB0701" ...
    std::string name;  // the module's name in messages
    // The module's declaration manager; null when the module is not installed. May throw.
    Ref<IKWO_DeclareManager> (*manager)();
};

// In the order their declarations are listed: withholding, classified income, non-resident income,
// restricted-stock transfer.
const std::vector<DeclaringModule>& DeclaringModules();
// The entry of a form code; null for a code no module declares.
const DeclaringModule* DeclaringModuleOf(const std::string& bblb);

}  // namespace kwo

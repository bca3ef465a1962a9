#pragma once
// The service class of the tax calculation manager, registered by the module at its start.

namespace kwo {

void RegisterTaxCalcManagerClasses();
void UnregisterTaxCalcManagerClasses();

}  // namespace kwo

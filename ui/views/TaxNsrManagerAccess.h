#pragma once
// The payee manager, which lives in another module, reached through the service factory. The module keeps
// the pointer without a count of its own: the factory's registration keeps the manager alive and clears
// the pointer when the factory shuts its services down.

namespace kwo {
class ITaxNsrManager;
}

namespace kwo::ui {

// Found, else created and registered. Null (and "[TaxNsrManager]" with the reason in the trace) when it
// cannot be had; the next call tries again.
ITaxNsrManager* GetTaxNsrManager() noexcept;

}  // namespace kwo::ui

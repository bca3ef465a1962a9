#pragma once
// The payee manager of the payee module, through the service factory; null (and the reason in the
// trace) when it cannot be had.

namespace kwo {

class ITaxNsrManager;

ITaxNsrManager* FilingPayees() noexcept;

}  // namespace kwo

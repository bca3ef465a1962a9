#pragma once
// The payee manager of the payee module, through the service factory; null (and the reason in the
// trace) when it cannot be had. And a filing row's payee: kept by its NSRID, and what the row shows of
// it.

#include <optional>
#include <string>

#include "framework/core/Interface.h"

namespace kwo {

class INsrItem;
class ITaxNsrManager;

ITaxNsrManager* FilingPayees() noexcept;

// The payee a row keeps by its NSRID: the one held, else the payee list's of that id, held from then on;
// null while the id is empty or unknown.
Ref<INsrItem> HeldPayee(Ref<IInterface>& held, const std::string& nsrid);
// Holds the payee and takes its NSRID (empty for none).
void HoldPayee(Ref<IInterface>& held, std::string& nsrid, INsrItem* payee);

// The payee's own field a row's column shows (the number, name and document, the document kind by its
// name); none for the row's own properties.
std::optional<std::string> PayeeText(INsrItem* payee, const std::string& prop);

}  // namespace kwo

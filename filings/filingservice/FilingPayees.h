#pragma once
// The payee manager of the payee module, through the service factory; null (and the reason in the
// trace) when it cannot be had. And what a filing's row shows of its payee.

#include <optional>
#include <string>

namespace kwo {

class INsrItem;
class ITaxNsrManager;

ITaxNsrManager* FilingPayees() noexcept;

// The payee's own field a row's column shows (the number, name and document, the document kind by its
// name); none for the row's own properties.
std::optional<std::string> PayeeText(INsrItem* payee, const std::string& prop);

}  // namespace kwo

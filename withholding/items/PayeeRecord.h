#pragma once
// A withholding row's payee is the payee manager's record; its manager gives the row a finder.

#include <functional>
#include <string>

#include "payees/intf/TaxNsrManagerIntf.h"

namespace kwo {

// Finds the payee of a payee id; null when there is none.
using NsrFinder = std::function<Ref<INsrItem>(const std::string& nsrid)>;

}  // namespace kwo

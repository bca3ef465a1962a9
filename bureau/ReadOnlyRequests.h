#pragma once
// The requests that only read what the bureau holds: the queries a client repeats at every start and
// every poll (notices, reports, the earlier months, feedback, agreements). Their answers follow from the
// requests that changed something, so the journal need not keep them, and a start need not send them
// again. Anything not named here counts as a change: a request the bureau does not know is kept.
//
// A desk that comes to change its state on one of these must take it off the list; nothing a query
// answers (a cookie's or a token's number included) may feed into what a later request is answered.

#include <functional>
#include <string>
#include <string_view>

#include "bureau/PostedRequest.h"

namespace kwo::localbureau {

// `target` is the request's path (a query string allowed); `field` gives a form field of a form posted
// below /sbzs/ (empty when it has none).
bool OnlyReads(std::string_view target, const std::function<std::string(const char*)>& field);
bool OnlyReads(const PostedRequest& request);

}  // namespace kwo::localbureau

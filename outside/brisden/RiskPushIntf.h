#pragma once
// Risk notices the bureau pushes to an agent: the count of unread items and the page that shows them.
// The old-rules client stores what was delivered to it in the message centre table (XXZXB, kind
// "FXTS"); it fetches nothing itself.

#include <string>

#include "framework/core/Interface.h"

namespace kwo {

class IRiskPushManager : public IInterface {
  public:
    KWO_INTERFACE("{59811225-CA24-432F-8098-B2E7E327EF9E}");

    // Unread valid risk notices of the current agent; 0 without a database.
    virtual int GetItemCount() = 0;
    // The page of the risk notices (system setting [RiskPush] "PageUrl", https only); "" when none.
    virtual std::string GetPageUrl() = 0;
};

}  // namespace kwo

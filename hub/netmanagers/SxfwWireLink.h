#pragma once
// The tax-risk message manager (GetWireLinkSxfw): the request text goes as plain UTF-8 JSON with the
// certificate field and the agent's headers; the reply's "type" decides.

#include "hub/netmanagers/WireLinkBase.h"

namespace kwo {

class TSxfwWireLink : public TWireLinkBase {
  public:
    TSxfwWireLink(IGlobalVars& hub, HttpClientSource client)
        : TWireLinkBase(hub, std::move(client), "SXFW", "TSxfwWireLink") {}

  private:
    int Post(TNetInfo& request) override;
};

}  // namespace kwo

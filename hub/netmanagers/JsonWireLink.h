#pragma once
// The JSON-style message manager (GetWireLinkJson) of the J-code services: the request text is posted
// signed and sealed (docs/BureauProtocol.md) with the agent's shared parameters; the answer's
// signature is checked and its data opened. The request keeps the answer with the opened data as its
// response text.

#include "hub/netmanagers/WireLinkBase.h"

namespace kwo {

class TJsonWireLink : public TWireLinkBase {
  public:
    TJsonWireLink(IGlobalVars& hub, HttpClientSource client)
        : TWireLinkBase(hub, std::move(client), "JSON", "TJsonWireLink") {}

  private:
    int Post(TNetInfo& request) override;
};

}  // namespace kwo

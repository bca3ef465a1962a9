#pragma once
// The message managers and the certificate manager of one hub, made at their first use, and the
// service classes of this library that the hub's module registers.

#include "framework/corehub/GlobalVarsIntf.h"

#include "framework/module/ServiceRegistry.h"

namespace kwo {

class NetManagers {
  public:
    // `hub` owns this object and outlives it.
    explicit NetManagers(IGlobalVars& hub) : hub_(hub) {}

    Ref<IWireLink> WireLink();
    Ref<IWireLink> AuxWireLink();
    Ref<IWireLink> WireLinkJson();
    Ref<IWireLink> WireLinkSxfw();
    Ref<ICAManager> CAManager();

  private:
    IGlobalVars& hub_;
    Ref<IWireLink> xml_;
    Ref<IWireLink> aux_;
    Ref<IHttpClient> auxClient_;
    Ref<IWireLink> json_;
    Ref<IWireLink> sxfw_;
    Ref<ICAManager> ca_;
};

// The service class of ISHCAManager.
extern const ServiceClassSet kNetManagerClasses;

}  // namespace kwo

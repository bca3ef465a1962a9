#pragma once
// The bureau message managers and the certificate manager that the global services hand out. Only
// their identities are declared here; their operations come with the managers themselves.

#include "framework/core/Interface.h"

namespace kwo {

// A bureau message manager (XML, JSON and tax-risk styles share it).
class IWireLink : public virtual IInterface {
  public:
    KWO_INTERFACE("{AA96915E-1EA1-48CD-A695-18F496390F06}");
};

// Certificates, the declaration password and the bureau token.
class ICAManager : public virtual IInterface {
  public:
    KWO_INTERFACE("{4A87EA8E-AEEE-4788-9569-061C7E779BE6}");
};

}  // namespace kwo

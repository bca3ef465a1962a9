// The service classes of stockcore: the restricted-stock transfer declare manager, which the payment
// service and the module's screens reach by its GUID.

#include "framework/module/ServiceRegistry.h"
#include "stock/declaration/XSGZRDeclareRegistration.h"

namespace {

const kwo::ServiceUnit unit(kwo::RegisterXSGZRDeclareClasses, kwo::UnregisterXSGZRDeclareClasses);

}  // namespace

// The withheld-tax payment module: the payment service under its interface.

#include "framework/module/ServiceRegistry.h"
#include "payment/settlecore/TaxPayR7Manager.h"

namespace {

void RegisterClasses() {
    kwo::RegisterServiceClass(kwo::ITaxPayR7Manager::IID, kwo::CreatorOf<kwo::TTaxPayR7Manager>());
}

void UnregisterClasses() {
    kwo::UnregisterServiceClass(kwo::ITaxPayR7Manager::IID);
}

const kwo::ServiceUnit unit(RegisterClasses, UnregisterClasses);

}  // namespace

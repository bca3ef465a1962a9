// The withheld-tax payment module: the payment service under its interface.

#include "framework/module/ServiceRegistry.h"
#include "payment/settlecore/TaxPayR7Manager.h"

namespace {

const kwo::ServiceUnit unit(kwo::ClassSetOf<kwo::Provides<kwo::ITaxPayR7Manager, kwo::TTaxPayR7Manager>>());

}  // namespace

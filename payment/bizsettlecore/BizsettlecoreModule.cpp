// The business-income payment module: the payment service under its interface.

#include "framework/module/ServiceRegistry.h"
#include "payment/bizsettlecore/SCJYTaxPayManager.h"

namespace {

const kwo::ServiceUnit unit(
    kwo::ClassSetOf<kwo::Provides<kwo::ISCJYTaxPayManager, kwo::TSCJYTaxPayManager>>());

}  // namespace

// The business-income declaration module: the annual reconciliation and the prepayment managers under
// their interfaces.

#include "business/bizreturncore/CZZSInfoManager.h"
#include "business/bizreturncore/YJSBManager.h"
#include "framework/module/ServiceRegistry.h"

namespace {

const kwo::ServiceUnit unit(kwo::ClassSetOf<kwo::Provides<kwo::ICZZSInfoManager, kwo::TCZZSInfoManager>,
                                            kwo::Provides<kwo::IYJSBManager, kwo::TYJSBManager>>());

}  // namespace

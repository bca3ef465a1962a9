// The business-income declaration module: the annual reconciliation and the prepayment managers under
// their interfaces.

#include "business/bizreturncore/CZZSInfoManager.h"
#include "business/bizreturncore/YJSBManager.h"
#include "framework/module/ServiceRegistry.h"

namespace {

void RegisterClasses() {
    kwo::RegisterServiceClass(kwo::ICZZSInfoManager::IID, kwo::CreatorOf<kwo::TCZZSInfoManager>());
    kwo::RegisterServiceClass(kwo::IYJSBManager::IID, kwo::CreatorOf<kwo::TYJSBManager>());
}

void UnregisterClasses() {
    kwo::UnregisterServiceClass(kwo::IYJSBManager::IID);
    kwo::UnregisterServiceClass(kwo::ICZZSInfoManager::IID);
}

const kwo::ServiceUnit unit(RegisterClasses, UnregisterClasses);

}  // namespace

// The preferential-filing service: the instalment filing managers under their interfaces.

#include "framework/module/ServiceRegistry.h"
#include "outside/filingservice/FQBADeclareInfoMgr.h"
#include "outside/filingservice/FQBAManager.h"

namespace {

void RegisterClasses() {
    kwo::RegisterServiceClass(kwo::IKWO_YHBA_FQBADeclareInfoMgr::IID,
                              kwo::CreatorOf<kwo::TKWO_YHBA_FQBADeclareInfoMgr>());
    kwo::RegisterServiceClass(kwo::IKWO_YHBA_FQBAManager::IID, kwo::CreatorOf<kwo::TKWO_YHBA_FQBAManager>());
}

void UnregisterClasses() {
    kwo::UnregisterServiceClass(kwo::IKWO_YHBA_FQBAManager::IID);
    kwo::UnregisterServiceClass(kwo::IKWO_YHBA_FQBADeclareInfoMgr::IID);
}

const kwo::ServiceUnit unit(RegisterClasses, UnregisterClasses);

}  // namespace

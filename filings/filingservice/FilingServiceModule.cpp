// The preferential-filing service: the instalment, deferred-payment and technology-achievement filing
// managers under their interfaces.

#include "filings/filingservice/DYBAManager.h"
#include "filings/filingservice/FQBADeclareInfoMgr.h"
#include "filings/filingservice/FQBAManager.h"
#include "filings/filingservice/KJCGManagers.h"
#include "framework/module/ServiceRegistry.h"

namespace {

void RegisterClasses() {
    kwo::RegisterServiceClass(kwo::IKWO_YHBA_FQBADeclareInfoMgr::IID,
                              kwo::CreatorOf<kwo::TKWO_YHBA_FQBADeclareInfoMgr>());
    kwo::RegisterServiceClass(kwo::IKWO_YHBA_FQBAManager::IID, kwo::CreatorOf<kwo::TKWO_YHBA_FQBAManager>());
    kwo::RegisterServiceClass(kwo::IKWO_YHBA_KJCGBAManager::IID,
                              kwo::CreatorOf<kwo::TKWO_YHBA_KJCGBAManager>());
    kwo::RegisterServiceClass(kwo::IKWO_YHBA_KJCGZHXJJLBAManager::IID,
                              kwo::CreatorOf<kwo::TKWO_YHBA_KJCGZHXJJLBAManager>());
    kwo::RegisterServiceClass(kwo::IKWO_YHBA_DYBAManager::IID, kwo::CreatorOf<kwo::TKWO_YHBA_DYBAManager>());
}

void UnregisterClasses() {
    kwo::UnregisterServiceClass(kwo::IKWO_YHBA_DYBAManager::IID);
    kwo::UnregisterServiceClass(kwo::IKWO_YHBA_KJCGZHXJJLBAManager::IID);
    kwo::UnregisterServiceClass(kwo::IKWO_YHBA_KJCGBAManager::IID);
    kwo::UnregisterServiceClass(kwo::IKWO_YHBA_FQBAManager::IID);
    kwo::UnregisterServiceClass(kwo::IKWO_YHBA_FQBADeclareInfoMgr::IID);
}

const kwo::ServiceUnit unit(RegisterClasses, UnregisterClasses);

}  // namespace

// The Corvane module: the client's own outside managers, each registered under the GUID its callers
// find it by.

#include "framework/module/ServiceRegistry.h"
#include "outside/corvane/CZYManager.h"
#include "outside/corvane/DKDJCompanyManager.h"
#include "outside/corvane/IdentityVerification.h"
#include "outside/corvane/KWOQueryManager.h"
#include "outside/corvane/MenuManager.h"
#include "outside/corvane/NoticeManager.h"

namespace {

kwo::IInterface* NewMenuManager() noexcept {
    try {
        kwo::Ref<kwo::corvane::TMenuManager> manager(new kwo::corvane::TMenuManager());
        void* out = nullptr;
        return manager->QueryInterface(kwo::IInterface::IID, &out) ? static_cast<kwo::IInterface*>(out)
                                                                   : nullptr;
    } catch (...) {
        return nullptr;
    }
}

void RegisterServices() {
    kwo::RegisterServiceClass(kwo::IMenuManager::IID, &NewMenuManager);
    kwo::RegisterServiceClass(kwo::ICZYManager::IID, kwo::CreatorOf<kwo::corvane::TCZYManager>());
    kwo::RegisterServiceClass(kwo::INoticeManager::IID, kwo::CreatorOf<kwo::corvane::TNoticeManager>());
    kwo::RegisterServiceClass(kwo::IDKDJCompanyManager::IID,
                              kwo::CreatorOf<kwo::corvane::TDKDJCompanyManager>());
    kwo::RegisterServiceClass(kwo::IIdentityVerification::IID,
                              kwo::CreatorOf<kwo::corvane::TIdentityVerification>());
    kwo::RegisterServiceClass(kwo::IKWO_QueryManager::IID, kwo::CreatorOf<kwo::corvane::TKWOQueryManager>());
}

void UnregisterServices() {
    kwo::UnregisterServiceClass(kwo::IKWO_QueryManager::IID);
    kwo::UnregisterServiceClass(kwo::IIdentityVerification::IID);
    kwo::UnregisterServiceClass(kwo::IDKDJCompanyManager::IID);
    kwo::UnregisterServiceClass(kwo::INoticeManager::IID);
    kwo::UnregisterServiceClass(kwo::ICZYManager::IID);
    kwo::UnregisterServiceClass(kwo::IMenuManager::IID);
}

const kwo::ServiceUnit unit(RegisterServices, UnregisterServices);

}  // namespace

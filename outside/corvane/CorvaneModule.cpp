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

const kwo::ServiceUnit unit(
    kwo::ClassSetOf<kwo::Provides<kwo::IMenuManager, kwo::corvane::TMenuManager>,
                    kwo::Provides<kwo::ICZYManager, kwo::corvane::TCZYManager>,
                    kwo::Provides<kwo::INoticeManager, kwo::corvane::TNoticeManager>,
                    kwo::Provides<kwo::IDKDJCompanyManager, kwo::corvane::TDKDJCompanyManager>,
                    kwo::Provides<kwo::IIdentityVerification, kwo::corvane::TIdentityVerification>,
                    kwo::Provides<kwo::IKWO_QueryManager, kwo::corvane::TKWOQueryManager>>());

}  // namespace

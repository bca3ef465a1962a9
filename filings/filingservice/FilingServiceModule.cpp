// The preferential-filing service: the instalment, deferred-payment and technology-achievement filing
// managers under their interfaces.

#include "filings/filingservice/DYBAManager.h"
#include "filings/filingservice/FQBADeclareInfoMgr.h"
#include "filings/filingservice/FQBAManager.h"
#include "filings/filingservice/KJCGManagers.h"
#include "framework/module/ServiceRegistry.h"

namespace {

const kwo::ServiceUnit unit(
    kwo::ClassSetOf<kwo::Provides<kwo::IKWO_YHBA_FQBADeclareInfoMgr, kwo::TKWO_YHBA_FQBADeclareInfoMgr>,
                    kwo::Provides<kwo::IKWO_YHBA_FQBAManager, kwo::TKWO_YHBA_FQBAManager>,
                    kwo::Provides<kwo::IKWO_YHBA_KJCGBAManager, kwo::TKWO_YHBA_KJCGBAManager>,
                    kwo::Provides<kwo::IKWO_YHBA_KJCGZHXJJLBAManager, kwo::TKWO_YHBA_KJCGZHXJJLBAManager>,
                    kwo::Provides<kwo::IKWO_YHBA_DYBAManager, kwo::TKWO_YHBA_DYBAManager>>());

}  // namespace

#pragma once
// The kind managers of the deduction service as the tests and benchmarks register them: each kind is
// its interface and its class, the six of the service are one table, and registering a list hands the
// classes to the service library as well, as the service's loading does, so that the code under test
// finds them by their interface.

#include <string>
#include <vector>

#include "declaring/testing/HubEnvironment.h"
#include "deductions/deductcore/DBYLImpl.h"
#include "deductions/deductcore/JXJYImpl.h"
#include "deductions/deductcore/SYLRImpl.h"
#include "deductions/deductcore/ZFDKImpl.h"
#include "deductions/deductcore/ZFZJImpl.h"
#include "deductions/deductcore/ZNJYImpl.h"
#include "framework/module/ServiceRegistry.h"

namespace kwo_test {

// A kind manager of the deduction service: its interface and its class.
struct DeductKind {
    kwo::Guid iid;
    KwoServiceCreator creator;
};

template <class Interface, class Manager>
DeductKind KindOf() {
    return {Interface::IID, kwo::CreatorOf<Manager>()};
}

// The six kinds the deduction service registers.
inline const std::vector<DeductKind>& ServiceKinds() {
    static const std::vector<DeductKind> kinds = {
        KindOf<kwo::IKWO_ZXFJKC_ZNJYManager, kwo::TKWO_ZXFJKC_ZNJYManager>(),
        KindOf<kwo::IKWO_ZXFJKC_ZFDKZCManager, kwo::TKWO_ZXFJKC_ZFDKZCManager>(),
        KindOf<kwo::IKWO_ZXFJKC_DBYLManager, kwo::TKWO_ZXFJKC_DBYLManager>(),
        KindOf<kwo::IKWO_ZXFJKC_ZFZJZCManager, kwo::TKWO_ZXFJKC_ZFZJZCManager>(),
        KindOf<kwo::IKWO_ZXFJKC_SYLRManager, kwo::TKWO_ZXFJKC_SYLRManager>(),
        KindOf<kwo::IKWO_ZXFJKC_JXJYManager, kwo::TKWO_ZXFJKC_JXJYManager>()};
    return kinds;
}

// Each kind registered and handed to the service library; the first that was refused, empty when all
// were handed.
inline std::string RegisterDeductKinds(const std::vector<DeductKind>& kinds) {
    for (const DeductKind& kind : kinds)
        kwo::RegisterServiceClass(kind.iid, kind.creator);
    for (const DeductKind& kind : kinds)
        if (std::string refused = ExposeServiceClasses({kind.iid}); !refused.empty())
            return refused;
    return {};
}

inline void UnregisterDeductKinds(const std::vector<DeductKind>& kinds) {
    for (const DeductKind& kind : kinds)
        kwo::UnregisterServiceClass(kind.iid);
}

}  // namespace kwo_test

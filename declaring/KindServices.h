#pragma once
// What the income-kind managers of every declaring module share in their making and their
// registration: the manager class of one kind, made from the module's description of that kind, and
// the entry under which a kind's class is registered with the service factory, found by its GUID and
// its cached manager forgotten again. A module lists its kinds' entries in its registration order.

#include <span>

#include "framework/module/BusinessObject.h"
#include "framework/module/ServiceLocator.h"
#include "framework/module/ServiceRegistry.h"

namespace kwo {

// The manager class of kind `Kind` over the module's manager `Base`, which takes the kind's description
// `Describe(Kind)`.
template <class Self, class Base, class I, auto Kind, auto Describe>
class TKindManagerOf : public Extends<Self, Base, I> {
  public:
    TKindManagerOf() : Extends<Self, Base, I>(Describe(Kind)) {}
};

// One kind's service: its GUID and class, the module's cached manager, and the forgetting of that cache
// (the getter keeps it in the ServiceCell of the interface, as ObtainService does).
struct TKindService {
    const Guid& iid;
    KwoServiceCreator creator;
    Ref<IBusinessObject> (*get)();
    void (*forget)();
};

template <class I, class T, Ref<I> (*Get)()>
TKindService KindServiceOf() {
    return {I::IID, CreatorOf<T>(), [] { return Query<IBusinessObject>(Get()); },
            [] { ServiceCell<I>::pointer = nullptr; }};
}

// The cached manager of the kind whose GUID this is; null for any other GUID.
inline Ref<IBusinessObject> KindServiceManager(std::span<const TKindService> services, const Guid& guid) {
    for (const TKindService& s : services)
        if (s.iid == guid)
            return s.get();
    return {};
}

}  // namespace kwo

// The cached accessor of module MOD's manager of kind KIND (interface IKWO_<MOD>_TaxItemManager<KIND>):
// null when it cannot be had, the failure TEXT and the reason traced under
// "[KWO_<MOD>_TaxItemManager<KIND>]".
#define KWO_KIND_ACCESSOR(MOD, KIND, TEXT)                                                                 \
    Ref<IKWO_##MOD##_TaxItemManager##KIND> GetKWO_##MOD##_TaxItemManager##KIND() noexcept {                \
        return ObtainService<IKWO_##MOD##_TaxItemManager##KIND>(TEXT,                                      \
                                                                "[KWO_" #MOD "_TaxItemManager" #KIND "]"); \
    }
// The service entry of module MOD's kind KIND, its class TKWO_<MOD>_TaxItemManager<KIND>.
#define KWO_KIND_SERVICE(MOD, KIND)                                                            \
    ::kwo::KindServiceOf<IKWO_##MOD##_TaxItemManager##KIND, TKWO_##MOD##_TaxItemManager##KIND, \
                         GetKWO_##MOD##_TaxItemManager##KIND>()

#include "framework/core/Interface.h"

namespace kwo {

bool SameObject(IInterface* a, IInterface* b) noexcept {
    if (a == b)
        return true;
    if (!a || !b)
        return false;
    Ref<IInterface> ia = Query<IInterface>(a);
    Ref<IInterface> ib = Query<IInterface>(b);
    return ia.get() == ib.get();
}

}  // namespace kwo

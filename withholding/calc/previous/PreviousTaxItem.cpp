#include "withholding/calc/previous/PreviousTaxItem.h"

#include <strings.h>

namespace kwo {

const PropList& TYKYJPreviousTaxItem::ClassProps() {
    using T = TYKYJPreviousTaxItem;
    static const PropList list = PropListBuilder<T>(TYKYJCalcBase::ClassProps())
                                     .Field("SDXM", &T::SDXM_)
                                     .Field("SRE", &T::SRE_)
                                     .Field("MSSR", &T::MSSR_)
                                     .Field("ZXKC", &T::ZXKC_)
                                     .Field("ZXFJKC", &T::ZXFJKC_)
                                     .Field("QTKC", &T::QTKC_)
                                     .Field("JMSE", &T::JMSE_)
                                     .Field("YKJSE", &T::YKJSE_)
                                     .Field("GXBZ", &T::GXBZ_)
                                     .Field("ZNJYZC", &T::ZNJYZC_)
                                     .Field("SYLRZC", &T::SYLRZC_)
                                     .Field("ZFDKLXZC", &T::ZFDKLXZC_)
                                     .Field("ZFZJZC", &T::ZFZJZC_)
                                     .Field("JXJYZC", &T::JXJYZC_)
                                     .Field("ZYKCDJZE", &T::ZYKCDJZE_)
                                     .Field("FY", &T::FY_)
                                     .Build();
    return list;
}

bool TYKYJPreviousTaxItem::Equals(IYKYJPreviousTaxItem* other) {
    if (!other)
        return false;
    if (other->GetObject() == GetObject())
        return true;
    const int count = GetPropCount();
    if (other->GetPropCount() != count)
        return false;
    for (int i = 0; i < count; ++i) {
        if (strcasecmp(GetPropText(i).c_str(), other->GetPropText(i).c_str()) != 0)
            return false;
    }
    return true;
}

}  // namespace kwo

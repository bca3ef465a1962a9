#include "withholding/items/DeductionRecords.h"

namespace kwo {

const PropList& TKWO_YKYJ_BQZXKC::ClassProps() {
    using T = TKWO_YKYJ_BQZXKC;
    static const PropList list = PropListBuilder<T>(TBusinessObject::ClassProps())
                                     .Field("JBYLAOBXF", &T::JBYLAOBXF_)
                                     .Field("JBYLBXF", &T::JBYLBXF_)
                                     .Field("SYBXF", &T::SYBXF_)
                                     .Field("ZFGJJ", &T::ZFGJJ_)
                                     .Property("BQZXKCHJ", &T::Total)
                                     .Build();
    return list;
}

void TKWO_YKYJ_BQZXKC::ResetValues() {
    JBYLAOBXF_ = JBYLBXF_ = SYBXF_ = ZFGJJ_ = Amount();
}

const PropList& TKWO_YKYJ_BQZXFJKC::ClassProps() {
    using T = TKWO_YKYJ_BQZXFJKC;
    static const PropList list = PropListBuilder<T>(TBusinessObject::ClassProps())
                                     .Field("ZNJYZC", &T::ZNJYZC_)
                                     .Field("DBYLZC", &T::DBYLZC_)
                                     .Field("JXJYZC", &T::JXJYZC_)
                                     .Field("SYLRZC", &T::SYLRZC_)
                                     .Field("ZFDKLXZC", &T::ZFDKLXZC_)
                                     .Field("ZFZJZC", &T::ZFZJZC_)
                                     .Property("BQZXFJKCHJ", &T::Total)
                                     .Build();
    return list;
}

void TKWO_YKYJ_BQZXFJKC::ResetValues() {
    ZNJYZC_ = DBYLZC_ = JXJYZC_ = SYLRZC_ = ZFDKLXZC_ = ZFZJZC_ = Amount();
}

const PropList& TKWO_YKYJ_BQQTKC::ClassProps() {
    using T = TKWO_YKYJ_BQQTKC;
    static const PropList list = PropListBuilder<T>(TBusinessObject::ClassProps())
                                     .Field("NJ", &T::NJ_)
                                     .Field("SYJKBX", &T::SYJKBX_)
                                     .Field("SYYLBX", &T::SYYLBX_)
                                     .Field("QT", &T::QT_)
                                     .Field("JCFY", &T::JCFY_)
                                     .Property("BQQTKCHJ", &T::Total)
                                     .Field("TJJCFY", &T::TJJCFY_)
                                     .Field("YXKCDSF", &T::YXKCDSF_)
                                     .Field("ZYCB", &T::ZYCB_)
                                     .Build();
    return list;
}

void TKWO_YKYJ_BQQTKC::ResetValues() {
    NJ_ = QT_ = SYJKBX_ = SYYLBX_ = YXKCDSF_ = ZYCB_ = Amount();
}

}  // namespace kwo

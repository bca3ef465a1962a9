#include "stock/declaration/XSGZRDeclareInfo.h"

#include <mutex>

namespace kwo {

namespace {

// Two declarations begun within one millisecond would share their number, by which the bureau's
// answers find them: a later one takes the next millisecond instead.
DateTime UniqueStamp(DateTime at) {
    static std::mutex lock;
    static int64_t last = 0;
    std::lock_guard<std::mutex> guard(lock);
    last = at.Millis() > last ? at.Millis() : last + 1;
    return DateTime::FromMillis(last);
}

}  // namespace

const PropList& TKWO_XSGZR_DeclareInfo::ClassProps() {
    static const PropList list = PropListBuilder<TKWO_XSGZR_DeclareInfo>(TKWO_DeclareInfo::ClassProps())
                                     .Field("SCSJ", &TKWO_XSGZR_DeclareInfo::SCSJ_)
                                     .Field("ZFSJ", &TKWO_XSGZR_DeclareInfo::ZFSJ_)
                                     .Build();
    return list;
}

TKWO_XSGZR_DeclareInfo::TKWO_XSGZR_DeclareInfo() {
    SetBBLB(kBBLB);
}

TKWO_XSGZR_DeclareInfo::TKWO_XSGZR_DeclareInfo(const TNewDeclaration& start) : TKWO_XSGZR_DeclareInfo() {
    SCSJ_ = DateTime::Now();
    StartDeclaration(this, start, UniqueStamp(SCSJ_));
}

}  // namespace kwo

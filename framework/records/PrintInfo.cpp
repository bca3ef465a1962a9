#include "framework/records/PrintInfo.h"

namespace kwo {

const PropList& TPrintInfo::ClassProps() {
    static const PropList list = PropListBuilder<TPrintInfo>(TBusinessObject::ClassProps())
                                     .Field("PrintMode", &TPrintInfo::printMode_)
                                     .Field("PrintOption", &TPrintInfo::printOption_)
                                     .Field("PrintText", &TPrintInfo::printText_)
                                     .Build();
    return list;
}

void TPrintInfo::ClearPrintInfo() {
    printMode_ = -1;
    printData_ = nullptr;
    printText_.clear();
}

}  // namespace kwo

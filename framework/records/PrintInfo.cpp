#include "framework/records/PrintInfo.h"

namespace kwo {

KWO_FIELD_CLASS_PROPS(TPrintInfo, TBusinessObject, KWO_PRINT_INFO_FIELDS)

void TPrintInfo::ClearPrintInfo() {
    PrintMode_ = -1;
    printData_ = nullptr;
    PrintText_.clear();
}

}  // namespace kwo

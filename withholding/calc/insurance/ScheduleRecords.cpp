#include "withholding/calc/insurance/ScheduleRecords.h"

namespace kwo::insurance {

int ListStateOf(int count, int unfilled, int filled) {
    if (count == 0)
        return 4;
    if (unfilled == count)
        return 1;
    return filled == count ? 2 : 3;
}

}  // namespace kwo::insurance

#include "withholding/declare/forms/FormLayout.h"

namespace kwo {

FormRoom MakeRoom(int row, int count) {
    const int past = row + count - kFormTotalsRow;
    if (count <= 0 || past <= 0)
        return {};
    if (row == kFormFirstDataRow)
        return {kFormFirstDataRow + 1, past};
    if (row < kFormTotalsRow)
        return {row, past};
    return {row, count};
}

}  // namespace kwo

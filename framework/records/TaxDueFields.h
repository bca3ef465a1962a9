#pragma once
// The tax of an income row or of a calculation from the tax payable down, in the order the income
// families publish it (framework/module/RecordFields.h): the tax payable, its relief, the tax to
// withhold, the tax withheld before and the tax still to pay (or to refund).

#include "framework/module/RecordFields.h"

// clang-format off
#define KWO_TAX_DUE_FIELDS(X) \
    X(YNSE, MONEY)            \
    X(JMSE, MONEY)            \
    X(YINGKJSE, MONEY)        \
    X(YKJSE, MONEY)           \
    X(YBTSE, MONEY)
// clang-format on

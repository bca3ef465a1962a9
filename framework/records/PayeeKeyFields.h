#pragma once
// The texts a payee is looked for by in the lists' own filters: job number, name, document kind and
// number (framework/module/RecordFields.h), each matching the payee field of the same name.

#include "framework/module/RecordFields.h"

// clang-format off
#define KWO_PAYEE_KEY_FIELDS(X) \
    X(GH, TEXT)                 \
    X(XM, TEXT)                 \
    X(ZZLX, TEXT)               \
    X(ZZHM, TEXT)
// clang-format on

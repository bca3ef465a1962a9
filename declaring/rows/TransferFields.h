#pragma once
// The fields the property-transfer kinds of the non-resident and the classified families add to their
// rows (framework/module/RecordFields.h): the deductible taxes and fees and the acquisition cost; the
// auction's SFTGCCYZPZ is 1 when a certificate of the acquisition cost is provided, else 0.

#include "framework/module/RecordFields.h"

#define KWO_CCZR_FIELDS(X) X(YXKCSF, MONEY) X(CCYZ, MONEY)
#define KWO_PMSD_FIELDS(X) X(SFTGCCYZPZ, INT)

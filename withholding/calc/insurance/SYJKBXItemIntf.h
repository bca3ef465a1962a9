#pragma once
// The commercial health insurance schedule of a month: one row per policy of a payee, the payee's
// summary (the insurance total of the income rows beside the policy rows) and their lists.
//
// Fill status of a summary: 1 no policy rows, 2 the rows' deductions add up to the total, 3 they
// differ. State of a summary list: 4 empty, 1 every summary 1, 2 every summary 2, else 3.

#include <string>

#include "framework/core/Amount.h"
#include "framework/core/DateTime.h"
#include "framework/module/BusinessObject.h"
#include "framework/module/RecordFields.h"
#include "framework/records/Items.h"
#include "framework/records/QueryCondition.h"
#include "payees/intf/TaxNsrManagerIntf.h"
#include "withholding/calc/insurance/ScheduleIntf.h"

// The stored fields of a policy row, of a payee summary and of the query condition
// (framework/module/RecordFields.h), in the order of their properties. BDSXRQ, the policy's effective
// date, is published as a date and time (the zero date when it is not given), QSRQ and ZZRQ as days.
// clang-format off
#define KWO_YKYJ_SYJKBX_FIELDS(X) \
    X(KJYWRID, INT)               \
    X(SYSBM, TEXT)                \
    X(SDYF, TEXT)                 \
    X(QSRQ, DATE)                 \
    X(ZZRQ, DATE)                 \
    X(NDBF, MONEY)                \
    X(YDBF, MONEY)                \
    X(BQKCJE, MONEY)              \
    X(BDSXRQ, STAMP)              \
    X(LSID, TEXT)                 \
    X(BZ, TEXT)                   \
    X(SJLY, INT)
#define KWO_YKYJ_SYJKBX_SUMMARY_FIELDS(X) \
    X(BXHJ, MONEY)                        \
    X(KJYWRID, INT)
#define KWO_YKYJ_SYJKBX_QUERY_FIELDS(X) X(SDYF, TEXT)
// clang-format on

namespace kwo {

KWO_INSURANCE_SCHEDULE_INTERFACES(SYJKBX, IItems, "{29853ECD-B1BA-408A-A289-167924346753}",
                                  "{87301754-EEF0-4B20-9DAF-EBF84EAA4DD9}",
                                  "{2E97555F-5580-4034-9096-9134A6D4D56C}",
                                  "{BAFE8281-D1E7-4291-ACC4-1B030C55D11D}",
                                  "{6AC6BB49-397C-4662-8EF2-D12A87DE093F}")

}  // namespace kwo

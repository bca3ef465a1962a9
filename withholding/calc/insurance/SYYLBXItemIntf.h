#pragma once
// The tax-deferred pension insurance schedule of a month: one row per pension account of a payee (key
// SYYLZHBH with BSJYM), the payee's summary (pension total and income of the income rows beside the
// rows) and their lists. Fill status and list state as in the health insurance schedule.

#include <string>

#include "framework/core/Amount.h"
#include "framework/module/BusinessObject.h"
#include "framework/module/RecordFields.h"
#include "framework/records/Items.h"
#include "framework/records/QueryCondition.h"
#include "framework/records/SortItems.h"
#include "payees/intf/TaxNsrManagerIntf.h"
#include "withholding/calc/insurance/ScheduleIntf.h"

// The stored fields of an account row, of a payee summary and of the query condition
// (framework/module/RecordFields.h), in the order of their properties; the condition's TXZT is a
// fill-status filter (0: any). A summary's SRE is the payee's income of the month, the base of the cap.
// clang-format off
#define KWO_YKYJ_SYYLBX_FIELDS(X) \
    X(KJYWRID, INT)               \
    X(SDYF, TEXT)                 \
    X(SYYLZHBH, TEXT)             \
    X(SBKCYF_Q, TEXT)             \
    X(SBKCYF_Z, TEXT)             \
    X(BSJYM, TEXT)                \
    X(NDBF, MONEY)                \
    X(YDBF, MONEY)                \
    X(BQKCJE, MONEY)              \
    X(SJLY, INT)
#define KWO_YKYJ_SYYLBX_SUMMARY_FIELDS(X) \
    X(KJYWRID, INT)                       \
    X(SDYF, TEXT)                         \
    X(BXHJ, MONEY)                        \
    X(SRE, MONEY)
#define KWO_YKYJ_SYYLBX_QUERY_FIELDS(X) X(SDYF, TEXT) X(TXZT, INT)
// clang-format on

namespace kwo {

KWO_INSURANCE_SCHEDULE_INTERFACES(SYYLBX, ISortItems, "{01BC08EC-9930-418F-A9B4-F501E8CCB273}",
                                  "{E7C8EB3D-2DF5-400A-BFCD-293CF8B9BD89}",
                                  "{B4140459-A9A6-4A57-AC9B-1DBB709D2753}",
                                  "{38534253-5090-43A1-85A3-935BE81A2A20}",
                                  "{807A91F5-486C-4DA1-82E6-76DAA928EFC6}")

}  // namespace kwo

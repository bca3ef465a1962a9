#pragma once
// The records of the tax-deferred pension insurance schedule: account row, sortable row list, payee
// summary, summary list and query condition.

#include <string>

#include "framework/module/BusinessObject.h"
#include "framework/records/Items.h"
#include "framework/records/QueryCondition.h"
#include "framework/records/SortItems.h"
#include "withholding/calc/insurance/SYYLBXItemIntf.h"
#include "withholding/calc/insurance/ScheduleRecords.h"

namespace kwo {

// The row's constructor takes the current agent, and the declaration month as income month and as both
// deduction months.
KWO_INSURANCE_SCHEDULE_RECORDS(SYYLBX, PensionRecords, TSortItems)

}  // namespace kwo

#pragma once
// The records of the commercial health insurance schedule: policy row, row list, payee summary,
// summary list and query condition. They hold data and check single rows; the manager stores them.

#include <string>

#include "framework/module/BusinessObject.h"
#include "framework/records/Items.h"
#include "framework/records/QueryCondition.h"
#include "withholding/calc/insurance/SYJKBXItemIntf.h"
#include "withholding/calc/insurance/ScheduleRecords.h"

namespace kwo {

// The greatest amount a schedule field may hold: 9,999,999,999,999.9999.
inline constexpr Amount kMaxInsuranceAmount = Amount::FromUnits(99'999'999'999'999'999);

// The row's constructor takes the current agent, the declaration month and its first and last day.
KWO_INSURANCE_SCHEDULE_RECORDS(SYJKBX, HealthRecords, TItems)

}  // namespace kwo

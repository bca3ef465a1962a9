#pragma once
// What a payee's special deduction records allow the deductions of a wage row, month by month of the
// row's year through its income month: the children's education by the children recorded, each at its
// share within its validity; the continuing education by the months of the degree course and the year
// of a certificate; the housing loan at its share and the rent at the standard of the lease's working
// city, within their validity; the elderly support from the month the first supported person recorded is
// 60, an only child's whole standard or another supporter's recorded monthly share up to the largest
// share the law allows. Each month counts at the standard of that month (withholding/items
// DeductionStandards.h); each cap is given for the row's month and cumulated through it.
//
// A kind the payee has no record of in the year keeps the rows' own caps (one child, the whole
// standards, the largest city class), so that amounts the bureau holds records of but this agent does
// not are still taken; the cap's basis then says the records are missing and where to collect them.

#include <memory>
#include <string>
#include <vector>

#include "framework/core/Amount.h"
#include "framework/services/TesseraIntf.h"

namespace kwo {

struct DeductionCap {
    std::string path;   // the row's property ("LJZXFJKC.ZNJYZC", "BQZXFJKC.ZNJYZC", ...)
    Amount cap;         // the largest amount the row may hold
    std::string label;  // the deduction's name in the message
    std::string basis;  // what the records say the cap rests on, or empty
};

using DeductionCaps = std::shared_ptr<const std::vector<DeductionCap>>;

// The caps of payee `nsrid` of agent `agent` for income month `month` ("yyyyMM"); none for a malformed
// month (never null). Throws std::runtime_error with the database's text when the records cannot be
// read. Under a hold the payees without records share one list per month.
DeductionCaps RecordedDeductionCaps(IDBMechanism* db, int agent, const std::string& nsrid,
                                    const std::string& month);

// While one lives, RecordedDeductionCaps reads the deduction records of an agent's year once, every
// payee's together, and answers from them after: for a job that writes none of them, such as checking
// the rows of a workbook. The last one to end lets the next ask afresh.
class DeductionRecordsHold {
  public:
    DeductionRecordsHold();
    ~DeductionRecordsHold();
    DeductionRecordsHold(const DeductionRecordsHold&) = delete;
    DeductionRecordsHold& operator=(const DeductionRecordsHold&) = delete;
};

}  // namespace kwo

#pragma once
// What a payee's special deduction records allow the deductions of a wage row: the caps of the
// children's education by the children recorded, of the elderly support from the month the first
// supported person recorded is 60 (by the row's declaration year), of the rent by the class of the
// working cities the leases name, and of the continuing education and the housing loan; each for the
// row's month and cumulated through it, with the standards of the row's year.
//
// A kind the payee has no record of in the year keeps the rows' own caps (one child; the largest city
// class), so that amounts the bureau holds records of but this agent does not are still taken.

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

// The caps of payee `nsrid` of agent `agent` for income month `month` ("yyyyMM"); none for a malformed
// month. Throws std::runtime_error with the database's text when the records cannot be read.
std::vector<DeductionCap> RecordedDeductionCaps(IDBMechanism* db, int agent, const std::string& nsrid,
                                                const std::string& month);

}  // namespace kwo

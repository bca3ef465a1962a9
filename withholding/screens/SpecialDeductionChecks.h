#pragma once
// What the withholding screens ask of the bureau's special-deduction service: whether the agent holds
// deduction records for a year, the check of the payees' records before a prefill, and the recomputation
// of the monthly amounts. The service lives in another module; the screens reach it through what the
// module start installs here. Without it, the prefill says so and the main view asks no question.

#include <memory>
#include <string>

#include "framework/records/ErrorInfo.h"
#include "payees/intf/TaxNsrManagerIntf.h"

namespace kwo::ykyjscreens {

class ISpecialDeductionChecks {
  public:
    virtual ~ISpecialDeductionChecks() = default;
    // Whether the amount table has rows of the current agent for the year ("yyyy").
    virtual bool IsExistZXFJKCInfos(const std::string& year) = 0;
    // True when the payees' records of the year have problems; `error` then lists them (code 2: its
    // message names a result file of lines, else the message is the one line).
    virtual bool CheckZXFJKCData(int agent, const std::string& year, INsrItems* payees,
                                 IErrorInfo& error) = 0;
    // 0 when the monthly amounts were recomputed; otherwise `error` says why.
    virtual int CheckAndReCalcZxfjkcJE(IErrorInfo& error) = 0;
};

// The installed service (null: none), installed by the module start and by tests.
std::shared_ptr<ISpecialDeductionChecks> SpecialDeductionChecks();
void SetSpecialDeductionChecks(std::shared_ptr<ISpecialDeductionChecks> checks);

// The special-deduction records of the bureau for the agent and year, when that service is there. Until
// it is, the answer is "not available" and the question before the calculation is not asked.
struct SpecialDeductionRecords {
    bool available = false;
    bool exist = false;
};
SpecialDeductionRecords IsExistZXFJKCInfos(const std::string& year);

// False, with the reason for the user, while the service is not there.
bool SpecialDeductionServiceAvailable(std::string& reason);

// The checks answered by the deduction category service, found through the service factory at every
// call; what the module start installs. Without the service a call answers as if the agent had no
// records and reports it in `error`.
std::shared_ptr<ISpecialDeductionChecks> CategoryServiceChecks();

}  // namespace kwo::ykyjscreens

#pragma once
// The rule set of a payee record: required fields per document kind, the resident identity card number
// with the sex and birth date it gives, nationality against document kind, employment and the dates
// of entry and leaving, contact data. Rules run in a fixed order and the first failure ends the check.
//
// Parameters: VERIFY_PROP restricts the check to the rules of one property (the field check of an
// input; "BZ" stands for NSRBZ). The record's check state 1 runs the identity rules only.

#include <cstdint>
#include <string>
#include <string_view>

#include "framework/core/DateTime.h"
#include "payees/intf/NsrFields.h"

namespace kwo {

// The fields of a record as the rules read them; a record hands itself to the rules through this.
class INsrRuleFields {
  public:
    virtual std::string_view Text(NsrField f) const = 0;
    virtual int64_t Number(NsrField f) const = 0;
    virtual DateTime Date(NsrField f) const = 0;

  protected:
    ~INsrRuleFields() = default;
};

struct NsrCheck {
    int result = 0;       // -1 failed, 0 passed, 1 passed with a notice
    std::string prop;     // the property of the failure or notice
    std::string message;  // empty when passed without a notice
};

// `checkState` is the record's check state (1: the identity rules only).
NsrCheck VerifyNsrRecord(const INsrRuleFields& item, int checkState, const std::string& params);

// An 11-digit mobile number beginning with 1.
bool IsMobileNumber(const std::string& text);

}  // namespace kwo

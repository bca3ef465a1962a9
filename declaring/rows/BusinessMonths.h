#pragma once
// What the rows and managers of the non-resident, classified and restricted-stock families share: the
// current withholding and income months, the texts of month counts ("5个月", "12个月以上" for more
// than twelve) and a choice of two numbers.

#include <string>

namespace kwo {

// Hands out the current months of the business periods, asked afresh at every call (empty without
// the global services).
class TFJMPublic {
  public:
    void GetKJYF(std::string& month);
    void GetSDYF(std::string& month);
};

// The module's instance, made on first use.
TFJMPublic& FJMPublic();

// A month count 0..13 from its text: "12个月以上" is 13, "个月" and surrounding blanks are ignored,
// anything that is not a number gives 0, and numbers are held to 0..13.
int MonthCountFromText(const std::string& text);
// Empty for 0 or less, "<n>个月" for 1..12, "12个月以上" from 13 on.
std::string MonthCountToText(int count);

inline double IfThenFloat(bool flag, double whenSet, double whenNotSet) {
    return flag ? whenSet : whenNotSet;
}

}  // namespace kwo

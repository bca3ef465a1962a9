#pragma once
// What the withholding rows read of the code dictionaries: the income-item and employment-type codes
// they compare with, and the deduction standards and ceilings by income month.
//
// A narrow view of its own, so that the rows do not depend on the whole dictionary service; the module
// installs an adapter over the dictionary service (SetItemDicts), and until one is installed a fixed
// table of its own answers (TItemDictsTable).

#include <string>
#include <utility>
#include <vector>

#include "framework/core/Amount.h"
#include "framework/core/Interface.h"

namespace kwo {

class ITaxItemDicts : public virtual IInterface {
  public:
    KWO_INTERFACE("{6ED74F1E-3F67-44ED-81D7-6223968F14DF}");

    // Income items.
    virtual std::string GetZCGZXJDM() = 0;  // normal wages and salaries
    virtual std::string GetQNJDM() = 0;     // annual one-off bonus
    virtual std::string GetJCLDHTDM() = 0;  // compensation for ending a labour contract
    virtual std::string GetGQJLDM() = 0;    // equity incentives
    virtual std::string GetNJLQDM() = 0;    // annuity receipts
    virtual std::string GetTQTXDM() = 0;    // early retirement
    virtual std::string GetYBLWBCDM() = 0;  // general labour remuneration
    virtual std::string GetBXYXYDM() = 0;   // insurance sales agents' commission
    virtual std::string GetZQJJRDM() = 0;   // securities brokers' commission
    virtual std::string GetQTLWBCDM() = 0;  // other labour remuneration
    virtual std::string GetGCSDDM() = 0;    // author's remuneration
    virtual std::string GetTXQSYFDM() = 0;  // royalties
    virtual std::string GetSDXMName(const std::string& code) = 0;  // empty for an unknown code

    // Employment types.
    virtual std::string GetBXYXYCode() = 0;  // insurance sales agent
    virtual std::string GetZQJJRCode() = 0;  // securities broker
    virtual std::string GetRZSGCYLXName(const std::string& code) = 0;

    // General parameters; months are "yyyyMM".
    virtual Amount GetYZSFYKCS() = 0;  // residents' monthly basic deduction now
    virtual Amount GetYZSFYKCSBySDYF(const std::string& month) = 0;
    virtual Amount GetZYKCGJJBySDYF(const std::string& month) = 0;  // deductible housing-fund ceiling
    virtual Amount GetZYKCNJBySDYF(const std::string& month) = 0;   // deductible annuity ceiling
    virtual Amount GetDDZGNDPJGZ() = 0;                             // local workers' annual average wage
    // The monthly standard of a special additional deduction in force in a month (kinds as the code
    // dictionary's standards: "0201", "0204", "0205.1" to "0205.3" by city class, "0206", ...).
    virtual Amount GetZXFJKCBZ(const std::string& kind, const std::string& month) = 0;
    // A standard of the composite parameters by its key ("SYJKBXSX" the monthly cap of commercial health
    // insurance, "SYYLBXSX" and "SYYLBXBL" the largest monthly deduction of tax-deferred pension
    // insurance and its rate of the income) in force in a month; 0 when the law gave none that month.
    virtual Amount GetZHCSBySDYF(const std::string& key, const std::string& month) = 0;
    // The class of a working city's rent standard ("0205.1" to "0205.3"); empty when unknown.
    virtual std::string GetRentCityClass(const std::string& city) = 0;

    // Formulas. The bands of a rate table ("YEAR", "MONTH", "LWBC") valid in a month, from the lowest:
    // rate in whole percent and quick deduction; empty when none is known. An item's proportional rate
    // as a fraction (1 when its formula has none).
    virtual std::vector<std::pair<Amount, Amount>> GetTableRates(const std::string& table,
                                                                 const std::string& month) = 0;
    virtual Amount GetItemSL(const std::string& item, const std::string& month) = 0;

  protected:
    ~ITaxItemDicts() = default;
};

}  // namespace kwo

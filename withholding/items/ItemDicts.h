#pragma once
// The module's dictionary view of the rows, and the fixed table it answers with until an adapter over
// the dictionary service is installed.

#include <map>
#include <mutex>
#include <optional>

#include "framework/module/BusinessObject.h"
#include "withholding/items/ItemDictsIntf.h"

namespace kwo {

// The installed view; without one, the view over the code dictionary service (TCodeDictItemDicts).
Ref<ITaxItemDicts> GetItemDicts();
// Installs a view; null brings the view over the dictionary service back.
void SetItemDicts(ITaxItemDicts* dicts);

// While one lives, the view over the dictionary service answers what it reads from the agent's rules
// in the database (the housing-fund and annuity ceilings by month, the average wage) once, and the
// same again after: for a job that writes none of them, such as checking the rows of a workbook. The
// last one to end lets the next ask afresh. An installed view of another kind is left as it is.
class ItemDictsHold {
  public:
    ItemDictsHold();
    ~ItemDictsHold();
    ItemDictsHold(const ItemDictsHold&) = delete;
    ItemDictsHold& operator=(const ItemDictsHold&) = delete;

  private:
    Ref<ITaxItemDicts> held_;
};

// The codes of the income-item and employment-type dictionaries, and no standard the table was not
// given: no basic deduction (0.00) and no known ceilings (amounts without a configured ceiling answer
// the largest amount a row accepts, so that nothing is refused for a ceiling the program does not
// know). The amounts of the law are the dictionaries' alone: a table is given them by whoever installs
// it. Values can be set per month, for the months from the one given on.
class TItemDictsTable : public Implements<TItemDictsTable, ITaxItemDicts> {
  public:
    static Amount NoCeiling();

    std::string GetZCGZXJDM() override { return "0101"; }
    std::string GetQNJDM() override { return "0103"; }
    std::string GetJCLDHTDM() override { return "0108"; }
    std::string GetGQJLDM() override { return "0109"; }
    std::string GetNJLQDM() override { return "0110"; }
    std::string GetTQTXDM() override { return "0111"; }
    std::string GetYBLWBCDM() override { return "0401"; }
    std::string GetBXYXYDM() override { return "0402"; }
    std::string GetZQJJRDM() override { return "0403"; }
    std::string GetQTLWBCDM() override { return "0499"; }
    std::string GetGCSDDM() override { return "0501"; }
    std::string GetTXQSYFDM() override { return "0601"; }
    std::string GetSDXMName(const std::string& code) override;

    std::string GetBXYXYCode() override { return "21"; }
    std::string GetZQJJRCode() override { return "22"; }
    std::string GetRZSGCYLXName(const std::string& code) override;

    Amount GetYZSFYKCS() override { return current_; }
    Amount GetYZSFYKCSBySDYF(const std::string& month) override { return ValueOf(deduction_, month); }
    Amount GetZYKCGJJBySDYF(const std::string& month) override { return ValueOf(housingFund_, month); }
    Amount GetZYKCNJBySDYF(const std::string& month) override { return ValueOf(annuity_, month); }
    Amount GetDDZGNDPJGZ() override { return averageWage_; }
    // A kind that was never set has no known standard.
    Amount GetZXFJKCBZ(const std::string& kind, const std::string& month) override;
    // A key that was never set has no known standard; without a month, the latest one set is current.
    Amount GetZHCSBySDYF(const std::string& key, const std::string& month) override;
    // A city that was never set has no known class.
    std::string GetRentCityClass(const std::string& city) override;
    // A table that was never set has no bands; an item never set has the rate 1.
    std::vector<std::pair<Amount, Amount>> GetTableRates(const std::string& table,
                                                         const std::string& month) override;
    Amount GetItemSL(const std::string& item, const std::string& month) override;

    void SetYZSFYKCS(Amount value) { current_ = value; }
    void SetYZSFYKCSFrom(const std::string& month, Amount value) { deduction_[month] = value; }
    void SetZYKCGJJFrom(const std::string& month, Amount value) { housingFund_[month] = value; }
    void SetZYKCNJFrom(const std::string& month, Amount value) { annuity_[month] = value; }
    void SetDDZGNDPJGZ(Amount value) { averageWage_ = value; }
    void SetZXFJKCBZFrom(const std::string& kind, const std::string& month, Amount value) {
        deductionStandards_[kind][month] = value;
    }
    void SetZHCSFrom(const std::string& key, const std::string& month, Amount value) {
        parameters_[key][month] = value;
    }
    void SetRentCityClass(const std::string& city, const std::string& kind) { rentClasses_[city] = kind; }
    void SetTableRates(const std::string& table, std::vector<std::pair<Amount, Amount>> bands) {
        tableRates_[table] = std::move(bands);
    }
    void SetItemSL(const std::string& item, Amount rate) { itemRates_[item] = rate; }

  private:
    // month from which a value holds -> value
    using MonthValues = std::map<std::string, Amount>;
    static Amount ValueOf(const MonthValues& values, const std::string& month);

    Amount current_;
    MonthValues deduction_;
    MonthValues housingFund_{{"", NoCeiling()}};
    MonthValues annuity_{{"", NoCeiling()}};
    Amount averageWage_ = NoCeiling();
    std::map<std::string, MonthValues> deductionStandards_;
    std::map<std::string, MonthValues> parameters_;
    std::map<std::string, std::string> rentClasses_;
    std::map<std::string, std::vector<std::pair<Amount, Amount>>> tableRates_;
    std::map<std::string, Amount> itemRates_;
};

// The view over the code dictionary service of the global services. Where the service or a dictionary
// cannot be had (no service library, a dictionary that does not load) it answers as an empty fixed
// table, so that a row can always be made: its codes, no basic deduction and no ceilings; the failure
// is traced, and the month's calculation, which reads the formulas of the service, refuses with its
// reason.
class TCodeDictItemDicts : public Implements<TCodeDictItemDicts, ITaxItemDicts> {
  public:
    std::string GetZCGZXJDM() override;
    std::string GetQNJDM() override;
    std::string GetJCLDHTDM() override;
    std::string GetGQJLDM() override;
    std::string GetNJLQDM() override;
    std::string GetTQTXDM() override;
    std::string GetYBLWBCDM() override;
    std::string GetBXYXYDM() override;
    std::string GetZQJJRDM() override;
    std::string GetQTLWBCDM() override;
    std::string GetGCSDDM() override;
    std::string GetTXQSYFDM() override;
    std::string GetSDXMName(const std::string& code) override;
    std::string GetBXYXYCode() override;
    std::string GetZQJJRCode() override;
    std::string GetRZSGCYLXName(const std::string& code) override;
    Amount GetYZSFYKCS() override;
    Amount GetYZSFYKCSBySDYF(const std::string& month) override;
    Amount GetZYKCGJJBySDYF(const std::string& month) override;
    Amount GetZYKCNJBySDYF(const std::string& month) override;
    Amount GetDDZGNDPJGZ() override;
    Amount GetZXFJKCBZ(const std::string& kind, const std::string& month) override;
    Amount GetZHCSBySDYF(const std::string& key, const std::string& month) override;
    std::string GetRentCityClass(const std::string& city) override;
    std::vector<std::pair<Amount, Amount>> GetTableRates(const std::string& table,
                                                         const std::string& month) override;
    Amount GetItemSL(const std::string& item, const std::string& month) override;

    // See ItemDictsHold.
    void HoldRules();
    void ReleaseRules();

  private:
    template <class Get, class Fallback>
    auto Ask(const char* what, Get get, Fallback fallback);
    // `ask` itself, or what it answered for `key` since the first hold began.
    template <class Get>
    Amount Held(const std::string& key, Get ask);

    Ref<TItemDictsTable> fixed_{new TItemDictsTable};
    std::mutex heldMutex_;
    int holds_ = 0;
    std::map<std::string, Amount> held_;
};

}  // namespace kwo

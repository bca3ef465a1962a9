#pragma once
// The checks a month's withholding data must pass before it is declared: the payees of every income
// kind are in a normal state and of an employment type that fits the item, every income row was
// calculated after its last change, every payee was reported to the tax authority, and the wage rows'
// ids are the system's own. The month is the declaration manager's current month, the agent the
// current withholding agent. Each check answers true when the data pass; after false GetErrorInfo holds
// code and message, which names every payee concerned. The error is not cleared between checks.
//
// Every income kind is checked once: CheckAll runs the kinds in the declaration's order.

#include <optional>
#include <string>
#include <vector>

#include "framework/records/ErrorInfo.h"
#include "withholding/managers/ItemManagerIntf.h"

namespace kwo {

class IYKYJDeclareDataChecker : public virtual IInterface {
  public:
    KWO_INTERFACE("{6B2E4D17-93A5-4C0E-8F61-1D7A2B9C5E34}");

    virtual Ref<IErrorInfo> GetErrorInfo() = 0;
    virtual bool CheckWage() = 0;       // abnormal payees, calculation and reporting of the wage rows
    virtual bool CheckLabor() = 0;      // general labour: abnormal payees, employment types, "0401"
    virtual bool CheckRoyalty() = 0;    // author's remuneration "0500"
    virtual bool CheckFranchise() = 0;  // royalties "0600"
    // The WYID of every wage row of the month verifies as a row id of the system.
    virtual bool DoCheckWYID() = 0;
    // Every payee with income of the month has a natural-person registration number.
    virtual bool DOcheckNSRDjxh() = 0;
    virtual bool CheckQNJ() = 0;        // annual one-off bonus "0103"
    virtual bool CheckNJLQ() = 0;       // annuity receipts "0110"
    virtual bool CheckLaborAccu() = 0;  // insurance salespersons and securities brokers "0402"
    virtual bool CheckJCHT() = 0;       // compensation on ending the labour contract "0108"
    virtual bool CheckTQTX() = 0;       // early retirement "0111"
    virtual bool CheckGQJL() = 0;       // equity incentives "0109"
    // Calculation and reporting of one item code of the checker's table.
    virtual bool DoCalcCheck(const std::string& sdxm) = 0;
    // Every check above in the declaration's order, each kind once, whatever the earlier results; the
    // messages of the failed ones joined by a line break. True when all passed.
    virtual bool CheckAll() = 0;
};

class TYKYJDeclareDataChecker : public Implements<TYKYJDeclareDataChecker, IYKYJDeclareDataChecker> {
  public:
    TYKYJDeclareDataChecker();

    Ref<IErrorInfo> GetErrorInfo() override { return errorInfo_; }
    bool CheckWage() override;
    bool CheckLabor() override;
    bool CheckRoyalty() override;
    bool CheckFranchise() override;
    bool DoCheckWYID() override;
    bool DOcheckNSRDjxh() override;
    bool CheckQNJ() override;
    bool CheckNJLQ() override;
    bool CheckLaborAccu() override;
    bool CheckJCHT() override;
    bool CheckTQTX() override;
    bool CheckGQJL() override;
    bool DoCalcCheck(const std::string& sdxm) override;
    bool CheckAll() override;

    // The payees come from this manager; without one the service factory's is used.
    void SetTaxNsrManager(ITaxNsrManager* manager) { nsrManager_ = Ref<ITaxNsrManager>(manager); }

  private:
    bool CheckKind(const char* name, IKWO_YKYJ_TaxItemManager* manager, int employmentKinds,
                   const std::string& sdxm);
    int DoCheckUnNormal(IKWO_YKYJ_TaxItemManager* manager);
    bool DoCheckLaborFieldMath(IKWO_YKYJ_TaxItemManager* manager, bool insuranceKinds);
    bool Fail(const std::string& message);
    bool FailOn(const char* method, const std::exception& e);
    Ref<ITaxNsrManager> NsrManager();
    std::string PayeeLine(INsrItem* payee);

    // What one read of a kind's month rows tells: the payees of rows changed since their calculation,
    // each once in the order read, and, when asked, whether every row id verifies.
    struct MonthRows {
        std::vector<std::string> uncalculated;
        bool rowIdsVerified = true;
    };
    MonthRows ReadMonthRows(const std::string& table, const std::string& filter, bool verifyRowIds);

    // The wage rows' verification made by the wage kind's calculation check, which reads those rows
    // anyway, with the database's state it holds for: a month of a million rows is then read once
    // for both checks. Taken once by DoCheckWYID.
    struct RowIdsVerified {
        std::string database;
        bool verified = true;
    };
    std::optional<RowIdsVerified> wageRowIds_;

    Ref<IErrorInfo> errorInfo_;
    Ref<ITaxNsrManager> nsrManager_;
};

}  // namespace kwo

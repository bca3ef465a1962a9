#pragma once
// The report management of the old-rules client: one tax-item manager per income item (its table of
// the month's lines), the part the desk resets when the agent changes and the part that counts.

#include <string>
#include <vector>

#include "framework/core/Amount.h"
#include "framework/core/Interface.h"

namespace kwo {

// One line of an income item's table.
struct TTaxItem {
    int64_t rowid = 0;  // the row of the table; 0 for a new line
    std::string nsrid;
    std::string sdxm;       // income item code
    Amount sre;             // income
    Amount jcfy;            // deduction
    Amount ynssde;          // taxable income
    Amount ynse;            // tax
    bool computed = false;  // JSBZ: the tax was computed for the current values
};

class ITaxItemManager : public IInterface {
  public:
    KWO_INTERFACE("{2B8E4C61-7D3A-4F90-A5C1-93E0D2B6F874}");
    virtual std::string GetItemCode() = 0;  // "0101"
    virtual std::string GetTableName() = 0;
    // The current agent's lines of a month; 0, or -1 with the reason in GetErrorText.
    virtual int LoadItems(const std::string& month, std::vector<TTaxItem>& items) = 0;
    // Writes the lines in one transaction, all or none. Parameter text "SAVETYPE=UPDATE;" updates the
    // given rows; otherwise lines without a row are added too. 0, or -1.
    virtual int SaveItems(const std::vector<TTaxItem>& items, const std::string& month,
                          const std::string& params) = 0;
    virtual std::string GetErrorText() = 0;
};

class IReportResetPart : public IInterface {
  public:
    KWO_INTERFACE("{8F4D2A17-C3B6-4E58-9D01-7A5E6C3B2F90}");
    // Forgets what was loaded for the earlier agent.
    virtual void Reset() = 0;
    // Loads again for the current agent (the text is kept for callers that pass one); 0 or -1.
    virtual int Reload(const std::string& text) = 0;
    virtual int GetResetCount() = 0;
};

class IReportQueryPart : public IInterface {
  public:
    KWO_INTERFACE("{C7A91E35-4B2D-4F86-8E13-5D9B0A6F2C48}");
    // The wage lines of a month that still carry a deduction of the rules before 2018-10 (3500 or
    // 4800); -1 when the query fails.
    virtual int CountOldDeductionItems(const std::string& month) = 0;
    virtual std::string GetErrorText() = 0;
};

class IReportMgrService : public IInterface {
  public:
    KWO_INTERFACE("{C1810D96-E286-489C-8E01-EF12C6D8859E}");
    virtual Ref<IReportResetPart> GetReportResetPart() = 0;
    virtual std::vector<Ref<ITaxItemManager>> GetTaxItemManagers() = 0;
    virtual Ref<IReportQueryPart> GetReportQueryPart() = 0;
};

}  // namespace kwo

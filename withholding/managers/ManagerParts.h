#pragma once
// What the units that carry out a manager's operations (the whole-column edit, the payee lists, the
// workbook import and export) use of the manager besides its interface. The operations class provides
// it; the units see only this, so that the class may call on them.

#include <string>

#include "declaring/rows/ReservedPayees.h"
#include "framework/services/TesseraIntf.h"
#include "payees/intf/TaxNsrManagerIntf.h"
#include "withholding/managers/ItemManagerIntf.h"

namespace kwo {

// A printf-style text of the reports and messages.
template <class... Args>
std::string ErrorFormat(const char* pattern, const Args&... args) {
    return IErrorInfo::FormatText(pattern, args...);
}

class IItemManagerParts : public virtual IKWO_YKYJ_TaxItemManagerEx {
  public:
    // The declaration month, the current agent and the connection.
    virtual std::string DeclareMonth() = 0;
    virtual int AgentId() = 0;
    virtual Ref<IDBMechanism> DB() = 0;
    virtual Ref<ITaxNsrManager> NsrManager() = 0;
    // The reserved payees of the current agent.
    virtual ReservedPayees Reserved() = 0;
    // While held (holds nest), the rows' payee bindings share what they look payees up in, made at the
    // first: for a job that changes neither the agent, its payees nor the dictionaries.
    virtual void HoldBindingScope(bool hold) = 0;
    virtual bool SingleRowPerPayee() = 0;
    // The statement text that names the kind's income items for month-wide statements (" AND SDXM=…").
    virtual std::string SDXMCondition() = 0;
    // The payee's state in the month decides whether the row may be made (an empty month: the
    // declaration month); -1 with the column and the reason.
    virtual int DoFilterNsr(INsrItem* payee, std::string& column, IKWO_YKYJ_TaxItem* row,
                            const std::string& month) = 0;
    // After a sheet row was bound to its payee.
    virtual void DoCompleteTaxItem(IKWO_YKYJ_TaxItem* row) = 0;
    // The layout column of a caption (the "*" of required columns and blanks ignored); -1 when none.
    virtual int ColumnOfCaption(const std::string& caption) = 0;
    // Writes a text into a row's cell; throws std::runtime_error with the refusal.
    virtual void SetCellText(IKWO_YKYJ_TaxItem* row, int column, const std::string& text) = 0;
    // A copy of a row made by the kind, with the row's values and payee.
    virtual Ref<IKWO_YKYJ_TaxItem> CopyRow(IKWO_YKYJ_TaxItem* row) = 0;
    // Writes a report as GBK to a new temporary file; its name, or empty when it could not be written.
    virtual std::string WriteReport(const std::string& text) = 0;
};

}  // namespace kwo

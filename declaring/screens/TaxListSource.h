#pragma once
// What the shared income list and its editor need of one income kind's manager. A declaring module
// hands in an adapter over the kind's manager; the screens know nothing else of the module. Rows are the
// module's business objects. Results: 0 success, -1 failure with the reason in GetErrorInfo (code 2:
// the message names a result file).

#include <string>
#include <vector>

#include "declaring/rows/ManagerResults.h"
#include "declaring/screens/DeclareScreenSource.h"
#include "framework/records/PageInfo.h"
#include "ui/views/TaxItemEditIntf.h"

namespace kwo::ui {

struct TTaxListQuery {
    std::string gh;
    std::string xm;
    std::string zzhm;
    int sfjclsgl = -1;  // disabled, lone elderly or martyr's family: 1 yes, 0 no, -1 any
    // The order of every row the query finds (not of one page): a property of the kind's layout;
    // rows of equal value keep the stored order. Empty: the stored order.
    std::string orderProp;
    bool orderAscending = true;
};

// A payee the editor offers.
struct TTaxListPayee {
    std::string nsrid;
    std::string name;
    std::string documentKind;
    std::string number;
    std::string gh;
    std::string searchKey;  // what a search box finds the payee by besides its text
};

class ITaxListSource : public ITaxItemEditManager {
  public:
    KWO_INTERFACE("{21359D21-6501-43EC-A3DC-C1765F1A6DC3}");

    virtual std::string Title() = 0;
    // The kind's income month "yyyyMM" and whether that month is declared (the list is read-only then).
    virtual std::string SDYF() = 0;
    virtual bool IsDeclared() = 0;
    // The kind's income item code, under which the help texts of its fields are kept.
    virtual std::string SDXM() = 0;
    virtual TDeclareSums Sums() = 0;
    // "本月收入总额：" for the kinds whose income is the month's alone, else "收入总额：".
    virtual std::string IncomeCaption() = 0;
    // The head's last figure: the tax still to pay (or refunded), or for the kinds that declare what
    // is withheld, the tax to withhold under its own caption.
    virtual bool HeadShowsTaxToWithhold() { return false; }
    // "修改" with several rows selected: the batch change of a column, or (false) refused with
    // "不能修改多条数据！".
    virtual bool ModifiesSeveralRows() { return true; }

    // Loads the month's rows of the query into the manager's list and its pages; with `checkPayees`
    // the rows whose payee fails the kind's rule go to RejectedRows instead.
    virtual int LoadRows(const TTaxListQuery& query, bool checkPayees) = 0;
    virtual Ref<IItems> RejectedRows() = 0;
    // The row's property as the faulty-row list shows it: "SDXM" and "ZZLX" by their names, "ERRORMSG"
    // the row's errors (hints left out) as "[column]错误：message" pieces, any other as the row has it.
    virtual std::string ErrorCellText(IBusinessObject* row, const std::string& propName) = 0;
    virtual Ref<IItems> AllRows() = 0;
    virtual Ref<IPageInfo> Pages() = 0;
    virtual Ref<IItems> NewRows() = 0;
    // The cell text of a row's column, as the layout formats it.
    virtual std::string CellText(IBusinessObject* row, const std::string& propName) = 0;
    // The payee's name of a row (for the delete question).
    virtual std::string RowName(IBusinessObject* row) = 0;
    // The identity of a row for the import's duplicates.
    virtual std::string RowKey(IBusinessObject* row) = 0;

    // The payees the editor offers; a row bound to one of them (and filled from the payee's stored
    // row of the month when the kind keeps one row a payee: `found` tells).
    virtual std::vector<TTaxListPayee> Payees() = 0;
    virtual int BindPayee(IBusinessObject* row, const std::string& nsrid, bool& found) = 0;
    // The rates a row may have, one a line, and the entry a row of none shows; -1 when the row has none.
    virtual int RateList(IBusinessObject* row, std::string& list, int& defaultIndex) = 0;
    // Sets a property from its display text; false with the reason in GetErrorInfo.
    virtual bool SetCellText(IBusinessObject* row, const std::string& propName, const std::string& text) = 0;
    // The checks of the row: 0 valid, 1 hints, -1 errors; the messages as the row's JSON error list.
    virtual int Verify(IBusinessObject* row, bool adding, std::string& errorJson) = 0;
    virtual int SaveRow(IBusinessObject* row, bool adding) = 0;
    virtual int DeleteRows(IItems* rows) = 0;
    // Whether a row was stored by the last list save.
    virtual bool RowSaved(IBusinessObject* row) = 0;
    virtual int ClearMonth() = 0;
    // The column of the caption changed on every row by the operator ("=", "＋", "－", "×", "÷").
    virtual int ModifyColumn(IItems* rows, const std::string& op, const std::string& value,
                             const std::string& caption) = 0;
    virtual int Export(IItems* rows, const std::string& fileName, int fileKind) = 0;
    virtual int ExportFaulty(IItems* rows, const std::vector<ImportColumn>& mapping,
                             const std::string& fileName) = 0;
    virtual std::string TemplateFile() = 0;
    virtual int DownloadTemplate() = 0;
    // Reads a workbook into good and faulty rows with the mapping; `reread` when checking again.
    virtual int ImportRows(const std::string& fileName, const std::vector<ImportColumn>& mapping, bool reread,
                           IItems* good, IItems* faulty) = 0;
    virtual int SaveImported(IItems* rows) = 0;
    // The payees of the month without a row of the kind, given a zero-income row each (the kind of
    // wages only; others answer 0 with nothing done). `none` is set when there were no such payees.
    virtual bool HasZeroIncome() = 0;
    virtual int GenerateZeroIncome(bool& none) = 0;
    // A notice the kind shows after its first load of a month still open; empty for none.
    virtual std::string LoadNotice() { return {}; }

  protected:
    ~ITaxListSource() = default;
};

}  // namespace kwo::ui

#pragma once
// Reading payees from a workbook (.xls or .xlsx) laid out as the import template: a row of headings,
// then one payee a row. Names are read as codes (document kind, nationality, sex, status, employment,
// "是"/"否"; kinds and countries through the code dictionaries, without which nothing is read); dates
// may be date cells or date texts. Each row is checked as a new payee: rows that pass
// go to the correct rows, the others (with the reason in the record's error info) to the faulty rows.
// Rows whose document the agent already has are faulty; rows that share a document among themselves
// are all correct (the save keeps the last of them).

#include <string>

#include "payees/manager/NsrItems.h"
#include "payees/manager/PayeeNames.h"

namespace kwo {

class PayeeImport {
  public:
    PayeeImport(TNsrItems& payees, IColumnInfos& columns, PayeeNames& names, int kjywrid)
        : payees_(payees), columns_(columns), names_(names), kjywrid_(kjywrid) {}

    // `mapping` (may be null or empty): columns with the template's property in PropName and the
    // file's heading in Caption.
    bool Read(const std::string& fileName, IItems* mapping, INsrItems& ok, INsrItems& bad,
              IProgressView* view, std::string& error);
    // The rows of both lists checked again (after they were corrected), and sorted anew.
    bool Recheck(INsrItems& ok, INsrItems& bad, std::string& error);

  private:
    std::string CheckRow(TNsrItem& item);
    void Sort(TNsrItem& item, const std::string& reason, INsrItems& ok, INsrItems& bad);

    TNsrItems& payees_;
    IColumnInfos& columns_;
    PayeeNames& names_;
    int kjywrid_;
};

}  // namespace kwo

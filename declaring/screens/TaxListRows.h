#pragma once
// What every module's list adapter does alike with its own row and list types: rows asked for their
// interface, a list of the module's type made of any list, a saved new row joining the loaded rows,
// and the payees a manager offers as the editor shows them.

#include <string>
#include <vector>

#include "declaring/screens/TaxListSource.h"
#include "framework/records/PageInfo.h"
#include "payees/intf/TaxNsrManagerIntf.h"

namespace kwo::ui {

// Rows come from the manager's module: they are asked for their interface, never cast.
template <class Row>
Ref<Row> RowAs(IBusinessObject* row) {
    return row ? Query<Row>(row) : Ref<Row>();
}

// The list itself when it is of the module's type, else a new one (`newList()`) of its rows.
template <class List, class Row, class NewList>
Ref<List> TypedRows(IItems* rows, NewList&& newList) {
    if (Ref<List> typed = Query<List>(rows))
        return typed;
    Ref<List> list = newList();
    for (int i = 0; rows && i < rows->GetCount(); ++i)
        if (Ref<Row> row = Query<Row>(rows->GetItem(i)))
            list->AddTaxItem(row.get());
    return list;
}

// A new row joins the loaded rows (a row of its key takes its values), so that the list shows it on
// its page.
template <class List, class Row>
void JoinLoadedRows(List& all, Row* row, const std::string& key, IPageInfo* pages) {
    const int index = all.IndexOfKey(key);
    if (index < 0)
        all.AddTaxItem(row);
    else
        all.GetTaxItem(index)->AssignFrom(row);
    if (pages)
        pages->RefreshPage();
}

// The payees of the list with their document type's name; `traceName` names the caller in the log.
std::vector<TTaxListPayee> ListPayees(INsrItems* list, const std::string& traceName);

}  // namespace kwo::ui

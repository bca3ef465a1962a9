#pragma once
// The payee pickers of the deduction dialogs: a name box and a document-number box offering the payees
// of the payee manager (not the abnormal ones), and the chosen payee shown in them.

#include <QVariant>

#include "payees/intf/TaxNsrManagerIntf.h"

namespace kwo::ui {

class TIntelligentSearch;
class TKWOEdit;

// Fills both boxes: the name box "name[job number]" (the name alone without one; nameless payees not at
// all), the number box "number[name]", each with the payee's search key and the payee as its data.
void FillNsrPickers(TIntelligentSearch& xm, TIntelligentSearch& zzhm);
// The payee a choice of either box carries; null for none.
Ref<INsrItem> PickedNsr(const QVariant& payload);
// Name, document kind and number of the payee in the three fields; emptied for a payee without name.
void ShowNsrInPickers(INsrItem* payee, TIntelligentSearch& xm, TKWOEdit& zzlx, TIntelligentSearch& zzhm);

}  // namespace kwo::ui

#pragma once
// The modal editor of one person's deferred-payment figures in one filing: the person picked by job
// number, name or document number, and the kind's panels of figures, one panel per data kind, each
// control bound to a row property by a path ("SSGSYQNS_GPQQ.XQR"). A row made for a chosen data kind is
// marked "AddData"; a bound control's change marks its row "DataChanged". Saving holds back new rows
// never touched, checks the rest and stores them through the kind manager: new rows inserted, stored
// rows updated.

#include <string>

namespace kwo {
class IKWO_YHBA_DYBADeclareItem;
class IKWO_YHBA_DYBAItem;
}  // namespace kwo

namespace kwo::ui {

// Modes: 0 add, 1 modify, 2 view. 0 when the clerk saved and the editor closed, -1 otherwise (also
// when the filing's kind opens no editor or no incentive kind is chosen).
int ShowFrmDYBADetailEdit(int mode, IKWO_YHBA_DYBADeclareItem* declare, IKWO_YHBA_DYBAItem* row);

}  // namespace kwo::ui

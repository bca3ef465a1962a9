#include "payees/screens/PayeeListScreen.h"

#include "payees/screens/ClerkIncrementalTrans.h"
#include "payees/screens/FrmNsrMgrView.h"
#include "payees/screens/FrmNsrPlxg.h"
#include "payees/screens/NsrListImportExport.h"
#include "payees/screens/NsrListSubmission.h"

namespace kwo::payeescreens {

TfrmNsrMgrView* NewPayeeListView(QWidget* parent) {
    auto* view = new TfrmNsrMgrView(parent);
    TNsrListActions& actions = view->Actions();
    InstallImportExport(actions);
    InstallSubmission(actions);
    InstallBatchModify(actions);
    InstallClerkTransfer(actions);
    return view;
}

}  // namespace kwo::payeescreens

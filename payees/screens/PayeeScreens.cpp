// The payee screens' view module: one screen, the payee list, under its function code.

#include "payees/screens/FrmNsrMgrView.h"
#include "payees/screens/PayeeListScreen.h"
#include "ui/viewentry/ViewCenter.h"

namespace {

const kwo::ui::ViewTable views({
    {"ShowNSRInfoMgr", "ShowNSRInfoMgr",
     [](const kwo::ui::ViewRequest&) -> QWidget* { return kwo::payeescreens::NewPayeeListView(); }},
});

}  // namespace

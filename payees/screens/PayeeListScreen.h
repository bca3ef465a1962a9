#pragma once
// The payee list as it is opened: the list screen with the actions that live in units of their own
// (import and export, submission and feedback, batch modification, the transfer from the old version)
// set on it. The list itself knows those units only through its action table.

#include <QWidget>

namespace kwo::payeescreens {

class TfrmNsrMgrView;

TfrmNsrMgrView* NewPayeeListView(QWidget* parent = nullptr);

}  // namespace kwo::payeescreens

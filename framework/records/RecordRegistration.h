#pragma once
// Registration of the common record classes with the module's service classes.

namespace kwo {

// Called once by a module that publishes the common records (corehub, classcore). At services init it
// registers, in this order, the error record, column, column list, page, import and export records
// under their GUID texts; at services final it removes them in reverse. Print records are not
// registered: only the export NewPrintInfo makes them.
void RegisterCommonRecords();

}  // namespace kwo

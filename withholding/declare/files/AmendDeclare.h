#pragma once
// The withholding module's backup of a month around an amended declaration (declaring/AmendBackup.h).
//
// The table list names every table that holds rows of an agent's month: the income tables, the
// calculation and split tables, the sub-table per income item, the summary rows, the relief,
// commercial health insurance and tax-deferred pension insurance schedules and the earlier-period
// figures.

#include <vector>

#include "declaring/AmendBackup.h"

namespace kwo {

// The withholding month tables with their backups, from the category manager; throws when an item
// manager is missing.
std::vector<TAmendTable> YKYJBackupTables();

class TYKYJAmendDeclare : public TKWO_AmendDeclare {
  public:
    TYKYJAmendDeclare();
};

}  // namespace kwo

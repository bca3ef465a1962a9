#pragma once
// The backup of a month around an amended declaration: DoStartAmendDeclare copies the month's rows of
// every month table of the withholding declaration into its backup table, DoRevokeAmend copies them
// back and empties the backup. Each direction runs in one transaction (nested in the caller's, which
// then decides), so a failure leaves the month as it was. The declaration main table is not copied:
// the declare manager keeps each declaration of a month as its own row.
//
// The table list names every table that holds rows of an agent's month: the income tables, the
// calculation and split tables, the sub-table per income item, the summary rows, the relief,
// commercial health insurance and tax-deferred pension insurance schedules and the earlier-period
// figures. When the list cannot be built (an item manager is missing) both steps fail.

#include <string>
#include <vector>

#include "framework/records/ErrorInfo.h"
#include "outside/ravelin/ProgressViewIntf.h"
#include "withholding/declare/DeclareInfo.h"

namespace kwo {

struct TAmendTable {
    std::string table;
    std::string backup;
};

class TYKYJAmendDeclare {
  public:
    // Builds the error info and the table list.
    TYKYJAmendDeclare();

    // Backs the record's month up for the current agent; writes the operation log line.
    bool DoStartAmendDeclare(IKWO_DeclareInfo* info, IProgressView* progress);
    // Restores the record's month (its agent) from the backup and empties the backup.
    bool DoRevokeAmend(IKWO_DeclareInfo* info, IProgressView* progress);
    Ref<IErrorInfo> GetErrorInfo() { return errorInfo_; }
    const std::vector<TAmendTable>& GetTableList() const { return tables_; }

  private:
    void InitTablelist();
    bool Copy(const char* operation, int kjywrid, const std::string& sdyf, IProgressView* progress,
              bool restore);

    Ref<IErrorInfo> errorInfo_;
    std::vector<TAmendTable> tables_;
    bool listComplete_ = false;
};

}  // namespace kwo

#pragma once
// The backup of a month around an amended declaration, for any declaring module: DoStartAmendDeclare
// copies the month's rows of every table of the module's list into its backup table and leaves the
// module's backup marker for the month; DoRevokeAmend copies them back, empties the backup and takes
// the marker away. Each direction runs in one transaction (nested in the caller's, which then decides),
// so a failure leaves the month as it was. A month without the marker was never backed up: its revoke
// is refused, since restoring it would empty the month. The declaration main table is not copied: the
// declare manager keeps each declaration of a month as its own row.
//
// When the table list cannot be built (a manager is missing) both steps fail.

#include <functional>
#include <string>
#include <vector>

#include "declaring/DeclareInfo.h"
#include "framework/records/ErrorInfo.h"
#include "framework/services/ProgressViewIntf.h"

namespace kwo {

struct TAmendTable {
    std::string table;
    std::string backup;
};

// The table of the backup markers: one row per report category, agent and month backed up.
inline constexpr const char* kBackupMarkerTable = "KWO_SBBFBJ";

class TKWO_AmendDeclare {
  public:
    // `bblb` marks the module's backups, `title` names it in the operation log; `tables` builds the
    // list (and throws when it cannot).
    TKWO_AmendDeclare(std::string bblb, std::string title,
                      const std::function<std::vector<TAmendTable>()>& tables);

    // Backs the record's month up for the current agent; writes the operation log line.
    bool DoStartAmendDeclare(IKWO_DeclareInfo* info, IProgressView* progress);
    // Restores the record's month (its agent) from the backup and empties the backup.
    bool DoRevokeAmend(IKWO_DeclareInfo* info, IProgressView* progress);
    Ref<IErrorInfo> GetErrorInfo() { return errorInfo_; }
    const std::vector<TAmendTable>& GetTableList() const { return tables_; }

  private:
    bool Copy(const char* operation, int kjywrid, const std::string& sdyf, IProgressView* progress,
              bool restore);

    std::string bblb_;
    std::string title_;
    Ref<IErrorInfo> errorInfo_;
    std::vector<TAmendTable> tables_;
    bool listComplete_ = false;
};

}  // namespace kwo

#pragma once
// "同步人员": the payees that the old-rules client keeps for the same withholding agents, in service and
// with one of eight document kinds, copied into the current database when it lacks them. Both
// databases have this client's schema (docs/OldRulesDatabase.md). Every write is one transaction on the
// current database: a failure in any step leaves nothing of the run.
//
// Values read from the old database are bound, never pasted into SQL; column names come only from the
// columns the two tables share. A copied payee whose id is already taken in the current database gets a
// new id in all three tables. The log names statements and ids, never a person's data.

#include <map>
#include <set>
#include <string>
#include <vector>

#include "framework/services/ProgressViewIntf.h"
#include "framework/services/TesseraIntf.h"

namespace kwo {
class ITaxNsrManager;
}

namespace kwo::payeescreens {

class TfrmNsrMgrView;
struct TNsrListActions;

class TClerkIncrementalTrans {
  public:
    // `manager` (may be null) reloads its payees after a successful copy.
    TClerkIncrementalTrans(IDBMechanism* current, IDBMechanism* old, ITaxNsrManager* manager);

    // The six steps in one transaction, each in its part of the progress view; true when all succeeded
    // and the copy is committed.
    bool Transfer(IProgressView* progress);
    const std::string& Message() const { return message_; }
    // Agents mapped (old id -> current id) and payees copied (old agent and id -> current id).
    const std::map<int, int>& AgentMap() const { return agents_; }
    size_t Copied() const { return transfer_.size(); }
    // Pages of old change records read by the last run.
    int PagesRead() const { return pagesRead_; }

  private:
    struct Payee {
        int oldAgent = 0;
        std::string oldId;
        int agent = 0;
        std::string id;
        std::string kind;  // current document kind
    };
    bool MathCompany(IProgressView& progress);
    bool LoadExistingDocuments(IProgressView& progress);
    bool ProcessNSRJCXXBDB(IProgressView& progress);
    bool CopyTable(const std::string& table, bool mainTable, IProgressView& progress);
    bool FinalProcess(IProgressView& progress);
    bool Fail(const std::string& message, const std::string& log);
    std::string NewKind(const std::string& oldKind) const;

    Ref<IDBMechanism> current_;
    Ref<IDBMechanism> old_;
    ITaxNsrManager* manager_;
    std::string message_;
    int pagesRead_ = 0;
    std::map<int, int> agents_;
    std::set<std::string> existing_;                          // agent, kind and number of each current payee
    std::set<std::string> takenIds_;                          // NSRIDs of the current database
    std::vector<std::pair<std::string, std::string>> kinds_;  // old kind -> current kind
    std::vector<Payee> transfer_;                             // in the old database's order (KJYWRID, NSRID)
    std::map<std::pair<int, std::string>, size_t> byOld_;     // (old agent, old id) -> transfer_
};

// The old-rules client's database: the frame's connection "GRSDSMainCon", else "Data/Data.db" in the
// old client's folder (sub-application "93") opened with the database key. Empty with the reason when
// there is none, it does not open, or it is the current database itself.
Ref<IDBMechanism> OpenOldRulesDatabase(std::string& reason);

// Runs one transfer from the old-rules database; the message starts "同步成功，" or "同步失败，".
bool RunClerkTransfer(IProgressView* progress, std::string& message);
// The confirmation dialog, modal; true for "确定".
bool ConfirmClerkTransfer(TfrmNsrMgrView& view);
void SyncPersons(TfrmNsrMgrView& view);
void InstallClerkTransfer(TNsrListActions& actions);

}  // namespace kwo::payeescreens

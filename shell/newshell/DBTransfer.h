#pragma once
// The one-time move of the old-rules client's agents and payees into this client's still empty
// database, offered at start. Both databases have this client's schema (docs/OldRulesDatabase.md).
//
// Every write to the target runs in one transaction that is committed only when the copy and its
// clean-up succeeded: a failure or a declined offer leaves the target as it was, so the offer comes
// again at the next start. The source is only read. Every value is bound, never pasted into SQL; table
// and column names come only from the fixed entry list and the columns both tables share. The log
// names tables, statements and row numbers, never a person's data.

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "framework/services/ProgressViewIntf.h"
#include "framework/services/TesseraIntf.h"
#include "shell/newshell/TransferLogger.h"

namespace kwo::shell {

// One table of the transfer and the conversion of its values.
class ITransferEntry {
  public:
    virtual ~ITransferEntry() = default;
    virtual std::string GetTableName() const = 0;
    // A required table counts in the existing-data check and must exist in the source.
    virtual bool IsRequired() const = 0;
    virtual std::string GetCaption() const = 0;
    // Binds the converted form of one non-null source value to `out`; false skips the whole row.
    virtual bool ValueToSQL(IDBValue& value, const std::string& field, IDBParam& out, IDBFields& record) = 0;
};

class TTransferEntryBase : public ITransferEntry {
  public:
    // `validAgents` (the source's agents with YXBZ 1) is what the agent filter tests.
    TTransferEntryBase(std::string table, bool required, std::string caption, bool agentFilter,
                       const std::set<int64_t>* validAgents);
    std::string GetTableName() const override { return table_; }
    bool IsRequired() const override { return required_; }
    std::string GetCaption() const override { return caption_; }
    bool ValueToSQL(IDBValue& value, const std::string& field, IDBParam& out, IDBFields& record) override;

  private:
    std::string table_;
    bool required_;
    std::string caption_;
    bool agentFilter_;
    const std::set<int64_t>* validAgents_;
};

// The payee main table: eight document kinds (old "10" becomes "201"), a Chinese passport of an overseas
// person left out, the bureau's identifiers and states started anew.
class TTransferEntryNSRJCXXB : public TTransferEntryBase {
  public:
    explicit TTransferEntryNSRJCXXB(const std::set<int64_t>* validAgents);
    bool ValueToSQL(IDBValue& value, const std::string& field, IDBParam& out, IDBFields& record) override;
    // Old kind -> new kind, in the order the tips dialog lists them.
    static const std::vector<std::pair<std::string, std::string>>& Kinds();
};

// The payee change table: "SFGY" 1 becomes the employee code, anything else the code of "other".
class TTransferEntryNSRJCXXBDB : public TTransferEntryBase {
  public:
    explicit TTransferEntryNSRJCXXBDB(const std::set<int64_t>* validAgents);
    bool ValueToSQL(IDBValue& value, const std::string& field, IDBParam& out, IDBFields& record) override;
};

class TDBTransfer {
  public:
    struct TOptions {
        std::string programFolder;      // the root is what comes before "AppModules", else this folder
        Ref<IDBMechanism> source;       // empty: the old-rules database as docs/OldRulesDatabase.md finds it
        Ref<IDBMechanism> target;       // empty: this client's database
        std::function<bool()> askTips;  // empty: the tips dialog; true for "马上迁移"
        std::string logFolder;          // empty: "Log/" in the data folder
        std::string userDataFolder;     // empty: this sub-application's user-data folder
        Ref<IProgressView> progress;    // empty: the UI service's progress view
        std::function<void(const std::string&)> showInfo;  // empty: the UI service's message
    };
    explicit TDBTransfer(TOptions options);

    // Paths, checks, then the copy.
    void Execute();
    bool CheckEnvironment();
    const std::string& Root() const { return root_; }
    const std::string& ResultMessage() const { return message_; }
    bool TargetHadData() const { return targetHadData_; }
    // The offsets at which each table's source rows were read, in order ("NSRJCXXZB:0,50,100").
    const std::vector<std::string>& PagesRead() const { return pages_; }
    TLogger& Logger() { return *logger_; }

    // Rows read per page of the source.
    static constexpr int kPageRows = 50;

  private:
    bool Prepare();
    void Run();
    bool TransfeTableEx();
    bool DoTotalTransfe(ITransferEntry& entry);
    bool CleanDirtyData();
    void CopyUserConfig();
    bool ReadIniValue(const std::string& file, const std::string& section, const std::string& key,
                      const std::string& fallback, std::string& value);
    void Log(const std::string& text) { logger_->Log(text, 0); }
    void Stage(int low, int high);
    void StagePosition(int percent);

    TOptions options_;
    std::string root_;
    bool onPC_ = true;
    std::unique_ptr<TLogger> logger_;
    std::vector<std::unique_ptr<ITransferEntry>> entries_;
    std::set<int64_t> validAgents_;
    bool targetHadData_ = false;
    int mark_ = 0;
    std::string message_;
    std::vector<std::string> pages_;
};

// Called at the module's start: does nothing when the service factory's shared parameters hold
// "DATA_TRANSFER_KWO_TAG"; otherwise one transfer. Never throws.
void DataTransfe();

}  // namespace kwo::shell

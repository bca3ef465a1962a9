#include "declaring/AmendBackup.h"

#include <random>

#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/module/Trace.h"
#include "framework/records/RecordCreators.h"
#include "framework/records/ServiceTexts.h"

namespace kwo {

namespace {

constexpr const char* kNoBackup = "当前所得月份没有启动更正时备份的数据，不能撤销更正。";

struct DatabaseFailure : std::runtime_error {
    DatabaseFailure(std::string sql, const std::string& reason)
        : std::runtime_error(reason), statement(std::move(sql)) {}
    std::string statement;
};

std::string Columns(IDBMechanism* db, const std::string& table) {
    const std::string sql = "SELECT * FROM " + table + " WHERE 1=0";
    Ref<IDBQuery> query = db->NewQuery();
    if (!query->OpenSQL(sql))
        throw DatabaseFailure(sql, query->GetLastErrorText());
    Ref<IDBRecord> record = query->GetRecord();
    std::string list;
    for (int i = 0; i < record->GetCount(); ++i)
        list += (i ? ", " : "") + record->GetField(i)->GetFieldName();
    return list;
}

// The agent and the month of a statement; with `bblb`, a statement of the marker table, its report
// category too.
void BindMonth(IDBParamList& params, int kjywrid, const std::string& sdyf, const std::string* bblb) {
    params.ParamByName("KJYWRID")->SetAsInteger(kjywrid);
    params.ParamByName("SDYF")->SetAsString(sdyf);
    if (bblb)
        params.ParamByName("BBLB")->SetAsString(*bblb);
}

void Run(IDBMechanism* db, const std::string& sql, int kjywrid, const std::string& sdyf,
         const std::string* bblb = nullptr) {
    Ref<IDBCommand> cmd = db->NewCommand();
    cmd->SetSQL(sql);
    BindMonth(*cmd->GetParams(), kjywrid, sdyf, bblb);
    if (!cmd->Execute())
        throw DatabaseFailure(sql, cmd->GetLastErrorText());
}

bool HasMarker(IDBMechanism* db, int kjywrid, const std::string& sdyf, const std::string& bblb) {
    const std::string sql = std::string("SELECT 1 FROM ") + kBackupMarkerTable +
                            " WHERE BBLB = :BBLB AND KJYWRID = :KJYWRID AND SDYF = :SDYF";
    Ref<IDBQuery> query = db->NewQuery();
    query->SetSQL(sql);
    BindMonth(*query->GetParams(), kjywrid, sdyf, &bblb);
    if (!query->Open())
        throw DatabaseFailure(sql, query->GetLastErrorText());
    return !query->IsEof();
}

// The month rows of `from` into `to`, by the columns of `from`.
void CopyMonth(IDBMechanism* db, const std::string& from, const std::string& to, int kjywrid,
               const std::string& sdyf) {
    const std::string columns = Columns(db, from);
    Run(db,
        "INSERT INTO " + to + "(" + columns + ") SELECT " + columns + " FROM " + from +
            " WHERE KJYWRID = :KJYWRID AND SDYF = :SDYF",
        kjywrid, sdyf);
}

void EmptyMonth(IDBMechanism* db, const std::string& table, int kjywrid, const std::string& sdyf) {
    Run(db, "DELETE FROM " + table + " WHERE KJYWRID = :KJYWRID AND SDYF = :SDYF", kjywrid, sdyf);
}

}  // namespace

TKWO_AmendDeclare::TKWO_AmendDeclare(std::string bblb, std::string title,
                                     const std::function<std::vector<TAmendTable>()>& tables)
    : bblb_(std::move(bblb)), title_(std::move(title)), errorInfo_(NewErrorInfo()) {
    try {
        tables_ = tables();
        listComplete_ = true;
    } catch (const std::exception& e) {
        const std::string text = std::string("[TKWO_AmendDeclare.InitTablelist]") + e.what();
        TraceError(text);
        errorInfo_->SetError(1000001, text);
    }
}

bool TKWO_AmendDeclare::Copy(const char* operation, int kjywrid, const std::string& sdyf,
                             IProgressView* progress, bool restore) {
    const std::string name = std::string("TKWO_AmendDeclare.") + operation;
    TraceScope scope(name);
    if (!listComplete_)
        return false;  // the error of the table list stays
    const int count = static_cast<int>(tables_.size());
    if (progress)
        progress->Start(restore ? "正在恢复原有数据" : kBackingUpDataText, count, "进度");
    Ref<IDBMechanism> db;
    bool inTransaction = false;
    auto finish = [&](bool ok) {
        if (inTransaction && !ok)
            db->RollbackTrans();
        if (progress)
            progress->Finish();
        return ok;
    };
    try {
        db = GetDBMechanism();
        if (!db->BeginTrans())
            throw DatabaseFailure("BEGIN", db->GetLastErrorText());
        inTransaction = true;
        if (restore && !HasMarker(db.get(), kjywrid, sdyf, bblb_)) {
            TraceError(name + " 所得月份【" + sdyf + "】没有启动更正时的备份，不能撤销更正。");
            errorInfo_->SetError(1, kNoBackup);
            return finish(false);
        }
        std::minstd_rand random(std::random_device{}());
        for (int i = 0; i < count; ++i) {
            const TAmendTable& entry = tables_[static_cast<size_t>(i)];
            if (restore) {
                if (progress) {
                    progress->SetPosition(i);
                    progress->SetText("[" + std::to_string(i + 1) + "/" + std::to_string(count) +
                                      "]正在恢复" + entry.table + "表");
                }
                EmptyMonth(db.get(), entry.table, kjywrid, sdyf);
                CopyMonth(db.get(), entry.backup, entry.table, kjywrid, sdyf);
                EmptyMonth(db.get(), entry.backup, kjywrid, sdyf);
            } else {
                if (progress) {
                    const int step = static_cast<int>(random() % 10) * (i + 1);
                    progress->SetPosition(progress->GetPosition() + step);
                    progress->SetText("[" + std::to_string(i + 1) + "/" + std::to_string(count) +
                                      "]正在备份" + entry.table + "表");
                }
                EmptyMonth(db.get(), entry.backup, kjywrid, sdyf);
                CopyMonth(db.get(), entry.table, entry.backup, kjywrid, sdyf);
            }
        }
        const std::string marker = restore ? std::string("DELETE FROM ") + kBackupMarkerTable +
                                                 " WHERE BBLB = :BBLB AND KJYWRID = :KJYWRID AND SDYF = :SDYF"
                                           : std::string("INSERT OR REPLACE INTO ") + kBackupMarkerTable +
                                                 " (BBLB, KJYWRID, SDYF) VALUES (:BBLB, :KJYWRID, :SDYF)";
        Run(db.get(), marker, kjywrid, sdyf, &bblb_);
        inTransaction = false;
        if (!db->CommitTrans())
            throw DatabaseFailure("COMMIT", db->GetLastErrorText());
        return finish(true);
    } catch (const DatabaseFailure& e) {
        TraceError(name + " 执行SQL【" + e.statement + "】异常，原因：" + e.what() + "。");
        errorInfo_->SetError(1, kDatabaseFailureText);
        return finish(false);
    } catch (const std::exception& e) {
        const std::string text = "[" + name + "]" + e.what();
        TraceError(text);
        errorInfo_->SetError(1000001, text);
        return finish(false);
    }
}

bool TKWO_AmendDeclare::DoStartAmendDeclare(IKWO_DeclareInfo* info, IProgressView* progress) {
    if (!info) {
        errorInfo_->SetError(1, "没有申报信息，无法启动更正。");
        return false;
    }
    // The record's own agent, as the revoke restores it.
    if (!Copy("DoStartAmendDeclare", info->GetKJYWRID(), info->GetSDYF(), progress, false))
        return false;
    try {
        GetGlobalVars()->WriteDKDJLog("所得月份[" + info->GetSDYF() + "]报表类别[" + title_ +
                                      "]：启动更正。");
    } catch (const std::exception& e) {
        TraceError(std::string("[TKWO_AmendDeclare.DoStartAmendDeclare]") + e.what());
    }
    return true;
}

bool TKWO_AmendDeclare::DoRevokeAmend(IKWO_DeclareInfo* info, IProgressView* progress) {
    if (!info) {
        errorInfo_->SetError(1, "没有申报信息，无法撤销更正。");
        return false;
    }
    return Copy("DoRevokeAmend", info->GetKJYWRID(), info->GetSDYF(), progress, true);
}

}  // namespace kwo

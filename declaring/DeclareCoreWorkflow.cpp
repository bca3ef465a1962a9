// What the declaring operations share: refusals, copies of records, the manager's transactions and the
// status publications that wait for them, the operation log, and the records' neighbours.

#include <map>
#include <mutex>
#include "declaring/DeclareManagerCore.h"

#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/core/TextCodec.h"
#include "framework/module/SqlFormat.h"
#include "framework/module/Trace.h"
#include "framework/records/DefaultProgressView.h"
#include "framework/records/ServiceTexts.h"

namespace kwo {

namespace {

// The month after "yyyyMM".
std::string NextMonth(const std::string& month) {
    if (month.size() != 6)
        return {};
    int year = std::stoi(month.substr(0, 4));
    int m = std::stoi(month.substr(4)) + 1;
    if (m > 12) {
        m = 1;
        ++year;
    }
    char text[32];
    std::snprintf(text, sizeof text, "%04d%02d", year, m);
    return text;
}

std::mutex& FactoryMutex() {
    static std::mutex m;
    return m;
}

std::map<std::string, TReportGeneratorFactory>& Factories() {
    static std::map<std::string, TReportGeneratorFactory> factories;
    return factories;
}

}  // namespace

void SetReportGeneratorFactory(const std::string& bblb, TReportGeneratorFactory factory) {
    std::lock_guard lock(FactoryMutex());
    if (factory)
        Factories()[bblb] = std::move(factory);
    else
        Factories().erase(bblb);
}

std::unique_ptr<TReportFileGenerator> NewReportGenerator(const TDeclareModule& module) {
    TReportGeneratorFactory factory;
    {
        std::lock_guard lock(FactoryMutex());
        if (auto it = Factories().find(module.bblb); it != Factories().end())
            factory = it->second;
    }
    if (factory)
        return factory();
    return module.newGenerator ? module.newGenerator() : nullptr;
}

std::unique_ptr<TReportFileGenerator> TDeclareManagerCore::NewGenerator() {
    std::unique_ptr<TReportFileGenerator> generator = NewReportGenerator(module_);
    if (!generator)
        error_->SetError(1, "申报文件生成组件未加载，不能生成申报文件。");
    return generator;
}

Ref<IKWO_DeclareInfo> TDeclareManagerCore::Checked(IKWO_DeclareInfo* info, const std::string& traceName,
                                                   const char* message) {
    if (!info) {
        error_->SetError(1, message);
        TraceError(std::string(traceName) + " ADeclareInfo = nil，提示：" + message);
        return {};
    }
    if (!module_.owns(info)) {
        error_->SetError(1, "参数异常。");
        TraceError(traceName + " ADeclareInfo未实现" + module_.title + "申报信息类型。");
        return {};
    }
    return Ref<IKWO_DeclareInfo>(info);
}

bool TDeclareManagerCore::Allows(IKWO_DeclareInfo* info, TDeclareAction action, const char* message) {
    // A screen's record may have been read before another part of the program moved the row on.
    if (!FollowStored(info))
        return false;
    return info->GetEnabledActions().Contains(action) || Refuse(info, action, message);
}

bool TDeclareManagerCore::Refuse(IKWO_DeclareInfo* info, TDeclareAction action, const char* message) {
    error_->SetError(1, message);
    LogRefusedAction(info, action);
    return false;
}

void TDeclareManagerCore::LogRefusedAction(IKWO_DeclareInfo* info, TDeclareAction action) {
    TraceError(IErrorInfo::FormatText(
        "申报记录：唯一识别号【%s】、申报标志【%d】、申报反馈标志【%d】、扣款反馈标志【%d】、作废标志【%"
        "d】不可执行【%s】"
        "操作，当前可操作【%s】",
        info->GetWYSBH(), info->GetSBBZ(), info->GetSBFKBZ(), info->GetKKFKBZ(), info->GetZFBZ(),
        DeclareActionName(action), DeclareActionsText(info->GetEnabledActions())));
}

Ref<IKWO_DeclareInfo> TDeclareManagerCore::CopyOf(IKWO_DeclareInfo* info) {
    Ref<IKWO_DeclareInfo> copy = module_.newRecord();
    copy->AssignFrom(info);
    return copy;
}

void TDeclareManagerCore::TakeOver(IKWO_DeclareInfo* info, IKWO_DeclareInfo* values) {
    const bool sameRow = current_ && current_.get() != info && current_->GetKJYWRID() == info->GetKJYWRID() &&
                         current_->GetSDYF() == info->GetSDYF() && current_->GetSBCS() == info->GetSBCS();
    info->AssignFrom(values);
    if (sameRow)
        current_->AssignFrom(values);
}

void TDeclareManagerCore::WriteOperationLog(IKWO_DeclareInfo* info, const char* operation) {
    try {
        Ref<IKjywrInfo> agent = GetKjywrInfo();
        GetGlobalVars()->WriteDKDJLog(IErrorInfo::FormatText(
            "ID[%d]税号[%s]登记序号[%s]所得月份[%s]报表类别[%s]：%s。", info->GetKJYWRID(),
            agent ? agent->GetKJYWRBM() : std::string(), agent ? agent->GetDJXH() : std::string(),
            info->GetSDYF(), module_.title, std::string(operation)));
    } catch (const std::exception& e) {
        TraceError(std::string("[" + Named("WriteOperationLog") + "]") + e.what());
    }
}

bool TDeclareManagerCore::BeginOwnTransaction() {
    if (!GetDBMechanism()->BeginTrans())
        return false;
    ++ownTransactions_;
    return true;
}

bool TDeclareManagerCore::StartOwnTransaction() {
    if (BeginOwnTransaction())
        return true;
    error_->SetError(1, kDatabaseFailureText);
    return false;
}

int TDeclareManagerCore::OnRecord(const std::string& name, IKWO_DeclareInfo* info, IProgressView* progress,
                                  const char* message, const RecordCheck& allowed, const RecordRun& run) {
    TraceScope trace(name);
    try {
        Ref<IKWO_DeclareInfo> record = Checked(info, name, message);
        if (!record || !allowed(record.get()))
            return -1;
        Ref<IProgressView> view = ProgressViewOrDefault(progress);
        return run(record.get(), view.get());
    } catch (const std::exception& e) {
        Caught(trace, name, e);
        return -1;
    }
}

void TDeclareManagerCore::Caught(const TraceScope& trace, const std::string& name, const std::exception& e) {
    trace.Error(e.what());
    error_->SetError(1000001, std::string("[") + name + "]" + e.what());
}

bool TDeclareManagerCore::CommitOwnTransaction() {
    const bool committed = GetDBMechanism()->CommitTrans();
    if (--ownTransactions_ == 0) {
        std::vector<TDeclareStatusRecord> due;
        due.swap(pendingStatus_);
        if (committed)
            for (const TDeclareStatusRecord& record : due)
                Publish(record);
    }
    return committed;
}

void TDeclareManagerCore::RollbackOwnTransaction() {
    GetDBMechanism()->RollbackTrans();
    if (--ownTransactions_ == 0)
        pendingStatus_.clear();
}

void TDeclareManagerCore::Publish(const TDeclareStatusRecord& record) {
    if (ownTransactions_ > 0) {
        // Only the row's state at the commit is ever seen by others.
        for (TDeclareStatusRecord& pending : pendingStatus_)
            if (pending.row == record.row) {
                pending = record;
                return;
            }
        pendingStatus_.push_back(record);
        return;
    }
    std::string error;
    if (!PublishDeclareStatus(statusTarget_ ? *statusTarget_ : DeclareStatusTarget(), record, error))
        TraceError("[" + Named("DoSaveDeclareInfoToFile") + "]发布申报状态失败：" + error);
}

bool TDeclareManagerCore::DeleteDeclareInfo(IKWO_DeclareInfo* info) {
    const std::string kName = Named("DeleteDeclareInfo");
    TraceScope trace(kName);
    try {
        const std::string sql =
            FormatSQL("DELETE FROM %s WHERE KJYWRID = %d AND SDYF = %q AND SBCS = %d",
                      {module_.table, info->GetKJYWRID(), info->GetSDYF(), info->GetSBCS()});
        Ref<IDBCommand> command = GetDBMechanism()->NewCommand();
        if (!command->ExecSQL(sql)) {
            TraceError(IErrorInfo::FormatText(kSqlFailureTracePattern, std::string(kName), sql,
                                              command->GetLastErrorText()));
            error_->SetError(1, kDatabaseFailureText);
            return false;
        }
        return true;
    } catch (const std::exception& e) {
        Caught(trace, kName, e);
        return false;
    }
}

bool TDeclareManagerCore::HasAleadySBInfo(IKWO_DeclareInfo* info) {
    const std::string kName = Named("HasAleadySBInfo");
    TraceScope trace(kName);
    try {
        Ref<IKWO_DeclareInfo> next = LoadData(NextMonth(info->GetSDYF()));
        return next && next->GetSBBZ() == 2;
    } catch (const std::exception& e) {
        Caught(trace, kName, e);
        return false;
    }
}

bool SummarizeRecord(const TDeclareModule& module, const TSummarizeEntry& entry, IKWO_DeclareInfo* info,
                     IErrorInfo* error, const std::function<Ref<IKWO_DeclareManager>()>& manager,
                     const std::function<bool(IKWO_DeclareInfo* copy, IErrorInfo* error)>& totals) {
    try {
        if (!entry.everyRecord && !info->GetEnabledActions().Contains(daDeclare))
            return true;
        Ref<IKWO_DeclareInfo> copy = module.newRecord();
        copy->AssignFrom(info);
        if (!totals(copy.get(), error))
            return false;
        Ref<IKWO_DeclareManager> saver = manager();
        if (!saver)
            throw std::runtime_error(entry.noManagerText);
        if (saver->SaveDeclareInfo(copy.get()) != 0) {
            error->Assign(saver->GetErrorInfo().get());
            return false;
        }
        info->AssignFrom(copy.get());
        return true;
    } catch (const std::exception& e) {
        const std::string text =
            "[" + std::string(entry.failuresNamed ? entry.name : "Summarize") + "]" + e.what();
        TraceError(text);
        error->SetError(1000001, text);
        return false;
    }
}

}  // namespace kwo

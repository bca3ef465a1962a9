// What the declaring operations share: refusals, copies of records, the manager's transactions and the
// status publications that wait for them, the operation log, and the records' neighbours.

#include <mutex>

#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/core/TextCodec.h"
#include "framework/module/SqlFormat.h"
#include "framework/module/Trace.h"
#include "withholding/declare/DeclareManager.h"
#include "withholding/declare/documents/YKYJReportFileGenerator.h"

namespace kwo {

namespace {

std::mutex& FactoryMutex() {
    static std::mutex m;
    return m;
}

TYKYJDeclareManager::GeneratorFactory& Factory() {
    static TYKYJDeclareManager::GeneratorFactory factory;
    return factory;
}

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

}  // namespace

void TYKYJDeclareManager::SetReportGeneratorFactory(GeneratorFactory factory) {
    std::lock_guard lock(FactoryMutex());
    Factory() = std::move(factory);
}

std::unique_ptr<TReportFileGenerator> TYKYJDeclareManager::NewGenerator() {
    GeneratorFactory factory;
    {
        std::lock_guard lock(FactoryMutex());
        factory = Factory();
    }
    std::unique_ptr<TReportFileGenerator> generator =
        factory ? factory() : std::make_unique<TYKYJReportFileGenerator>();
    if (!generator)
        error_->SetError(1, "申报文件生成组件未加载，不能生成申报文件。");
    return generator;
}

Ref<IYKYJDeclareInfo> TYKYJDeclareManager::Checked(IKWO_DeclareInfo* info, const char* traceName,
                                                   const char* message) {
    if (!info) {
        error_->SetError(1, message);
        TraceError(std::string(traceName) + " ADeclareInfo = nil，提示：" + message);
        return {};
    }
    Ref<IYKYJDeclareInfo> record = Query<IYKYJDeclareInfo>(info);
    if (!record) {
        error_->SetError(1, "参数异常。");
        TraceError(std::string(traceName) + " ADeclareInfo未实现预扣预缴申报信息类型。");
    }
    return record;
}

bool TYKYJDeclareManager::Allows(IYKYJDeclareInfo* info, TDeclareAction action, const char* message) {
    if (info->GetEnabledActions().Contains(action))
        return true;
    error_->SetError(1, message);
    LogRefusedAction(info, action);
    return false;
}

void TYKYJDeclareManager::LogRefusedAction(IKWO_DeclareInfo* info, TDeclareAction action) {
    TraceError(IErrorInfo::FormatText(
        "申报记录：唯一识别号【%s】、申报标志【%d】、申报反馈标志【%d】、扣款反馈标志【%d】、作废标志【%"
        "d】不可执行【%s】"
        "操作，当前可操作【%s】",
        info->GetWYSBH(), info->GetSBBZ(), info->GetSBFKBZ(), info->GetKKFKBZ(), info->GetZFBZ(),
        DeclareActionName(action), DeclareActionsText(info->GetEnabledActions())));
}

Ref<IYKYJDeclareInfo> TYKYJDeclareManager::CopyOf(IYKYJDeclareInfo* info) {
    Ref<IYKYJDeclareInfo> copy = NewDeclareInfo();
    copy->AssignFrom(info);
    return copy;
}

void TYKYJDeclareManager::TakeOver(IYKYJDeclareInfo* info, IYKYJDeclareInfo* values) {
    const bool sameRow = current_ && current_.get() != info && current_->GetKJYWRID() == info->GetKJYWRID() &&
                         current_->GetSDYF() == info->GetSDYF() && current_->GetSBCS() == info->GetSBCS();
    info->AssignFrom(values);
    if (sameRow)
        current_->AssignFrom(values);
}

void TYKYJDeclareManager::WriteOperationLog(IKWO_DeclareInfo* info, const char* operation) {
    try {
        Ref<IKjywrInfo> agent = GetKjywrInfo();
        GetGlobalVars()->WriteDKDJLog(IErrorInfo::FormatText(
            "ID[%d]税号[%s]登记序号[%s]所得月份[%s]报表类别[%s]：%s。", info->GetKJYWRID(),
            agent ? agent->GetKJYWRBM() : std::string(), agent ? agent->GetDJXH() : std::string(),
            info->GetSDYF(), std::string("综合所得预扣预缴"), std::string(operation)));
    } catch (const std::exception& e) {
        TraceError(std::string("[TYKYJDeclareManager.WriteOperationLog]") + e.what());
    }
}

bool TYKYJDeclareManager::BeginOwnTransaction() {
    if (!GetDBMechanism()->BeginTrans())
        return false;
    ++ownTransactions_;
    return true;
}

bool TYKYJDeclareManager::CommitOwnTransaction() {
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

void TYKYJDeclareManager::RollbackOwnTransaction() {
    GetDBMechanism()->RollbackTrans();
    if (--ownTransactions_ == 0)
        pendingStatus_.clear();
}

void TYKYJDeclareManager::Publish(const TDeclareStatusRecord& record) {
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
        TraceError("[TYKYJDeclareManager.DoSaveDeclareInfoToFile]发布申报状态失败：" + error);
}

bool TYKYJDeclareManager::DeleteDeclareInfo(IKWO_DeclareInfo* info) {
    constexpr const char* kName = "TYKYJDeclareManager.DeleteDeclareInfo";
    TraceScope trace(kName);
    try {
        const std::string sql = FormatSQL("DELETE FROM %s WHERE KJYWRID = %d AND SDYF = %q AND SBCS = %d",
                                          {kTable, info->GetKJYWRID(), info->GetSDYF(), info->GetSBCS()});
        Ref<IDBCommand> command = GetDBMechanism()->NewCommand();
        if (!command->ExecSQL(sql)) {
            TraceError(IErrorInfo::FormatText("%s 执行SQL【%s】异常，原因：%s。", std::string(kName), sql,
                                              command->GetLastErrorText()));
            error_->SetError(1, "执行数据库操作失败，请联系服务商。");
            return false;
        }
        return true;
    } catch (const std::exception& e) {
        trace.Error(e.what());
        error_->SetError(1000001, std::string("[") + kName + "]" + e.what());
        return false;
    }
}

bool TYKYJDeclareManager::HasAleadySBInfo(IKWO_DeclareInfo* info) {
    constexpr const char* kName = "TYKYJDeclareManager.HasAleadySBInfo";
    TraceScope trace(kName);
    try {
        Ref<IYKYJDeclareInfo> next = LoadData(NextMonth(info->GetSDYF()));
        return next && next->GetSBBZ() == 2;
    } catch (const std::exception& e) {
        trace.Error(e.what());
        error_->SetError(1000001, std::string("[") + kName + "]" + e.what());
        return false;
    }
}

}  // namespace kwo

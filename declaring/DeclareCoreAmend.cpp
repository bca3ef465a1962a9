// Invalidating a successful declaration (service 6047) and amending a month (a new record after the
// month's data were backed up) or revoking that amendment.
//
// The invalidation request is written before anything is stored; the record is then stored as
// "invalidation sent" (ZFBZ 2) before the request goes out, so that a failure half-way leaves a state
// that feedback decides. Only when the bureau answered that it refused the request is the flag taken
// back.

#include "declaring/AmendBackup.h"
#include "declaring/DeclareManagerCore.h"
#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/core/TextCodec.h"
#include "framework/module/Trace.h"
#include "framework/records/DefaultProgressView.h"
#include "framework/records/ServiceTexts.h"

namespace kwo {

namespace {

constexpr const char* kLaterDeclared = "扣缴义务人已进行后期申报，不能再进行补申报和更正往期申报数据！";

}  // namespace

int TDeclareManagerCore::InvalidDeclare(IKWO_DeclareInfo* info, IProgressView* progress) {
    return OnRecord(
        Named("InvalidDeclare"), info, progress, "作废申报参数异常。",
        [this](IKWO_DeclareInfo* record) { return InvalidationAllowed(record); },
        [this](IKWO_DeclareInfo* record, IProgressView* view) { return DoInvalidDeclare(record, view); });
}

bool TDeclareManagerCore::MayInvalidate(IKWO_DeclareInfo* info) {
    const std::string kName = Named("MayInvalidate");
    TraceScope trace(kName);
    try {
        error_->Clear();
        Ref<IKWO_DeclareInfo> record = Checked(info, kName, "作废申报参数异常。");
        return record && InvalidationAllowed(record.get());
    } catch (const std::exception& e) {
        Caught(trace, kName, e);
        return false;
    }
}

bool TDeclareManagerCore::InvalidationAllowed(IKWO_DeclareInfo* record) {
    if (!FollowStored(record))
        return false;
    // A voided declaration whose tax was paid leaves the month undeclared with its tax paid.
    if (record->GetKKFKBZ() == 1)
        return Refuse(record, daCancel,
                      "当前申报记录不可执行作废操作。该所得月份的税款已缴纳，已缴税款的申报不能作废；"
                      "如需调整申报数据，请更正申报。");
    if (!Allows(record, daCancel, "当前申报记录不可执行作废操作。"))
        return false;
    // Voiding the amendment of a paid declaration voids the month at the bureau, its paid tax with it.
    if (AmendsPaidDeclaration(record))
        return Refuse(record, daCancel,
                      "当前申报记录不可执行作废操作。该所得月份的税款已缴纳，作废更正申报将使已缴税款的"
                      "申报一并作废；如需调整申报数据，请再次更正申报。");
    return !HasAleadySBInfo(record) || Refuse(record, daCancel, kLaterDeclared);
}

int TDeclareManagerCore::DoInvalidDeclare(IKWO_DeclareInfo* info, IProgressView* view) {
    const std::string kName = Named("DoInvalidDeclare");
    TraceScope trace(kName);
    FinishOnExit finish(view);
    try {
        view->Start("正在作废申报记录，请稍候...", 100, "进度");
        Ref<IKWO_DeclareInfo> before = CopyOf(info);
        Ref<IKWO_DeclareInfo> sent = CopyOf(info);
        sent->SetZFBZ(2);
        sent->SetZFPCH(GetBaseFuncs()->NewUniqueID());
        // The time of the request, for the records that keep it.
        if (const int zfsj = sent->IndexOfProp("ZFSJ"); zfsj >= 0)
            sent->SetPropValue(zfsj, DateTime::Now());
        std::unique_ptr<TReportFileGenerator> generator = NewGenerator();
        if (!generator)
            return -1;
        std::vector<std::string> files;
        if (!generator->GenerateInvalidFile(sent.get(), files, view)) {
            error_->Assign(generator->GetErrorInfo().get());
            return -1;
        }
        view->SetPosition(10);
        if (SaveDeclareInfo(sent.get()) != 0)
            return -1;
        TakeOver(info, sent.get());
        view->SetPosition(60);
        switch (DoSendRequest(info, "6047", view, files)) {
            case SendResult::Accepted:
                view->SetPosition(100);
                WriteOperationLog(info, "作废申报");
                return 0;
            case SendResult::Refused: {
                // The bureau did not take the request: the declaration stands as it was.
                Ref<IErrorInfo> reason(new TErrorInfo);
                reason->Assign(error_.get());
                if (SaveDeclareInfo(before.get()) == 0)
                    TakeOver(info, before.get());
                error_->Assign(reason.get());
                return -1;
            }
            case SendResult::Unknown:
                error_->SetError(1, "未能确认税务机关是否已收到作废请求（" + error_->GetErrorMsg() +
                                        "），请稍后获取反馈确认作废结果。");
                return -1;
        }
        return -1;
    } catch (const std::exception& e) {
        Caught(trace, kName, e);
        return -1;
    }
}

int TDeclareManagerCore::StartAmend(IKWO_DeclareInfo* info, IProgressView* progress) {
    error_->Clear();
    const auto allowed = [this](IKWO_DeclareInfo* record) {
        if (!Allows(record, daStartAmend, "当前申报记录不可执行更正操作。"))
            return false;
        return !HasAleadySBInfo(record) || Refuse(record, daStartAmend, kLaterDeclared);
    };
    return OnRecord(Named("StartAmend"), info, progress, "启动更正参数异常，请联系服务提供商。", allowed,
                    [this](IKWO_DeclareInfo* record, IProgressView* view) {
                        error_->Clear();
                        return DoStartAmendDeclare(record, view);
                    });
}

int TDeclareManagerCore::DoStartAmendDeclare(IKWO_DeclareInfo* info, IProgressView* view) {
    const std::string kName = Named("DoStartAmendDeclare");
    TraceScope trace(kName);
    FinishOnExit finish(view);
    if (!StartOwnTransaction())
        return -1;
    int result = -1;
    Ref<IKWO_DeclareInfo> amendment;
    try {
        view->Start("正在启动申报更正，请稍候...", 100, "进度");
        TKWO_AmendDeclare backup(module_.bblb, module_.title, module_.backupTables);
        if (!backup.DoStartAmendDeclare(info, view)) {
            error_->Assign(backup.GetErrorInfo().get());
        } else {
            TNewDeclaration start;
            start.sdyf = info->GetSDYF();
            start.kjyf = DateTime::Now().MonthText();
            start.kjywrid = info->GetKJYWRID();
            if (Ref<IKjywrInfo> agent = GetKjywrInfo())
                start.kjywrbm = agent->GetKJYWRBM();
            start.sblx = 1;
            start.sbcs = info->GetSBCS() + 1;
            amendment = module_.newDeclaration(start);
            amendment->SetSBRS(info->GetSBRS());
            amendment->SetSBRC(info->GetSBRC());
            amendment->SetSRE(info->GetSRE());
            amendment->SetYNSE(info->GetYNSE());
            amendment->SetYINGKJSE(info->GetYINGKJSE());
            amendment->SetYKJSE(info->GetYKJSE());
            amendment->SetYBTSE(info->GetYBTSE());
            if (SaveDeclareInfo(amendment.get()) == 0)
                result = 0;
        }
    } catch (const std::exception& e) {
        Caught(trace, kName, e);
        result = -1;
    }
    if (result != 0) {
        RollbackOwnTransaction();
        return -1;
    }
    if (!CommitOwnTransaction()) {
        error_->SetError(1, kDatabaseFailureText);
        return -1;
    }
    const bool currentMonth = EqualsNoCase(info->GetSDYF(), sdyf_);
    if (current_ && current_.get() != info && currentMonth)
        current_->AssignFrom(amendment.get());
    info->AssignFrom(amendment.get());
    view->SetPosition(100);
    WriteOperationLog(info, "启动更正");
    return 0;
}

int TDeclareManagerCore::RevokeAmend(IKWO_DeclareInfo* info, IProgressView* progress) {
    return OnRecord(
        Named("RevokeAmend"), info, progress, "撤销更正参数异常，请联系服务提供商。",
        [this](IKWO_DeclareInfo* record) {
            return Allows(record, daRevokeAmend, "当前所得月份申报数据不可执行撤销更正操作。");
        },
        [this](IKWO_DeclareInfo* record, IProgressView* view) { return DoRevokeAmend(record, view); });
}

int TDeclareManagerCore::DoRevokeAmend(IKWO_DeclareInfo* info, IProgressView* view) {
    const std::string kName = Named("DoRevokeAmend");
    TraceScope trace(kName);
    FinishOnExit finish(view);
    if (!StartOwnTransaction())
        return -1;
    Ref<IKWO_DeclareInfo> previous;
    try {
        previous = BackToAmended(info, view);
    } catch (const std::exception& e) {
        Caught(trace, kName, e);
        previous = nullptr;
    }
    if (!previous) {
        RollbackOwnTransaction();
        return -1;
    }
    if (!CommitOwnTransaction()) {
        error_->SetError(1, kDatabaseFailureText);
        return -1;
    }
    if (current_ && current_.get() != info && EqualsNoCase(info->GetSDYF(), sdyf_))
        current_->AssignFrom(previous.get());
    info->AssignFrom(previous.get());
    WriteOperationLog(info, "撤销更正");
    AfterRestore(info);
    return 0;
}

Ref<IKWO_DeclareInfo> TDeclareManagerCore::BackToAmended(IKWO_DeclareInfo* info, IProgressView* progress) {
    TKWO_AmendDeclare backup(module_.bblb, module_.title, module_.backupTables);
    if (!backup.DoRevokeAmend(info, progress)) {
        error_->Assign(backup.GetErrorInfo().get());
        return {};
    }
    return DeleteDeclareInfo(info) ? LoadData(info->GetSDYF()) : Ref<IKWO_DeclareInfo>();
}

void TDeclareManagerCore::AfterRestore(IKWO_DeclareInfo* info) {
    if (!module_.afterRevoke)
        return;
    // The restore stands: a service that cannot refresh itself now does so on its next load.
    try {
        module_.afterRevoke(info);
    } catch (const std::exception& e) {
        TraceError(Named("AfterRestore") + " " + e.what());
    }
}

}  // namespace kwo

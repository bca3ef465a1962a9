#include "stock/declaration/XSGZRDeclareManager.h"

#include <filesystem>

#include "declaring/ModuleDescription.h"
#include "declaring/MonthTotals.h"
#include "declaring/RegistrationCheck.h"
#include "declaring/rows/DeclarationServices.h"
#include "declaring/screens/DeclaringScreenTexts.h"
#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/dictionaries/IncomeNames.h"
#include "framework/module/ServiceLocator.h"
#include "framework/module/Trace.h"
#include "framework/records/RecordCreators.h"
#include "framework/records/ServiceTexts.h"
#include "stock/declaration/XSGZRReportFileGenerator.h"

namespace kwo {

namespace {

// The rows carry only the tax due: nothing is paid before the declaration, all of it is still to pay.
TMonthRows XSGZRMonthRows() {
    return {{kXSGZRRowTable}, {.yingkjse = false, .ykjse = false, .ybtse = false}};
}

// Before a month is sent: every payee of its rows is registered at the bureau, and a result of the payee
// manager's last check that still waits is shown first (the user decides about it; nothing is sent).
bool XSGZRBeforeDeclare(IKWO_DeclareInfo* info, IErrorInfo* error) {
    std::string reason;
    if (!CheckPayeesRegistered(GetDBMechanism().get(), {kXSGZRRowTable}, info->GetKJYWRID(), info->GetSDYF(),
                               "DOcheckNSRDjxh", reason)) {
        error->SetError(1, reason);
        return false;
    }
    static ITaxNsrManager* cell = nullptr;
    Ref<ITaxNsrManager> payees(GetCachedService(cell, kPayeeManagerUnavailableText));
    if (!payees->HasPendingResult())
        return true;
    const std::string file = payees->GetPendingResult();
    GetUIService()->GetFileHelper()->ShowFile(file, "结果", kDeclareResultButtons);
    std::error_code ec;
    std::filesystem::remove(file, ec);
    error->Clear();
    return false;
}

}  // namespace

const TDeclareModule& XSGZRDeclareModule() {
    static const TDeclareModule module = [] {
        // The module publishes no status.
        TDeclareModule m =
            DescribeModule<TKWO_XSGZR_DeclareManager, IKWO_XSGZR_DeclareManager, TKWO_XSGZR_DeclareInfo,
                           IKWO_XSGZR_DeclareInfo, TXSGZRReportFileGenerator>(
                {"TKWO_XSGZR_DeclareManager", kRestrictedStockIncomeName, "【限售股转让所得扣缴报告表】", "",
                 "参数异常，非限售股转让所得报表不可保存。"},
                4);
        m.tagBblb = "SB0603";
        m.backupTables = [] { return std::vector<TAmendTable>{{kXSGZRRowTable, "KWO_FLSD_XSGZRSDBBG"}}; };
        m.monthTotals = MonthTotalsHook(XSGZRMonthRows(), "DoLoadDeclareInfoFromXsgzr");
        m.beforeDeclare = XSGZRBeforeDeclare;
        return m;
    }();
    return module;
}

TKWO_XSGZR_DeclareManager::TKWO_XSGZR_DeclareManager() : TDeclareRoadManager(XSGZRDeclareModule()) {}

bool TKWO_XSGZR_DeclareManager::CanDeclare() {
    return AnswerChecks("TKWO_XSGZR_DeclareManager.CanDeclare", [this] {
        Ref<IKjywrInfo> agent = GetKjywrInfo();
        if (!agent)
            throw std::runtime_error(kNoAgentInfoText);
        std::string reason;
        if (!CheckPayeesRegistered(GetDBMechanism().get(), {kXSGZRRowTable}, agent->GetKJYWRID(), GetSDYF(),
                                   "DOcheckNSRDjxh", reason)) {
            error_->SetError(1, reason);
            return false;
        }
        return CurrentIsDeclarable([](IKWO_DeclareInfo* current) {
            return TFLSDPublic::IsDeclaredStatus(TFLSDPublic::GetDeclareStatus(current));
        });
    });
}

bool Summarize(IKWO_DeclareInfo* info, IErrorInfo* error) {
    return SummarizeMonth(
        XSGZRDeclareModule(), XSGZRMonthRows,
        {"TKWO_XSGZR_DeclareManager.Summarize", "f_KWO_XSGZR_DeclareImpl.Summarize", "参数异常。"},
        [] { return Ref<IKWO_DeclareManager>(GetKWO_XSGZR_DeclareManager()); }, info, error);
}

}  // namespace kwo

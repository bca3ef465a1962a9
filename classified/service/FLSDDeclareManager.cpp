#include "classified/service/FLSDDeclareManager.h"

#include "classified/service/FLSDDeclareInfo.h"
#include "classified/service/FLSDReportFileGenerator.h"
#include "declaring/ModuleDescription.h"
#include "declaring/MonthTotals.h"
#include "declaring/RegistrationCheck.h"
#include "declaring/rows/DeclarationServices.h"
#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/module/Trace.h"
#include "framework/records/ServiceTexts.h"

namespace kwo {

namespace {

constexpr const char* kRowTable = "KWO_FLSD_MXB";

// The rows carry the tax to withhold and still to pay; what was withheld is the difference.
TMonthRows FLSDMonthRows() {
    return {{kRowTable}, {.yingkjse = true, .ykjse = false, .ybtse = true}};
}

std::vector<TAmendTable> FLSDBackupTables() {
    std::vector<TAmendTable> tables{{kRowTable, "KWO_FLSD_MXBBG"}, {"KWO_FLSD_JMMXB", "KWO_FLSD_JMMXBBG"}};
    for (const char* table : {"KWO_FLSD_GQZRFB", "KWO_FLSD_GQZR_CRFMXB", "KWO_FLSD_GQZR_SRFMXB"})
        tables.push_back({table, std::string(table) + "BG"});
    return tables;
}

}  // namespace

const TDeclareModule& FLSDDeclareModule() {
    static const TDeclareModule module = [] {
        // The record has no interface of its own: it is the module's by its report category.
        TDeclareModule m = DescribeModule<TKWO_FLSD_DeclareManager, IKWO_FLSD_DeclareManager,
                                          TKWO_FLSD_DeclareInfo, IKWO_DeclareInfo, TFLSDReportFileGenerator>(
            {"TKWO_FLSD_DeclareManager", "一般分类所得代扣代缴", "【分类所得代扣代缴报表申报】", "2",
             "参数异常，非分类所得报表不可保存。"},
            2);
        m.backupTables = FLSDBackupTables;
        m.lookupInvalidatedPackages = true;
        m.monthTotals = MonthTotalsHook(FLSDMonthRows(), "f_KWO_FLSD_DeclareManagerImpl.Summarize");
        return m;
    }();
    return module;
}

TKWO_FLSD_DeclareManager::TKWO_FLSD_DeclareManager() : TDeclareRoadManager(FLSDDeclareModule()) {}

int TKWO_FLSD_DeclareManager::Declare(IKWO_DeclareInfo* info, IProgressView* progress) {
    TraceScope trace("TKWO_FLSD_DeclareFeedback.Declare");
    try {
        Ref<IKjywrInfo> agent = GetKjywrInfo();
        if (!agent)
            throw std::runtime_error(kNoAgentInfoText);
        std::string reason;
        if (info &&
            !CheckPayeesRegistered(GetDBMechanism().get(), {kRowTable}, agent->GetKJYWRID(), info->GetSDYF(),
                                   "TFJMDeclareDataChecker.DOcheckNSRDjxh", reason)) {
            error_->SetError(1, reason);
            return -1;
        }
        return road_.Declare(info, progress);
    } catch (const std::exception& e) {
        trace.Error(e.what());
        error_->SetError(1000001, std::string("[TKWO_FLSD_DeclareFeedback.Declare]") + e.what());
        return -1;
    }
}

bool TKWO_FLSD_DeclareManager::CanDeclare() {
    return AnswerChecks("TKWO_FLSD_DeclareManager.CanDeclare", [this] {
        return CurrentIsDeclarable(
            [](IKWO_DeclareInfo* current) { return TFLSDPublic::GetDeclareStatus(current) == 3; });
    });
}

bool Summarize(IKWO_DeclareInfo* info, IErrorInfo* error) {
    return SummarizeMonth(
        FLSDDeclareModule(), FLSDMonthRows, {"Summarize", "f_KWO_FLSD_DeclareManagerImpl.Summarize"},
        [] { return Ref<IKWO_DeclareManager>(GetKWO_FLSD_DeclareManager()); }, info, error);
}

}  // namespace kwo

#include "nonresident/declaration/FJMDeclareManager.h"

#include <algorithm>

#include "declaring/CategoryRegister.h"
#include "declaring/ModuleDescription.h"
#include "declaring/MonthTotals.h"
#include "declaring/RegistrationCheck.h"
#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/module/Trace.h"
#include "framework/records/RecordCreators.h"
#include "framework/records/ServiceTexts.h"
#include "nonresident/declaration/FJMDeclareManagerIntf.h"
#include "nonresident/declaration/FJMReportFileGenerator.h"
#include "nonresident/managers/FJMCategoryManagerIntf.h"
#include "nonresident/managers/TaxItemManagerIntf.h"
#include "nonresident/reliefs/FJMReliefsIntf.h"
#include "outside/brisden/FillModeIntf.h"

namespace kwo {

namespace {

std::vector<TAmendTable> FJMBackupTables() {
    std::vector<TAmendTable> tables = FJMIncomeTablePairs();
    tables.push_back({"KWO_FJM_SBCB", "KWO_FJM_SBCBBG"});
    for (const char* table :
         {"KWO_FJM_JMMXB", "KWO_FJM_SSXDSXB", "KWO_FJM_GQZRFB", "KWO_FJM_GQZR_CRFMXB", "KWO_FJM_GQZR_SRFMXB"})
        tables.push_back({table, std::string(table) + "BG"});
    return tables;
}

}  // namespace

std::vector<TAmendTable> FJMIncomeTablePairs() {
    Ref<IKWO_FJM_CategoryManager> categoryManager = GetKWO_FJM_CategoryManager();
    if (!categoryManager)
        throw std::runtime_error(kFillModeManagerUnavailableText);
    std::vector<TAmendTable> tables;
    for (const Ref<IBusinessObject>& report :
         ConfiguredManagers(categoryManager->GetCategoryItems().get(), true)) {
        Ref<IKWO_FJM_TaxItemManager> manager = Query<IKWO_FJM_TaxItemManager>(report);
        if (!manager)
            continue;
        const std::string table = manager->GetTableName();
        if (std::none_of(tables.begin(), tables.end(),
                         [&](const TAmendTable& t) { return t.table == table; }))
            tables.push_back({table, manager->GetBGTableName()});
    }
    return tables;
}

std::vector<std::string> FJMIncomeTables() {
    std::vector<std::string> tables;
    for (const TAmendTable& pair : FJMIncomeTablePairs())
        tables.push_back(pair.table);
    return tables;
}

const TDeclareModule& FJMDeclareModule() {
    static const TDeclareModule module = [] {
        TDeclareModule m = DescribeModule<TFJMDeclareManager, IFJMDeclareManager, TFJMDeclareInfo,
                                          IFJMDeclareInfo, TFJMReportFileGenerator>(
            {"TFJMDeclareManager", "综合所得非居民代扣代缴", "非居民代扣代缴报表申报", "3",
             "参数异常，不是有效的非居民申报信息。"},
            3);
        m.backupTables = FJMBackupTables;
        m.afterRevoke = [](IKWO_DeclareInfo* record) {
            // The reduction form read the amended month: it reads the restored one.
            IServiceFactory* factory = GetServiceFactory();
            if (Ref<IKWO_FJM_JMXXManager> reliefs = factory ? factory->Find<IKWO_FJM_JMXXManager>() : nullptr)
                reliefs->Init(record->GetSDYF(), "FORCEUPDATE");
        };
        return m;
    }();
    return module;
}

TFJMDeclareManager::TFJMDeclareManager() : TDeclareRoadManager(FJMDeclareModule()) {}

bool TFJMDeclareManager::CanDeclare() {
    return AnswerChecks("TFJMDeclareManager.CanDeclare", [this] {
        TFJMDeclareDataChecker checker;
        if (checker.DOcheckNSRDjxh())
            return true;
        error_->Assign(checker.GetErrorInfo().get());
        return false;
    });
}

TFJMDeclareDataChecker::TFJMDeclareDataChecker() : errorInfo_(NewErrorInfo()) {}

bool TFJMDeclareDataChecker::DOcheckNSRDjxh() {
    constexpr const char* kName = "DOcheckNSRDjxh";
    TraceScope trace("TFJMDeclareDataChecker.DOcheckNSRDjxh");
    try {
        Ref<IKjywrInfo> agent = GetKjywrInfo();
        if (!agent)
            throw std::runtime_error(kNoAgentInfoText);
        Ref<IFJMDeclareManager> manager = GetFJMDeclareManager();
        if (!manager)
            throw std::runtime_error(kFJMDeclareManagerUnavailableText);
        std::string reason;
        if (CheckPayeesRegistered(GetDBMechanism().get(), FJMIncomeTables(), agent->GetKJYWRID(),
                                  manager->GetSDYF(), kName, reason))
            return true;
        errorInfo_->SetError(1, reason);
        return false;
    } catch (const std::exception& e) {
        const std::string text = std::string("[TFJMDeclareDataChecker.DOcheckNSRDjxh]") + e.what();
        TraceError(text);
        errorInfo_->SetError(1000001, text);
        return false;
    }
}

bool Summarize(IKWO_DeclareInfo* info, IErrorInfo* error, IProgressView*) {
    // Every enabled kind's rows carry all the tax columns; every record takes the month's totals.
    return SummarizeMonth(
        FJMDeclareModule(),
        [] {
            return TMonthRows{FJMIncomeTables(), {}};
        },
        {.scope = "TFJMDeclareManager.Summarize",
         .name = "f_KWO_FJM_DeclareImpl.Summarize",
         .foreignText = "参数异常，不是有效的非居民申报信息。",
         .everyRecord = true,
         .noManagerText = kFJMDeclareManagerUnavailableText,
         .failuresNamed = true},
        [] { return Ref<IKWO_DeclareManager>(GetFJMDeclareManager()); }, info, error);
}

}  // namespace kwo

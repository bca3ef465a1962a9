#include "classified/service/ReliefManager.h"

#include "declaring/FillState.h"
#include "declaring/reliefs/JMRecordsIntf.h"
#include "declaring/reliefs/JMSheetImport.h"
#include "declaring/reliefs/JMSummarys.h"
#include "declaring/reliefs/ReliefContext.h"
#include "declaring/reliefs/ReliefTexts.h"
#include "declaring/rows/DeclarationServices.h"
#include "declaring/rows/RowTexts.h"
#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/dictionaries/CodeDictAccess.h"
#include "framework/records/DefaultProgressView.h"
#include "framework/records/RecordCreators.h"
#include "framework/records/ServiceTexts.h"

namespace kwo {

namespace {

constexpr const char* kTable = "KWO_FLSD_JMMXB";

// The classified import template: the job number before the name, every row a reduced tax of a
// classified item; a summary is reported with its first fault.
const JMImportRules& FLSDImportRules() {
    static const JMImportRules rules = [] {
        JMImportRules r;
        r.captions.assign(kJMImportCaptionsWithJobNumber.begin(), kJMImportCaptionsWithJobNumber.end());
        r.nameColumn = 1;
        r.refusedItems = JMAuthorItemsRefused();
        r.countLine = kImportCountPattern;
        r.noneAcceptedLine = "共读取[%d]条信息，其中[%d]条信息正确，不可以导入。";
        r.noSummaryText =
            "姓名【%s】证照类型【%s】证照号码【%s】未在【%s】中填写减免税额，无需填写减免事项附表。";
        r.noSummaryNamesItem = true;
        r.firstFaultOnly = true;
        r.amountCaption = "减免税额/免税收入";
        r.amountNotNumber = "【减免税额/免税收入】填写为非数值，不允许导入。";
        r.amountNegative = "【减免税额/免税收入】不能小于零。";
        return r;
    }();
    return rules;
}

// The classified schedule: rows with a row id and no data source, kept for payees the module does
// not know as well; only a held summary takes a saved one's rows; an erased summary of rows without
// a reduced tax is gone, a main one stays, unfilled.
TReliefModule Schedule() {
    TReliefModule module;
    module.traceClass = "TKWO_FLSD_JMXXManager";
    module.table = {kTable, true, false};
    module.skipUnknownPayees = false;
    module.refuseOtherModes = true;
    module.taking = TReliefTaking::RowsOnly;
    module.erased = [](TReliefLists& lists, IKWO_YKYJ_JMSummary* summary) {
        for (int i = lists.orphans->GetCount() - 1; i >= 0; --i)
            if (lists.orphans->GetSummary(i)->GetObject() == summary->GetObject())
                lists.orphans->Delete(i);
        if (Ref<IKWO_YKYJ_JMSummary> held =
                lists.main->Find(summary->GetNSRID(), summary->GetSDXM(), summary->GetJMFS()))
            held->GetJMItems()->Clear();
    };
    return module;
}

std::string MethodText(int jmfs) {
    return JMTypeText(jmfs == kJMFS_MSSD);
}

}  // namespace

Ref<IKWO_FLSD_JMXXManager> GetKWO_FLSD_JMXXManager() noexcept {
    static CacheCell<IKWO_FLSD_JMXXManager> cell;
    return ObtainSchedule(cell, kReliefManagerUnavailableText, "[KWO_FLSD_JMXXManager]");
}

TKWO_FLSD_JMXXManager::TKWO_FLSD_JMXXManager()
    : TFLSDScheduleMonth("TKWO_FLSD_JMXXManager"), core_(Schedule(), error_) {}

Ref<IKWO_YKYJ_JMQueryCondition> TKWO_FLSD_JMXXManager::NewJMQueryCondition() {
    return core_.NewCondition();
}

bool TKWO_FLSD_JMXXManager::GetCanDeclare() {
    for (IKWO_YKYJ_JMSummarys* list : {core_.Lists().main.get(), core_.Lists().exempt.get()})
        for (int i = 0; i < list->GetCount(); ++i)
            if (list->GetSummary(i)->GetTXZT() != 2)
                return false;
    return true;
}

int TKWO_FLSD_JMXXManager::Init(const std::string& sdyf, const std::string& mode) {
    return InitMonth(
        sdyf, mode,
        [this] {
            core_.Lists().main->Clear();
            core_.Lists().exempt->Clear();
            core_.Lists().orphans->Clear();
        },
        [this] { return Load(); });
}

bool TKWO_FLSD_JMXXManager::Load() {
    auto open = [this](const char* sql, const char* failure) { return OpenMonth(sql, 1, failure); };
    Ref<IDBQuery> sums = open(
        "SELECT NSRID, SDXM, SUM(JMSE) * 1.00 FROM KWO_FLSD_MXB WHERE KJYWRID = :KJYWRID AND SDYF = :SDYF "
        "AND JMSE <> 0 GROUP BY NSRID, SDXM ORDER BY MIN(rowid)",
        kReliefQueryFailureText);
    if (!sums)
        return false;
    for (Ref<IDBFields> f = sums->GetFields(); !sums->IsEof(); sums->Next())
        if (const Amount jmje = f->GetField(2)->AsCurrency(); jmje != Amount()) {
            const std::string nsrid = f->GetField(0)->AsString();
            Ref<IKWO_YKYJ_JMSummary> s =
                core_.NewSummaryOf(agent_, month_, nsrid, FLSDPublic().GetNsrInfo(nsrid).get(),
                                   f->GetField(1)->AsString(), kJMFS_JMSE, jmje);
            core_.Lists().main->Add(s.get());
        }
    Ref<IDBQuery> rows = open(
        "SELECT NSRID, SDXM, JMSX, JMXZ, JMJE, JMFS FROM KWO_FLSD_JMMXB WHERE KJYWRID = :KJYWRID AND SDYF = "
        ":SDYF ORDER BY rowid",
        kReliefDetailsQueryFailureText);
    if (!rows)
        return false;
    return core_.HangStoredRows(rows.get(), agent_, month_,
                                [](const std::string& nsrid) { return FLSDPublic().GetNsrInfo(nsrid); });
}

int TKWO_FLSD_JMXXManager::LoadObjects(IKWO_YKYJ_JMQueryCondition* condition, IKWO_YKYJ_JMSummarys* out,
                                       IProgressView* progress) {
    TraceScope trace("TKWO_FLSD_JMXXManager.LoadObjects");
    Ref<IProgressView> view = ProgressViewOrDefault(progress);
    try {
        error_->Clear();
        if (!condition || !out)
            return -1;
        view->Start(kLoadingDataText, 100, "进度");
        FilterReliefSummarys(core_.ListOf(condition->GetJMFS()), condition, out);
        view->Finish();
        return 0;
    } catch (const std::exception& e) {
        view->Finish();
        return Fail("LoadObjects", e);
    }
}

int TKWO_FLSD_JMXXManager::VerifyJMSummary(IKWO_YKYJ_JMSummary* summary) {
    return core_.VerifySummary(summary, [this](IKWO_YKYJ_JMSummary* s) {
        const std::string item = SDXMName(s->GetSDXM());
        const std::string method = MethodText(s->GetJMFS());
        Ref<IKWO_YKYJ_JMSummary> expected =
            (s->GetJMFS() == kJMFS_MSSD ? core_.Lists().exempt : core_.Lists().main)
                ->Find(s->GetNSRID(), s->GetSDXM(), s->GetJMFS());
        if (!expected) {
            error_->SetErrorFmt(1, "未在【%s】中填写%s，无需填写减免事项附表。", item, method);
            return false;
        }
        if (expected->GetJMJE().Round(2) != s->GetItemsJMJE().Round(2)) {
            SetReliefTotalMismatch(error_.get(), s, method, expected->GetJMJE());
            return false;
        }
        return core_.QuotaHolds(
            s, [s](Amount& quota) { return CheckReliefQuota(s, GetSDXMCodeDict()->GetNJLQDM(), quota); });
    });
}

int TKWO_FLSD_JMXXManager::ImportJMFromFile(const std::string& fileName, Ref<IKWO_YKYJ_JMSummarys>& summaries,
                                            IProgressView* progress) {
    try {
        error_->Clear();
        return core_.Import(fileName, summaries, progress, [this](JMImportContext& context) {
            if (!inited_) {
                error_->SetError(1, "减免事项附表尚未加载，无法导入。");
                return false;
            }
            context.rules = &FLSDImportRules();
            context.agent = agent_;
            context.month = month_;
            context.checkQuota = [](IKWO_YKYJ_JMSummary* s, IKWO_YKYJ_JMSummarys*, Amount& quota) {
                return CheckReliefQuota(s, GetSDXMCodeDict()->GetNJLQDM(), quota);
            };
            return true;
        });
    } catch (const std::exception& e) {
        return Fail("ImportJMFromFile", e);
    }
}

int TKWO_FLSD_JMXXManager::ExportTemplate(const std::string& source, const std::string& target,
                                          IProgressView* progress) {
    TraceScope trace("TKWO_FLSD_JMXXManager.ExportTemplate");
    error_->Clear();
    if (source.empty() || target.empty())
        return -1;
    return CopyReliefTemplate(source, target, progress, "正在下载分类所得减免事项附表模板...",
                              "分类所得减免事项附表模板下载失败，请重试！", error_.get())
               ? 0
               : -1;
}

int TKWO_FLSD_JMXXManager::ExportObjects(IKWO_YKYJ_JMSummarys* jmSummarys, IKWO_YKYJ_JMSummarys* mssrSummarys,
                                         const std::string& target) {
    TraceScope trace("TKWO_FLSD_JMXXManager.ExportObjects");
    try {
        error_->Clear();
        return core_.ExportSummarys(jmSummarys, mssrSummarys, target);
    } catch (const std::exception& e) {
        return Fail("ExportObjects", e);
    }
}

std::string TKWO_FLSD_JMXXManager::GetUnfinishedText() {
    std::string text;
    for (IKWO_YKYJ_JMSummarys* list : {core_.Lists().main.get(), core_.Lists().exempt.get()})
        for (int i = 0; i < list->GetCount(); ++i) {
            Ref<IKWO_YKYJ_JMSummary> s = list->GetSummary(i);
            const int state = s->GetTXZT();
            if (state != 1 && state != 3)
                continue;
            Ref<INsrItem> payee = s->GetNsrItem();
            text += "【" + (payee ? payee->GetXM() : s->GetNSRID()) + ":" +
                    (payee ? payee->GetZZHM() : std::string()) + "】" + MethodText(s->GetJMFS()) + "【" +
                    SDXMName(s->GetSDXM()) + "】" + FillStateText(state) + "。\r\n";
        }
    return text;
}

}  // namespace kwo

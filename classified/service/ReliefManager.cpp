#include "classified/service/ReliefManager.h"

#include "classified/public/FLSDPublic.h"
#include "classified/service/KindManagers.h"
#include "declaring/FillState.h"
#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/dictionaries/CodeDictAccess.h"
#include "framework/records/DefaultProgressView.h"
#include "framework/records/RecordCreators.h"
#include "withholding/calc/reliefs/JMItems.h"
#include "withholding/calc/reliefs/JMQueryCondition.h"
#include "withholding/calc/reliefs/JMSheetExport.h"
#include "withholding/calc/reliefs/JMSheetImport.h"
#include "withholding/calc/reliefs/JMSummarys.h"
#include "withholding/calc/reliefs/ReliefContext.h"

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
        r.countLine = "共读取[%d]条信息，其中[%d]条信息正确，可以导入。";
        r.noneAcceptedLine = "共读取[%d]条信息，其中[%d]条信息正确，不可以导入。";
        r.noSummaryText =
            "姓名【%s】证照类型【%s】证照号码【%s】未在【%s】中填写减免税额，无需填写减免事项附表。";
        r.noSummaryNamesItem = true;
        r.firstFaultOnly = true;
        return r;
    }();
    return rules;
}

std::string MethodText(int jmfs) {
    return JMTypeText(jmfs == kJMFS_MSSD);
}

}  // namespace

Ref<IKWO_FLSD_JMXXManager> GetKWO_FLSD_JMXXManager() noexcept {
    static CacheCell<IKWO_FLSD_JMXXManager> cell;
    return ObtainSchedule(cell, "创建减免信息管理接口失败！", "[KWO_FLSD_JMXXManager]");
}

TKWO_FLSD_JMXXManager::TKWO_FLSD_JMXXManager()
    : TFLSDScheduleMonth("TKWO_FLSD_JMXXManager"),
      main_(new TKWO_YKYJ_JMSummarys),
      exempt_(new TKWO_YKYJ_JMSummarys),
      other_(new TKWO_YKYJ_JMSummarys) {}

Ref<IKWO_FLSD_JMItem> TKWO_FLSD_JMXXManager::NewJMItem() {
    return Ref<IKWO_FLSD_JMItem>(new TKWO_YKYJ_JMItem);
}
Ref<IKWO_FLSD_JMItems> TKWO_FLSD_JMXXManager::NewJMItems() {
    return Ref<IKWO_FLSD_JMItems>(new TKWO_YKYJ_JMItems);
}
Ref<IKWO_FLSD_JMSummary> TKWO_FLSD_JMXXManager::NewJMSummary() {
    return Ref<IKWO_FLSD_JMSummary>(new TKWO_YKYJ_JMSummary);
}
Ref<IKWO_FLSD_JMSummarys> TKWO_FLSD_JMXXManager::NewJMSummarys() {
    return Ref<IKWO_FLSD_JMSummarys>(new TKWO_YKYJ_JMSummarys);
}
Ref<IKWO_FLSD_JMQueryCondition> TKWO_FLSD_JMXXManager::NewJMQueryCondition() {
    return Ref<IKWO_FLSD_JMQueryCondition>(new TKWO_YKYJ_JMQueryCondition);
}

bool TKWO_FLSD_JMXXManager::GetCanDeclare() {
    for (IKWO_FLSD_JMSummarys* list : {main_.get(), exempt_.get()})
        for (int i = 0; i < list->GetCount(); ++i)
            if (list->GetSummary(i)->GetTXZT() != 2)
                return false;
    return true;
}

int TKWO_FLSD_JMXXManager::Init(const std::string& sdyf, const std::string& mode) {
    TraceScope trace("TKWO_FLSD_JMXXManager.Init");
    try {
        if (!Begin(sdyf, mode))
            return 0;
        main_->Clear();
        exempt_->Clear();
        other_->Clear();
        if (!Load())
            return -1;
        inited_ = true;
        return 0;
    } catch (const std::exception& e) {
        return Fail("Init", e);
    }
}

bool TKWO_FLSD_JMXXManager::Load() {
    auto open = [this](const char* sql, const char* failure) { return OpenMonth(sql, 1, failure); };
    Ref<IDBQuery> sums = open(
        "SELECT NSRID, SDXM, SUM(JMSE) * 1.00 FROM KWO_FLSD_MXB WHERE KJYWRID = :KJYWRID AND SDYF = :SDYF "
        "AND JMSE <> 0 GROUP BY NSRID, SDXM ORDER BY MIN(rowid)",
        "查询减免信息失败。");
    if (!sums)
        return false;
    auto summary = [this](const std::string& nsrid, const std::string& sdxm, int jmfs, Amount jmje) {
        Ref<IKWO_FLSD_JMSummary> s = NewJMSummary();
        s->SetKJYWRID(agent_);
        s->SetNSRID(nsrid);
        s->SetNsrItem(FLSDPublic().GetNsrInfo(nsrid).get());
        s->SetSDYF(month_);
        s->SetSDXM(sdxm);
        s->SetJMFS(jmfs);
        s->SetJMJE(jmje);
        return s;
    };
    for (Ref<IDBFields> f = sums->GetFields(); !sums->IsEof(); sums->Next())
        if (const Amount jmje = f->GetField(2)->AsCurrency(); jmje != Amount())
            main_->Add(
                summary(f->GetField(0)->AsString(), f->GetField(1)->AsString(), kJMFS_JMSE, jmje).get());
    Ref<IDBQuery> rows = open(
        "SELECT NSRID, SDXM, JMSX, JMXZ, JMJE, JMFS FROM KWO_FLSD_JMMXB WHERE KJYWRID = :KJYWRID AND SDYF = "
        ":SDYF ORDER BY rowid",
        "查询减免事项明细失败。");
    if (!rows)
        return false;
    JMSummaryIndex mainIndex(main_.get()), exemptIndex(exempt_.get()), otherIndex(other_.get());
    for (Ref<IDBFields> f = rows->GetFields(); !rows->IsEof(); rows->Next()) {
        const std::string nsrid = f->GetField(0)->AsString(), sdxm = f->GetField(1)->AsString();
        const int jmfs = f->GetField(5)->AsInteger();
        if (jmfs != kJMFS_JMSE && jmfs != kJMFS_MSSD) {
            error_->SetErrorFmt(1000003, "有异常数据【减免方式:%d】", jmfs);
            return false;
        }
        Ref<IKWO_FLSD_JMSummary> s = (jmfs == kJMFS_JMSE ? mainIndex : exemptIndex).Find(nsrid, sdxm, jmfs);
        if (!s)
            s = otherIndex.Find(nsrid, sdxm, jmfs);
        if (!s) {
            s = summary(nsrid, sdxm, jmfs, Amount());
            other_->Add(s.get());
            otherIndex.Add(s.get());
        }
        Ref<IKWO_FLSD_JMItem> item = NewJMItem();
        item->SetKJYWRID(agent_);
        item->SetNSRID(nsrid);
        item->SetNsrItem(s->GetNsrItem().get());
        item->SetSDYF(month_);
        item->SetSDXM(sdxm);
        item->SetJMFS(jmfs);
        item->SetJMSX(f->GetField(2)->AsString());
        item->SetJMXZ(f->GetField(3)->AsString());
        item->SetJMJE(f->GetField(4)->AsCurrency());
        s->GetJMItems()->Add(item.get());
    }
    return true;
}

int TKWO_FLSD_JMXXManager::LoadObjects(IKWO_FLSD_JMQueryCondition* condition, IKWO_FLSD_JMSummarys* out,
                                       IProgressView* progress) {
    TraceScope trace("TKWO_FLSD_JMXXManager.LoadObjects");
    Ref<IProgressView> view = ProgressViewOrDefault(progress);
    try {
        error_->Clear();
        if (!condition || !out)
            return -1;
        view->Start("正在加载数据...", 100, "进度");
        FilterReliefSummarys(condition->GetJMFS() != 0 ? exempt_.get() : main_.get(), condition, out);
        view->Finish();
        return 0;
    } catch (const std::exception& e) {
        view->Finish();
        return Fail("LoadObjects", e);
    }
}

int TKWO_FLSD_JMXXManager::VerifyJMSummary(IKWO_FLSD_JMSummary* summary) {
    TraceScope trace("TKWO_FLSD_JMXXManager.VerifyJMSummary");
    try {
        error_->Clear();
        if (!summary || !CheckReliefItems(summary, true, error_.get()))
            return -1;
        const std::string item = SDXMName(summary->GetSDXM());
        const std::string method = MethodText(summary->GetJMFS());
        Ref<IKWO_FLSD_JMSummary> expected =
            (summary->GetJMFS() == kJMFS_MSSD ? exempt_ : main_)
                ->Find(summary->GetNSRID(), summary->GetSDXM(), summary->GetJMFS());
        if (!expected) {
            error_->SetErrorFmt(1, "未在【%s】中填写%s，无需填写减免事项附表。", item, method);
            return -1;
        }
        const Amount total = summary->GetItemsJMJE();
        if (expected->GetJMJE().Round(2) != total.Round(2)) {
            error_->SetErrorFmt(1,
                                "共填写了【%d】条减免事项，但总%s[%s]元与【%s】中的%s[%s]元不一致，请修改。",
                                summary->GetJMItems()->GetCount(), method, total.Format(2), item, method,
                                expected->GetJMJE().Format(2));
            return -1;
        }
        Amount quota;
        if (CheckReliefQuota(summary, GetSDXMCodeDict()->GetNJLQDM(), quota) != 0) {
            error_->SetErrorFmt(
                1, "【姓名:%s】的[残疾、孤老、烈属减征个人所得税]减免事项汇总减免税额超过每月定额[%s]元",
                summary->GetNsrItem()->GetXM(), GetBaseFuncs()->FormatMoney(2, quota));
            return -1;
        }
        return 0;
    } catch (const std::exception& e) {
        return Fail("VerifyJMSummary", e);
    }
}

int TKWO_FLSD_JMXXManager::VerifyJMSummarys(IKWO_FLSD_JMSummarys* summaries, std::string& messages) {
    TraceScope trace("TKWO_FLSD_JMXXManager.VerifyJMSummarys");
    try {
        error_->Clear();
        if (!summaries)
            return -1;
        VerifyEachSummary(summaries, messages, error_.get(),
                          [this](IKWO_FLSD_JMSummary* summary) { return VerifyJMSummary(summary); });
        return 0;
    } catch (const std::exception& e) {
        return Fail("VerifyJMSummarys", e);
    }
}

bool TKWO_FLSD_JMXXManager::Store(IKWO_FLSD_JMSummary* summary, bool erase) {
    return StoreReliefSummary(ReliefDatabase().get(), {kTable, true, false}, summary, erase,
                              "TKWO_FLSD_JMXXManager.SaveObject", error_.get());
}

void TKWO_FLSD_JMXXManager::TakeSaved(IKWO_FLSD_JMSummary* summary, bool erased) {
    if (erased) {
        // An erased summary of rows without a reduced tax is gone; a main one stays, unfilled.
        for (int i = other_->GetCount() - 1; i >= 0; --i)
            if (other_->GetSummary(i)->GetObject() == summary->GetObject())
                other_->Delete(i);
        if (Ref<IKWO_FLSD_JMSummary> held =
                main_->Find(summary->GetNSRID(), summary->GetSDXM(), summary->GetJMFS()))
            held->GetJMItems()->Clear();
        return;
    }
    Ref<IKWO_FLSD_JMSummary> held = (summary->GetJMFS() == kJMFS_MSSD ? exempt_ : main_)
                                        ->Find(summary->GetNSRID(), summary->GetSDXM(), summary->GetJMFS());
    if (held && held->GetObject() != summary->GetObject())
        held->GetJMItems()->AssignItems(summary->GetJMItems().get());
}

int TKWO_FLSD_JMXXManager::SaveObject(IKWO_FLSD_JMSummary* summary, const std::string& params) {
    TraceScope trace("TKWO_FLSD_JMXXManager.SaveObject");
    try {
        error_->Clear();
        if (!summary)
            return -1;
        const bool erase = GetBaseFuncs()->GetParamValue(params, "SAVETYPE") == "DELETE";
        if (!Store(summary, erase))
            return -1;
        TakeSaved(summary, erase);
        return 0;
    } catch (const std::exception& e) {
        return Fail("SaveObject", e);
    }
}

int TKWO_FLSD_JMXXManager::SaveObjects(IKWO_FLSD_JMSummarys* summaries, const std::string& params,
                                       IProgressView* progress) {
    TraceScope trace("TKWO_FLSD_JMXXManager.SaveObjects");
    Ref<IProgressView> view = ProgressViewOrDefault(progress);
    try {
        error_->Clear();
        if (!summaries)
            return -1;
        const bool erase = GetBaseFuncs()->GetParamValue(params, "SAVETYPE") == "DELETE";
        if (!SaveReliefSummarys(
                ReliefDatabase().get(), view.get(), summaries,
                [&](IKWO_FLSD_JMSummary* s) { return Store(s, erase); },
                [&](IKWO_FLSD_JMSummary* s) { TakeSaved(s, erase); }, "TKWO_FLSD_JMXXManager.SaveObjects",
                error_.get()))
            return -1;
        return 0;
    } catch (const std::exception& e) {
        view->Finish();
        return Fail("SaveObjects", e);
    }
}

int TKWO_FLSD_JMXXManager::ImportJMFromFile(const std::string& fileName, Ref<IKWO_FLSD_JMSummarys>& summaries,
                                            IProgressView* progress) {
    TraceScope trace("TKWO_FLSD_JMXXManager.ImportJMFromFile");
    Ref<IProgressView> view;
    try {
        error_->Clear();
        view = progress ? Ref<IProgressView>(progress) : GetUIService()->GetProgressView();
        view = ProgressViewOrDefault(view.get());
        if (!summaries)
            summaries = NewJMSummarys();
        if (!inited_) {
            error_->SetError(1, "减免事项附表尚未加载，无法导入。");
            return -1;
        }
        JMImportContext context;
        context.rules = &FLSDImportRules();
        context.agent = agent_;
        context.month = month_;
        context.payees = AllPayees();
        context.jmSummarys = main_;
        context.msSummarys = exempt_;
        context.checkQuota = [](IKWO_YKYJ_JMSummary* s, IKWO_YKYJ_JMSummarys*, Amount& quota) {
            return CheckReliefQuota(s, GetSDXMCodeDict()->GetNJLQDM(), quota);
        };
        return ImportReliefFile(fileName, context, summaries.get(), view.get(), error_.get());
    } catch (const std::exception& e) {
        if (view)
            view->Finish();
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

int TKWO_FLSD_JMXXManager::ExportObjects(IKWO_FLSD_JMSummarys* jmSummarys, IKWO_FLSD_JMSummarys* mssrSummarys,
                                         const std::string& target) {
    TraceScope trace("TKWO_FLSD_JMXXManager.ExportObjects");
    try {
        error_->Clear();
        const int jm = jmSummarys ? jmSummarys->GetCount() : 0;
        const int ms = mssrSummarys ? mssrSummarys->GetCount() : 0;
        if ((jm == 0 && ms == 0) || target.empty())
            return -1;
        const std::string month = (jm > 0 ? jmSummarys : mssrSummarys)->GetSummary(0)->GetSDYF();
        Ref<IKWO_FLSD_JMSummarys> rows = jmSummarys ? Ref<IKWO_FLSD_JMSummarys>(jmSummarys) : NewJMSummarys();
        std::string message;
        const int result = WriteJMExportFile("减免信息导出.xlsx", rows.get(), month, target, message);
        if (result != 0)
            error_->SetError(result == -2 ? 1000001 : 1, message);
        return result == 0 ? 0 : -1;
    } catch (const std::exception& e) {
        return Fail("ExportObjects", e);
    }
}

std::string TKWO_FLSD_JMXXManager::GetUnfinishedText() {
    std::string text;
    for (IKWO_FLSD_JMSummarys* list : {main_.get(), exempt_.get()})
        for (int i = 0; i < list->GetCount(); ++i) {
            Ref<IKWO_FLSD_JMSummary> s = list->GetSummary(i);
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

#include "declaring/reliefs/ReliefManagerCore.h"

#include <optional>
#include <stdexcept>
#include <utility>

#include "declaring/reliefs/JMItems.h"
#include "declaring/reliefs/JMQueryCondition.h"
#include "declaring/reliefs/JMSheetExport.h"
#include "declaring/reliefs/JMSummarys.h"
#include "declaring/reliefs/ReliefTexts.h"
#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/module/Trace.h"
#include "framework/records/DBTransaction.h"
#include "framework/records/DefaultProgressView.h"

namespace kwo {

TReliefManagerCore::TReliefManagerCore(TReliefModule module, Ref<IErrorInfo> error)
    : module_(std::move(module)), error_(std::move(error)) {
    lists_.main = NewSummarys();
    lists_.exempt = NewSummarys();
    lists_.orphans = NewSummarys();
}

IKWO_YKYJ_JMSummarys* TReliefManagerCore::ListOf(int jmfs) const {
    return jmfs != kJMFS_JMSE ? lists_.exempt.get() : lists_.main.get();
}

Ref<IKWO_YKYJ_JMItem> TReliefManagerCore::NewItem() const {
    return Ref<IKWO_YKYJ_JMItem>(new TKWO_YKYJ_JMItem);
}
Ref<IKWO_YKYJ_JMItems> TReliefManagerCore::NewItems() const {
    return Ref<IKWO_YKYJ_JMItems>(new TKWO_YKYJ_JMItems);
}
Ref<IKWO_YKYJ_JMSummary> TReliefManagerCore::NewSummary() const {
    return module_.newSummary ? module_.newSummary() : Ref<IKWO_YKYJ_JMSummary>(new TKWO_YKYJ_JMSummary);
}
Ref<IKWO_YKYJ_JMSummary> TReliefManagerCore::NewSummaryOf(int agent, const std::string& sdyf,
                                                          const std::string& nsrid, INsrItem* payee,
                                                          const std::string& sdxm, int jmfs,
                                                          Amount jmje) const {
    Ref<IKWO_YKYJ_JMSummary> s = NewSummary();
    s->SetKJYWRID(agent);
    s->SetNSRID(nsrid);
    s->SetNsrItem(payee);
    s->SetSDYF(sdyf);
    s->SetSDXM(sdxm);
    s->SetJMFS(jmfs);
    s->SetJMJE(jmje);
    return s;
}
Ref<IKWO_YKYJ_JMSummarys> TReliefManagerCore::NewSummarys() const {
    return Ref<IKWO_YKYJ_JMSummarys>(new TKWO_YKYJ_JMSummarys);
}
Ref<IKWO_YKYJ_JMQueryCondition> TReliefManagerCore::NewCondition() const {
    return Ref<IKWO_YKYJ_JMQueryCondition>(new TKWO_YKYJ_JMQueryCondition);
}

std::string TReliefManagerCore::TraceName(const char* operation) const {
    return module_.traceClass + "." + operation;
}

Ref<IDBQuery> TReliefManagerCore::OpenMonth(IDBMechanism* db, const std::string& sql, int agent,
                                            const std::string& sdyf, const char* operation,
                                            const char* failure) {
    Ref<IDBQuery> query = db->NewQuery();
    query->SetSQL(sql);
    BindReliefParam(query->GetParams().get(), "KJYWRID", agent);
    BindReliefParam(query->GetParams().get(), "SDYF", sdyf);
    BindReliefParam(query->GetParams().get(), "JMFS", kJMFS_JMSE);
    if (query->Open())
        return query;
    TraceError(TraceName(operation) + " 执行SQL【" + sql + "】异常，原因：" + query->GetLastErrorText() +
               "。");
    error_->SetError(1, failure);
    return {};
}

int TReliefManagerCore::Fail(const char* operation, const std::exception& e) {
    const std::string text = "[" + TraceName(operation) + "]" + e.what();
    TraceError(text);
    error_->SetError(1000001, text);
    return -1;
}

// ---- loading

bool TReliefManagerCore::HangStoredRows(IDBQuery* rows, int agent, const std::string& month,
                                        const std::function<Ref<INsrItem>(const std::string&)>& payeeOf) {
    const JMSummaryIndex mainIndex(lists_.main.get());
    const JMSummaryIndex exemptIndex(lists_.exempt.get());
    JMSummaryIndex orphanIndex(lists_.orphans.get());
    for (Ref<IDBFields> f = rows->GetFields(); !rows->IsEof(); rows->Next()) {
        const std::string stored = f->FieldByName("NSRID")->AsString();
        Ref<INsrItem> payee = payeeOf(stored);
        if (!payee && module_.skipUnknownPayees)
            continue;
        const int jmfs = f->FieldByName("JMFS")->AsInteger();
        if (module_.refuseOtherModes && jmfs != kJMFS_JMSE && jmfs != kJMFS_MSSD) {
            error_->SetErrorFmt(1000003, "有异常数据【减免方式:%d】", jmfs);
            return false;
        }
        const std::string nsrid = payee ? payee->GetNSRID() : stored;
        const std::string sdxm = f->FieldByName("SDXM")->AsString();
        Ref<IKWO_YKYJ_JMItem> item = NewItem();
        item->SetKJYWRID(agent);
        item->SetNSRID(nsrid);
        item->SetNsrItem(payee.get());
        item->SetSDYF(month);
        item->SetSDXM(sdxm);
        item->SetJMSX(f->FieldByName("JMSX")->AsString());
        item->SetJMXZ(f->FieldByName("JMXZ")->AsString());
        item->SetJMJE(f->FieldByName("JMJE")->AsCurrency());
        if (module_.table.source)
            item->SetSJLY(f->FieldByName("SJLY")->AsInteger());
        item->SetJMFS(jmfs);

        Ref<IKWO_YKYJ_JMSummary> owner;
        if (jmfs == kJMFS_JMSE)
            owner = mainIndex.Find(nsrid, sdxm, jmfs);
        else if (jmfs == kJMFS_MSSD)
            owner = exemptIndex.Find(nsrid, sdxm, jmfs);
        if (!owner)
            owner = orphanIndex.Find(nsrid, sdxm, jmfs);
        if (!owner) {
            owner = NewSummary();
            owner->SetKJYWRID(agent);
            owner->SetNsrItem(payee.get());
            owner->SetNSRID(nsrid);
            owner->SetSDYF(month);
            owner->SetSDXM(sdxm);
            owner->SetJMFS(jmfs);
            lists_.orphans->Add(owner.get());
            orphanIndex.Add(owner.get());
        }
        owner->GetJMItems()->Add(item.get());
    }
    return true;
}

// ---- saving

bool TReliefManagerCore::Store(IDBMechanism* db, IKWO_YKYJ_JMSummary* summary, bool erase) {
    return StoreReliefSummary(db, module_.table, summary, erase, TraceName("SaveObject"), error_.get());
}

bool TReliefManagerCore::Take(IKWO_YKYJ_JMSummary* summary, const Ref<IKWO_YKYJ_JMSummary>& held) {
    if (!held) {
        if (module_.taking != TReliefTaking::Replace)
            return false;
        ListOf(summary->GetJMFS())->Add(summary);
        return true;
    }
    if (held->GetObject() == summary->GetObject())  // a screen saves the held summary itself
        return false;
    if (module_.taking == TReliefTaking::Replace)
        held->Assign(summary);
    else
        held->GetJMItems()->AssignItems(summary->GetJMItems().get());
    return false;
}

int TReliefManagerCore::SaveObject(IKWO_YKYJ_JMSummary* summary, bool erase) {
    TraceScope scope(TraceName("SaveObject"));
    try {
        if (!summary)
            return -1;
        if (!Store(ReliefDatabase().get(), summary, erase))
            return -1;
        if (erase) {
            if (module_.erased)
                module_.erased(lists_, summary);
        } else {
            Take(summary, ListOf(summary->GetJMFS())
                              ->Find(summary->GetNSRID(), summary->GetSDXM(), summary->GetJMFS()));
        }
        return 0;
    } catch (const std::exception& e) {
        return Fail("SaveObject", e);
    }
}

int TReliefManagerCore::SaveObjects(IKWO_YKYJ_JMSummarys* summaries, bool erase, IProgressView* progress) {
    TraceScope scope(TraceName("SaveObjects"));
    Ref<IProgressView> view = ProgressViewOrDefault(progress);
    try {
        if (!summaries)
            return -1;
        Ref<IDBMechanism> db = ReliefDatabase();
        // A large batch looks its summaries up by key: the lists only grow while it is taken.
        std::optional<JMSummaryIndex> mainIndex, exemptIndex;
        auto taken = [&](IKWO_YKYJ_JMSummary* s) {
            if (erase) {
                if (module_.erased)
                    module_.erased(lists_, s);
                return;
            }
            const bool exempt = s->GetJMFS() != kJMFS_JMSE;
            std::optional<JMSummaryIndex>& index = exempt ? exemptIndex : mainIndex;
            if (!index)
                index.emplace(ListOf(s->GetJMFS()));
            if (Take(s, index->Find(s->GetNSRID(), s->GetSDXM(), s->GetJMFS())))
                index->Add(s);
        };
        if (!SaveReliefSummarys(
                db.get(), view.get(), summaries,
                [&](IKWO_YKYJ_JMSummary* s) { return Store(db.get(), s, erase); }, taken,
                TraceName("SaveObjects"), error_.get()))
            return -1;
        return 0;
    } catch (const std::exception& e) {
        view->Finish();
        return Fail("SaveObjects", e);
    }
}

// ---- checks and clearing

int TReliefManagerCore::LoadObjects(IKWO_YKYJ_JMQueryCondition* condition, IKWO_YKYJ_JMSummarys* out,
                                    const std::function<int()>& init) {
    TraceScope scope(TraceName("LoadObjects"));
    try {
        if (!condition || !out)
            throw std::invalid_argument(kReliefQueryWithoutListText);
        if (lists_.main->GetCount() == 0 && lists_.exempt->GetCount() == 0 && init() != 0)
            return -1;
        FilterReliefSummarys(ListOf(condition->GetJMFS()), condition, out, module_.listByPayee);
        return 0;
    } catch (const std::exception& e) {
        return Fail("LoadObjects", e);
    }
}

int TReliefManagerCore::VerifySummary(IKWO_YKYJ_JMSummary* summary,
                                      const std::function<bool(IKWO_YKYJ_JMSummary*)>& more) {
    TraceScope scope(TraceName("VerifyJMSummary"));
    try {
        error_->Clear();
        if (!summary || !CheckReliefItems(summary, module_.refuseZeroAmounts, error_.get()))
            return -1;
        return !more || more(summary) ? 0 : -1;
    } catch (const std::exception& e) {
        return Fail("VerifyJMSummary", e);
    }
}

bool TReliefManagerCore::QuotaHolds(IKWO_YKYJ_JMSummary* summary, const std::function<int(Amount&)>& check) {
    Amount quota;
    if (check(quota) == 0)
        return true;
    SetReliefQuotaExceeded(error_.get(), summary, quota);
    return false;
}

bool TReliefManagerCore::DeclarableLines(std::string& text, const std::function<const char*(int)>& mainReason,
                                         const std::function<const char*(int)>& exemptReason,
                                         int otherState) {
    const int main = lists_.main->GetListState();
    const int exempt = lists_.exempt->GetListState();
    if (main == 1 || exempt == 1 || otherState == 1) {
        error_->SetError(1, "减免事项附表未填写，请完成后再进行申报。");
        return false;
    }
    if (main == 3)
        AppendReliefPayeeLines(text, lists_.main.get(), mainReason);
    if (exempt == 3)
        AppendReliefPayeeLines(text, lists_.exempt.get(), exemptReason);
    return true;
}

int TReliefManagerCore::VerifyJMSummarys(IKWO_YKYJ_JMSummarys* summaries, std::string& messages,
                                         const std::function<int(IKWO_YKYJ_JMSummary*)>& verify) {
    TraceScope scope(TraceName("VerifyJMSummarys"));
    try {
        error_->Clear();
        if (!summaries)
            return -1;
        VerifyEachSummary(summaries, messages, error_.get(), verify);
        return 0;
    } catch (const std::exception& e) {
        return Fail("VerifyJMSummarys", e);
    }
}

int TReliefManagerCore::ClearOrphans(const std::function<bool(IDBMechanism*)>& more) {
    TraceScope scope(TraceName("ClearZeroList"));
    try {
        Ref<IDBMechanism> db = ReliefDatabase();
        TDBTransaction tx(db.get());
        if (!tx.Began())
            throw std::runtime_error(db->GetLastErrorText());
        Ref<IDBCommand> del = db->NewCommand();
        del->SetSQL(
            "DELETE FROM " + std::string(module_.table.name) +
            " WHERE KJYWRID = :KJYWRID AND SDYF = :SDYF AND SDXM = :SDXM AND NSRID = :NSRID AND JMFS = "
            ":JMFS");
        IKWO_YKYJ_JMSummarys* orphans = lists_.orphans.get();
        for (int i = 0; i < orphans->GetCount(); ++i) {
            Ref<IKWO_YKYJ_JMSummary> s = orphans->GetSummary(i);
            Ref<INsrItem> payee = s->GetNsrItem();
            del->Reset();
            Ref<IDBParamList> p = del->GetParams();
            BindReliefParam(p.get(), "KJYWRID", s->GetKJYWRID());
            BindReliefParam(p.get(), "SDYF", s->GetSDYF());
            BindReliefParam(p.get(), "SDXM", s->GetSDXM());
            BindReliefParam(p.get(), "NSRID", payee ? payee->GetNSRID() : s->GetNSRID());
            BindReliefParam(p.get(), "JMFS", s->GetJMFS());
            if (!del->Execute()) {
                TraceError("[" + TraceName("ClearZeroList") + "]删除减免事项明细失败。" + del->GetSQL() +
                           " " + del->GetLastErrorText());
                error_->SetError(1, kReliefDetailsDeleteFailureText);
                return -1;
            }
        }
        if (more && !more(db.get()))
            return -1;
        if (!tx.Commit())
            throw std::runtime_error(db->GetLastErrorText());
        orphans->Clear();
        return 0;
    } catch (const std::exception& e) {
        return Fail("ClearZeroList", e);
    }
}

// ---- workbooks

int TReliefManagerCore::ExportSummarys(IKWO_YKYJ_JMSummarys* main, IKWO_YKYJ_JMSummarys* exempt,
                                       const std::string& target) {
    const bool noMain = !main || main->GetCount() == 0;
    const bool noExempt = !exempt || exempt->GetCount() == 0;
    if ((noMain && noExempt) || target.empty())
        return -1;
    const std::string month = (noMain ? exempt : main)->GetSummary(0)->GetSDYF();
    Ref<IKWO_YKYJ_JMSummarys> rows = main ? Ref<IKWO_YKYJ_JMSummarys>(main) : NewSummarys();
    std::string message;
    const int result = WriteJMExportFile("减免信息导出.xlsx", rows.get(), month, target, message);
    if (result == -2)
        TraceError("[" + TraceName("ExportObjects") + "]" + message);
    if (result != 0)
        error_->SetError(result == -2 ? 1000001 : 1, message);
    return result == 0 ? 0 : -1;
}

int TReliefManagerCore::Import(const std::string& fileName, Ref<IKWO_YKYJ_JMSummarys>& summaries,
                               IProgressView* progress,
                               const std::function<bool(JMImportContext&)>& prepare) {
    TraceScope scope(TraceName("ImportJMFromFile"));
    Ref<IProgressView> view;
    try {
        view = progress ? Ref<IProgressView>(progress) : GetUIService()->GetProgressView();
        view = ProgressViewOrDefault(view.get());
        if (!summaries)
            summaries = NewSummarys();
        JMImportContext context;
        if (!prepare(context))
            return -1;
        context.payees = AllPayees();
        context.jmSummarys = lists_.main;
        context.msSummarys = lists_.exempt;
        return ImportReliefFile(fileName, context, summaries.get(), view.get(), error_.get());
    } catch (...) {
        if (view)
            view->Finish();
        throw;
    }
}

}  // namespace kwo

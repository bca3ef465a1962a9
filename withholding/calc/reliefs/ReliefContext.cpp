/*
 * Supplies relief code with payee lookup, dictionary names, report files and database parameters,
 * and with the loops that store or check many summaries. Those loops take the actual store or
 * check as a function, so they own only the order, the progress and the error texts. A service
 * that cannot be had is thrown as an exception, while data that fails comes back as a result with
 * its reason in the caller's error info. The cached payee manager is the only state kept between
 * calls.
 */
#include "withholding/calc/reliefs/ReliefContext.h"

#include <optional>
#include <stdexcept>

#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/core/TextCodec.h"
#include "framework/dictionaries/CodeDictAccess.h"
#include "framework/module/FileHelpers.h"
#include "framework/module/ServiceLocator.h"
#include "framework/module/Trace.h"
#include "withholding/managers/ItemManagerOps.h"

namespace kwo {

namespace {

ITaxNsrManager* g_nsrManager = nullptr;  // held by the factory, which empties the cell when it shuts down

}  // namespace

Ref<INsrItems> AllPayees() {
    ITaxNsrManager* manager = GetCachedService(g_nsrManager, "创建纳税人管理接口失败！");
    Ref<INsrItems> all = manager->GetAllNsrItems();
    if (!all)
        throw ServiceUnavailable("纳税人列表不可用。");
    return all;
}

Ref<INsrItem> FindPayee(INsrItems* payees, const std::string& nsrid) {
    if (!payees || nsrid.empty())
        return {};
    const int index = payees->IndexOfNSRID(nsrid);
    return index < 0 ? Ref<INsrItem>() : payees->GetNsrItem(index);
}

std::string SDXMName(const std::string& sdxm) {
    return GetSDXMCodeDict()->GetNameByCode(sdxm);
}

std::string ZZLXName(const std::string& zzlx) {
    return GetZZLXCodeDict()->GetNameByCode(zzlx);
}

// Text that cannot be converted to GBK is written unchanged rather than lost.
std::string WriteReportFile(const std::string& text) {
    const std::string name = GetBaseFuncs()->GetTempFileName(".~tmp");
    std::optional<std::string> gbk = Utf8ToGbk(text);
    SaveStringToFile(gbk ? *gbk : text, name);
    return name;
}

Ref<IDBMechanism> ReliefDatabase() {
    Ref<IDBMechanism> db = GetDBMechanism();
    if (!db)
        throw std::runtime_error("数据库连接不可用。");
    return db;
}

int ReliefAgentId() {
    Ref<IKjywrInfo> agent = GetKjywrInfo();
    return agent ? agent->GetKJYWRID() : 0;
}

// In the three overloads a name the statement does not have is skipped without an error.
void BindReliefParam(IDBParamList* params, const char* name, const std::string& value) {
    if (Ref<IDBParam> p = params->ParamByName(name))
        p->SetAsString(value);
}
void BindReliefParam(IDBParamList* params, const char* name, int value) {
    if (Ref<IDBParam> p = params->ParamByName(name))
        p->SetAsInteger(value);
}
void BindReliefParam(IDBParamList* params, const char* name, Amount value) {
    // Stored amounts have two decimals: 40.004 is bound as 40.00.
    if (Ref<IDBParam> p = params->ParamByName(name))
        p->SetAsCurrency(value.Round(2));
}

// Stores `count` entries in one transaction; `store` gets the zero-based index. One that returns
// false or throws ends the batch before the commit, and `failure` becomes the error message while
// the exception text goes to the trace. `view` and `error` must not be null.
bool SaveReliefBatch(IDBMechanism* db, IProgressView* view, int count, const std::function<bool(int)>& store,
                     const std::string& operation, const std::string& failure, IErrorInfo* error) {
    view->Reset();  // the view's preparation before a batch sets its maximum
    view->SetMax(count);
    // A batch of 100 stays without a window; 101 shows it.
    if (count > 100)
        view->Show();
    NestedTransaction tx(db);
    if (!tx.Began())
        throw std::runtime_error(db->GetLastErrorText());
    for (int k = 1; k <= count; ++k) {
        view->SetText(IErrorInfo::FormatText("正在保存[%d/%d]", k, count));
        view->SetPosition(k - 1);
        bool stored = false;
        try {
            stored = store(k - 1);
        } catch (const std::exception& e) {
            TraceError("[" + operation + "]" + e.what());
        }
        if (!stored) {
            error->SetError(1000001, failure);
            view->Finish();
            return false;
        }
    }
    if (!tx.Commit())
        throw std::runtime_error(db->GetLastErrorText());
    view->Finish();
    return true;
}

// Stops at the first faulty row, so one message is reported per summary. A missing or empty list
// passes; whether the rows add up to the total is not looked at here.
bool CheckReliefItems(IKWO_YKYJ_JMSummary* summary, bool refuseZero, IErrorInfo* error) {
    Ref<IKWO_YKYJ_JMItems> items = summary->GetJMItems();
    const int n = items ? items->GetCount() : 0;
    for (int i = 0; i < n; ++i) {
        Ref<IKWO_YKYJ_JMItem> a = items->GetJMItem(i);
        if (a->GetJMSX().empty() || a->GetJMXZ().empty()) {
            error->SetErrorFmt(1, "第%d行减免事项、减免性质不能为空，请检查。", i + 1);
            return false;
        }
        if (refuseZero && a->GetJMJE() == Amount()) {
            error->SetErrorFmt(1, "第%d行%s不能为0，请检查。", i + 1,
                               std::string(a->GetJMFS() != 0 ? "免税收入" : "减免税额"));
            return false;
        }
        // The whole list is compared, but a pair is reported from its earlier row: equal rows 1
        // and 2 give "1 and 2".
        for (int j = 0; j < n; ++j) {
            Ref<IKWO_YKYJ_JMItem> b = items->GetJMItem(j);
            if (j != i && b->GetJMSX() == a->GetJMSX() && b->GetJMXZ() == a->GetJMXZ()) {
                error->SetErrorFmt(1, "第%d行与第%d行减免事项与性质均相同，请检查。", i + 1, j + 1);
                return false;
            }
        }
    }
    return true;
}

void VerifyEachSummary(IKWO_YKYJ_JMSummarys* summaries, std::string& messages, IErrorInfo* error,
                       const std::function<int(IKWO_YKYJ_JMSummary*)>& verify) {
    // Backwards, because Delete shifts the entries behind it; the messages therefore run from the
    // last failing summary to the first.
    for (int i = summaries->GetCount() - 1; i >= 0; --i) {
        if (verify(summaries->GetSummary(i).get()) == 0)
            continue;
        summaries->Delete(i);
        if (!messages.empty())
            messages += "\r\n";
        messages += error->GetErrorMsg();
        // Cleared so that the text of a removed summary does not remain as the caller's error.
        error->Clear();
    }
}

}  // namespace kwo

#include "declaring/reliefs/ReliefContext.h"

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <vector>

#include "declaring/reliefs/ReliefTexts.h"
#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/accessors/RowId.h"
#include "framework/core/TextCodec.h"
#include "framework/dictionaries/CodeDictAccess.h"
#include "framework/module/FileHelpers.h"
#include "framework/module/ServiceLocator.h"
#include "framework/module/Trace.h"
#include "framework/records/DBTransaction.h"
#include "framework/records/DefaultProgressView.h"
#include "framework/records/ServiceTexts.h"

namespace kwo {

namespace {

ITaxNsrManager* g_nsrManager = nullptr;  // held by the factory, which empties the cell when it shuts down

}  // namespace

Ref<INsrItems> AllPayees() {
    ITaxNsrManager* manager = GetCachedService(g_nsrManager, kPayeeManagerUnavailableText);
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

std::string JMTypeText(bool exempt) {
    return exempt ? "免税收入" : "减免税额";
}

std::string ZZLXName(const std::string& zzlx) {
    return GetZZLXCodeDict()->GetNameByCode(zzlx);
}

std::string ReliefPayeeLine(INsrItem* payee, const std::string& sdxm, const std::string& reason) {
    return IErrorInfo::FormatText("证照类型[%s] 证照号码[%s] 姓名[%s] 原因：[%s]",
                                  payee ? ZZLXName(payee->GetZZLX()) : std::string(),
                                  payee ? payee->GetZZHM() : std::string(),
                                  payee ? payee->GetXM() : std::string(), SDXMName(sdxm)) +
           reason;
}

void AppendReliefPayeeLines(std::string& text, IKWO_YKYJ_JMSummarys* list,
                            const std::function<const char*(int txzt)>& reasonOf) {
    for (int i = 0; i < list->GetCount(); ++i) {
        Ref<IKWO_YKYJ_JMSummary> s = list->GetSummary(i);
        if (const char* reason = reasonOf(s->GetTXZT()))
            text +=
                (text.empty() ? "" : "\r\n") + ReliefPayeeLine(s->GetNsrItem().get(), s->GetSDXM(), reason);
    }
}

std::string WriteReportFile(const std::string& text) {
    const std::string name = GetBaseFuncs()->GetTempFileName(".~tmp");
    std::optional<std::string> gbk = Utf8ToGbk(text);
    SaveStringToFile(gbk ? *gbk : text, name);
    return name;
}

Ref<IDBMechanism> ReliefDatabase() {
    Ref<IDBMechanism> db = GetDBMechanism();
    if (!db)
        throw std::runtime_error(kDatabaseUnavailableText);
    return db;
}

int ReliefAgentId() {
    Ref<IKjywrInfo> agent = GetKjywrInfo();
    return agent ? agent->GetKJYWRID() : 0;
}

void BindReliefParam(IDBParamList* params, const char* name, const std::string& value) {
    if (Ref<IDBParam> p = params->ParamByName(name))
        p->SetAsString(value);
}
void BindReliefParam(IDBParamList* params, const char* name, int value) {
    if (Ref<IDBParam> p = params->ParamByName(name))
        p->SetAsInteger(value);
}
void BindReliefParam(IDBParamList* params, const char* name, Amount value) {
    if (Ref<IDBParam> p = params->ParamByName(name))
        p->SetAsCurrency(value.Round(2));
}

bool ReliefSaveErases(const std::string& params) {
    return GetBaseFuncs()->GetParamValue(params, "SAVETYPE") == "DELETE";
}

bool SaveReliefBatch(IDBMechanism* db, IProgressView* view, int count, const std::function<bool(int)>& store,
                     const std::string& operation, const std::string& failure, IErrorInfo* error) {
    view->Reset();  // the view's preparation before a batch sets its maximum
    view->SetMax(count);
    if (count > 100)
        view->Show();
    TDBTransaction tx(db);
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

bool StoreReliefSummary(IDBMechanism* db, const ReliefTable& table, IKWO_YKYJ_JMSummary* summary, bool erase,
                        const std::string& operation, IErrorInfo* error) {
    TDBTransaction tx(db);
    if (!tx.Began())
        throw std::runtime_error(db->GetLastErrorText());
    Ref<INsrItem> owner = summary->GetNsrItem();
    if (!owner)
        throw std::runtime_error("减免信息[" + summary->GetNSRID() + "]没有对应的纳税人。");
    auto failed = [&](IDBCommand* command, const char* message) {
        TraceError("[" + operation + "]" + message + command->GetSQL() + " " + command->GetLastErrorText());
        error->SetError(1, message);
        return false;
    };
    Ref<IDBCommand> del = db->NewCommand();
    del->SetSQL("DELETE FROM " + std::string(table.name) +
                " WHERE KJYWRID = :KJYWRID AND SDYF = :SDYF AND SDXM = :SDXM AND NSRID = :NSRID AND JMFS = "
                ":JMFS");
    Ref<IDBParamList> dp = del->GetParams();
    BindReliefParam(dp.get(), "KJYWRID", summary->GetKJYWRID());
    BindReliefParam(dp.get(), "SDYF", summary->GetSDYF());
    BindReliefParam(dp.get(), "SDXM", summary->GetSDXM());
    BindReliefParam(dp.get(), "NSRID", owner->GetNSRID());
    BindReliefParam(dp.get(), "JMFS", summary->GetJMFS());
    if (!del->Execute())
        return failed(del.get(), kReliefDetailsDeleteFailureText);
    Ref<IKWO_YKYJ_JMItems> items = summary->GetJMItems();
    if (!erase && items && items->GetCount() > 0) {
        std::string columns = "KJYWRID, NSRID, SDYF, SDXM, JMSX, JMXZ, JMJE, JMFS";
        std::string values = ":KJYWRID, :NSRID, :SDYF, :SDXM, :JMSX, :JMXZ, :JMJE, :JMFS";
        for (const auto& [has, column] : {std::pair{table.rowIds, "WYID"}, std::pair{table.source, "SJLY"}})
            if (has) {
                columns += std::string(", ") + column;
                values += std::string(", :") + column;
            }
        Ref<IDBCommand> insert = db->NewCommand();
        insert->SetSQL("INSERT INTO " + std::string(table.name) + " (" + columns + ") VALUES (" + values +
                       ")");
        for (int i = 0; i < items->GetCount(); ++i) {
            Ref<IKWO_YKYJ_JMItem> item = items->GetJMItem(i);
            Ref<INsrItem> payee = item ? item->GetNsrItem() : Ref<INsrItem>();
            if (!payee)
                throw std::runtime_error("减免事项明细没有对应的纳税人。");
            insert->Reset();
            Ref<IDBParamList> ip = insert->GetParams();
            BindReliefParam(ip.get(), "KJYWRID", item->GetKJYWRID());
            BindReliefParam(ip.get(), "NSRID", payee->GetNSRID());
            BindReliefParam(ip.get(), "SDYF", item->GetSDYF());
            BindReliefParam(ip.get(), "SDXM", item->GetSDXM());
            BindReliefParam(ip.get(), "JMSX", item->GetJMSX());
            BindReliefParam(ip.get(), "JMXZ", item->GetJMXZ());
            BindReliefParam(ip.get(), "JMJE", item->GetJMJE());
            BindReliefParam(ip.get(), "JMFS", item->GetJMFS());
            BindReliefParam(ip.get(), "SJLY", item->GetSJLY());
            if (table.rowIds)
                BindReliefParam(ip.get(), "WYID", NewRowId());
            if (!insert->Execute())
                return failed(insert.get(), "新增减免事项明细失败。");
        }
    }
    if (!tx.Commit())
        throw std::runtime_error(db->GetLastErrorText());
    return true;
}

int CheckReliefQuota(IKWO_YKYJ_JMSummary* summary, const std::string& exemptItem, Amount& quota) {
    quota = GetZHCSCodeDict()->GetCJRJMSX();
    if (quota == Amount() || !summary || !summary->GetNsrItem() || summary->GetSDXM() == exemptItem)
        return 0;
    Ref<ISysConfig> config = GetSysConfig();
    const std::string code = config->GetCJLSGLJMSXDM();
    const std::string nature = config->GetCJLSGLJMXZDM();
    bool found = false;
    Amount sum;
    Ref<IKWO_YKYJ_JMItems> items = summary->GetJMItems();
    for (int i = 0; items && i < items->GetCount(); ++i) {
        Ref<IKWO_YKYJ_JMItem> item = items->GetJMItem(i);
        if (item && EqualsNoCase(item->GetJMSX(), code) && EqualsNoCase(item->GetJMXZ(), nature)) {
            sum += item->GetJMJE();
            found = true;
        }
    }
    return found && quota < sum ? -1 : 0;
}

void SetReliefQuotaExceeded(IErrorInfo* error, IKWO_YKYJ_JMSummary* summary, Amount quota) {
    Ref<INsrItem> payee = summary->GetNsrItem();
    error->SetErrorFmt(1,
                       "【姓名:%s】的[残疾、孤老、烈属减征个人所得税]减免事项汇总减免税额超过每月定额[%s]元",
                       payee ? payee->GetXM() : std::string(), GetBaseFuncs()->FormatMoney(2, quota));
}

void SetReliefTotalMismatch(IErrorInfo* error, IKWO_YKYJ_JMSummary* summary, const std::string& method,
                            Amount expected) {
    error->SetErrorFmt(1, "共填写了【%d】条减免事项，但总%s[%s]元与【%s】中的%s[%s]元不一致，请修改。",
                       summary->GetJMItems()->GetCount(), method, summary->GetItemsJMJE().Format(2),
                       SDXMName(summary->GetSDXM()), method, expected.Format(2));
}

bool CopyReliefTemplate(const std::string& source, const std::string& target, IProgressView* progress,
                        const std::string& startText, const std::string& failure, IErrorInfo* error) {
    namespace fs = std::filesystem;
    Ref<IProgressView> view = ProgressViewOrDefault(progress);
    view->Start(startText, 100, "进度");
    std::error_code ec;
    if (!fs::copy_file(source, target, fs::copy_options::overwrite_existing, ec) || ec) {
        fs::remove(target, ec);
        error->SetError(1, failure);
        view->Finish();
        return false;
    }
    view->SetPosition(30);
    view->Finish();
    return true;
}

bool ReliefPayeePasses(IKWO_YKYJ_JMQueryCondition* condition, INsrItem* payee) {
    auto contains = [](const std::string& text, const std::string& part) {
        return part.empty() || text.find(part) != std::string::npos;
    };
    return payee && contains(payee->GetGH(), condition->GetGH()) &&
           contains(payee->GetXM(), condition->GetXM()) &&
           (condition->GetZZLX().empty() || payee->GetZZLX() == condition->GetZZLX()) &&
           contains(payee->GetZZHM(), condition->GetZZHM());
}

void FilterReliefSummarys(IKWO_YKYJ_JMSummarys* source, IKWO_YKYJ_JMQueryCondition* condition,
                          IKWO_YKYJ_JMSummarys* out, bool byPayee) {
    const int state = condition->GetTXZT();
    out->Clear();
    for (int i = 0; i < source->GetCount(); ++i) {
        Ref<IKWO_YKYJ_JMSummary> s = source->GetSummary(i);
        if (s && (!byPayee || ReliefPayeePasses(condition, s->GetNsrItem().get())) &&
            (state == 0 || s->GetTXZT() == state))
            out->Add(s.get());
    }
}

bool SaveReliefSummarys(IDBMechanism* db, IProgressView* view, IKWO_YKYJ_JMSummarys* summaries,
                        const std::function<bool(IKWO_YKYJ_JMSummary*)>& store,
                        const std::function<void(IKWO_YKYJ_JMSummary*)>& taken, const std::string& operation,
                        IErrorInfo* error) {
    std::vector<Ref<IKWO_YKYJ_JMSummary>> list;
    for (int i = 0; i < summaries->GetCount(); ++i)
        list.push_back(summaries->GetSummary(i));
    auto one = [&](int k) {
        IKWO_YKYJ_JMSummary* s = list[static_cast<size_t>(k)].get();
        return s && store(s);
    };
    if (!SaveReliefBatch(db, view, static_cast<int>(list.size()), one, operation,
                         "批量修改减免事项保存时失败。", error))
        return false;
    for (const Ref<IKWO_YKYJ_JMSummary>& s : list)
        taken(s.get());
    return true;
}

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
            error->SetErrorFmt(1, "第%d行%s不能为0，请检查。", i + 1, JMTypeText(a->GetJMFS() != 0));
            return false;
        }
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
    for (int i = summaries->GetCount() - 1; i >= 0; --i) {
        if (verify(summaries->GetSummary(i).get()) == 0)
            continue;
        summaries->Delete(i);
        if (!messages.empty())
            messages += "\r\n";
        messages += error->GetErrorMsg();
        error->Clear();
    }
}

}  // namespace kwo

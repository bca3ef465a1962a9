#include "withholding/calc/reliefs/JMXXManager.h"

#include <algorithm>
#include <filesystem>
#include <stdexcept>

#include "declaring/reliefs/JMSheetExport.h"
#include "declaring/reliefs/JMSheetImport.h"
#include "declaring/reliefs/JMSummarys.h"
#include "declaring/reliefs/ReliefContext.h"
#include "declaring/reliefs/ReliefTexts.h"
#include "framework/accessors/DefaultServices.h"
#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/core/TextCodec.h"
#include "framework/dictionaries/CodeDictAccess.h"
#include "framework/module/Trace.h"
#include "framework/records/DefaultProgressView.h"
#include "framework/records/ServiceTexts.h"
#include "withholding/items/CategoryManager.h"

namespace kwo {

namespace {

constexpr const char* kClass = "TKWO_YKYJ_JMXXManager";

std::string TraceName(const char* operation) {
    return std::string(kClass) + "." + operation;
}

// The month's relief amounts and tax-exempt incomes of every income table; the non-wage table holds
// several rows per payee and item, which are summed.
std::string SummarySQL() {
    auto part = [](const char* table) {
        return std::string("SELECT NSRID, SDYF, SDXM, JMSE + 0.00 JMSE, MSSD + 0.00 MSSD FROM ") + table +
               " WHERE KJYWRID = :KJYWRID AND SDYF = :SDYF AND (JMSE <> 0 or MSSD <> 0)";
    };
    std::string sql = "SELECT NSRID, SDYF, SDXM, sum(JMSE) + 0.0 JMSE, sum(MSSD) + 0.0 MSSD FROM (" +
                      part("KWO_YKYJ_FGZXJB") + ") GROUP BY NSRID, SDYF, SDXM";
    for (const char* table : {"KWO_YKYJ_GZXJB", "KWO_YKYJ_QNJMXB", "KWO_YKYJ_JCLDHTYCXBCB",
                              "KWO_YKYJ_TQTXMXB", "KWO_YKYJ_NJLQMXB", "KWO_YKYJ_GRGQJLSRMXB"})
        sql += " UNION ALL " + part(table);
    return sql;
}

constexpr const char* kDetailSQL = "SELECT * FROM KWO_YKYJ_JMMXB WHERE KJYWRID = :KJYWRID AND SDYF = :SDYF";

// The module's relief schedule: every row with its data source, the summaries of the plain kind, rows
// without an amount let pass by the check, a listing by the fill state only.
TReliefModule Schedule() {
    TReliefModule module;
    module.traceClass = kClass;
    module.table = {"KWO_YKYJ_JMMXB"};
    module.refuseZeroAmounts = false;
    module.listByPayee = false;
    return module;
}

bool SameKey(IKWO_YKYJ_JMSummary* a, IKWO_YKYJ_JMSummary* b) {
    return a->GetNSRID() == b->GetNSRID() && a->GetSDXM() == b->GetSDXM() && a->GetJMFS() == b->GetJMFS();
}

}  // namespace

TKWO_YKYJ_JMXXManager::TKWO_YKYJ_JMXXManager() : error_(new TErrorInfo), core_(Schedule(), error_) {}

std::string TKWO_YKYJ_JMXXManager::CurrentMonth() {
    Ref<IYKYJDeclareManager> declare = GetKWO_YKYJ_CategoryManager()->GetDeclareManager();
    if (!declare)
        throw std::runtime_error("申报管理组件不可用。");
    return declare->GetSDYF();
}

// ---- records

Ref<IKWO_YKYJ_JMQueryCondition> TKWO_YKYJ_JMXXManager::NewJMQueryCondition() {
    return core_.NewCondition();
}

// ---- loading

int TKWO_YKYJ_JMXXManager::Init(const std::string& sdyf, int) {
    TraceScope scope(TraceName("Init"));
    try {
        Ref<IDBMechanism> db = ReliefDatabase();
        const int agent = ReliefAgentId();
        Ref<INsrItems> payees = AllPayees();

        Ref<IDBQuery> query =
            core_.OpenMonth(db.get(), SummarySQL(), agent, sdyf, "Init", kReliefQueryFailureText);
        if (!query)
            return -1;
        // Every list is the loaded month's: orphans of an earlier load must not be cleared with this one.
        TReliefLists& lists = core_.Lists();
        lists.main->Clear();
        lists.exempt->Clear();
        lists.orphans->Clear();
        auto addSummary = [&](IKWO_YKYJ_JMSummarys* list, INsrItem* payee, Ref<IDBFields>& row, Amount total,
                              int mode) {
            Ref<IKWO_YKYJ_JMSummary> s =
                core_.NewSummaryOf(agent, row->FieldByName("SDYF")->AsString(), payee->GetNSRID(), payee,
                                   row->FieldByName("SDXM")->AsString(), mode, total);
            list->Add(s.get());
        };
        for (; !query->IsEof(); query->Next()) {
            Ref<IDBFields> row = query->GetFields();
            Ref<INsrItem> payee = FindPayee(payees.get(), row->FieldByName("NSRID")->AsString());
            if (!payee)
                continue;
            const Amount jmse = row->FieldByName("JMSE")->AsCurrency();
            const Amount mssd = row->FieldByName("MSSD")->AsCurrency();
            if (jmse != Amount())
                addSummary(lists.main.get(), payee.get(), row, jmse, kJMFS_JMSE);
            // The exempt income needs its schedule as well; without these summaries its stored rows
            // would all count as orphans.
            if (mssd != Amount())
                addSummary(lists.exempt.get(), payee.get(), row, mssd, kJMFS_MSSD);
        }

        Ref<IDBQuery> details =
            core_.OpenMonth(db.get(), kDetailSQL, agent, sdyf, "Init", kReliefDetailsQueryFailureText);
        if (!details)
            return -1;
        core_.HangStoredRows(details.get(), agent, sdyf,
                             [&](const std::string& nsrid) { return FindPayee(payees.get(), nsrid); });
        return 0;
    } catch (const std::exception& e) {
        return core_.Fail("Init", e);
    }
}

int TKWO_YKYJ_JMXXManager::LoadObjects(IKWO_YKYJ_JMQueryCondition* condition, IKWO_YKYJ_JMSummarys* out) {
    return core_.LoadObjects(condition, out, [this] { return Init(CurrentMonth()); });
}

// ---- saving

int TKWO_YKYJ_JMXXManager::SaveObject(IKWO_YKYJ_JMSummary* summary, int) {
    return core_.SaveObject(summary, false);
}

int TKWO_YKYJ_JMXXManager::SaveObjects(IKWO_YKYJ_JMSummarys* summaries, int, IProgressView* progress) {
    return core_.SaveObjects(summaries, false, progress);
}

// ---- checks

int TKWO_YKYJ_JMXXManager::CheckCJLSGLJMSE(IKWO_YKYJ_JMSummary* summary, IKWO_YKYJ_JMSummarys* pending,
                                           Amount& quota) {
    quota = GetZHCSCodeDict()->GetCJRJMSX();
    if (quota == Amount() || !summary || !summary->GetNsrItem())
        return 0;
    const std::string equity = "0109";
    if (summary->GetSDXM() == equity)
        return 0;
    Ref<ISysConfig> config = GetSysConfig();
    const std::string code = config->GetCJLSGLJMSXDM();
    const std::string nature = config->GetCJLSGLJMXZDM();
    bool found = false;
    auto reductionOf = [&](IKWO_YKYJ_JMSummary* s) {
        Amount sum;
        Ref<IKWO_YKYJ_JMItems> items = s->GetJMItems();
        for (int i = 0; items && i < items->GetCount(); ++i) {
            Ref<IKWO_YKYJ_JMItem> item = items->GetJMItem(i);
            if (item && EqualsNoCase(item->GetJMSX(), code) && EqualsNoCase(item->GetJMXZ(), nature)) {
                sum += item->GetJMJE();
                found = true;
            }
        }
        return sum;
    };
    Amount total = reductionOf(summary);
    if (!found)
        return 0;
    // The quota is the month's: the payee's other summaries of the month count as well, each in its
    // pending form when it is about to replace the held one.
    auto other = [&](IKWO_YKYJ_JMSummary* s) {
        return s && s->GetObject() != summary->GetObject() && !SameKey(s, summary) &&
               s->GetNSRID() == summary->GetNSRID() && s->GetSDYF() == summary->GetSDYF() &&
               s->GetSDXM() != equity;
    };
    if (pending) {
        for (int i = 0; i < pending->GetCount(); ++i)
            if (Ref<IKWO_YKYJ_JMSummary> s = pending->GetSummary(i); other(s.get()))
                total += reductionOf(s.get());
    }
    for (IKWO_YKYJ_JMSummarys* list : {core_.Lists().main.get(), core_.Lists().exempt.get()}) {
        for (int i = 0; i < list->GetCount(); ++i) {
            Ref<IKWO_YKYJ_JMSummary> s = list->GetSummary(i);
            if (!other(s.get()))
                continue;
            if (pending && pending->Find(s->GetNSRID(), s->GetSDXM(), s->GetJMFS()))
                continue;
            total += reductionOf(s.get());
        }
    }
    return quota < total ? -1 : 0;
}

int TKWO_YKYJ_JMXXManager::VerifyJMSummary(IKWO_YKYJ_JMSummary* summary) {
    return core_.VerifySummary(summary, [this](IKWO_YKYJ_JMSummary* s) {
        if (!core_.QuotaHolds(s, [&](Amount& quota) { return CheckCJLSGLJMSE(s, nullptr, quota); }))
            return false;
        if (s->GetItemsJMJE().Round(4) != s->GetJMJE()) {
            error_->SetError(1, "明细减免事项的汇总减免税额与总减免税额不一致，请检查。");
            return false;
        }
        return true;
    });
}

bool TKWO_YKYJ_JMXXManager::GetCanDeclare() {
    TraceScope scope(TraceName("GetCanDeclare"));
    try {
        IKWO_YKYJ_JMSummarys* jm = core_.Lists().main.get();
        IKWO_YKYJ_JMSummarys* ms = core_.Lists().exempt.get();
        if (jm->GetCount() == 0 && ms->GetCount() == 0 && Init(CurrentMonth()) != 0)
            return false;
        std::string report;
        const bool listsFilled = core_.DeclarableLines(
            report,
            [](int txzt) -> const char* {
                return txzt == 3 ? kReliefDiffersText : txzt == 1 ? "所得项目的减免附表未填写。" : nullptr;
            },
            [](int txzt) -> const char* { return txzt == 3 ? kExemptDiffersText : nullptr; });
        if (!listsFilled)
            return false;
        if (report.empty())
            return true;
        const std::string head = std::string(51, '=') + "\r\n减免信息数据校验失败，详细错误信息如下：\r\n" +
                                 std::string(51, '=') + "\r\n";
        const std::string file = WriteReportFile(head + report);
        error_->Clear();
        error_->SetError(2, file);
        return false;
    } catch (const std::exception& e) {
        core_.Fail("GetCanDeclare", e);
        return false;
    }
}

int TKWO_YKYJ_JMXXManager::ClearZeroList() {
    return core_.ClearOrphans();
}

// ---- spreadsheets

int TKWO_YKYJ_JMXXManager::ImportJMFromFile(const std::string& fileName, Ref<IKWO_YKYJ_JMSummarys>& summaries,
                                            IProgressView* progress) {
    try {
        return core_.Import(fileName, summaries, progress, [this](JMImportContext& context) {
            context.agent = ReliefAgentId();
            context.month = CurrentMonth();
            context.checkQuota = [this](IKWO_YKYJ_JMSummary* s, IKWO_YKYJ_JMSummarys* pending,
                                        Amount& quota) { return CheckCJLSGLJMSE(s, pending, quota); };
            return true;
        });
    } catch (const std::exception& e) {
        const std::string text = e.what();
        TraceError("[" + TraceName("ImportJMFromFile") + "]" + text);
        error_->SetError(1000001, text);
        return -1;
    }
}

int TKWO_YKYJ_JMXXManager::ExportObjects(IKWO_YKYJ_JMSummarys* jmSummarys, IKWO_YKYJ_JMSummarys* msSummarys,
                                         const std::string& fileName) {
    TraceScope scope(TraceName("ExportObjects"));
    try {
        return core_.ExportSummarys(jmSummarys, msSummarys, fileName);
    } catch (const std::exception& e) {
        TraceError("[" + TraceName("ExportObjects") + "]" + e.what());
        error_->SetError(1000001, e.what());
        return -1;
    }
}

int TKWO_YKYJ_JMXXManager::ExportTemplate(const std::string& fileName, IProgressView* progress) {
    TraceScope scope(TraceName("ExportTemplate"));
    error_->Clear();
    if (fileName.empty())
        return -1;
    Ref<IProgressView> view = ProgressViewOrDefault(progress);
    view->Start(kReliefTemplateDownloadingText, 100, "进度");
    int result = -1;
    try {
        namespace fs = std::filesystem;
        const std::string stock = GetSubAppInfo()->GetPath() + "Help/zy/减免事项导入.xlsx";
        std::error_code ec;
        if (!fs::copy_file(stock, fileName, fs::copy_options::overwrite_existing, ec) || ec) {
            fs::remove(fileName, ec);
            error_->SetError(1, kReliefTemplateDownloadFailureText);
            view->Finish();
            return -1;
        }
        view->SetPosition(30);
        // The service never overwrites the file it read: the stock template is filled and saved over
        // the copy.
        IExcelService* excel = GetDefaultExcelService();
        excel->Clear();
        if (excel->LoadFromFile(stock) && excel->SetActiveSheet(1)) {
            Ref<IExcelSheet> sheet = excel->GetActiveSheet();
            int row = 2;
            for (const char* sdxm : kJMTemplateIncomeItems) {
                std::string message;
                if (!WriteJMXXToExcel(sheet.get(), kJMFS_JMSE, sdxm, row, message))
                    error_->SetError(1, message);
            }
            excel->SetActiveSheet(0);
            if (excel->SaveToFile(fileName)) {
                result = 0;
            } else {
                TraceError("[" + TraceName("WriteTemplateToFile") + "]写文件失败 AFilePath = " + fileName);
                error_->SetError(1, kFileWriteFailedText);
            }
        }
        excel->Clear();
    } catch (const std::exception& e) {
        TraceError("[" + TraceName("ExportTemplate") + "]" + e.what());
        error_->SetError(1000001, e.what());
        result = -1;
    }
    view->Finish();
    return result;
}

}  // namespace kwo

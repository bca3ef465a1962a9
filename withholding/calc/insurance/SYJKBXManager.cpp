#include "withholding/calc/insurance/SYJKBXManager.h"

#include <stdexcept>
#include <unordered_set>

#include "framework/core/TextCodec.h"
#include "framework/dictionaries/CodeDictAccess.h"
#include "framework/module/Trace.h"
#include "framework/records/DefaultProgressView.h"
#include "framework/records/RecordCreators.h"
#include "withholding/calc/insurance/InsuranceSheets.h"
#include "withholding/calc/insurance/SYJKBXItem.h"

namespace kwo {

using namespace insurance;

namespace {

constexpr const char* kClass = "TKWO_YKYJ_SYJKBXManager";
constexpr const char* kDbFailure = "执行数据库操作失败，请联系服务商。";

std::string Op(const char* operation) {
    return std::string(kClass) + "." + operation;
}

// The income rows' health insurance totals per payee of an agent and month.
constexpr const char* kSummarySQL =
    "SELECT NSRID, SUM(SYJKBX) + 0.00 AS BXHJ FROM ("
    "SELECT NSRID, SYJKBX FROM KWO_YKYJ_FGZXJB WHERE KJYWRID = :KJYWRID AND SDYF = :SDYF AND SYJKBX <> 0 "
    "UNION ALL SELECT NSRID, SYJKBX FROM KWO_YKYJ_GZXJB WHERE KJYWRID = :KJYWRID AND SDYF = :SDYF AND SYJKBX "
    "<> 0 "
    "UNION ALL SELECT NSRID, SYJKBX FROM KWO_YKYJ_QNJMXB WHERE KJYWRID = :KJYWRID AND SDYF = :SDYF AND "
    "SYJKBX <> 0 "
    "UNION ALL SELECT NSRID, SYJKBX FROM KWO_YKYJ_JCLDHTYCXBCB WHERE KJYWRID = :KJYWRID AND SDYF = :SDYF "
    "AND SYJKBX <> 0 "
    "UNION ALL SELECT NSRID, SYJKBX FROM KWO_YKYJ_NJLQMXB WHERE KJYWRID = :KJYWRID AND SDYF = :SDYF AND "
    "SYJKBX <> 0"
    ") GROUP BY NSRID";

constexpr const char* kDeleteGroupSQL =
    "DELETE FROM KWO_YKYJ_SYJKBXMXB WHERE KJYWRID = :KJYWRID AND NSRID = :NSRID AND SDYF = :SDYF";

// The month a zero-list group was loaded for: its rows' month.
std::string GroupMonth(IKWO_YKYJ_SYJKBXSummaryItem* summary) {
    Ref<IKWO_YKYJ_SYJKBXItem> first = summary->GetSYJKBXItems()->GetSYJKBXItem(0);
    return first ? first->GetSDYF() : std::string();
}

}  // namespace

TKWO_YKYJ_SYJKBXManager::TKWO_YKYJ_SYJKBXManager()
    : error_(NewErrorInfo()),
      summaries_(new TKWO_YKYJ_SYJKBXSummaryItems),
      zeroList_(new TKWO_YKYJ_SYJKBXSummaryItems) {}

TKWO_YKYJ_SYJKBXManager::~TKWO_YKYJ_SYJKBXManager() {
    summaries_->Clear();
    zeroList_->Clear();
}

Ref<IKWO_YKYJ_SYJKBXItem> TKWO_YKYJ_SYJKBXManager::NewItem() {
    return Ref<IKWO_YKYJ_SYJKBXItem>(new TKWO_YKYJ_SYJKBXItem);
}
Ref<IKWO_YKYJ_SYJKBXItems> TKWO_YKYJ_SYJKBXManager::NewItems() {
    return Ref<IKWO_YKYJ_SYJKBXItems>(new TKWO_YKYJ_SYJKBXItems);
}
Ref<IKWO_YKYJ_SYJKBXSummaryItems> TKWO_YKYJ_SYJKBXManager::NewSummaryItems() {
    return Ref<IKWO_YKYJ_SYJKBXSummaryItems>(new TKWO_YKYJ_SYJKBXSummaryItems);
}
Ref<IKWO_YKYJ_SYJKBXSummaryItem> TKWO_YKYJ_SYJKBXManager::NewSummaryItem() {
    return Ref<IKWO_YKYJ_SYJKBXSummaryItem>(new TKWO_YKYJ_SYJKBXSummaryItem);
}
Ref<IKWO_YKYJ_SYJKBXQueryCondition> TKWO_YKYJ_SYJKBXManager::NewQueryCondition() {
    return Ref<IKWO_YKYJ_SYJKBXQueryCondition>(new TKWO_YKYJ_SYJKBXQueryCondition);
}

void TKWO_YKYJ_SYJKBXManager::Fail(const char* operation, const std::exception& e) {
    const std::string text = "[" + Op(operation) + "]" + e.what();
    TraceError(text);
    error_->SetError(1000001, text);
}

int TKWO_YKYJ_SYJKBXManager::Init(const std::string& month, int, bool carryForward) {
    TraceScope trace(Op("Init"));
    try {
        // Each load names only its own month's payees: a list left from another month would have
        // ClearZeroList delete groups that are valid now.
        zeroList_->Clear();
        if (!LoadSYJKBXSummarys(summaries_.get(), month))
            return -1;
        Ref<IKWO_YKYJ_SYJKBXItems> items = LoadSYJKBXMXItems(month);
        if (!items)
            return -1;
        return DealWithSYJKBXMXItems(items.get(), carryForward, month) ? 0 : -1;
    } catch (const std::exception& e) {
        Fail("Init", e);
        return -1;
    }
}

bool TKWO_YKYJ_SYJKBXManager::LoadSYJKBXSummarys(IKWO_YKYJ_SYJKBXSummaryItems* list,
                                                 const std::string& month) {
    TraceScope trace(Op("LoadSYJKBXSummarys"));
    std::string reason;
    Ref<IDBQuery> q = OpenQuery(kSummarySQL, {{"KJYWRID", CurrentAgentId()}, {"SDYF", month}}, reason);
    if (!q) {
        error_->SetError(1, "查询商业健康保险信息失败。");
        return false;
    }
    list->Clear();
    for (; !q->IsEof(); q->Next()) {
        Ref<IDBFields> f = q->GetFields();
        Ref<INsrItem> payee = payees_.Find(f->FieldByName("NSRID")->AsString());
        if (!payee)
            continue;
        Ref<IKWO_YKYJ_SYJKBXSummaryItem> s = NewSummaryItem();
        s->SetKJYWRID(CurrentAgentId());
        s->SetNsrItem(payee.get());
        s->SetBXHJ(f->FieldByName("BXHJ")->AsCurrency());
        list->Add(s.get());
    }
    return true;
}

Ref<IKWO_YKYJ_SYJKBXItems> TKWO_YKYJ_SYJKBXManager::LoadSYJKBXMXItems(const std::string& month) {
    TraceScope trace(Op("LoadSYJKBXMXItems"));
    std::string reason;
    Ref<IDBQuery> q = OpenQuery("SELECT * FROM KWO_YKYJ_SYJKBXMXB WHERE KJYWRID = :KJYWRID AND SDYF = :SDYF",
                                {{"KJYWRID", CurrentAgentId()}, {"SDYF", month}}, reason);
    if (!q) {
        error_->SetError(1, "查询商业健康保险明细数据失败。");
        return {};
    }
    return DoGetSYJKBXMXItemsFromQuery(q.get());
}

Ref<IKWO_YKYJ_SYJKBXItems> TKWO_YKYJ_SYJKBXManager::DoGetSYJKBXMXItemsFromQuery(IDBQuery* q) {
    Ref<IKWO_YKYJ_SYJKBXItems> items = NewItems();
    for (q->First(); !q->IsEof(); q->Next()) {
        Ref<IDBFields> f = q->GetFields();
        Ref<INsrItem> payee = payees_.Find(f->FieldByName("NSRID")->AsString());
        if (!payee)
            continue;
        Ref<IKWO_YKYJ_SYJKBXItem> row = NewItem();
        row->SetKJYWRID(CurrentAgentId());
        row->SetNsrItem(payee.get());
        row->SetSYSBM(f->FieldByName("SYSBM")->AsString());
        row->SetSDYF(f->FieldByName("SDYF")->AsString());
        row->SetQSRQ(f->FieldByName("QSRQ")->AsDateTime());
        row->SetZZRQ(f->FieldByName("ZZRQ")->AsDateTime());
        row->SetNDBF(f->FieldByName("NDBF")->AsCurrency());
        row->SetYDBF(f->FieldByName("YDBF")->AsCurrency());
        row->SetBQKCJE(f->FieldByName("BQKCJE")->AsCurrency());
        row->SetBDSXRQ(f->FieldByName("BDSXRQ")->AsDateTime());
        row->SetLSID(f->FieldByName("LSID")->AsString());
        row->SetBZ(f->FieldByName("BZ")->AsString());
        row->SetSJLY(f->FieldByName("SJLY")->AsInteger());
        items->Add(row.get());
    }
    return items;
}

bool TKWO_YKYJ_SYJKBXManager::DealWithSYJKBXMXItems(IKWO_YKYJ_SYJKBXItems* items, bool carryForward,
                                                    const std::string& month) {
    TraceScope trace(Op("DealWithSYJKBXMXItems"));
    for (int i = 0; i < items->GetCount(); ++i) {
        Ref<IKWO_YKYJ_SYJKBXItem> row = items->GetSYJKBXItem(i);
        const std::string nsrid = row->GetNsrItem()->GetNSRID();
        Ref<IKWO_YKYJ_SYJKBXSummaryItem> s = summaries_->Find(nsrid);
        if (!s)
            s = zeroList_->Find(nsrid);
        if (!s) {
            s = NewSummaryItem();
            s->SetKJYWRID(CurrentAgentId());
            s->SetNsrItem(row->GetNsrItem().get());
            zeroList_->Add(s.get());
        }
        s->GetSYJKBXItems()->Add(row.get());
    }
    if (!carryForward)
        return true;
    Ref<IKWO_YKYJ_SYJKBXSummaryItems> carried = NewSummaryItems();
    for (int i = 0; i < summaries_->GetCount(); ++i) {
        Ref<IKWO_YKYJ_SYJKBXSummaryItem> s = summaries_->GetSummaryItem(i);
        if (s->GetSYJKBXItems()->GetCount() > 0)
            continue;
        Ref<IKWO_YKYJ_SYJKBXItems> recent = LoadRecentRecord(s->GetNsrItem().get(), month);
        if (!recent)
            continue;
        Ref<IKWO_YKYJ_SYJKBXSummaryItem> copy = NewSummaryItem();
        copy->Assign(s.get());
        copy->GetSYJKBXItems()->AssignItems(recent.get());
        std::string field;
        if (VerifyObject(copy.get(), field, true) == 0)
            carried->Add(copy.get());
    }
    if (carried->GetCount() > 0 && SaveObjects(carried.get(), "", nullptr) == -1) {
        error_->SetError(1, "初始化商业健康保险失败。");
        return false;
    }
    return true;
}

Ref<IKWO_YKYJ_SYJKBXItems> TKWO_YKYJ_SYJKBXManager::LoadRecentRecord(INsrItem* payee,
                                                                     const std::string& month) {
    TraceScope trace(Op("LoadRecentRecord"));
    std::string reason;
    // The latest month strictly within the eleven months before.
    Ref<IDBQuery> q = OpenQuery(
        "SELECT * FROM KWO_YKYJ_SYJKBXMXB WHERE KJYWRID = :KJYWRID AND NSRID = :NSRID AND SDYF = "
        "(SELECT MAX(SDYF) FROM KWO_YKYJ_SYJKBXMXB WHERE KJYWRID = :KJYWRID AND NSRID = :NSRID "
        "AND SDYF < :SDYF AND SDYF > :EARLIEST)",
        {{"KJYWRID", CurrentAgentId()},
         {"NSRID", payee->GetNSRID()},
         {"SDYF", month},
         {"EARLIEST", YearBefore(month)}},
        reason);
    if (!q) {
        error_->SetError(1, "查询商业健康保险明细历史数据失败。");
        return {};
    }
    Ref<IKWO_YKYJ_SYJKBXItems> items = DoGetSYJKBXMXItemsFromQuery(q.get());
    if (items->GetCount() == 0)
        return {};
    const DateTime first = MonthFirstDay(month), last = MonthLastDay(month);
    for (int i = 0; i < items->GetCount(); ++i) {
        Ref<IKWO_YKYJ_SYJKBXItem> row = items->GetSYJKBXItem(i);
        row->SetSDYF(month);
        row->SetQSRQ(first);
        row->SetZZRQ(last);
    }
    return items;
}

int TKWO_YKYJ_SYJKBXManager::DoSaveObject(IKWO_YKYJ_SYJKBXSummaryItem* summary) {
    TraceScope trace(Op("DoSaveObject"));
    try {
        Ref<IDBMechanism> db = Database();
        Transaction tx(db.get());
        const std::string nsrid = summary->GetNsrItem()->GetNSRID();
        std::string reason;
        if (!Execute(kDeleteGroupSQL,
                     {{"KJYWRID", CurrentAgentId()}, {"NSRID", nsrid}, {"SDYF", CurrentMonth()}}, reason)) {
            error_->SetError(1, "删除商业健康保险明细数据失败。");
            return -1;
        }
        Ref<IKWO_YKYJ_SYJKBXItems> items = summary->GetSYJKBXItems();
        for (int i = 0; i < items->GetCount(); ++i) {
            Ref<IKWO_YKYJ_SYJKBXItem> row = items->GetSYJKBXItem(i);
            if (!Execute(
                    "INSERT INTO KWO_YKYJ_SYJKBXMXB (KJYWRID, SYSBM, SDYF, NSRID, QSRQ, ZZRQ, BZ, NDBF, "
                    "YDBF, "
                    "BQKCJE, BDSXRQ, SJLY, LSID) VALUES (:KJYWRID, :SYSBM, :SDYF, :NSRID, :QSRQ, :ZZRQ, :BZ, "
                    ":NDBF, :YDBF, :BQKCJE, :BDSXRQ, :SJLY, :LSID)",
                    {{"KJYWRID", CurrentAgentId()},
                     {"SYSBM", row->GetSYSBM()},
                     {"SDYF", row->GetSDYF()},
                     {"NSRID", nsrid},
                     {"QSRQ", row->GetQSRQ().DateText()},
                     {"ZZRQ", row->GetZZRQ().DateText()},
                     {"BZ", row->GetBZ()},
                     {"NDBF", row->GetNDBF()},
                     {"YDBF", row->GetYDBF()},
                     {"BQKCJE", row->GetBQKCJE()},
                     {"BDSXRQ", row->GetBDSXRQ().DateText()},
                     {"SJLY", row->GetSJLY()},
                     {"LSID", row->GetLSID()}},
                    reason)) {
                error_->SetError(1, "新增商业健康保险明细数据失败。");
                return -1;
            }
        }
        if (!tx.Commit()) {
            error_->SetError(1000002, kDbFailure);
            return -1;
        }
        return 0;
    } catch (const std::exception& e) {
        Fail("DoSaveObject", e);
        return -1;
    }
}

void TKWO_YKYJ_SYJKBXManager::TakeOver(IKWO_YKYJ_SYJKBXSummaryItem* saved) {
    if (Ref<IKWO_YKYJ_SYJKBXSummaryItem> mine = summaries_->Find(saved->GetNsrItem()->GetNSRID())) {
        if (!SameObject(mine.get(), saved))
            mine->Assign(saved);
    } else {
        summaries_->Add(saved);
    }
}

int TKWO_YKYJ_SYJKBXManager::SaveObject(IKWO_YKYJ_SYJKBXSummaryItem* summary) {
    TraceScope trace(Op("SaveObject"));
    if (DoSaveObject(summary) != 0)
        return -1;
    TakeOver(summary);
    return 0;
}

int TKWO_YKYJ_SYJKBXManager::SaveObjects(IKWO_YKYJ_SYJKBXSummaryItems* list, const std::string&,
                                         IProgressView* view) {
    TraceScope trace(Op("SaveObjects"));
    Ref<IProgressView> progress = ProgressViewOrDefault(view);
    try {
        Ref<IDBMechanism> db = Database();
        Transaction tx(db.get());
        const int count = list->GetCount();
        progress->Show();
        progress->SetMax(count);
        for (int i = 0; i < count; ++i) {
            progress->SetText(IErrorInfo::FormatText("正在保存[%d/%d]", i + 1, count));
            progress->SetPosition(i);
            if (DoSaveObject(list->GetSummaryItem(i).get()) != 0) {
                error_->SetError(1000001, "批量修改商业健康保险保存时失败。");
                tx.Rollback();
                progress->Finish();
                return -1;
            }
        }
        if (!tx.Commit()) {
            error_->SetError(1000002, kDbFailure);
            progress->Finish();
            return -1;
        }
        progress->Finish();
        for (int i = 0; i < count; ++i)
            TakeOver(list->GetSummaryItem(i).get());
        return 0;
    } catch (const std::exception& e) {
        Fail("SaveObjects", e);
        progress->Finish();
        return -1;
    }
}

std::string TKWO_YKYJ_SYJKBXManager::CheckFoundSYSBH(const std::string& nsrid, const std::string& sysbm,
                                                     const std::string& month) {
    TraceScope trace(Op("CheckFoundSYSBH"));
    try {
        std::string reason;
        // Every agent's payees in their normal state of the month: a policy belongs to one person.
        Ref<IDBQuery> q = OpenQuery(
            "SELECT A.NSRID FROM KWO_YKYJ_SYJKBXMXB A, NSRJCXXBDB B WHERE A.NSRID = B.NSRID AND A.SDYF >= "
            "B.SDYF "
            "AND A.SDYF <= B.BDYF AND B.NSRZT = 0 AND A.SYSBM = :SYSBM AND A.SDYF = :SDYF AND A.NSRID <> "
            ":NSRID",
            {{"SYSBM", sysbm}, {"SDYF", month}, {"NSRID", nsrid}}, reason);
        if (!q) {
            error_->SetError(1000002, kDbFailure);
            return {};
        }
        if (q->IsEof())
            return {};
        Ref<INsrItem> other = payees_.Find(q->GetFields()->FieldByName("NSRID")->AsString());
        return other ? other->GetXM() : std::string();
    } catch (const std::exception& e) {
        Fail("CheckFoundSYSBH", e);
        return {};
    }
}

int TKWO_YKYJ_SYJKBXManager::VerifyObject(IKWO_YKYJ_SYJKBXItem* item, std::string& message, bool checkCode,
                                          std::string& field) {
    TraceScope trace(Op("VerifyObject"));
    try {
        if (item->Verify(field, message, 0) == -1)
            return -1;
        if (checkCode) {
            const std::string name =
                CheckFoundSYSBH(item->GetNsrItem()->GetNSRID(), item->GetSYSBM(), item->GetSDYF());
            if (!name.empty()) {
                message = IErrorInfo::FormatText("税优识别码[%s]已经被姓名[%s]使用，不允许重复添加，请修改。",
                                                 item->GetSYSBM(), name);
                return -1;
            }
        }
        const Amount cap = GetZHCSCodeDict()->GetSYJKBXKCSX();
        if (cap < item->GetBQKCJE()) {
            message = IErrorInfo::FormatText(
                "姓名：%s  证照类型：%s  证照号码：%s "
                "你填写的【商业健康保险费】超过上限[%s]元，请确认是否已正确填写？",
                item->GetXM(), KindName(item->GetZZLX()), item->GetZZHM(), PlainNumber(cap));
            return 1;
        }
        return 0;
    } catch (const std::exception& e) {
        Fail("VerifyObject", e);
        message = error_->GetErrorMsg();
        return -1;
    }
}

int TKWO_YKYJ_SYJKBXManager::VerifyObject(IKWO_YKYJ_SYJKBXSummaryItem* summary, std::string& field,
                                          bool checkCode) {
    TraceScope trace(Op("VerifyObject"));
    try {
        field.clear();
        Ref<IKWO_YKYJ_SYJKBXItems> items = summary->GetSYJKBXItems();
        if (items->GetCount() == 0) {
            error_->SetError(1, "商业健康保险附表未填写完整，请补充完整后再进行申报。");
            return -1;
        }
        std::unordered_set<std::string> codes;
        for (int i = 0; i < items->GetCount(); ++i) {
            Ref<IKWO_YKYJ_SYJKBXItem> row = items->GetSYJKBXItem(i);
            const std::string n = std::to_string(i + 1);
            std::string message, rowField;
            if (VerifyObject(row.get(), message, checkCode, rowField) == -1) {
                field = rowField + n;
                error_->SetError(1, message);
                return -1;
            }
            if (!codes.insert(AsciiUpper(row->GetSYSBM())).second) {
                field = "SYSBM" + n;
                error_->SetErrorFmt(1, "税优识别码【%s】已存在，不允许重复添加。", row->GetSYSBM());
                return -1;
            }
        }
        if (summary->GetBXHJ() != summary->GetItemsBQKCJE()) {
            field = "BQKCJE";
            error_->SetError(1, "总商业健康保险费与商业健康保险附表中本期扣除总金额不一致，请修改。");
            return -1;
        }
        const Amount monthly = Amount::FromYuan(200);
        if (summary->GetBXHJ() > monthly) {
            field = "BQKCJE";
            error_->SetError(1, "当前月份商业保险之和超过" + monthly.Format(2) + "，请注意。");
            return 1;
        }
        return 0;
    } catch (const std::exception& e) {
        Fail("VerifyObject", e);
        return -1;
    }
}

bool TKWO_YKYJ_SYJKBXManager::GetCanDeclare() {
    TraceScope trace(Op("GetCanDeclare"));
    try {
        // A month that did not load cannot be called complete; the load's reason stays in the error info.
        if (Init(CurrentMonth(), 0, false) != 0)
            return false;
        std::string report;
        for (int i = 0; i < summaries_->GetCount(); ++i) {
            Ref<IKWO_YKYJ_SYJKBXSummaryItem> s = summaries_->GetSummaryItem(i);
            std::string field;
            if (VerifyObject(s.get(), field, false) != -1)
                continue;
            Ref<INsrItem> p = s->GetNsrItem();
            report += "\r\n" +
                      IErrorInfo::FormatText("证照类型【%s】证照号码【%s】 姓名【%s】：",
                                             KindName(p->GetZZLX()), p->GetZZHM(), p->GetXM()) +
                      error_->GetErrorMsg() + "\r\n";
        }
        if (report.empty())
            return true;
        report = std::string(kReportRule) + "商业健康保险数据校验失败，详细错误信息如下：\r\n" + kReportRule +
                 report;
        error_->Clear();
        error_->SetError(2, WriteReportFile(report));
        return false;
    } catch (const std::exception& e) {
        Fail("GetCanDeclare", e);
        return false;
    }
}

int TKWO_YKYJ_SYJKBXManager::ClearZeroList() {
    TraceScope trace(Op("ClearZeroList"));
    try {
        Ref<IDBMechanism> db = Database();
        Transaction tx(db.get());
        for (int i = 0; i < zeroList_->GetCount(); ++i) {
            Ref<IKWO_YKYJ_SYJKBXSummaryItem> s = zeroList_->GetSummaryItem(i);
            std::string reason;
            // The group of the month it was loaded for, not of whatever month is current now.
            if (!Execute(kDeleteGroupSQL,
                         {{"KJYWRID", CurrentAgentId()},
                          {"NSRID", s->GetNsrItem()->GetNSRID()},
                          {"SDYF", GroupMonth(s.get())}},
                         reason)) {
                error_->SetError(1, "删除商业健康保险明细数据失败。");
                return -1;
            }
        }
        if (!tx.Commit()) {
            error_->SetError(1000002, kDbFailure);
            return -1;
        }
        zeroList_->Clear();
        return 0;
    } catch (const std::exception& e) {
        Fail("ClearZeroList", e);
        return -1;
    }
}

bool TKWO_YKYJ_SYJKBXManager::CheckSYJKBXExist() {
    TraceScope trace(Op("CheckSYJKBXExist"));
    try {
        std::string reason;
        Ref<IDBQuery> q =
            OpenQuery("SELECT 1 FROM KWO_YKYJ_SYJKBXMXB WHERE KJYWRID = :KJYWRID AND SDYF = :SDYF LIMIT 0, 1",
                      {{"KJYWRID", CurrentAgentId()}, {"SDYF", CurrentMonth()}}, reason);
        if (!q) {
            error_->SetError(1, "查询商业健康保险明细表失败。");
            return false;
        }
        return !q->IsEof();
    } catch (const std::exception& e) {
        Fail("CheckSYJKBXExist", e);
        return false;
    }
}

int TKWO_YKYJ_SYJKBXManager::ImportObjectsFromFile(const std::string& fileName,
                                                   Ref<IKWO_YKYJ_SYJKBXSummaryItems>& summaries,
                                                   IProgressView* view) {
    TraceScope trace(Op("ImportObjectsFromFile"));
    try {
        return ImportSYJKBXSheet(*this, payees_, fileName, summaries, view);
    } catch (const std::exception& e) {
        TraceError("[" + Op("ImportObjectsFromFile") + "]" + e.what());
        error_->SetError(1000001, e.what());
        return -1;
    }
}

int TKWO_YKYJ_SYJKBXManager::ExportObjectsToFile(const std::string& fileName, IKWO_YKYJ_SYJKBXItems* items,
                                                 IProgressView* view) {
    TraceScope trace(Op("ExportObjectsToFile"));
    try {
        return ExportSYJKBXSheet(*error_, fileName, items, view);
    } catch (const std::exception& e) {
        TraceError("[" + Op("ExportObjectsToFile") + "]" + e.what());
        error_->SetError(1000001, e.what());
        return -1;
    }
}

}  // namespace kwo

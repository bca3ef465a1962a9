#include "payment/bizsettlecore/SCJYTaxPayManager.h"

#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/corehub/GlobalVarsIntf.h"
#include "framework/module/ServiceLocator.h"
#include "framework/module/SqlFormat.h"
#include "framework/module/Trace.h"
#include "framework/records/DefaultProgressView.h"
#include "framework/records/RecordCreators.h"
#include "framework/records/ServiceTexts.h"
#include "framework/services/TesseraIntf.h"
#include "outside/hdxx/HDXXManagerIntf.h"
#include "payment/PaymentTexts.h"
#include "payment/bizsettlecore/TaxPayItem.h"
#include "payment/settlecore/SettleSupport.h"

namespace kwo {

using nlohmann::json;

namespace {

const char* const kInvestorTables[] = {"", "SCJY_YJSB_TZZXX", "SCJY_NDSB_CZZS_TZZXX"};

// Every non-null column of the current row into the object's property of the same name.
void CopyColumns(IDBRecord* row, IBusinessObject* target) {
    for (int i = 0; i < row->GetCount(); ++i) {
        Ref<IDBValue> v = row->GetField(i);
        if (!v->IsNull() && target->PropExists(v->GetFieldName()))
            target->SetPropTextByName(v->GetFieldName(), v->AsString());
    }
}

std::string DateOrEmpty(DateTime value) {
    return value.IsEmptyDate() ? "" : value.DateText();
}

// The last day of the month before today's, "yyyy-MM-dd".
std::string EndOfLastMonth() {
    const DateTime today = DateTime::Today();
    return today.AddDays(-today.Day()).DateText();
}

// The payment row's columns beside its keys, in their stored order, each with its value as a literal.
std::vector<std::pair<const char*, std::string>> PaymentColumns(ITaxPayItem* item, int bblb) {
    return {{"SKSSQQ", FormatSQL("%q", {DateOrEmpty(item->GetSKSSQQ())})},
            {"SKSSQZ", FormatSQL("%q", {DateOrEmpty(item->GetSKSSQZ())})},
            {"BLB", FormatSQL("%d", {item->GetBLB()})},
            {"JKRQ", FormatSQL("%q", {DateOrEmpty(item->GetJKRQ())})},
            {"JKQX", FormatSQL("%q", {DateOrEmpty(item->GetJKQX())})},
            {"JKXX", FormatSQL("%q", {item->GetJKXX()})},
            {"SDYF", FormatSQL("%q", {item->GetSDYF()})},
            {"DZSPHM", FormatSQL("%q", {item->GetDZSPHM()})},
            {"KKFHDM", FormatSQL("%q", {item->GetKKFHDM()})},
            {"KKFHMC", FormatSQL("%q", {item->GetKKFHMC()})},
            {"YZPZXH", FormatSQL("%q", {item->GetYZPZXH()})},
            {"BBLB", FormatSQL("%d", {bblb})},
            {"YBLSH", FormatSQL("%q", {item->GetYBLSH()})},
            {"YBTSKXH", FormatSQL("%q", {item->GetYBTSKXH()})},
            {"SKSSSWJGDM", FormatSQL("%q", {item->GetSKSSSWJGDM()})},
            {"VERSION", FormatSQL("%q", {item->GetVERSION()})},
            {"ZNJ", FormatSQL("%16.4f", {item->GetZNJ()})},
            {"ZNTS", FormatSQL("%d", {item->GetZNTS()})},
            {"SJSE", FormatSQL("%16.4f", {item->GetSJSE()})}};
}

}  // namespace

TSCJYTaxPayManager::TSCJYTaxPayManager() : error_(NewErrorInfo()) {}

int TSCJYTaxPayManager::Agent() {
    Ref<IKjywrInfo> agent = GetKjywrInfo();
    if (!agent)
        throw std::runtime_error(kNoCurrentAgentText);
    return agent->GetKJYWRID();
}

int TSCJYTaxPayManager::Guarded(const char* step, const std::function<int()>& body, int failure) {
    return settle::Guarded(error_.get(), Where(step), body, failure);
}

int TSCJYTaxPayManager::GuardedShown(const char* step, bool present, IProgressView* progress,
                                     const char* text, int position,
                                     const std::function<int(IProgressView*)>& body) {
    return settle::GuardedShown(error_.get(), Where(step), present, progress, text, position, body);
}

bool TSCJYTaxPayManager::Exec(const std::string& sql) {
    Ref<IDBCommand> cmd = GetDBMechanism()->NewCommand();
    if (cmd->ExecSQL(sql))
        return true;
    TraceSQLError(sql, cmd->GetLastErrorText());
    return false;
}

int TSCJYTaxPayManager::InTransaction(const std::function<int()>& steps) {
    Ref<IDBMechanism> db = GetDBMechanism();
    db->BeginTrans();
    int result = -1;
    try {
        result = steps();
    } catch (...) {
        db->RollbackTrans();
        throw;
    }
    if (result == 0)
        db->CommitTrans();
    else
        db->RollbackTrans();
    return result;
}

Ref<ITZZXXItem> TSCJYTaxPayManager::Assessed(ITaxPayItem* item, const char* step) {
    static IHDXXManager* cell = nullptr;
    Ref<ISCJYTZZXX> investor = item->Investor();
    Ref<ITZZXXItem> row = Ref<IHDXXManager>(GetCachedService(cell, "创建核定信息接口失败！"))
                              ->GetInvestorHDXX(investor->GetZZLX(), investor->GetZZHM());
    if (!row)
        TraceError("[" + Where(step) + "] + 投资人在核定信息找不到ZZLX:" +
                   std::to_string(investor->GetZZLX()) + ";ZZHM:" + investor->GetZZHM());
    return row;
}

bool TSCJYTaxPayManager::Post(const char* service, const std::string& body, std::string& answer,
                              const char* step) {
    answer.clear();
    Ref<IWireLink> wire = GetWireLinkJson();
    Ref<INetInfo> request = wire->NewNetInfo(service);
    if (!request) {
        error_->Assign(wire->GetErrorInfo().get());
        TraceError("[" + Where(step) + "]  " + error_->GetErrorMsg());
        return false;
    }
    request->SetRequestData(body);
    const int code = wire->HttpPost(request.get());
    answer = request->GetResponseData();
    if (code == 0)
        return true;
    error_->Assign(wire->GetErrorInfo().get());
    TraceError("[" + Where(step) + "]  " + error_->GetErrorMsg());
    return false;
}

void TSCJYTaxPayManager::SetErrorInfo(IErrorInfo* info) {
    if (info)
        error_ = Ref<IErrorInfo>(info);
}

Ref<ITaxPayItem> TSCJYTaxPayManager::NewTaxPayItem() {
    return Ref<ITaxPayItem>(new TTaxPayItem);
}
Ref<ITaxPayItems> TSCJYTaxPayManager::NewTaxPayItems() {
    return Ref<ITaxPayItems>(new TTaxPayItems);
}
Ref<ISCJYTaxPayXYItem> TSCJYTaxPayManager::NewXYItem() {
    return Ref<ISCJYTaxPayXYItem>(new TSCJYTaxPayXYItem);
}
Ref<ISCJYTaxPayXYItems> TSCJYTaxPayManager::NewXYItems() {
    return Ref<ISCJYTaxPayXYItems>(new TSCJYTaxPayXYItems);
}
Ref<ISCJYTaxPayCondition> TSCJYTaxPayManager::NewQueryCondition() {
    return Ref<ISCJYTaxPayCondition>(new TSCJYTaxPayCondition);
}

std::string TSCJYTaxPayManager::GetKKZTText(int state) {
    static const char* const texts[] = {"待缴款",   "缴款成功",          "缴款失败",
                                        "无需缴款", kPaymentFrozenState, kPaymentAwaitingFeedbackState};
    return state >= 0 && state <= 5 ? texts[state] : "";
}

std::string TSCJYTaxPayManager::InvestorTable(ITaxPayItem* item) {
    const int kind = item->GetBLB();
    return kind == blbJYSB || kind == blbNDHSQJ ? kInvestorTables[kind] : "";
}

int TSCJYTaxPayManager::LoadObjects(Ref<ITaxPayItems>& items, ISCJYTaxPayCondition* condition,
                                    IProgressView*) {
    return Guarded("LoadObjects", [&] {
        if (!items)
            items = NewTaxPayItems();
        items->Clear();
        if (!condition)
            return -1;
        const int kind = condition->GetDeclareKind();
        if (kind != blbNDHSQJ && LoadKind(items.get(), condition, blbJYSB) != 0)
            return 0;
        if (kind != blbJYSB && LoadKind(items.get(), condition, blbNDHSQJ) != 0)
            return 0;
        if (condition->GetWithAgreements())
            LoadXYObjects(items.get(), condition, nullptr);
        LoadPaymentRows(items.get(), "SCJY_WSJK", 1);
        LoadPaymentRows(items.get(), "SCJY_YLJK", 2);
        return 0;
    });
}

int TSCJYTaxPayManager::LoadKind(ITaxPayItems* items, ISCJYTaxPayCondition* condition, int kind) {
    TraceScope trace(Where(kind == blbJYSB ? "LoadYJSB" : "LoadCZZS"));
    const bool prepay = kind == blbJYSB;
    const int agent = Agent();
    const DateTime none = DateTime::NoDate();
    std::string sql =
        FormatSQL("SELECT * FROM %s WHERE  KJYWRID = %d AND SBZT = %d ", {kInvestorTables[kind], agent, 4});
    if (condition->GetPayTimeFrom() > none)
        sql += FormatSQL(" AND ((KKSJ >= %q AND KKSJ <= %q) or (KKSJ is null) or (KKSJ = '') or (KKSJ = %q))",
                         {condition->GetPayTimeFrom().DateTimeText(),
                          condition->GetPayTimeTo().DateTimeText(), none.DateTimeText()});
    if (condition->GetUnpaidOnly())
        sql += FormatSQL(" AND KKZT IN (%d, %d) ", {0, 2});
    else if (condition->GetPayState() != -1)
        sql += FormatSQL(" AND KKZT = %d", {condition->GetPayState()});
    Ref<IDBQuery> rows = GetDBMechanism()->NewQuery();
    if (!rows->OpenSQL(sql + " ORDER BY ROWID")) {
        TraceSQLError(sql, rows->GetLastErrorText());
        error_->SetError(1000002, kDatabaseFailureText);
        return -1;
    }
    const DateTime today = DateTime::Today();
    for (; !rows->IsEof(); rows->Next()) {
        Ref<IDBRecord> row = rows->GetFields();
        Ref<ITaxPayItem> item = NewTaxPayItem();
        item->SetBLB(kind);
        Ref<ISCJYDeclareInfo> info = item->GetDeclareInfo();
        Ref<ISCJYTZZXX> investor = info->GetTZZXX();
        CopyColumns(row.get(), item.get());
        CopyColumns(row.get(), investor.get());
        if (!prepay && !row->FieldByName("TZZJMFY")->IsNull())
            investor->SetTZZJCFY(row->FieldByName("TZZJMFY")->AsCurrency());

        std::string head =
            prepay ? FormatSQL("SELECT * FROM SCJY_YJSB_QYXX WHERE KJYWRID = %d AND ID = %d",
                               {agent, investor->GetID()})
                   : FormatSQL("SELECT * FROM SCJY_NDSB_CZZS_QYXX WHERE KJYWRID = %d AND ZSNF = %d",
                               {agent, investor->GetZSNF()});
        if (condition->GetUnpaidOnly()) {
            const std::string lastYear = std::to_string(today.Year() - 1) + "-12-31";
            head += prepay ? FormatSQL(" AND ENDDATE = %q", {EndOfLastMonth()})
                           : FormatSQL(" AND (ZSQ_Z = %q or ZSQ_Z = %q)", {EndOfLastMonth(), lastYear});
        } else if (condition->GetPeriodFrom() > none) {
            head += FormatSQL(
                prepay ? " AND BEGINDATE >= %q AND ENDDATE <= %q" : " AND ZSQ_Q >= %q AND ZSQ_Z <= %q",
                {condition->GetPeriodFrom().DateText(), condition->GetPeriodTo().DateText()});
        }
        Ref<IDBQuery> enterprise = GetDBMechanism()->NewQuery();
        if (!enterprise->OpenSQL(head)) {
            TraceSQLError(head, enterprise->GetLastErrorText());
            error_->SetError(1000002, kDatabaseFailureText);
            return -1;
        }
        // A missing or ambiguous enterprise row leaves the investor out.
        if (enterprise->GetRecordCount() != 1)
            continue;
        Ref<ISCJYQYXX> qyxx = info->GetQYXX();
        Ref<IDBRecord> e = enterprise->GetFields();
        CopyColumns(e.get(), qyxx.get());
        const char* from = prepay ? "BEGINDATE" : "ZSQ_Q";
        const char* to = prepay ? "ENDDATE" : "ZSQ_Z";
        qyxx->SetSKSSQQ(DateTime::Parse(e->FieldByName(from)->AsString()).value_or(DateTime()));
        qyxx->SetSKSSQZ(DateTime::Parse(e->FieldByName(to)->AsString()).value_or(DateTime()));
        info->SetQYID(qyxx->GetID());
        info->SetSBLB(kind);
        if (!prepay)
            info->SetNDSBLX(2);
        info->SetSBXH(investor->GetSBXH());
        if (prepay)
            item->SetYZPZXH(investor->GetSBLSH());
        items->Add(item.get());
    }
    return 0;
}

int TSCJYTaxPayManager::LoadXYObjects(ITaxPayItems* items, ISCJYTaxPayCondition* condition, IProgressView*) {
    return Guarded("LoadXYObjects", [&] {
        std::string sql = FormatSQL("SELECT * FROM SCJY_SFXY WHERE KJYWRID = %d ", {Agent()});
        if (condition && condition->GetAgreementSince() > DateTime::NoDate())
            sql += FormatSQL(" AND GXSJ>=%q ", {condition->GetAgreementSince().DateTimeText()});
        Ref<IDBQuery> rows = GetDBMechanism()->NewQuery();
        if (!rows->OpenSQL(sql + " ORDER BY SFXYID")) {
            TraceSQLError(sql, rows->GetLastErrorText());
            error_->SetError(1000002, kDatabaseFailureText);
            return -1;
        }
        for (int i = 0; items && i < items->GetCount(); ++i) {
            Ref<ITaxPayItem> item = items->GetTaxPayItem(i);
            Ref<ISCJYTZZXX> investor = item->Investor();
            Ref<ISCJYTaxPayXYItems> list = item->GetXYItems();
            list->Clear();
            for (rows->First(); !rows->IsEof(); rows->Next()) {
                Ref<IDBRecord> row = rows->GetFields();
                if (row->FieldByName("ZZLX")->AsInteger() != investor->GetZZLX() ||
                    row->FieldByName("ZZHM")->AsString() != investor->GetZZHM())
                    continue;
                Ref<ISCJYTaxPayXYItem> x = list->AddNew();
                CopyColumns(row.get(), x.get());
            }
        }
        return 0;
    });
}

int TSCJYTaxPayManager::LoadPaymentRows(ITaxPayItems* items, const char* table, int jklx) {
    const std::string step = jklx == 1 ? "LoadWSJKObjects" : "LoadYLJKObjects";
    TraceScope trace(Where(step.c_str()));
    const int agent = Agent();
    for (int i = 0; i < items->GetCount(); ++i) {
        Ref<ITaxPayItem> item = items->GetTaxPayItem(i);
        Ref<ISCJYTZZXX> investor = item->Investor();
        const std::string sql = FormatSQL("SELECT * FROM %s WHERE WYSBH = %q AND SBCS = %d AND KJYWRID = %d ",
                                          {table, investor->GetWYSBH(), investor->GetSBCS(), agent});
        Ref<IDBQuery> rows = GetDBMechanism()->NewQuery();
        if (!rows->OpenSQL(sql)) {
            TraceError("[" + Where(step.c_str()) + "]" + sql);
            return -1;
        }
        bool found = false;
        for (; !rows->IsEof(); rows->Next()) {
            CopyColumns(rows->GetFields().get(), item.get());
            found = true;
        }
        if (!found)
            continue;
        if (jklx == 1 && item->GetXYItems()->GetCount() > 0)
            item->SetPayXY(item->GetXYItems()->GetSCJYTaxPayXYItemFromSFXYID(item->GetSFXYID()).get());
        item->SetJKLX(jklx);
    }
    return 0;
}

int TSCJYTaxPayManager::UpdateWSJK(ITaxPayItem* item) {
    return UpdatePaymentRow(item, false);
}

int TSCJYTaxPayManager::UpdateYLJK(ITaxPayItem* item) {
    return UpdatePaymentRow(item, true);
}

int TSCJYTaxPayManager::UpdatePaymentRow(ITaxPayItem* item, bool unionPay) {
    const char* table = unionPay ? "SCJY_YLJK" : "SCJY_WSJK";
    TraceScope trace(Where(unionPay ? "UpdateYLJK" : "UpdateWSJK"));
    const int agent = Agent();
    Ref<ISCJYTZZXX> investor = item->Investor();
    const std::string wysbh = investor->GetWYSBH();
    Ref<IDBQuery> q = GetDBMechanism()->NewQuery();
    if (!q->OpenSQL(FormatSQL("SELECT 1 FROM %s WHERE KJYWRID = %d AND WYSBH = %q ", {table, agent, wysbh})))
        return -1;
    const int bblb = item->GetDeclareInfo()->GetSBLB();
    const std::vector<std::pair<const char*, std::string>> columns = PaymentColumns(item, bblb);
    std::string sql;
    if (q->IsEof()) {
        Ref<ISCJYTaxPayXYItem> agreement = item->GetPayXY();
        const int sfxyid = agreement ? agreement->GetSFXYID() : item->GetSFXYID();
        // The online payment row names its agreement; the union-pay row has none.
        std::string names = "KJYWRID, WYSBH, SBCS";
        std::string values = FormatSQL("%d, %q, %d", {agent, wysbh, investor->GetSBCS()});
        if (!unionPay) {
            names += ", SFXYID";
            values += FormatSQL(", %d", {sfxyid});
        }
        for (const auto& [name, value] : columns) {
            names += std::string(", ") + name;
            values += ", " + value;
        }
        sql = FormatSQL("INSERT INTO %s(%s)  VALUES (%s)", {table, names, values});
    } else {
        std::string sets = FormatSQL("SBCS=%d", {investor->GetSBCS()});
        for (const auto& [name, value] : columns)
            sets += std::string(", ") + name + "=" + value;
        sql = FormatSQL(" UPDATE %s SET %s  WHERE KJYWRID=%d AND WYSBH=%q ", {table, sets, agent, wysbh});
    }
    if (Exec(sql))
        return 0;
    TraceError("[" + Where(unionPay ? "UpdateYLJK" : "UpdateWSJK") + "]" + sql);
    return -1;
}

int TSCJYTaxPayManager::UpdateSBZB(ITaxPayItem* item) {
    TraceScope trace(Where("UpdateSBZB"));
    Ref<ISCJYTZZXX> investor = item->Investor();
    const std::string code = item->GetKKFHDM();
    int state = 2;
    std::string message;
    if (code == "000") {
        state = 1;
        char amount[64];
        std::snprintf(amount, sizeof amount, "%.2f", item->GetSJSE().ToDouble());
        message = "[" + investor->GetTZZXM() + "]缴款成功，扣款金额[" + amount + "]！\r\n";
    } else if (code.empty()) {
        state = 0;
    } else if (code == "003" || code == "004") {
        state = 5;
    } else {
        message = item->GetKKFHMC() + "\r\n";
    }
    const std::string table = InvestorTable(item);
    if (table.empty()) {
        error_->SetError(1000002, kDatabaseFailureText);
        return -1;
    }
    // The payment time is the time the declaration became paid; the other states keep it.
    const std::string paidAt = DateTime::Today().DateText() + " 00:00:00";
    const std::string where = FormatSQL(" WHERE KJYWRID=%d AND WYSBH=%q AND SBCS=%d",
                                        {Agent(), investor->GetWYSBH(), investor->GetSBCS()});
    const std::string sql = state == 1 ? FormatSQL("UPDATE %s SET KKZT=%d, KKSJ=%q", {table, state, paidAt})
                                       : FormatSQL("UPDATE %s SET KKZT=%d", {table, state});
    if (!Exec(sql + where)) {
        error_->SetError(1000002, kDatabaseFailureText);
        return -1;
    }
    investor->SetKKZT(state);
    if (state == 1)
        investor->SetKKSJ(paidAt);
    if (!message.empty())
        error_->SetErrorMsg(message);
    return 0;
}

int TSCJYTaxPayManager::SaveYLJKState(ITaxPayItem* item) {
    return Guarded("SaveYLJKState", [&] {
        if (!item)
            return -1;
        return InTransaction([&] { return UpdateYLJK(item) == 0 && UpdateSBZB(item) == 0 ? 0 : -1; });
    });
}

}  // namespace kwo

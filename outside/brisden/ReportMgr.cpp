#include "outside/brisden/ReportMgr.h"

#include "framework/core/ParamText.h"
#include "outside/tessera/BoundStatements.h"

namespace kwo::brisden {

int TTaxItemManager::LoadItems(const std::string& month, std::vector<TTaxItem>& items) {
    std::lock_guard lock(mutex_);
    items.clear();
    TContext c;
    if (!Context(c, error_))
        return -1;
    Ref<IDBQuery> q = OpenBound(*c.db,
                                "SELECT rowid, NSRID, SDXM, SRE, JCFY, YNSSDE, YNSE, JSBZ FROM " + table_ +
                                    " WHERE KJYWRID = :ID AND SDYF = :SDYF ORDER BY rowid",
                                {{"ID", std::to_string(c.agent)}, {"SDYF", month}}, error_);
    if (!q)
        return -1;
    for (; !q->IsEof(); q->Next()) {
        Ref<IDBFields> f = q->GetFields();
        TTaxItem item;
        item.rowid = f->GetField(0)->AsInt64();
        item.nsrid = f->GetField(1)->AsString();
        item.sdxm = f->GetField(2)->AsString();
        item.sre = f->GetField(3)->AsCurrency();
        item.jcfy = f->GetField(4)->AsCurrency();
        item.ynssde = f->GetField(5)->AsCurrency();
        item.ynse = f->GetField(6)->AsCurrency();
        item.computed = f->GetField(7)->AsInteger() != 0;
        items.push_back(item);
    }
    return 0;
}

int TTaxItemManager::SaveItems(const std::vector<TTaxItem>& items, const std::string& month,
                               const std::string& params) {
    std::lock_guard lock(mutex_);
    TContext c;
    if (!Context(c, error_))
        return -1;
    const bool updateOnly = GetParamValue(params, "SAVETYPE") == "UPDATE";
    const bool own = !c.db->InTransaction();
    if (own && !c.db->BeginTrans()) {
        error_ = c.db->GetLastErrorText();
        return -1;
    }
    for (const TTaxItem& item : items) {
        const std::initializer_list<Binding> values = {{"ID", std::to_string(c.agent)},
                                                       {"SDYF", month},
                                                       {"NSRID", item.nsrid},
                                                       {"SDXM", item.sdxm},
                                                       {"SRE", item.sre.Format(4)},
                                                       {"JCFY", item.jcfy.Format(4)},
                                                       {"YNSSDE", item.ynssde.Format(4)},
                                                       {"YNSE", item.ynse.Format(4)},
                                                       {"JSBZ", item.computed ? "1" : "0"},
                                                       {"ROWID", std::to_string(item.rowid)}};
        std::string sql;
        if (item.rowid != 0)
            sql = "UPDATE " + table_ +
                  " SET NSRID = :NSRID, SDXM = :SDXM, SRE = :SRE, JCFY = :JCFY, YNSSDE = :YNSSDE, YNSE = "
                  ":YNSE, "
                  "JSBZ = :JSBZ WHERE rowid = :ROWID AND KJYWRID = :ID AND SDYF = :SDYF";
        else if (!updateOnly)
            sql = "INSERT INTO " + table_ +
                  " (KJYWRID, SDYF, NSRID, SDXM, SRE, JCFY, YNSSDE, YNSE, JSBZ) VALUES (:ID, :SDYF, :NSRID, "
                  ":SDXM, "
                  ":SRE, :JCFY, :YNSSDE, :YNSE, :JSBZ)";
        else
            continue;  // an update saves only rows that exist
        std::string error;
        if (!ExecBound(*c.db, sql, values, error)) {
            if (own)
                c.db->RollbackTrans();
            error_ = "保存" + table_ + "失败：" + error;
            return -1;
        }
    }
    if (own && !c.db->CommitTrans()) {
        error_ = c.db->GetLastErrorText();
        c.db->RollbackTrans();
        return -1;
    }
    return 0;
}

std::string TTaxItemManager::GetErrorText() {
    std::lock_guard lock(mutex_);
    return error_;
}

void TReportResetPart::Reset() {
    std::lock_guard lock(mutex_);
    ++resets_;
    agent_ = -1;
}

int TReportResetPart::Reload(const std::string& /*text*/) {
    TContext c;
    std::string error;
    if (!Context(c, error))
        return -1;
    std::lock_guard lock(mutex_);
    agent_ = c.agent;
    return 0;
}

int TReportResetPart::GetResetCount() {
    std::lock_guard lock(mutex_);
    return resets_;
}

int TReportQueryPart::CountOldDeductionItems(const std::string& month) {
    TContext c;
    if (!Context(c, error_))
        return -1;
    Ref<IDBQuery> q = OpenBound(*c.db,
                                "SELECT COUNT(*) FROM ZCGZXJMXB WHERE KJYWRID = :ID AND SDYF = :SDYF AND "
                                "(JCFY = 3500 OR JCFY = 4800)",
                                {{"ID", std::to_string(c.agent)}, {"SDYF", month}}, error_);
    if (!q)
        return -1;
    return q->IsEof() ? 0 : q->GetFields()->GetField(0)->AsInteger();
}

TReportMgrService::TReportMgrService() : reset_(new TReportResetPart()), query_(new TReportQueryPart()) {
    for (const TTaxItemTable& t : kTaxItemTables)
        managers_.emplace_back(new TTaxItemManager(t.itemCode, t.table));
}

void TReportMgrService::Pin(Ref<IDBMechanism> db, int agent, const std::string& agentCode) {
    reset_->TContextual::Pin(db, agent, agentCode);
    query_->TContextual::Pin(db, agent, agentCode);
    for (Ref<TTaxItemManager>& m : managers_)
        m->TContextual::Pin(db, agent, agentCode);
}

std::vector<Ref<ITaxItemManager>> TReportMgrService::GetTaxItemManagers() {
    return {managers_.begin(), managers_.end()};
}

}  // namespace kwo::brisden

#include "outside/quillon/CompanyStore.h"

#include <initializer_list>
#include <utility>

#include "framework/core/DateTime.h"
#include "framework/core/TextCodec.h"
#include "framework/corehub/GlobalVarsIntf.h"
#include "framework/corehub/MonthSettings.h"
#include "framework/module/FoundService.h"
#include "framework/module/ServiceLocator.h"
#include "framework/records/ServiceTexts.h"
#include "framework/services/BaseFuncsIntf.h"
#include "outside/tessera/BoundStatements.h"

namespace kwo::quillon {

namespace {

bool Exec(IDBMechanism& db, const std::string& sql, std::initializer_list<Binding> values, std::string& error,
          int* rows = nullptr) {
    return ExecBound(db, sql, values, error, rows);
}

Ref<IDBQuery> Open(IDBMechanism& db, const std::string& sql, std::initializer_list<Binding> values,
                   std::string& error) {
    return OpenBound(db, sql, values, error);
}

constexpr const char* kCompanySelect =
    "SELECT k.KJYWRID, k.NSRSBH, k.KJYWRMC, k.KJYWRBM, g.XZQHDM, COALESCE(g.STATUS, '1') "
    "FROM KJYWRXXB k LEFT JOIN UC_GROUP g ON g.G_ID = k.KJYWRID ";

CompanyRow RowOf(IDBQuery& q) {
    Ref<IDBFields> f = q.GetFields();
    CompanyRow r;
    r.id = f->GetField(0)->AsInteger();
    r.nsrsbh = f->GetField(1)->AsString();
    r.name = f->GetField(2)->AsString();
    r.code = f->GetField(3)->AsString();
    r.xzqhdm = f->GetField(4)->AsString();
    r.status = f->GetField(5)->AsString();
    return r;
}

// Runs `body` in a transaction: committed when it answers true, rolled back otherwise.
template <class F>
bool InTransaction(IDBMechanism& db, std::string& error, F body) {
    if (!db.BeginTrans()) {
        error = db.GetLastErrorText();
        return false;
    }
    if (!body()) {
        db.RollbackTrans();
        return false;
    }
    if (!db.CommitTrans()) {
        error = db.GetLastErrorText();
        return false;
    }
    return true;
}

}  // namespace

bool CompanyStore::List(std::vector<CompanyRow>& rows, std::string& error) {
    rows.clear();
    Ref<IDBQuery> q =
        Open(*db_, std::string(kCompanySelect) + "WHERE COALESCE(g.STATUS, '1') <> '2' ORDER BY k.KJYWRID",
             {}, error);
    if (!q)
        return false;
    for (; !q->IsEof(); q->Next())
        rows.push_back(RowOf(*q));
    return true;
}

bool CompanyStore::Find(const std::string& nsrsbh, bool withDeleted, std::optional<CompanyRow>& row,
                        std::string& error) {
    row.reset();
    std::string sql = std::string(kCompanySelect) + "WHERE k.NSRSBH = :NSRSBH";
    if (!withDeleted)
        sql += " AND COALESCE(g.STATUS, '1') <> '2'";
    Ref<IDBQuery> q = Open(*db_, sql + " ORDER BY k.KJYWRID", {{"NSRSBH", nsrsbh}}, error);
    if (!q)
        return false;
    if (!q->IsEof())
        row = RowOf(*q);
    return true;
}

bool CompanyStore::FindExisting(const std::string& nsrsbh, std::optional<CompanyRow>& row,
                                std::string& error) {
    if (!Find(nsrsbh, false, row, error))
        return false;
    if (!row)
        error = "纳税人识别号为[" + nsrsbh + "]的企业不存在。";
    return row.has_value();
}

bool CompanyStore::FindById(int id, std::optional<CompanyRow>& row, std::string& error) {
    row.reset();
    Ref<IDBQuery> q = Open(*db_, std::string(kCompanySelect) + "WHERE k.KJYWRID = :ID",
                           {{"ID", std::to_string(id)}}, error);
    if (!q)
        return false;
    if (!q->IsEof())
        row = RowOf(*q);
    return true;
}

bool CompanyStore::Add(const std::string& nsrsbh, const std::string& name, const std::string& xzqhdm, int& id,
                       std::string& error) {
    std::optional<CompanyRow> existing;
    if (!Find(nsrsbh, false, existing, error))
        return false;
    if (existing) {
        error = "纳税人识别号为[" + nsrsbh + "]的企业已存在。";
        return false;
    }
    return InTransaction(*db_, error, [&] {
        Ref<IDBQuery> q = Open(*db_, "SELECT COALESCE(MAX(KJYWRID), 0) + 1 FROM KJYWRXXB", {}, error);
        if (!q)
            return false;
        id = q->GetFields()->GetField(0)->AsInteger();
        q->Close();
        const std::string ids = std::to_string(id);
        return Exec(*db_,
                    "INSERT INTO KJYWRXXB (KJYWRID, KJYWRBM, KJYWRMC, NSRSBH) VALUES (:ID, :NSRSBH, :MC, "
                    ":NSRSBH)",
                    {{"ID", ids}, {"NSRSBH", nsrsbh}, {"MC", name}}, error) &&
               Exec(*db_,
                    "INSERT OR REPLACE INTO UC_GROUP (G_ID, G_NAME, NSRSBH, XZQHDM, STATUS, CJSJ) "
                    "VALUES (:ID, :MC, :NSRSBH, :XZQHDM, '1', :CJSJ)",
                    {{"ID", ids},
                     {"MC", name},
                     {"NSRSBH", nsrsbh},
                     {"XZQHDM", xzqhdm},
                     {"CJSJ", DateTime::Now().DateTimeText()}},
                    error);
    });
}

bool CompanyStore::Remove(int id, std::string& error) {
    const std::string ids = std::to_string(id);
    return InTransaction(*db_, error, [&] {
        int rows = 0;
        if (!Exec(*db_, "DELETE FROM KJYWRXXB WHERE KJYWRID = :ID", {{"ID", ids}}, error, &rows))
            return false;
        if (rows == 0) {
            error = "企业[" + ids + "]不存在。";
            return false;
        }
        return Exec(*db_, "DELETE FROM UC_GROUP WHERE G_ID = :ID", {{"ID", ids}}, error) &&
               Exec(*db_, "DELETE FROM BSYXXB WHERE QYID = :ID", {{"ID", ids}}, error);
    });
}

bool CompanyStore::ChangeNsrsbh(const std::string& oldNsrsbh, const std::string& newNsrsbh,
                                std::string& error) {
    if (Trim(newNsrsbh).empty()) {
        error = "新纳税人识别号不能为空。";
        return false;
    }
    std::optional<CompanyRow> from, to;
    if (!Find(oldNsrsbh, false, from, error) || !Find(newNsrsbh, false, to, error))
        return false;
    if (!from) {
        error = "纳税人识别号为[" + oldNsrsbh + "]的企业不存在。";
        return false;
    }
    if (to) {
        error = "纳税人识别号为[" + newNsrsbh + "]的企业已存在。";
        return false;
    }
    const std::string ids = std::to_string(from->id);
    return InTransaction(*db_, error, [&] {
        return Exec(*db_, "UPDATE KJYWRXXB SET NSRSBH = :NEW, KJYWRBM = :NEW WHERE KJYWRID = :ID",
                    {{"NEW", newNsrsbh}, {"ID", ids}}, error) &&
               Exec(*db_, "UPDATE UC_GROUP SET NSRSBH = :NEW WHERE G_ID = :ID",
                    {{"NEW", newNsrsbh}, {"ID", ids}}, error);
    });
}

void ReadAgentColumns(IDBQuery& q, IKjywrInfo& agent) {
    Ref<IDBFields> fields = q.GetFields();
    Ref<IDBRecord> columns = q.GetRecord();
    for (int i = 0; i < columns->GetCount(); ++i) {
        Ref<IDBValue> v = fields->GetField(i);
        const std::string name = columns->GetField(i)->GetFieldName();
        if (agent.PropExists(name) && !v->IsNull())
            agent.SetPropTextByName(name, v->AsString());
    }
}

Ref<IDBQuery> CompanyStore::OpenAgent(int id, std::string& error) {
    Ref<IDBQuery> q =
        Open(*db_, "SELECT * FROM KJYWRXXB WHERE KJYWRID = :ID", {{"ID", std::to_string(id)}}, error);
    if (q && q->IsEof()) {
        error = "企业[" + std::to_string(id) + "]不存在。";
        return {};
    }
    return q;
}

bool CompanyStore::WriteAgentValues(int id, const std::map<std::string, std::string>& values,
                                    std::string& error) {
    // Only the agent's own columns are written; the column names come from the record's property list,
    // never from the caller.
    Ref<IDBQuery> q = OpenAgent(id, error);
    if (!q)
        return false;
    Ref<IDBRecord> columns = q->GetRecord();
    std::vector<std::pair<std::string, std::string>> sets;
    for (const auto& [name, value] : values) {
        int index = columns->IndexOfField(name);
        if (index < 0 || EqualsNoCase(name, "KJYWRID"))
            continue;
        sets.emplace_back(columns->GetField(index)->GetFieldName(), value);
    }
    q->Close();
    return InTransaction(*db_, error, [&] {
        for (const auto& [column, value] : sets) {
            if (!Exec(*db_, "UPDATE KJYWRXXB SET " + column + " = :V WHERE KJYWRID = :ID",
                      {{"V", value}, {"ID", std::to_string(id)}}, error))
                return false;
            if (EqualsNoCase(column, "KJYWRMC") &&
                !Exec(*db_, "UPDATE UC_GROUP SET G_NAME = :V WHERE G_ID = :ID",
                      {{"V", value}, {"ID", std::to_string(id)}}, error))
                return false;
        }
        return true;
    });
}

bool CompanyStore::LoadAgent(int id, IKjywrInfo& agent, std::string& error) {
    Ref<IDBQuery> q = OpenAgent(id, error);
    if (!q)
        return false;
    agent.Clear();
    ReadAgentColumns(*q, agent);
    return true;
}

bool CompanyStore::AddOfficer(const OfficerRow& o, std::string& error) {
    return Exec(*db_,
                "INSERT INTO BSYXXB (BSYID, QYID, YHM, SJHM, ZH, DZ, GXSJ) VALUES (:ID, :QYID, :YHM, :SJHM, "
                ":ZH, :DZ, "
                ":GXSJ)",
                {{"ID", o.id},
                 {"QYID", std::to_string(o.qyid)},
                 {"YHM", o.userName},
                 {"SJHM", o.mobile},
                 {"ZH", o.account},
                 {"DZ", o.address},
                 {"GXSJ", DateTime::Now().DateTimeText()}},
                error);
}

bool CompanyStore::ModifyOfficer(const OfficerRow& o, std::string& error) {
    int rows = 0;
    if (!Exec(
            *db_,
            "UPDATE BSYXXB SET YHM = :YHM, SJHM = :SJHM, ZH = :ZH, DZ = :DZ, GXSJ = :GXSJ WHERE BSYID = :ID",
            {{"YHM", o.userName},
             {"SJHM", o.mobile},
             {"ZH", o.account},
             {"DZ", o.address},
             {"GXSJ", DateTime::Now().DateTimeText()},
             {"ID", o.id}},
            error, &rows))
        return false;
    if (rows == 0) {
        error = "办税员[" + o.id + "]不存在。";
        return false;
    }
    return true;
}

bool CompanyStore::FindOfficer(const std::string& id, std::optional<OfficerRow>& row, std::string& error) {
    row.reset();
    Ref<IDBQuery> q = Open(*db_, "SELECT BSYID, QYID, YHM, SJHM, ZH, DZ FROM BSYXXB WHERE BSYID = :ID",
                           {{"ID", id}}, error);
    if (!q)
        return false;
    if (!q->IsEof()) {
        Ref<IDBFields> f = q->GetFields();
        row = OfficerRow{f->GetField(0)->AsString(), f->GetField(1)->AsInteger(), f->GetField(2)->AsString(),
                         f->GetField(3)->AsString(), f->GetField(4)->AsString(),  f->GetField(5)->AsString()};
    }
    return true;
}

bool EnterAgent(IKjywrInfo& agent, std::string& error) {
    Ref<IGlobalVars> hub = FindService<IGlobalVars>();
    if (!hub) {
        error = kGlobalVarsMissingText;
        return false;
    }
    if (!hub->SetKjywrInfo(&agent)) {
        error = hub->GetErrorInfo()->GetErrorMsg();
        return false;
    }
    Ref<ISystemBusinessInfo> business = hub->GetSystemBusinessInfo();
    // The hub was found, so there is a factory.
    Ref<IBaseFuncs> base = GetServiceFactory()->FindNamed<IBaseFuncs>("Default");
    if (!business || !base)
        return true;
    const std::string current = business->GetSDYF();
    const std::string declaredNow = base->GetTaxMonth(DateTime::Now().MonthText());
    // A later day's entry opens on the month declared now, whatever month the last session was left
    // on; that one is kept for the month box to offer. An entry the same day stays where the clerk was.
    const int id = agent.GetKJYWRID();
    Ref<IUserDBConfig> settings = hub->GetUserDBConfig();
    const std::string today = DateTime::Today().DateText();
    const std::string entered = settings ? settings->ReadConfig(id, kEnteredDayKey, "") : std::string();
    if (settings)
        settings->WriteConfig(id, kEnteredDayKey, "上次进入日期", "1", today);
    const bool laterDay = !entered.empty() && entered != today;
    if (!current.empty() && (!laterDay || current == declaredNow))
        return true;
    if (!current.empty() && settings)
        settings->WriteConfig(id, kLastWorkedMonthKey, "上次所得月份", "1", current);
    if (!business->SwitchSDYF(declaredNow, 0, nullptr)) {
        error = business->GetErrorInfo()->GetErrorMsg();
        return false;
    }
    return true;
}

}  // namespace kwo::quillon

#include "business/bizreturncore/SCJYInfoManager.h"

#include <filesystem>
#include <set>
#include <stdexcept>

#include "business/bizreturncore/BusinessTexts.h"
#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/dictionaries/CodeDictAccess.h"
#include "framework/module/DateParse.h"
#include "framework/module/SqlFormat.h"
#include "framework/module/Trace.h"
#include "framework/records/DefaultProgressView.h"
#include "framework/records/RecordCreators.h"
#include "framework/records/RowFill.h"
#include "framework/records/ServiceTexts.h"

namespace kwo {

namespace {

int Months(DateTime d) {
    return d.Year() * 12 + d.Month();
}

DateTime Oct2018() {
    return *DateTime::FromParts(2018, 10, 1);
}

DateTime Sep2018End() {
    return *DateTime::FromParts(2018, 9, 30);
}

[[noreturn]] void Abstract() {
    throw std::logic_error("Abstract Error");
}

IHDXXManager* gHDXXCell = nullptr;

}  // namespace

int MonthDiff(DateTime a, DateTime b) {
    return Months(a) - Months(b);
}

int MonthsFromOct2018(DateTime start, DateTime end) {
    if (Months(end) < Months(Oct2018()))
        return 0;
    return MonthDiff(end, Months(start) < Months(Oct2018()) ? Oct2018() : start) + 1;
}

Amount InvestorDeduction(DateTime start, DateTime end) {
    Ref<IZHCSCodeDict> standards = GetZHCSCodeDict();
    Amount sum;
    for (int m = Months(start); m <= Months(end); ++m)
        sum += standards->GetZHCSBySDYF("TZZJCFY",
                                        DateTime::FromParts((m - 1) / 12, (m - 1) % 12 + 1, 1)->MonthText());
    return sum;
}

int MonthsBeforeOct2018(DateTime start, DateTime end) {
    if (Months(start) >= Months(Oct2018()))
        return 0;
    return MonthDiff(Months(end) > Months(Sep2018End()) ? Sep2018End() : end, start) + 1;
}

int JDTransformZSFS(int zsfs, const std::string& ajsbz) {
    if (zsfs == 100)
        return 1;
    if (ajsbz == "1")
        return 7;
    if (ajsbz == "2")
        return 3;
    if (ajsbz == "3")
        return 5;
    if (ajsbz == "4")
        return 6;
    TraceError("[JDTransformZSFS] AJSBZ = " + ajsbz);
    return 1;
}

std::string JoinFindings(const std::vector<std::string>& findings) {
    std::string text;
    for (const std::string& f : findings) {
        if (!text.empty())
            text += ',';
        bool quote = f.empty();
        for (unsigned char c : f)
            quote = quote || c <= ' ' || c == ',' || c == '"';
        if (!quote) {
            text += f;
            continue;
        }
        text += '"';
        for (char c : f)
            text += c == '"' ? std::string("\"\"") : std::string(1, c);
        text += '"';
    }
    return text;
}

TSCJYInfoManager::TSCJYInfoManager() {
    db_ = GetDBMechanism();
    query_ = db_->NewQuery();
    command_ = db_->NewCommand();
}

Ref<IErrorInfo> TSCJYInfoManager::GetErrorInfo() {
    if (!error_)
        error_ = NewErrorInfo();
    return error_;
}

Ref<IHDXXManager> TSCJYInfoManager::GetHDXXManager() {
    if (!hdxx_) {
        try {
            hdxx_ = GetCachedService(gHDXXCell, "创建核定信息系统管理接口失败！");
        } catch (const std::exception& e) {
            TraceError(std::string("[HDXXManager]") + e.what());
            throw;
        }
    }
    return hdxx_;
}

int TSCJYInfoManager::Agent() {
    Ref<IKjywrInfo> agent = GetKjywrInfo();
    if (!agent)
        throw std::runtime_error(kNoCurrentAgentText);
    return agent->GetKJYWRID();
}

bool TSCJYInfoManager::Exec(const std::string& sql) {
    if (command_->ExecSQL(sql))
        return true;
    TraceSQLError(sql, command_->GetLastErrorText());
    return false;
}

Ref<IDBQuery> TSCJYInfoManager::Open(const std::string& sql) {
    Ref<IDBQuery> q = db_->NewQuery();
    if (q->OpenSQL(sql))
        return q;
    TraceSQLError(sql, q->GetLastErrorText());
    return nullptr;
}

bool TSCJYInfoManager::IsDeclarationTable(const std::string& table) {
    static const std::set<std::string> tables = {
        "SCJY_NDSB_CZZS_QYXX", "SCJY_NDSB_CZZS_TZZXX", "SCJY_YJSB_QYXX", "SCJY_YJSB_TZZXX",
        "SCJY_JMSXB",          "SCJY_SYJKBXMXB",       "SCJY_SYYLBXMXB"};
    const std::string base =
        table.size() > 2 && table.ends_with("BG") ? table.substr(0, table.size() - 2) : table;
    return tables.count(base) > 0;
}

std::string TSCJYInfoManager::ColumnList(const std::string& table) {
    if (!IsDeclarationTable(table))
        return {};
    Ref<IDBQuery> q = Open(FormatSQL("SELECT * FROM %s WHERE 1=0 ", {table}));
    if (!q)
        return {};
    std::string list;
    Ref<IDBRecord> record = q->GetRecord();
    for (int i = 0; i < record->GetCount(); ++i)
        list += (i ? "," : "") + record->GetField(i)->GetFieldName();
    return list;
}

TSCJYInfoManager::PaidState TSCJYInfoManager::StoredPaidState(const std::string& table, int id, int zzlx,
                                                              const std::string& zzhm) {
    PaidState state;
    if (!IsDeclarationTable(table))
        return state;
    Ref<IDBQuery> q =
        Open(FormatSQL("SELECT KKZT, KKSJ, YHDZSPHM, DYCS FROM %s WHERE KJYWRID = %d AND ID = %d AND ZZLX = "
                       "%d AND ZZHM = %q",
                       {table, Agent(), id, zzlx, zzhm}));
    if (q && !q->IsEof()) {
        Ref<IDBFields> f = q->GetFields();
        state.kkzt = f->GetField(0)->AsInteger();
        state.kksj = f->GetField(1)->AsString();
        state.yhdzsphm = f->GetField(2)->AsString();
        state.dycs = f->GetField(3)->AsInteger();
    }
    return state;
}

// Loading.

int TSCJYInfoManager::LoadData(bool& found, DateTime start, DateTime end) {
    int id = 0;
    if (GetEnterpriseInfoData(id, found, start, end) != 0 || GetTZZInfoData(id, start, end) != 0)
        return -1;
    head_->RefreshState();
    return 0;
}

int TSCJYInfoManager::LoadData(int year) {
    if (GetEnterpriseInfoDataByYear(year) != 0 || GetTZZInfoDataByYear(year) != 0)
        return -1;
    head_->RefreshState();
    return 0;
}

int TSCJYInfoManager::GetEnterpriseInfoData(int) {
    Abstract();
}
int TSCJYInfoManager::GetEnterpriseInfoData(int&, bool&, DateTime, DateTime) {
    Abstract();
}
int TSCJYInfoManager::GetTZZInfoData(int, DateTime, DateTime) {
    Abstract();
}
int TSCJYInfoManager::GetEnterpriseInfoDataByYear(int) {
    Abstract();
}
int TSCJYInfoManager::GetTZZInfoDataByYear(int) {
    Abstract();
}
int TSCJYInfoManager::DelEnterpriseInfoData() {
    Abstract();
}
int TSCJYInfoManager::DelTZZInfoData() {
    Abstract();
}
int TSCJYInfoManager::SaveTZZInfoData() {
    Abstract();
}
int TSCJYInfoManager::DelJMSXInfoData() {
    Abstract();
}
int TSCJYInfoManager::DelSYJKBXInfoData() {
    Abstract();
}
int TSCJYInfoManager::DelSYYLBXInfoData() {
    Abstract();
}
int TSCJYInfoManager::ComputeEnterpriseInfo() {
    Abstract();
}
int TSCJYInfoManager::ComputeEnterpriseInfo_BZ() {
    Abstract();
}
bool TSCJYInfoManager::CheckData() {
    Abstract();
}
bool TSCJYInfoManager::Print(int) {
    Abstract();
}

// Corrections, over the declaration's tables; one starts only while the assessment still matches.
int TSCJYInfoManager::RunXZ(ISCJYTZZItem* row, IProgressView* progress) {
    if (DoMatchHDXX() != 3) {
        GetErrorInfo()->SetErrorMsg("核定信息发生变化，不允许启动更正");
        return -1;
    }
    return DoRunXZ(headTable_, investorTable_, row, progress);
}
int TSCJYInfoManager::RollBackXZ(ISCJYTZZItem* row, IProgressView* progress) {
    return DoRollBackXZ(headTable_, investorTable_, row, progress);
}

void TSCJYInfoManager::LoadReliefRows(ISCJYTZZItem* row, int blb, const std::string& tag) {
    const std::string sql = FormatSQL(
        "SELECT * FROM SCJY_JMSXB WHERE KJYWRID = %d AND ID = %d AND ZZLX = %d AND ZZHM = %q AND BLB = %d",
        {Agent(), row->GetID(), row->GetZZLX(), row->GetZZHM(), blb});
    Ref<IDBQuery> q = Open(sql);
    if (!q) {
        TraceError(tag + sql);
        return;
    }
    Ref<ISCJYJMSXItems> list = row->GetJMSXItems();
    if (!list) {
        list = NewJMSXItems();
        row->SetJMSXItems(list.get());
    }
    list->Clear();
    for (; !q->IsEof(); q->Next()) {
        Ref<ISCJYJMSXItem> item = NewJMSXItem();
        FillFromRow(item.get(), q->GetFields().get());
        list->Add(item.get());
    }
}

void TSCJYInfoManager::LoadAttachedRows(int id, int blb, const std::string& tag) {
    Ref<ISCJYTZZItems> items = head_->GetTZZItems();
    for (const char* table : {"SCJY_SYJKBXMXB", "SCJY_SYYLBXMXB"}) {
        const std::string sql =
            FormatSQL("SELECT * FROM %s WHERE KJYWRID = %d AND ID = %d AND BLB = %d ORDER BY ROWID",
                      {table, Agent(), id, blb});
        Ref<IDBQuery> q = Open(sql);
        if (!q) {
            TraceError(tag + sql);
            continue;
        }
        const bool health = std::string(table) == "SCJY_SYJKBXMXB";
        for (; !q->IsEof(); q->Next()) {
            Ref<IDBFields> f = q->GetFields();
            Ref<ISCJYTZZItem> owner = items->FindByZZLXZZHM(f->FieldByName("ZZLX")->AsInteger(),
                                                            f->FieldByName("ZZHM")->AsString());
            if (!owner)
                continue;
            Ref<IBusinessObject> entry;
            if (health) {
                Ref<ISYJKBXItem> h = NewSYJKBXItem();
                FillFromRow(h.get(), f.get());
                h->SetKYJWRID(f->FieldByName("KJYWRID")->AsInteger());
                h->SetXM(owner->GetTZZXM());
                owner->GetSYJKBXItems()->Add(h.get());
            } else {
                Ref<ISCJYSYYLBXItem> p = NewSYYLBXItem();
                FillFromRow(p.get(), f.get());
                p->SetKYJWRID(f->FieldByName("KJYWRID")->AsInteger());
                p->SetXM(owner->GetTZZXM());
                owner->GetSYYLBXItems()->Add(p.get());
            }
        }
    }
}

bool TSCJYInfoManager::InsertAttachedRows(ISCJYTZZItem* row, int id, int blb) {
    const int agent = Agent();
    if (Ref<ISYJKBXItems> health = row->GetSYJKBXItems())
        for (int i = 0; i < health->GetCount(); ++i) {
            Ref<ISYJKBXItem> h = health->GetSYJKBXItem(i);
            if (!Exec(FormatSQL(
                    "INSERT INTO SCJY_SYJKBXMXB (KJYWRID, SYSBM, ID, ZZLX, ZZHM, BLB, QSRQ, ZZRQ, "
                    "NDBF, YDBF, JZBQKCJE, BZ, BDSXRQ) VALUES (%d, %q, %d, %d, %q, %d, %q, %q, %.2f, "
                    "%.2f, %.2f, %q, %q)",
                    {h->GetKYJWRID() ? h->GetKYJWRID() : agent, h->GetSYSBM(), id, row->GetZZLX(),
                     row->GetZZHM(), blb, h->GetQSRQ().DateText(), h->GetZZRQ().DateText(), h->GetNDBF(),
                     h->GetYDBF(), h->GetJZBQKCJE(), h->GetBZ(), h->GetBDSXRQ().DateText()})))
                return false;
        }
    if (Ref<ISCJYSYYLBXItems> pension = row->GetSYYLBXItems())
        for (int i = 0; i < pension->GetCount(); ++i) {
            Ref<ISCJYSYYLBXItem> p = pension->GetSCJYSYYLBXItem(i);
            if (!Exec(FormatSQL(
                    "INSERT INTO SCJY_SYYLBXMXB (KJYWRID, ID, ZZLX, ZZHM, BLB, SYYLZHBH, BSJYM, "
                    "SBKCYF_Q, SBKCYF_Z, NDBF, YDBF, BQKCJE) VALUES (%d, %d, %d, %q, %d, %q, %q, %q, "
                    "%q, %.2f, %.2f, %.2f)",
                    {p->GetKYJWRID() ? p->GetKYJWRID() : agent, id, row->GetZZLX(), row->GetZZHM(), blb,
                     p->GetSYYLZHBH(), p->GetBSJYM(), p->GetSBKCYF_Q(), p->GetSBKCYF_Z(), p->GetNDBF(),
                     p->GetYDBF(), p->GetBQKCJE()})))
                return false;
        }
    if (Ref<ISCJYJMSXItems> reliefs = row->GetJMSXItems()) {
        if (!Exec(
                FormatSQL("DELETE FROM SCJY_JMSXB WHERE KJYWRID = %d AND ZZLX = %d AND ZZHM = %q AND ID = %d "
                          "AND BLB = %d",
                          {agent, row->GetZZLX(), row->GetZZHM(), id, blb})))
            return false;
        for (int i = 0; i < reliefs->GetCount(); ++i) {
            Ref<ISCJYJMSXItem> r = reliefs->GetSCJYJMSXItem(i);
            if (!Exec(FormatSQL(
                    "INSERT INTO SCJY_JMSXB (KJYWRID, ZZLX, ZZHM, BLB, JMSXDM, JMXZDM, CBBZ, JMSE, ID) "
                    "VALUES (%d, %d, %q, %d, %q, %q, 0, %.2f, %d)",
                    {agent, row->GetZZLX(), row->GetZZHM(), blb, r->GetJMSXDM(), r->GetJMXZDM(), r->GetJMSE(),
                     id})))
                return false;
        }
    }
    return true;
}

// Saving and deleting.

int TSCJYInfoManager::SaveData() {
    TraceScope trace("TSCJYInfoManager.SaveData");
    db_->BeginTrans();
    try {
        const int result = SaveEnterpriseData() == 0 && SaveTZZInfoData() == 0 ? 0 : -1;
        if (result == 0 && db_->CommitTrans())
            return 0;
        if (result == 0) {
            GetErrorInfo()->SetError(1000002, kDatabaseFailureText);
            return -1;
        }
        db_->RollbackTrans();
        return -1;
    } catch (const std::exception& e) {
        trace.Error(e.what());
        db_->RollbackTrans();
        return -1;
    }
}

bool TSCJYInfoManager::DeleteInfo() {
    TraceScope trace("TSCJYInfoManager.DeleteInfo");
    db_->BeginTrans();
    try {
        const bool ok = DelEnterpriseInfoData() == 0 && DelSYJKBXInfoData() == 0 &&
                        DelSYYLBXInfoData() == 0 && DelJMSXInfoData() == 0 && DelTZZInfoData() == 0;
        if (ok) {
            head_->Reset();
            return db_->CommitTrans();
        }
        db_->RollbackTrans();
        return false;
    } catch (const std::exception& e) {
        trace.Error(e.what());
        db_->RollbackTrans();
        return false;
    }
}

// The assessment.

void TSCJYInfoManager::CreateInitInfo(IHDXXInfo* info) {
    try {
        Ref<IQYHDXXItem> e = info ? info->GetQYHDXXItem() : nullptr;
        if (!e)
            throw std::runtime_error("没有企业核定信息");
        head_->SetQYLX(e->GetQYLX());
        head_->SetID(e->GetID());
        head_->SetHDXXHDSL(e->GetHDSL());
        head_->SetHDXXHDSE(e->GetHDSE());
        head_->SetHDXXZSFS(e->GetZSFS());
        head_->SetSBLX(0);
        head_->SetHDEDXX(JDTransformZSFS(e->GetZSFS(), e->GetAJSBZ()));
    } catch (const std::exception& e) {
        TraceError(std::string("[TSCJYInfoManager.CreateInitInfo]") + e.what());
    }
}

void TSCJYInfoManager::AddAssessedInvestors(int id, const std::function<void(ISCJYTZZItem*)>& finish) {
    Ref<ITZZXXItems> rows = GetHDXXManager()->GetInvestorHDXXList(head_->GetBEGINDATE().DateText(),
                                                                  head_->GetENDDATE().DateText());
    for (int i = 0; i < rows->GetCount(); ++i)
        finish(AddAssessedInvestor(rows->GetItem(i).get(), id).get());
}

Ref<ISCJYTZZItem> TSCJYInfoManager::AddAssessedInvestor(ITZZXXItem* assessed, int id) {
    Ref<ISCJYTZZItem> row = head_->GetTZZItems()->NewItem();
    row->SetTZZXM(assessed->GetXM());
    row->SetZZLX(assessed->GetZZLX());
    row->SetZZHM(assessed->GetZZHM());
    row->SetFPBL(head_->GetQYLX() == 3 ? assessed->GetFPBL() : Amount::FromYuan(100));
    row->SetID(id);
    return row;
}

void TSCJYInfoManager::ReadInvestors(IDBQuery* q,
                                     const std::function<void(ISCJYTZZItem*, IDBFields*)>& adjust) {
    Ref<ISCJYTZZItems> items = head_->GetTZZItems();
    items->Clear();
    for (; !q->IsEof(); q->Next()) {
        Ref<ISCJYTZZItem> row = items->NewItem();
        Ref<IDBFields> f = q->GetFields();
        FillFromRow(row.get(), f.get());
        adjust(row.get(), f.get());
    }
}

bool TSCJYInfoManager::LoadEnterpriseInfoByHDXX(bool isNew) {
    // Both operations are one computation: the one without a standard variant has no rules of its own.
    return LoadByHDXX(isNew, false, "[TSCJYInfoManager.LoadEnterpriseInfoByHDXX]");
}

bool TSCJYInfoManager::LoadEnterpriseInfoByHDXX_BZ(bool isNew) {
    return LoadByHDXX(isNew, true, "[TSCJYInfoManager.LoadEnterpriseInfoByHDXX_BZ]");
}

bool TSCJYInfoManager::LoadByHDXX(bool isNew, bool, const char* name) {
    try {
        Ref<IHDXXInfo> info = GetHDXXManager()->GetCurrentHDXX();
        Ref<IQYHDXXItem> e = info ? info->GetQYHDXXItem() : nullptr;
        if (!e)
            throw std::runtime_error("没有企业核定信息");
        head_->SetHDXXZSFS(e->GetZSFS());
        head_->SetQYLX(e->GetQYLX());
        head_->SetHDXXHDSL(e->GetHDSL());
        head_->SetHDXXHDSE(e->GetHDSE());
        head_->SetHDEDXX(JDTransformZSFS(e->GetZSFS(), e->GetAJSBZ()));
        Ref<ISCJYTZZItems> items = head_->GetTZZItems();
        Ref<ITZZXXItems> rows = info->GetTZZXXItems();
        for (int i = 0; i < rows->GetCount(); ++i) {
            Ref<ITZZXXItem> a = rows->GetItem(i);
            Ref<ISCJYTZZItem> row = isNew ? nullptr : items->FindByZZHM(a->GetZZHM());
            if (!row)
                row = items->NewItem();
            row->SetTZZXM(a->GetXM());
            row->SetZZLX(a->GetZZLX());
            row->SetZZHM(a->GetZZHM());
            row->SetFPBL(head_->GetQYLX() == 3 ? a->GetFPBL() : Amount::FromYuan(100));
            row->SetTag(1);
        }
        // The investors the assessment no longer lists go before the computation: they have nothing to
        // be computed from.
        for (int i = items->GetCount() - 1; i >= 0; --i) {
            Ref<ISCJYTZZItem> row = items->GetTZZItem(i);
            if (row->GetTag() == 0)
                items->Delete(i);
            else
                row->SetTag(0);
        }
        if (ComputeEnterpriseInfo_BZ() != 0)
            throw std::runtime_error(GetErrorInfo()->GetErrorMsg());
        return true;
    } catch (const std::exception& e) {
        TraceError(name + std::string(e.what()));
        return false;
    }
}

int TSCJYInfoManager::DoMatchHDXX() {
    int result = 3;
    try {
        const std::string p1 = head_->GetBEGINDATE().DateText(), p2 = head_->GetENDDATE().DateText();
        Ref<IHDXXManager> hdxx = GetHDXXManager();
        Ref<IHDXXInfo> r = hdxx->GetEnterpriseHDXX(p1, p2);
        Ref<ITZZXXItems> list = hdxx->GetInvestorHDXXList(p1, p2);
        Ref<IQYHDXXItem> e = r ? r->GetQYHDXXItem() : nullptr;
        if (!e)
            throw std::runtime_error("没有企业核定信息");
        if (e->GetZSFS() != head_->GetHDXXZSFS()) {
            result = head_->GetHDXXZSFS() == 100 || e->GetZSFS() == 100 ? 1 : 2;
            return result;
        }
        Ref<ISCJYTZZItems> items = head_->GetTZZItems();
        for (int i = 0; i < list->GetCount(); ++i) {
            Ref<ITZZXXItem> a = list->GetItem(i);
            if (items->FindByZZLXZZHM(a->GetZZLX(), a->GetZZHM()))
                continue;
            AddAssessedInvestor(a.get(), head_->GetID());
            head_->SetChangeMark("CreateInitInfo");
        }
        result = e->GetQYLX() == head_->GetQYLX() ? 3 : 2;
    } catch (const std::exception& e) {
        TraceError(std::string("[TSCJYInfoManager.DoMatchHDXX]") + e.what());
    }
    return result;
}

int TSCJYInfoManager::CheckHDXX() {
    const DateTime now = DateTime::Now();
    const DateTime updated = StrToDateTimeDefEx(GetHDXXManager()->GetLastUpdateTime(), now);
    // Kept as the declarations have always done it: an update of the previous month skips the check.
    if (updated.AddMonths(1).MonthText() == now.MonthText())
        return 3;
    return DoMatchHDXX();
}

// Settings of the business-income sub-application.

std::string TSCJYInfoManager::SettingSection() {
    Ref<IKjywrInfo> agent = GetKjywrInfo();
    return "SCJY" + (agent ? agent->GetKJYWRBM() : std::string());
}

int TSCJYInfoManager::GetUseSQID() {
    try {
        const std::string text =
            GetSCJYAppInfo()->ReadUserConfig(SettingSection(), moduleCode_ + "SCJYSQID", "-1");
        size_t used = 0;
        const int value = std::stoi(text, &used);
        return used == text.size() ? value : -1;
    } catch (const std::exception& e) {
        TraceError(std::string("[TSCJYInfoManager.GetUseSQID]") + e.what());
        return -1;
    }
}

std::string TSCJYInfoManager::GetSKSSQ() {
    return GetSCJYAppInfo()->ReadUserConfig(SettingSection(), moduleCode_ + "SCJYSKSSQ", "");
}

void TSCJYInfoManager::SaveSKSSQ() {
    GetSCJYAppInfo()->WriteUserConfig(SettingSection(), moduleCode_ + "SCJYSKSSQ",
                                      head_->GetENDDATE().DateText());
}

std::string TSCJYInfoManager::GetFirstOnLineDate() {
    return GetSCJYAppInfo()->ReadSysConfig("SXSJ", "DATE", "");
}

// Attached rows.

Ref<ISCJYTZZItem> TSCJYInfoManager::NewTZZItem() {
    return Ref<ISCJYTZZItem>(new TSCJYTZZItem);
}
Ref<ISCJYJMSXItem> TSCJYInfoManager::NewJMSXItem() {
    return Ref<ISCJYJMSXItem>(new TSCJYJMSXItem);
}
Ref<ISCJYJMSXItems> TSCJYInfoManager::NewJMSXItems() {
    return Ref<ISCJYJMSXItems>(new TSCJYJMSXItems);
}
Ref<ISYJKBXItems> TSCJYInfoManager::NewSYJKBXItems() {
    return Ref<ISYJKBXItems>(new TSYJKBXItems);
}
Ref<ISYJKBXItem> TSCJYInfoManager::NewSYJKBXItem() {
    return Ref<ISYJKBXItem>(new TSYJKBXItem);
}
Ref<ISCJYSYYLBXItem> TSCJYInfoManager::NewSYYLBXItem() {
    return Ref<ISCJYSYYLBXItem>(new TSCJYSYYLBXItem);
}
Ref<ISCJYSYYLBXItems> TSCJYInfoManager::NewSYYLBXItems() {
    return Ref<ISCJYSYYLBXItems>(new TSCJYSYYLBXItems);
}
Ref<ISCJYTZZItems> TSCJYInfoManager::NewTZZItems() {
    return Ref<ISCJYTZZItems>(new TSCJYTZZItems);
}

std::string TSCJYInfoManager::CheckFoundSYSBH(ISYJKBXItem* row) {
    const char* name = "[TSCJYInfoManager.CheckFoundSYSBH]";
    try {
        Ref<IDBQuery> q =
            Open(FormatSQL("select * from SCJY_SYJKBXMXB where  SYSBM = %q and (ZZLX <> %d or ZZHM "
                           "<> %q) and KJYWRID =%d ",
                           {row->GetSYSBM(), row->GetZZLX(), row->GetZZHM(), Agent()}));
        if (!q || q->IsEof())
            return {};
        const std::string zzlx = q->GetFields()->FieldByName("ZZLX")->AsString();
        const std::string zzhm = q->GetFields()->FieldByName("ZZHM")->AsString();
        Ref<ISCJYTZZItems> items = head_->GetTZZItems();
        for (int i = 0; i < items->GetCount(); ++i) {
            Ref<ISCJYTZZItem> t = items->GetTZZItem(i);
            if (std::to_string(t->GetZZLX()) == zzlx && t->GetZZHM() == zzhm)
                return t->GetTZZXM();
        }
    } catch (const std::exception& e) {
        TraceError(name + std::string(e.what()));
        GetErrorInfo()->SetError(1000001, name + std::string(e.what()));
    }
    return {};
}

int TSCJYInfoManager::QueryAttachedRows(const char* table, const char* name, int id, int blb, int zzlx,
                                        const std::string& zzhm, IItems* list,
                                        const std::function<Ref<IBusinessObject>()>& make) {
    try {
        Ref<IDBQuery> q =
            Open(FormatSQL("SELECT * FROM %s WHERE  KJYWRID =%d AND ID =%d AND BLB =%d AND ZZLX =%d "
                           "AND ZZHM =%q ",
                           {table, Agent(), id, blb, zzlx, zzhm}));
        if (!q)
            return -1;
        list->Clear();
        Ref<ITZZXXItem> a = GetHDXXManager()->GetInvestorHDXX(zzlx, zzhm);
        for (; !q->IsEof(); q->Next()) {
            Ref<IBusinessObject> row = make();
            FillFromRow(row.get(), q->GetFields().get());
            row->SetPropTextByName("KYJWRID", q->GetFields()->FieldByName("KJYWRID")->AsString());
            row->SetPropTextByName("XM", a ? a->GetXM() : std::string());
            list->Add(row.get());
        }
        return 0;
    } catch (const std::exception& e) {
        TraceError(name + std::string(e.what()));
        GetErrorInfo()->SetError(1000001, name + std::string(e.what()));
        return -1;
    }
}

int TSCJYInfoManager::QuerySYJKBXItems(int id, int blb, int zzlx, const std::string& zzhm,
                                       ISYJKBXItems* list) {
    return QueryAttachedRows("SCJY_SYJKBXMXB", "[TSCJYInfoManager.QuerySYJKBXItems]", id, blb, zzlx, zzhm,
                             list, [this] { return Query<IBusinessObject>(NewSYJKBXItem()); });
}

int TSCJYInfoManager::QuerySCJYSYYLBXItems(int id, int blb, int zzlx, const std::string& zzhm,
                                           ISCJYSYYLBXItems* list) {
    return QueryAttachedRows("SCJY_SYYLBXMXB", "[TSCJYInfoManager.QuerySCJYSYYLBXItems]", id, blb, zzlx, zzhm,
                             list, [this] { return Query<IBusinessObject>(NewSYYLBXItem()); });
}

int TSCJYInfoManager::GetDeclaredCount() {
    try {
        Ref<IDBQuery> q = Open(
            FormatSQL(" SELECT COUNT(1) DeclaredCount FROM SCJY_YJSB_TZZXX WHERE KJYWRID = %d AND SBZT = 4 ",
                      {Agent()}));
        return q && !q->IsEof() ? q->GetFields()->FieldByName("DeclaredCount")->AsInteger() : 0;
    } catch (const std::exception&) {
        return 0;
    }
}

int TSCJYInfoManager::ExportObjects(const std::string&, ISCJYTZZItem*, IProgressView*) {
    TraceScope trace("TSCJYInfoManager.ExportObjects");
    return 0;
}

int TSCJYInfoManager::CheckCanRunXZ(ISCJYTZZItem*) {
    TraceScope trace("TSCJYInfoManager.CheckCanRunXZ");
    return 0;
}

bool TSCJYInfoManager::ComputeTZZInfo_BZ(ISCJYTZZItem*) {
    return true;
}

int TSCJYInfoManager::CheckCanRollBackXZ(ISCJYTZZItem*) {
    TraceScope trace("TSCJYInfoManager.CheckCanRollBackXZ");
    return 0;
}

// Corrections of a whole year.

int TSCJYInfoManager::DoRunXZ(const std::string& qt, const std::string& it, ISCJYTZZItem*,
                              IProgressView* progress) {
    TraceScope trace("TSCJYInfoManager.DoRunXZ");
    Ref<IProgressView> view = ProgressViewOrDefault(progress);
    FinishOnExit finish(view.get());
    Ref<IErrorInfo> error = GetErrorInfo();
    bool inTransaction = false;
    try {
        if (!IsDeclarationTable(qt) || !IsDeclarationTable(it)) {
            error->SetErrorMsg(kBackupTableMissingPrefix + qt + "BG");
            return -1;
        }
        view->Start(kBackingUpDataText, 4, "进度");
        const int k = Agent(), y = head_->GetZSNF(), d = head_->GetID();
        Ref<IDBQuery> q = Open(FormatSQL(
            "select DISTINCT Max(XZCS) as XZCS from %s where KJYWRID =%d and ZSNF=%d", {qt + "BG", k, y}));
        if (!q) {
            TraceError("[TSCJYInfoManager.RunXZ]：找不到备份表" + qt + "BG");
            error->SetErrorMsg(kBackupTableMissingPrefix + qt + "BG");
            return -1;
        }
        const int n = q->IsEof() || q->GetFields()->GetField(0)->IsNull()
                          ? 1
                          : q->GetFields()->GetField(0)->AsInteger() + 1;
        auto fail = [&](const std::string& message) {
            if (inTransaction)
                db_->RollbackTrans();
            error->SetErrorMsg(message);
            return -1;
        };
        auto run = [&](const std::string& sql) {
            return Exec(sql) ? true : (fail(kBizStatementFailureText + sql), false);
        };
        db_->BeginTrans();
        inTransaction = true;
        int step = 0;
        for (const std::string& t : {qt, it}) {
            const std::string columns = ColumnList(t);
            if (columns.empty())
                return fail("查询表" + t + "失败");
            if (!run(FormatSQL("INSERT INTO %s(%s) SELECT %s, %d FROM %s WHERE KJYWRID=%d AND ZSNF=%d",
                               {t + "BG", columns + ",XZCS", columns, n, t, k, y})))
                return -1;
            view->SetPosition(++step);
        }
        for (const char* t : {"SCJY_SYJKBXMXB", "SCJY_JMSXB", "SCJY_SYYLBXMXB"}) {
            if (!run(FormatSQL("delete from %s where KJYWRID =%d and ID=%d and BLB=%d",
                               {std::string(t) + "BG", k, d, 2})))
                return -1;
            const std::string columns = ColumnList(t);
            if (columns.empty())
                return fail("查询表" + std::string(t) + "失败");
            if (!run(FormatSQL(" INSERT INTO %s(%s) SELECT %s FROM %s WHERE KJYWRID=%d AND ID=%d AND BLB=%d ",
                               {std::string(t) + "BG", columns, columns, t, k, d, 2})))
                return -1;
        }
        view->SetPosition(2);
        if (!run(FormatSQL("Update %s set SBZT = %d where KJYWRID =%d and ZSNF=%d", {it, 1, k, y})))
            return -1;
        view->SetPosition(3);
        if (!run(FormatSQL("Update %s set SBLX = %d where KJYWRID =%d and ZSNF=%d", {qt, 1, k, y})))
            return -1;
        view->SetPosition(4);
        inTransaction = false;
        if (!db_->CommitTrans()) {
            error->SetErrorMsg(kBizStatementFailureText);
            return -1;
        }
        return 0;
    } catch (const std::exception& e) {
        trace.Error(e.what());
        if (inTransaction)
            db_->RollbackTrans();
        return -1;
    }
}

int TSCJYInfoManager::DoRollBackXZ(const std::string& qt, const std::string& it, ISCJYTZZItem*,
                                   IProgressView* progress) {
    TraceScope trace("TSCJYInfoManager.DoRollBackXZ");
    Ref<IProgressView> view = ProgressViewOrDefault(progress);
    FinishOnExit finish(view.get());
    Ref<IErrorInfo> error = GetErrorInfo();
    try {
        if (!IsDeclarationTable(qt) || !IsDeclarationTable(it)) {
            error->SetErrorMsg("表" + qt + kNoBackupSuffix);
            return -1;
        }
        view->Start(kRestoringDataText, 6, "进度");
        view->SetPosition(0);
        const int k = Agent(), y = head_->GetZSNF();
        const std::string sql = FormatSQL(
            "select DISTINCT Max(XZCS) as XZCS from %s where KJYWRID =%d and ZSNF=%d", {qt + "BG", k, y});
        Ref<IDBQuery> q = Open(sql);
        if (!q) {
            error->SetErrorMsg(kBizStatementFailureText + sql);
            return -1;
        }
        if (q->IsEof() || q->GetFields()->GetField(0)->IsNull()) {
            TraceError("[TSCJYInfoManager.RunXZ]：表" + qt + kNoBackupSuffix);
            error->SetErrorMsg("表" + qt + kNoBackupSuffix);
            return -1;
        }
        const int n = q->GetFields()->GetField(0)->AsInteger();
        db_->BeginTrans();
        const bool ok = RollBackXZPer(qt, 1, y, n, view.get()) == 0 &&
                        RollBackXZPer(it, 1, y, n, view.get()) == 0 &&
                        RollBackXZPer("SCJY_SYJKBXMXB", 2, y, n, view.get()) == 0 &&
                        RollBackXZPer("SCJY_SYYLBXMXB", 2, y, n, view.get()) == 0 &&
                        RollBackXZPer("SCJY_JMSXB", 2, y, n, view.get()) == 0;
        if (ok && db_->CommitTrans())
            return 0;
        if (!ok)
            db_->RollbackTrans();
        return -1;
    } catch (const std::exception& e) {
        trace.Error(e.what());
        if (db_->InTransaction())
            db_->RollbackTrans();
        return -1;
    }
}

int TSCJYInfoManager::RollBackXZPer(const std::string& t, int mode, int year, int generation,
                                    IProgressView* view) {
    try {
        const int k = Agent(), d = head_->GetID();
        auto run = [&](const std::string& sql) {
            if (Exec(sql))
                return true;
            GetErrorInfo()->SetErrorMsg(kBizStatementFailureText + sql);
            return false;
        };
        auto step = [&] { view->SetPosition(view->GetPosition() + 1); };
        if (!run(mode == 1
                     ? FormatSQL("delete from %s where KJYWRID =%d and ZSNF=%d", {t, k, year})
                     : FormatSQL("delete from %s where KJYWRID =%d and ID=%d and BLB=%d", {t, k, d, 2})))
            return -1;
        step();
        const std::string columns = ColumnList(t);
        if (columns.empty()) {
            GetErrorInfo()->SetErrorMsg("查询表" + t + "失败");
            return -1;
        }
        if (!run(
                mode == 1
                    ? FormatSQL(
                          "INSERT INTO %s(%s) SELECT %s FROM %s WHERE KJYWRID=%d AND ZSNF=%d and XZCS =%d",
                          {t, columns, columns, t + "BG", k, year, generation})
                    : FormatSQL("INSERT INTO %s(%s) SELECT %s FROM %s WHERE KJYWRID=%d AND ID=%d and BLB =%d",
                                {t, columns, columns, t + "BG", k, d, 2})))
            return -1;
        step();
        if (!run(mode == 1 ? FormatSQL("delete from %s where KJYWRID =%d and ZSNF=%d and XZCS=%d",
                                       {t + "BG", k, year, generation})
                           : FormatSQL("delete from %s where KJYWRID =%d and ID=%d and BLB=%d",
                                       {t + "BG", k, d, 2})))
            return -1;
        return 0;
    } catch (const std::exception& e) {
        TraceError(std::string("[RollBackXZPer]") + e.what());
        return -1;
    }
}

int TSCJYInfoManager::NextID(const std::string& table, const char* name) {
    try {
        const std::string sql = FormatSQL("SELECT MAX(ID) FROM %s WHERE KJYWRID = %d", {table, Agent()});
        Ref<IDBQuery> q = IsDeclarationTable(table) ? Open(sql) : nullptr;
        if (!q) {
            GetErrorInfo()->SetError(1, kBizStatementFailureText + sql);
            return -1;
        }
        head_->SetID((q->IsEof() ? 0 : q->GetFields()->GetField(0)->AsInteger()) + 1);
        return 0;
    } catch (const std::exception& e) {
        TraceError(name + std::string(e.what()));
        return -1;
    }
}

// Printing.

Ref<IStringList> TSCJYInfoManager::NewParams() {
    Ref<IListService> lists = GetListService();
    if (!lists)
        throw std::runtime_error("没有列表服务");
    return lists->NewStringList();
}

bool TSCJYInfoManager::PrintReportFiles(const std::string& name, IStringList* params, int failCode) {
    const std::string folder = GetSCJYAppInfo()->GetReportsPath();
    std::string message;
    if (GetStageBridge()->PrintReport(folder + "rpt_" + name + ".rav", folder + "rpt_" + name + ".xml",
                                      folder + "PrinterSet.xml", 1, 0, 0, nullptr, params, message, nullptr))
        return true;
    GetErrorInfo()->SetError(failCode, message);
    return false;
}

bool TSCJYInfoManager::PrintInvestorForm(const char* where, const std::string& report, int index,
                                         int failCode,
                                         const std::function<void(IStringList*, ISCJYTZZItem*)>& fill) {
    TraceScope trace(where);
    Ref<IErrorInfo> error = GetErrorInfo();
    try {
        Ref<ITZZXXItem> investor;
        Ref<IQYHDXXItem> enterprise;
        if (!PrintPreamble(report, index, investor, enterprise))
            return false;
        Ref<ISCJYTZZItem> row = head_->GetTZZItems()->GetTZZItem(index);
        Ref<IStringList> params = NewParams();
        PutInvestorParams(params.get(), row.get(), investor.get(), enterprise.get());
        fill(params.get(), row.get());
        return PrintReportFiles(report, params.get(), failCode);
    } catch (const std::exception& e) {
        trace.Error(e.what());
        error->SetError(1, e.what());
        return false;
    }
}

bool TSCJYInfoManager::PrintPreamble(const std::string& name, int index, Ref<ITZZXXItem>& investor,
                                     Ref<IQYHDXXItem>& enterprise) {
    Ref<IErrorInfo> error = GetErrorInfo();
    Ref<ISCJYTZZItems> items = head_->GetTZZItems();
    // Every refusal carries code 1: code 0 reads as success to the callers.
    if (items->GetCount() == 0) {
        error->SetError(1, "没有投资者信息，请先查询");
        return false;
    }
    if (index < 0 || index >= items->GetCount()) {
        error->SetError(1, "传入的下标超出范围。");
        return false;
    }
    const std::string folder = GetSCJYAppInfo()->GetReportsPath();
    if (!std::filesystem::exists(folder + "rpt_" + name + ".xml")) {
        error->SetError(1, "没有找到相应的配置文件[rpt_" + name + ".xml]！");
        return false;
    }
    if (!std::filesystem::exists(folder + "rpt_" + name + ".rav")) {
        error->SetError(1, "没有找到相应的打印模板[rpt_" + name + ".rav]！");
        return false;
    }
    Ref<ISCJYTZZItem> row = items->GetTZZItem(index);
    investor = GetHDXXManager()->GetInvestorHDXX(row->GetZZLX(), row->GetZZHM());
    if (!investor) {
        error->SetError(1, "没有找到对应投资者的核定信息");
        return false;
    }
    Ref<IHDXXInfo> assessment =
        GetHDXXManager()->GetEnterpriseHDXX(head_->GetBEGINDATE().DateText(), head_->GetENDDATE().DateText());
    enterprise = assessment ? assessment->GetQYHDXXItem() : nullptr;
    if (!enterprise) {
        error->SetError(1, kNoAssessmentText);
        return false;
    }
    return true;
}

int TSCJYInfoManager::Traced(const char* where, const std::function<int()>& body, bool record) {
    TraceScope trace(where);
    try {
        return body();
    } catch (const std::exception& e) {
        trace.Error(e.what());
        if (record)
            GetErrorInfo()->SetError(1000001, "[" + std::string(where) + "]" + std::string(e.what()));
        return -1;
    }
}

void TSCJYInfoManager::PutInvestorParams(IStringList* params, ISCJYTZZItem* row, ITZZXXItem* investor,
                                         IQYHDXXItem* enterprise) {
    Ref<IKjywrInfo> agent = GetKjywrInfo();
    params->SetValue("TZZXM", row->GetTZZXM());
    params->SetValue("ZJLX", ZZLXName(row->GetZZLX()));
    params->SetValue("ZJHM", row->GetZZHM());
    params->SetValue("GJ", investor->GetGJ());
    params->SetValue("TZZNSRSBH", investor->GetNSRSBH());
    params->SetValue("QYMC", agent ? agent->GetKJYWRMC() : std::string());
    const std::string declared = DateCn(row->GetSBSJ());
    params->SetValue("SBRQ", declared == "2000年01月01日" ? DateCn(DateTime::Today()) : declared);
    params->SetValue("NSRSBH", agent ? agent->GetSWDJZH() : std::string());
    params->SetValue("QYLX", enterprise->GetFieldText("QYLX"));
}

std::string TSCJYInfoManager::DateCn(DateTime day) {
    return day.Format("yyyy年MM月dd日");
}

std::string TSCJYInfoManager::ZZLXName(int zzlx) {
    Ref<IZZLXCodeDict> dict = GetZZLXCodeDict();
    const std::string code = dict->CodeByKey(std::to_string(zzlx));
    return code.empty() ? std::string() : dict->NameByCode(code);
}

}  // namespace kwo

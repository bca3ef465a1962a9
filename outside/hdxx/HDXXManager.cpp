#include "outside/hdxx/HDXXManager.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <vector>

#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/module/SqlFormat.h"
#include "framework/module/Trace.h"
#include "framework/records/DefaultProgressView.h"
#include "framework/records/RecordCreators.h"
#include "framework/records/ServiceTexts.h"

namespace kwo {

namespace {

THDXXManager::Context& ContextCell() {
    static THDXXManager::Context context;
    return context;
}

const char* QylxName(int qylx) {
    switch (qylx) {
        case 0:
            return "个体工商户";
        case 2:
            return "个人独资企业";
        case 3:
            return "合伙企业";
        default:
            return "其他";
    }
}

class TQYHDXXItem : public Implements<TQYHDXXItem, IQYHDXXItem> {
  public:
    int id = 0, qylx = 0, zsfs = 0;
    Amount hdsl, hdse;
    std::string ajsbz, sbqxdm, yxqq, yxqz;

    int GetID() override { return id; }
    int GetQYLX() override { return qylx; }
    int GetZSFS() override { return zsfs; }
    Amount GetHDSL() override { return hdsl; }
    Amount GetHDSE() override { return hdse; }
    std::string GetAJSBZ() override { return ajsbz; }
    std::string GetSBQXDM() override { return sbqxdm; }
    std::string GetYXQQ() override { return yxqq; }
    std::string GetYXQZ() override { return yxqz; }
    std::string GetFieldText(const std::string& name) override {
        if (name == "QYLX")
            return QylxName(qylx);
        if (name == "ZSFS")
            return std::to_string(zsfs);
        if (name == "AJSBZ")
            return ajsbz;
        if (name == "SBQXDM")
            return sbqxdm;
        return {};
    }
};

class TTZZXXItem : public Implements<TTZZXXItem, ITZZXXItem> {
  public:
    std::string xm, zzhm, nsrsbh, djxh, nsrdah, gjdm, gj, yxqq, yxqz;
    int zzlx = 0;
    Amount fpbl;

    std::string GetXM() override { return xm; }
    int GetZZLX() override { return zzlx; }
    std::string GetZZHM() override { return zzhm; }
    Amount GetFPBL() override { return fpbl; }
    std::string GetNSRSBH() override { return nsrsbh; }
    std::string GetDJXH() override { return djxh; }
    std::string GetNSRDAH() override { return nsrdah; }
    std::string GetGJDM() override { return gjdm; }
    std::string GetGJ() override { return gj; }
    std::string GetYXQQ() override { return yxqq; }
    std::string GetYXQZ() override { return yxqz; }
    std::string GetKey() override { return std::to_string(zzlx) + "|" + zzhm; }
};

class TTZZXXItems : public Implements<TTZZXXItems, ITZZXXItems> {
  public:
    std::vector<Ref<ITZZXXItem>> items;
    int GetCount() override { return static_cast<int>(items.size()); }
    Ref<ITZZXXItem> GetItem(int index) override {
        return index >= 0 && index < GetCount() ? items[static_cast<size_t>(index)] : nullptr;
    }
};

class THDXXInfo : public Implements<THDXXInfo, IHDXXInfo> {
  public:
    Ref<IQYHDXXItem> enterprise;
    Ref<ITZZXXItems> investors;
    Ref<IQYHDXXItem> GetQYHDXXItem() override { return enterprise; }
    Ref<ITZZXXItems> GetTZZXXItems() override { return investors; }
};

class TSLXXItemValue : public Implements<TSLXXItemValue, ISLXXItemValue> {
  public:
    Amount sl, sskcs, xx, sx;
    Amount GetSL() override { return sl; }
    Amount GetSSKCS() override { return sskcs; }
    Amount GetXX() override { return xx; }
    Amount GetSX() override { return sx; }
};

class TSLXXItem : public Implements<TSLXXItem, ISLXXItem> {
  public:
    std::vector<Ref<ISLXXItemValue>> values;
    int GetCount() override { return static_cast<int>(values.size()); }
    Ref<ISLXXItemValue> GetValue(int index) override {
        return index >= 0 && index < GetCount() ? values[static_cast<size_t>(index)] : nullptr;
    }
    Ref<ISLXXItemValue> FindValue(Amount amount) override {
        for (const auto& v : values)
            if (v->GetSX().IsZero() || amount <= v->GetSX())
                return v;
        return nullptr;
    }
};

class TPrepaidTax : public Implements<TPrepaidTax, IPrepaidTax> {
  public:
    Amount je[5];
    Amount GetJE(int n) override { return n >= 1 && n <= 5 ? je[n - 1] : Amount(); }
};

class TPrepaidTaxList : public Implements<TPrepaidTaxList, IPrepaidTaxList> {
  public:
    Ref<IDBMechanism> db;
    int agent = 0;
    Ref<IPrepaidTax> Find(const std::string& key) override {
        Ref<IDBQuery> q = db->NewQuery();
        if (!q->OpenSQL(FormatSQL("SELECT JE1, JE2, JE3, JE4, JE5 FROM SCJY_HDXX_YJSE WHERE KJYWRID = %d "
                                  "AND TZZKEY = %q",
                                  {agent, key})) ||
            q->IsEof())
            return nullptr;
        Ref<TPrepaidTax> entry(new TPrepaidTax);
        for (int i = 0; i < 5; ++i)
            entry->je[i] = q->GetFields()->GetField(i)->AsCurrency();
        return Ref<IPrepaidTax>(entry.get());
    }
};

class TLastYearIncomeList : public Implements<TLastYearIncomeList, ILastYearIncomeList> {
  public:
    Ref<IDBMechanism> db;
    int agent = 0;
    bool Find(const std::string& key, Amount& income) override {
        Ref<IDBQuery> q = db->NewQuery();
        if (!q->OpenSQL(FormatSQL("SELECT SNSR FROM SCJY_HDXX_SNSR WHERE KJYWRID = %d AND TZZKEY = %q",
                                  {agent, key})) ||
            q->IsEof())
            return false;
        income = q->GetFields()->GetField(0)->AsCurrency();
        return true;
    }
};

std::string Text(const nlohmann::json& o, const char* name) {
    if (!o.contains(name) || o[name].is_null())
        return {};
    return o[name].is_string() ? o[name].get<std::string>() : o[name].dump();
}

int Int(const nlohmann::json& o, const char* name) {
    try {
        return std::stoi(Text(o, name));
    } catch (const std::exception&) {
        return 0;
    }
}

Amount Money(const nlohmann::json& o, const char* name) {
    return Amount::Parse(Text(o, name)).value_or(Amount());
}

}  // namespace

void THDXXManager::SetContext(Context context) {
    ContextCell() = std::move(context);
}

bool THDXXManager::Connect(Ref<IDBMechanism>& db, int& agent) {
    if (ContextCell())
        return ContextCell()(db, agent) && db;
    return GetAgentDatabase(db, agent, "THDXXManager.Connect");
}

Ref<IErrorInfo> THDXXManager::GetErrorInfo() {
    if (!error_)
        error_ = NewErrorInfo();
    return error_;
}

int THDXXManager::DownloadHDXX(IProgressView* progress) {
    TraceScope trace("THDXXManager.DownloadHDXX");
    Ref<IProgressView> view = ProgressViewOrDefault(progress);
    FinishOnExit finish(view.get());
    Ref<IErrorInfo> error = GetErrorInfo();
    error->Clear();
    try {
        view->Start("正在下载核定信息，请稍候", 2, "进度");
        Ref<IKjywrInfo> agent = GetKjywrInfo();
        if (!agent) {
            error->SetError(1, "没有当前扣缴义务人，不能下载核定信息。");
            return -1;
        }
        Ref<IWireLink> wire = GetWireLinkJson();
        Ref<INetInfo> request = wire->NewNetInfo("J950");
        if (!request) {
            error->Assign(wire->GetErrorInfo().get());
            return -1;
        }
        nlohmann::json body = {{"djxh", agent->GetDJXH()}, {"nsrsbh", agent->GetKJYWRBM()}};
        request->SetRequestData(body.dump());
        const int result = wire->HttpPost(request.get());
        view->SetPosition(1);
        if (result != 0) {
            const std::string reason = wire->GetErrorInfo()->GetErrorMsg();
            error->SetError(1, "下载核定信息失败：" + (reason.empty() ? std::string("网络异常") : reason));
            return -1;
        }
        const nlohmann::json answer = nlohmann::json::parse(request->GetResponseData(), nullptr, false);
        std::string data;
        if (answer.is_object() && answer.contains("data"))
            data = answer["data"].is_string() ? answer["data"].get<std::string>() : answer["data"].dump();
        if (!StoreAnswer(data))
            return -1;
        view->SetPosition(2);
        return 0;
    } catch (const std::exception& e) {
        trace.Error(e.what());
        error->SetError(1000001, "[THDXXManager.DownloadHDXX]" + std::string(e.what()));
        return -1;
    }
}

bool THDXXManager::StoreAnswer(const std::string& data) {
    Ref<IErrorInfo> error = GetErrorInfo();
    const nlohmann::json d = nlohmann::json::parse(data, nullptr, false);
    if (!d.is_object() || !d.contains("qyhdxx") || !d["qyhdxx"].is_array()) {
        error->SetError(1, "税务机关未返回核定信息。");
        return false;
    }
    Ref<IDBMechanism> db;
    int agent = 0;
    if (!Connect(db, agent)) {
        error->SetError(1, "没有当前扣缴义务人，不能保存核定信息。");
        return false;
    }
    std::vector<std::string> statements;
    for (const char* table :
         {"SCJY_HDXX_QYXX", "SCJY_HDXX_TZZXX", "SCJY_HDXX_YJSE", "SCJY_HDXX_SNSR", "SCJY_HDXX_GXXX"})
        statements.push_back(FormatSQL("DELETE FROM %s WHERE KJYWRID = %d", {table, agent}));
    for (const auto& e : d["qyhdxx"])
        statements.push_back(FormatSQL(
            "INSERT INTO SCJY_HDXX_QYXX (KJYWRID, ID, QYLX, ZSFS, HDSL, HDSE, AJSBZ, SBQXDM, YXQQ, YXQZ) "
            "VALUES (%d, %d, %d, %d, %16.4f, %16.4f, %q, %q, %q, %q)",
            {agent, Int(e, "id"), Int(e, "qylx"), Int(e, "zsfs"), Money(e, "hdsl"), Money(e, "hdse"),
             Text(e, "ajsbz"), Text(e, "sbqxdm"), Text(e, "yxqq"), Text(e, "yxqz")}));
    if (d.contains("tzzxx") && d["tzzxx"].is_array())
        for (const auto& t : d["tzzxx"])
            statements.push_back(FormatSQL(
                "INSERT INTO SCJY_HDXX_TZZXX (KJYWRID, ZZLX, ZZHM, XM, FPBL, NSRSBH, DJXH, NSRDAH, GJDM, GJ, "
                "YXQQ, YXQZ) VALUES (%d, %d, %q, %q, %16.4f, %q, %q, %q, %q, %q, %q, %q)",
                {agent, Int(t, "zzlx"), Text(t, "zzhm"), Text(t, "xm"), Money(t, "fpbl"), Text(t, "nsrsbh"),
                 Text(t, "djxh"), Text(t, "nsrdah"), Text(t, "gjdm"), Text(t, "gj"), Text(t, "yxqq"),
                 Text(t, "yxqz")}));
    if (d.contains("yjse") && d["yjse"].is_array())
        for (const auto& p : d["yjse"])
            statements.push_back(
                FormatSQL("INSERT INTO SCJY_HDXX_YJSE (KJYWRID, TZZKEY, JE1, JE2, JE3, JE4, JE5) "
                          "VALUES (%d, %q, %16.4f, %16.4f, %16.4f, %16.4f, %16.4f)",
                          {agent, std::to_string(Int(p, "zzlx")) + "|" + Text(p, "zzhm"), Money(p, "je1"),
                           Money(p, "je2"), Money(p, "je3"), Money(p, "je4"), Money(p, "je5")}));
    if (d.contains("snsr") && d["snsr"].is_array())
        for (const auto& s : d["snsr"])
            statements.push_back(
                FormatSQL("INSERT INTO SCJY_HDXX_SNSR (KJYWRID, TZZKEY, SNSR) VALUES (%d, %q, %16.4f)",
                          {agent, std::to_string(Int(s, "zzlx")) + "|" + Text(s, "zzhm"), Money(s, "snsr")}));
    if (d.contains("slb") && d["slb"].is_array()) {
        std::vector<std::pair<std::string, std::string>> ranges;
        for (const auto& b : d["slb"]) {
            std::pair<std::string, std::string> range{Text(b, "yxqq"), Text(b, "yxqz")};
            if (std::find(ranges.begin(), ranges.end(), range) == ranges.end()) {
                ranges.push_back(range);
                statements.push_back(FormatSQL("DELETE FROM SCJY_HDXX_SLB WHERE YXQQ = %q AND YXQZ = %q",
                                               {range.first, range.second}));
            }
            statements.push_back(
                FormatSQL("INSERT INTO SCJY_HDXX_SLB (YXQQ, YXQZ, XH, SL, SSKCS, XX, SX) "
                          "VALUES (%q, %q, %d, %16.4f, %16.4f, %16.4f, %16.4f)",
                          {range.first, range.second, Int(b, "xh"), Money(b, "sl"), Money(b, "sskcs"),
                           Money(b, "xx"), Money(b, "sx")}));
        }
    }
    statements.push_back(FormatSQL("INSERT INTO SCJY_HDXX_GXXX (KJYWRID, GXSJ) VALUES (%d, %q)",
                                   {agent, DateTime::Now().DateTimeText()}));
    Ref<IDBCommand> cmd = db->NewCommand();
    db->BeginTrans();
    for (const std::string& sql : statements) {
        if (!cmd->ExecSQL(sql)) {
            TraceSQLError(sql, cmd->GetLastErrorText());
            db->RollbackTrans();
            error->SetError(1000002, kDatabaseFailureText);
            return false;
        }
    }
    if (!db->CommitTrans()) {
        error->SetError(1000002, kDatabaseFailureText);
        return false;
    }
    return true;
}

std::string THDXXManager::GetLastUpdateTime() {
    Ref<IDBMechanism> db;
    int agent = 0;
    if (!Connect(db, agent))
        return {};
    Ref<IDBQuery> q = db->NewQuery();
    if (!q->OpenSQL(FormatSQL("SELECT GXSJ FROM SCJY_HDXX_GXXX WHERE KJYWRID = %d", {agent})) || q->IsEof())
        return {};
    return q->GetFields()->GetField(0)->AsString();
}

Ref<ITZZXXItems> THDXXManager::InvestorsWhere(const std::string& condition, const std::string& tail) {
    Ref<IDBMechanism> db;
    int agent = 0;
    Ref<TTZZXXItems> list(new TTZZXXItems);
    if (!Connect(db, agent))
        return Ref<ITZZXXItems>(list.get());
    Ref<IDBQuery> q = db->NewQuery();
    const std::string sql = FormatSQL(
        "SELECT XM, ZZLX, ZZHM, FPBL, NSRSBH, DJXH, NSRDAH, GJDM, GJ, YXQQ, YXQZ FROM SCJY_HDXX_TZZXX "
        "WHERE KJYWRID = %d AND %s %s",
        {agent, condition, tail});
    if (!q->OpenSQL(sql)) {
        TraceSQLError(sql, q->GetLastErrorText());
        return Ref<ITZZXXItems>(list.get());
    }
    for (; !q->IsEof(); q->Next()) {
        Ref<IDBFields> f = q->GetFields();
        Ref<TTZZXXItem> t(new TTZZXXItem);
        t->xm = f->GetField(0)->AsString();
        t->zzlx = f->GetField(1)->AsInteger();
        t->zzhm = f->GetField(2)->AsString();
        t->fpbl = f->GetField(3)->AsCurrency();
        t->nsrsbh = f->GetField(4)->AsString();
        t->djxh = f->GetField(5)->AsString();
        t->nsrdah = f->GetField(6)->AsString();
        t->gjdm = f->GetField(7)->AsString();
        t->gj = f->GetField(8)->AsString();
        t->yxqq = f->GetField(9)->AsString();
        t->yxqz = f->GetField(10)->AsString();
        list->items.push_back(Ref<ITZZXXItem>(t.get()));
    }
    return Ref<ITZZXXItems>(list.get());
}

Ref<IHDXXInfo> THDXXManager::AssessmentWhere(const std::string& condition) {
    Ref<IDBMechanism> db;
    int agent = 0;
    if (!Connect(db, agent))
        return nullptr;
    Ref<IDBQuery> q = db->NewQuery();
    const std::string sql = FormatSQL(
        "SELECT ID, QYLX, ZSFS, HDSL, HDSE, AJSBZ, SBQXDM, YXQQ, YXQZ FROM SCJY_HDXX_QYXX "
        "WHERE KJYWRID = %d AND %s ORDER BY YXQQ DESC",
        {agent, condition});
    Ref<THDXXInfo> info(new THDXXInfo);
    if (q->OpenSQL(sql) && !q->IsEof()) {
        Ref<IDBFields> f = q->GetFields();
        Ref<TQYHDXXItem> e(new TQYHDXXItem);
        e->id = f->GetField(0)->AsInteger();
        e->qylx = f->GetField(1)->AsInteger();
        e->zsfs = f->GetField(2)->AsInteger();
        e->hdsl = f->GetField(3)->AsCurrency();
        e->hdse = f->GetField(4)->AsCurrency();
        e->ajsbz = f->GetField(5)->AsString();
        e->sbqxdm = f->GetField(6)->AsString();
        e->yxqq = f->GetField(7)->AsString();
        e->yxqz = f->GetField(8)->AsString();
        info->enterprise = Ref<IQYHDXXItem>(e.get());
        info->investors = InvestorsWhere(FormatSQL("YXQQ <= %q AND YXQZ >= %q", {e->yxqz, e->yxqq}));
    } else {
        info->investors = Ref<ITZZXXItems>(new TTZZXXItems);
    }
    return Ref<IHDXXInfo>(info.get());
}

Ref<IHDXXInfo> THDXXManager::GetCurrentHDXX() {
    const std::string today = DateTime::Today().DateText();
    Ref<IHDXXInfo> info = AssessmentWhere(FormatSQL("YXQQ <= %q AND YXQZ >= %q", {today, today}));
    if (info && info->GetQYHDXXItem())
        return info;
    return AssessmentWhere("1 = 1");
}

Ref<IHDXXInfo> THDXXManager::GetEnterpriseHDXX(const std::string& start, const std::string& end) {
    Ref<IHDXXInfo> found = AssessmentWhere(FormatSQL("YXQQ <= %q AND YXQZ >= %q", {end, start}));
    if (!found)
        return nullptr;
    Ref<THDXXInfo> info(new THDXXInfo);
    info->enterprise = found->GetQYHDXXItem();
    info->investors = GetInvestorHDXXList(start, end);
    return Ref<IHDXXInfo>(info.get());
}

Ref<ITZZXXItem> THDXXManager::GetInvestorHDXX(int zzlx, const std::string& zzhm) {
    Ref<ITZZXXItems> rows =
        InvestorsWhere(FormatSQL("ZZLX = %d AND ZZHM = %q", {zzlx, zzhm}), "ORDER BY YXQZ DESC LIMIT 1");
    return rows->GetItem(0);
}

Ref<ITZZXXItems> THDXXManager::GetInvestorHDXXList(const std::string& start, const std::string& end) {
    // An investor whose rows overlap in the period is one investor of it: its latest row.
    Ref<ITZZXXItems> rows =
        InvestorsWhere(FormatSQL("YXQQ <= %q AND YXQZ >= %q", {end, start}), "ORDER BY ROWID");
    Ref<TTZZXXItems> once(new TTZZXXItems);
    for (int i = 0; i < rows->GetCount(); ++i) {
        Ref<ITZZXXItem> row = rows->GetItem(i);
        auto same = std::find_if(once->items.begin(), once->items.end(),
                                 [&](const Ref<ITZZXXItem>& r) { return r->GetKey() == row->GetKey(); });
        if (same == once->items.end())
            once->items.push_back(row);
        else if ((*same)->GetYXQZ() < row->GetYXQZ())
            *same = row;
    }
    return Ref<ITZZXXItems>(once.get());
}

Ref<ISLXXItem> THDXXManager::GetRateTable(DateTime first, DateTime last) {
    Ref<IDBMechanism> db;
    int agent = 0;
    if (!Connect(db, agent))
        return nullptr;
    Ref<IDBQuery> q = db->NewQuery();
    if (!q->OpenSQL(FormatSQL("SELECT SL, SSKCS, XX, SX FROM SCJY_HDXX_SLB WHERE YXQQ = %q AND YXQZ = %q "
                              "ORDER BY XH",
                              {first.DateText(), last.DateText()})) ||
        q->IsEof())
        return nullptr;
    Ref<TSLXXItem> table(new TSLXXItem);
    for (; !q->IsEof(); q->Next()) {
        Ref<IDBFields> f = q->GetFields();
        Ref<TSLXXItemValue> v(new TSLXXItemValue);
        v->sl = f->GetField(0)->AsCurrency();
        v->sskcs = f->GetField(1)->AsCurrency();
        v->xx = f->GetField(2)->AsCurrency();
        v->sx = f->GetField(3)->AsCurrency();
        table->values.push_back(Ref<ISLXXItemValue>(v.get()));
    }
    return Ref<ISLXXItem>(table.get());
}

Ref<IPrepaidTaxList> THDXXManager::GetPrepaidTaxList() {
    Ref<TPrepaidTaxList> list(new TPrepaidTaxList);
    if (!Connect(list->db, list->agent))
        return nullptr;
    return Ref<IPrepaidTaxList>(list.get());
}

Ref<ILastYearIncomeList> THDXXManager::GetLastYearIncomeList() {
    Ref<TLastYearIncomeList> list(new TLastYearIncomeList);
    if (!Connect(list->db, list->agent))
        return nullptr;
    return Ref<ILastYearIncomeList>(list.get());
}

}  // namespace kwo

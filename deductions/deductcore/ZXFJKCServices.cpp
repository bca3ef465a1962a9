#include "deductions/deductcore/ZXFJKCServices.h"

#include <algorithm>
#include <map>
#include <optional>
#include <vector>

#include "framework/accessors/DefaultServices.h"
#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/core/ParamText.h"
#include "framework/dictionaries/CodeDictAccess.h"
#include "framework/module/ServiceLocator.h"
#include "outside/ravelin/BaseFuncsIntf.h"

namespace kwo {

namespace {

struct BatchState {
    IDBMechanism* db = nullptr;
    std::map<std::string, Ref<IDBCommand>> commands;
    std::map<std::string, Ref<IDBQuery>> queries;
    std::optional<int> agent;
    std::optional<std::string> month;
    std::vector<std::string> ids;
};

thread_local BatchState* g_batch = nullptr;

int AskAgent() {
    Ref<IKjywrInfo> info = GetKjywrInfo();
    return info ? info->GetKJYWRID() : 0;
}

std::string AskMonth() {
    try {
        Ref<ISystemBusinessInfo> info = GetSystemBusinessInfo();
        return info ? info->GetSDYF() : std::string();
    } catch (const std::exception&) {
        return {};
    }
}

}  // namespace

ZXFJKCBatch::ZXFJKCBatch() : outer_(g_batch == nullptr) {
    if (outer_)
        g_batch = new BatchState;
}

ZXFJKCBatch::~ZXFJKCBatch() {
    if (outer_) {
        delete g_batch;
        g_batch = nullptr;
    }
}

Ref<IDBCommand> ZXFJKCCommand(IDBMechanism* db, const std::string& sql) {
    if (!g_batch || (g_batch->db && g_batch->db != db)) {
        Ref<IDBCommand> cmd = db->NewCommand();
        cmd->SetSQL(sql);
        return cmd;
    }
    g_batch->db = db;
    Ref<IDBCommand>& cmd = g_batch->commands[sql];
    if (!cmd) {
        cmd = db->NewCommand();
        cmd->SetSQL(sql);
    }
    return cmd;
}

Ref<IDBQuery> ZXFJKCQuery(IDBMechanism* db, const std::string& sql) {
    if (!g_batch || (g_batch->db && g_batch->db != db)) {
        Ref<IDBQuery> query = db->NewQuery();
        query->SetSQL(sql);
        return query;
    }
    g_batch->db = db;
    Ref<IDBQuery>& query = g_batch->queries[sql];
    if (!query) {
        query = db->NewQuery();
        query->SetSQL(sql);
    } else {
        query->Close();
    }
    return query;
}

int ZXFJKCCurrentAgent() {
    if (!g_batch)
        return AskAgent();
    if (!g_batch->agent)
        g_batch->agent = AskAgent();
    return *g_batch->agent;
}

std::string ZXFJKCCurrentMonth() {
    if (!g_batch)
        return AskMonth();
    if (!g_batch->month)
        g_batch->month = AskMonth();
    return *g_batch->month;
}

Ref<ITaxNsrManager> ZXFJKCPayees() {
    IServiceFactory* factory = GetServiceFactory();
    return factory ? factory->Find<ITaxNsrManager>() : Ref<ITaxNsrManager>();
}

Ref<INsrItem> ZXFJKCNewPayee() {
    Ref<ITaxNsrManager> payees = ZXFJKCPayees();
    return payees ? payees->NewNsrItem() : Ref<INsrItem>();
}

std::string ZXFJKCNewRowId() {
    if (!g_batch)
        return GetDefaultBaseFuncs()->MakeRowId();
    if (g_batch->ids.empty())
        g_batch->ids = GetDefaultBaseFuncs()->MakeRowIds(256);
    if (g_batch->ids.empty())
        return GetDefaultBaseFuncs()->MakeRowId();
    std::string id = std::move(g_batch->ids.back());
    g_batch->ids.pop_back();
    return id;
}

bool ZXFJKCCheckRowId(const std::string& id) {
    return GetDefaultBaseFuncs()->VerifyRowId(id);
}

std::string ZXFJKCVerifyProp(const std::string& params) {
    return GetParamValue(params, "VERIFY_PROP");
}

bool ZXFJKCParamFlag(const std::string& params, const std::string& key) {
    std::string v = GetParamValue(params, key);
    std::transform(v.begin(), v.end(), v.begin(), [](unsigned char c) { return std::tolower(c); });
    return v == "1" || v == "true" || v == "yes";
}

Amount ZXFJKCStandard(const std::string& kind, const std::string& month) {
    return GetZHCSCodeDict()->GetZXFJKCBZ(kind, month);
}

bool ZXFJKCExecute(IDBCommand* cmd, const std::vector<std::string>& values) {
    Ref<IDBParamList> params = cmd->GetParams();
    for (int i = 0; i < params->GetCount() && i < static_cast<int>(values.size()); ++i)
        params->GetParam(i)->SetAsString(values[static_cast<size_t>(i)]);
    return cmd->Execute();
}

}  // namespace kwo

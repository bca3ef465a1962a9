#include "outside/corvane/DKDJCompanyManager.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <vector>

#include "framework/core/Amount.h"
#include "framework/core/ParamText.h"
#include "framework/core/TextCodec.h"
#include "framework/corehub/GlobalVarsIntf.h"
#include "framework/module/FoundService.h"
#include "framework/module/ServiceLocator.h"
#include "framework/module/Trace.h"
#include "framework/records/ServiceTexts.h"
#include "outside/frameinfo/FrameLibrary.h"
#include "outside/quillon/CompanyStore.h"
#include "outside/tessera/BoundStatements.h"
#include "schema/SchemaLiftIntf.h"

namespace kwo::corvane {

namespace {

// The client's database, through the hub; null without a hub or a database.
Ref<IDBMechanism> ClientDatabase() {
    Ref<IGlobalVars> hub = FindService<IGlobalVars>();
    return hub ? hub->GetDBMechanism() : nullptr;
}

}  // namespace

bool TDKDJCompanyManager::Init() {
    error_.clear();
    Ref<IGlobalVars> hub = FindService<IGlobalVars>();
    if (!hub || !hub->GetDBMechanism()) {
        error_ = kClientDatabaseUnopenedText;
        return false;
    }
    // Every later step reads tables of the shipped schema: a new data folder has none yet, and a
    // database of an earlier version lacks the newer ones.
    Ref<IUIService> ui = hub->GetUIService();
    Ref<IProgressView> progress = ui ? ui->GetProgressView() : nullptr;
    if (UpgradeDatabase(progress.get()))
        return true;
    TraceError("[TDKDJCompanyManager.Init]数据库升级失败：" + error_);
    error_ = "客户端数据库升级失败，数据库未作改动，客户端无法启动。请联系软件服务商协助解决。";
    return false;
}

std::vector<CompanyEntry> TDKDJCompanyManager::GetCompanies() {
    std::vector<CompanyEntry> companies;
    Ref<IDBMechanism> db = ClientDatabase();
    if (!db)
        return companies;
    std::string error;
    Ref<IDBQuery> q =
        OpenBound(*db,
                  "SELECT k.KJYWRID, k.NSRSBH, k.KJYWRMC, k.KJYWRBM, k.BZ, k.FBMSBBABZ, k.FBMSBSFQY, k.BMBH, "
                  "k.BMMC FROM KJYWRXXB k LEFT JOIN UC_GROUP g "
                  "ON g.G_ID = k.KJYWRID WHERE COALESCE(g.STATUS, '1') <> '2' ORDER BY k.KJYWRID",
                  {}, error);
    if (!q) {
        error_ = "读取扣缴义务人失败：" + error;
        return companies;
    }
    for (; !q->IsEof(); q->Next()) {
        Ref<IDBFields> f = q->GetFields();
        companies.push_back(
            {f->GetField(0)->AsInteger(), f->GetField(1)->AsString(), f->GetField(2)->AsString(),
             f->GetField(3)->AsString(), f->GetField(4)->AsString(), f->GetField(5)->AsInteger(),
             f->GetField(6)->AsInteger() != 0, f->GetField(7)->AsString(), f->GetField(8)->AsString()});
    }
    return companies;
}

bool TDKDJCompanyManager::SwitchCompany(int id, IProgressView*) {
    TraceScope trace("TDKDJCompanyManager.SwitchCompany");
    Ref<IGlobalVars> hub = FindService<IGlobalVars>();
    if (!hub) {
        error_ = kGlobalVarsMissingText;
        return false;
    }
    for (const CompanyEntry& company : GetCompanies()) {
        if (company.id != id)
            continue;
        // The frame's company directory makes the agent current when one is installed; without one the
        // agent's own record is entered here.
        if (frame::SwitchCompanyContext(company.nsrsbh, "UseCache=0") == 0)
            return true;
        // The whole stored record: the bureau's registration (DJXH and the rest) is what the
        // declarations of the agent are sent under.
        Ref<IKjywrInfo> agent = hub->NewKjywrInfo();
        agent->SetKJYWRID(company.id);
        if (LoadAgent(company.id, *agent) != 0)
            return false;
        agent->SetKJYWRBM(company.code.empty() ? company.nsrsbh : company.code);
        agent->SetKJYWRMC(company.name);
        agent->SetBZ(company.remark);
        agent->SetFBMSBBABZ(company.departmentFiling);
        agent->SetFBMSBSFQY(company.departmentEnabled);
        agent->SetBMBH(company.departmentNo);
        agent->SetBMMC(company.departmentName);
        return quillon::EnterAgent(*agent, error_);
    }
    error_ = "扣缴义务人[" + std::to_string(id) + "]不存在。";
    return false;
}

bool TDKDJCompanyManager::DeleteCompany(int id) {
    Ref<IDBMechanism> db = ClientDatabase();
    std::string error;
    int rows = 0;
    if (!db ||
        !ExecBound(*db, "DELETE FROM KJYWRXXB WHERE KJYWRID = :ID", {{"ID", std::to_string(id)}}, error,
                   &rows) ||
        !ExecBound(*db, "DELETE FROM UC_GROUP WHERE G_ID = :ID", {{"ID", std::to_string(id)}}, error)) {
        error_ = "删除扣缴义务人失败：" + (db ? error : std::string(kClientDatabaseUnopenedText));
        return false;
    }
    if (rows == 0) {
        error_ = "扣缴义务人[" + std::to_string(id) + "]不存在。";
        return false;
    }
    return true;
}

int TDKDJCompanyManager::UpdateCompanyInfo(int id, const std::string& params) {
    Ref<IDBMechanism> db = ClientDatabase();
    if (!db) {
        error_ = kClientDatabaseUnopenedText;
        return -1;
    }
    // The remark, the department, the declaration mode, the online filing account, the listed-company
    // flag, the e-mail and the share capital are the user's to change here; the values are bound. The
    // old-rules desk names the e-mail and the capital by keys of its own.
    struct Editable {
        const char* key;
        const char* column;
    };
    static constexpr Editable kColumns[] = {
        {"BZ", "BZ"},     {"BMBH", "BMBH"},     {"BMMC", "BMMC"}, {"FBMSBSFQY", "FBMSBSFQY"},
        {"SBMS", "SBMS"}, {"DZBSZH", "DZBSZH"}, {"SFSS", "SFSS"}, {"DZXX", "DZYX"},
        {"GSGBZE", "ZGB"}};
    std::vector<std::pair<std::string, std::string>> updates;
    for (const auto& [key, value] : ParseParams(params)) {
        auto column = std::find_if(std::begin(kColumns), std::end(kColumns),
                                   [&key](const Editable& e) { return key == e.key; });
        if (column == std::end(kColumns)) {
            error_ = "不能修改扣缴义务人的[" + key + "]。";
            return -1;
        }
        std::string stored = value;
        if (key == "FBMSBSFQY" || key == "SFSS")
            stored = value == "True" || value == "1" ? "1" : "0";
        if (key == "GSGBZE") {
            // Stored as the agent record reads an amount; an empty text is no capital.
            const std::optional<Amount> capital = Amount::Parse(value.empty() ? "0" : value);
            if (!capital || *capital < Amount()) {
                error_ = "公司股本总额[" + value + "]不是有效的金额。";
                return -1;
            }
            stored = capital->Format(4);
        }
        if (key == "DZXX" && Utf8Length(value) > 30) {
            error_ = "电子邮箱不能超过30个字符。";
            return -1;
        }
        updates.emplace_back(column->column, stored);
    }
    for (const auto& [column, stored] : updates) {
        std::string error;
        if (!ExecBound(*db, "UPDATE KJYWRXXB SET " + column + " = :VALUE WHERE KJYWRID = :ID",
                       {{"VALUE", stored}, {"ID", std::to_string(id)}}, error)) {
            error_ = "保存扣缴义务人信息失败：" + error;
            return -1;
        }
    }
    return 0;
}

std::vector<DeclareState> TDKDJCompanyManager::GetDeclareInfos(const std::string& month) {
    std::vector<DeclareState> states;
    Ref<IDBMechanism> db = ClientDatabase();
    if (!db)
        return states;
    std::string error;
    Ref<IDBQuery> q =
        OpenBound(*db,
                  "SELECT s.KJYWRID, s.SBBZ, s.SBFKBZ, s.KKFKBZ FROM KWO_YKYJ_SBZB s WHERE s.SDYF = :SDYF "
                  "AND s.SBCS = (SELECT MAX(t.SBCS) FROM KWO_YKYJ_SBZB t WHERE t.KJYWRID = s.KJYWRID "
                  "AND t.SDYF = s.SDYF) ORDER BY s.KJYWRID",
                  {{"SDYF", month}}, error);
    for (; q && !q->IsEof(); q->Next()) {
        Ref<IDBFields> f = q->GetFields();
        states.push_back({f->GetField(0)->AsInteger(), f->GetField(1)->AsInteger(),
                          f->GetField(2)->AsInteger(), f->GetField(3)->AsInteger()});
    }
    return states;
}

bool TDKDJCompanyManager::Login(IProgressView* progress) {
    TraceScope trace("TDKDJCompanyManager.Login");
    error_.clear();
    try {
        if (login_ && !login_->ShowLongin(std::string()))
            return false;  // cancelled: nothing to tell
        if (collect_)
            collect_->Collect();
        std::vector<CompanyEntry> companies = GetCompanies();
        if (companies.empty() && register_) {
            // A first start: the wizard registers (and enters) the first agent.
            Ref<IKjywrInfo> registered;
            const int result = register_->ShowRegiste(std::string(), registered);
            if (result == 3)
                return false;  // the user left the wizard: nothing to tell
            companies = GetCompanies();
            if (result != 0 && companies.empty()) {
                error_ = "注册扣缴义务人失败。";
                return false;
            }
        }
        if (companies.empty()) {
            if (error_.empty())
                error_ = "尚未注册扣缴义务人，请先完成注册。";
            return false;
        }
        // The agent entered last, else the first one; the user chooses when there are several.
        int id = companies.front().id;
        if (Ref<IKjywrInfo> current = FindService<IGlobalVars>()->GetKjywrInfo())
            for (const CompanyEntry& c : companies)
                if (c.id == current->GetKJYWRID())
                    id = c.id;
        if (companies.size() > 1 && selector_) {
            const int chosen = selector_->Select();
            if (chosen < 0)
                return false;  // the user closed the choice: nothing to tell
            if (chosen > 0)
                id = chosen;
        }
        // Several records of the number declaring by department: the user picks the department.
        std::vector<CompanyEntry> departments;
        for (const CompanyEntry& c : companies)
            if (c.id == id)
                for (const CompanyEntry& d : companies)
                    if (d.nsrsbh == c.nsrsbh && d.departmentEnabled)
                        departments.push_back(d);
        if (departments.size() > 1 && selectBM_) {
            const int department = selectBM_->Select(departments);
            if (department <= 0)
                return false;
            id = department;
        }
        if (!SwitchCompany(id, progress))
            return false;
        if (welcome_)
            welcome_->ShowWelcome();
        if (logined_)
            logined_->OnLogined();
        return true;
    } catch (const std::exception& e) {
        trace.Error(e.what());
        error_ = e.what();
        return false;
    }
}

int TDKDJCompanyManager::LoadAgent(int id, IKjywrInfo& agent) {
    Ref<IDBMechanism> db = ClientDatabase();
    if (!db) {
        error_ = kClientDatabaseUnopenedText;
        return 2;
    }
    std::string error;
    Ref<IDBQuery> q =
        OpenBound(*db, "SELECT * FROM KJYWRXXB WHERE KJYWRID = :ID", {{"ID", std::to_string(id)}}, error);
    if (!q) {
        error_ = "读取扣缴义务人失败：" + error;
        return 2;
    }
    if (q->IsEof()) {
        error_ = "扣缴义务人[" + std::to_string(id) + "]不存在。";
        return 1;
    }
    quillon::ReadAgentColumns(*q, agent);
    if (agent.GetKJYWRBM().empty())
        agent.SetKJYWRBM(agent.GetNSRSBH());
    return 0;
}

Ref<IKjywrInfos> TDKDJCompanyManager::GetSelectContext() {
    Ref<IGlobalVars> hub = FindService<IGlobalVars>();
    if (!hub)
        return {};
    Ref<IKjywrInfos> list = hub->NewKjywrInfos();
    for (const CompanyEntry& company : GetCompanies()) {
        Ref<IKjywrInfo> agent = hub->NewKjywrInfo();
        if (LoadAgent(company.id, *agent) == 0)
            list->Add(agent.get());
    }
    return list;
}

bool TDKDJCompanyManager::UpgradeDatabase(IProgressView* progress) {
    TraceScope trace("TDKDJCompanyManager.UpgradeDatabase");
    error_.clear();
    Ref<IGlobalVars> hub = FindService<IGlobalVars>();
    IServiceFactory* factory = GetServiceFactory();
    Ref<IDBMechanism> db = hub ? hub->GetDBMechanism() : nullptr;
    Ref<ISubAppInfo> app = hub ? hub->GetSubAppInfo() : nullptr;
    if (!db || !app || !factory) {
        error_ = kClientDatabaseUnopenedText;
        return false;
    }
    Ref<ISchemaLift> lift = factory->Find<ISchemaLift>();
    if (!lift)
        lift = factory->Create<ISchemaLift>();
    if (!lift) {
        error_ = "创建数据库升级组件失败！" + factory->GetLastErrorText();
        return false;
    }
    const std::string file = (std::filesystem::path(app->GetPath()) / "Configs" / "DBUpgrade.xml").string();
    if (lift->Execute(file, db.get(), progress) != 0) {
        error_ = lift->GetErrorMsg();
        trace.Error(error_);
        return false;
    }
    return true;
}

int TDKDJCompanyManager::RefreshKjywrInfo(IKjywrInfo* agent, int, int) {
    error_.clear();
    if (!agent) {
        error_ = kEmptyAgentInfoText;
        return 2;
    }
    return LoadAgent(agent->GetKJYWRID(), *agent);
}

int TDKDJCompanyManager::RefreshRegistration(IKjywrInfo* agent, int) {
    if (RefreshKjywrInfo(agent, 0, 0) != 0)
        return -1;
    if (agent->GetDJXH().empty()) {
        error_ = "扣缴义务人[" + agent->GetKJYWRBM() + "]没有登记序号。";
        return -1;
    }
    return 0;
}

}  // namespace kwo::corvane

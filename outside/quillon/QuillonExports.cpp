// The exports of the company manager library (QuillonIntf.h).

#include <cstring>
#include <exception>
#include <map>

#include "framework/core/ParamText.h"
#include "framework/corehub/GlobalVarsIntf.h"
#include "framework/module/FoundService.h"
#include "framework/module/ServiceLocator.h"
#include "framework/records/ServiceTexts.h"
#include "outside/frameinfo/FrameLibrary.h"
#include "outside/quillon/CompanyService.h"

#define QUILLON_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

using namespace kwo;
using namespace kwo::quillon;

constexpr size_t kUpgradeBufferSize = 1048576;

std::map<std::string, std::string> TextEntries(const frame::TDataVO& values) {
    std::map<std::string, std::string> out;
    for (int i = 0; i < values.GetCount(); ++i)
        if (values.GetKind(i) == frame::TValueKind::Text)
            out.emplace(values.GetName(i), values.GetString(values.GetName(i)));
    return out;
}

int OpenCompanyId() {
    frame::TDataVO* company = frame::GetCompanyInfoVO();
    if (!company)
        return 0;
    try {
        return std::stoi(company->GetString("QYID"));
    } catch (const std::exception&) {
        return 0;
    }
}

// The open company's agent record becomes the client's current agent.
bool MakeCurrent(CompanyStore& store, int id, std::string& error) {
    Ref<IGlobalVars> hub = FindService<IGlobalVars>();
    if (!hub) {
        error = kGlobalVarsMissingText;
        return false;
    }
    Ref<IKjywrInfo> agent = hub->NewKjywrInfo();
    if (!store.LoadAgent(id, *agent, error))
        return false;
    return EnterAgent(*agent, error);
}

bool LoadCompany(const std::string& nsrsbh, frame::TDataVO& company, frame::TDataVO& agentInfo,
                 std::string& error) {
    try {
        Ref<IDBMechanism> db = ClientDatabase(error);
        if (!db)
            return false;
        CompanyStore store(db);
        std::optional<CompanyRow> row;
        if (!store.FindExisting(nsrsbh, row, error))
            return false;
        company.SetString("QYID", std::to_string(row->id));
        company.SetString("QYSBH", row->nsrsbh);
        company.SetString("QYMC", row->name);
        company.SetString("XZQHDM", row->xzqhdm);
        if (!MakeCurrent(store, row->id, error))
            return false;
        Ref<IGlobalVars> hub = FindService<IGlobalVars>();
        Ref<IKjywrInfo> agent = hub->GetKjywrInfo();
        for (int i = 0; i < agent->GetPropCount(); ++i)
            agentInfo.SetString(agent->GetPropName(i), agent->GetPropText(i));
        return true;
    } catch (const std::exception& e) {
        error = e.what();
        return false;
    }
}

// While the library is loaded it is the frame's company directory.
struct DirectoryRegistration {
    DirectoryRegistration() { frame::SetCompanyLoader(LoadCompany); }
    ~DirectoryRegistration() { frame::SetCompanyLoader(nullptr); }
};
const DirectoryRegistration registration;

int WriteValues(int id, std::map<std::string, std::string> values, bool refreshAgent) {
    try {
        std::string error;
        Ref<IDBMechanism> db = ClientDatabase(error);
        if (!db || id <= 0)
            return 0;
        CompanyStore store(db);
        if (!store.WriteAgentValues(id, values, error))
            return 0;
        if (refreshAgent && id == OpenCompanyId() && !MakeCurrent(store, id, error))
            return 0;
        return 1;
    } catch (const std::exception&) {
        return 0;
    }
}

}  // namespace

QUILLON_EXPORT void NewQuillonService(kwo::ICompanyInterface** out) {
    if (!out)
        return;
    *out = nullptr;
    try {
        Ref<ICompanyInterface> service(new TCompanyService);
        *out = service.Detach();
    } catch (...) {
    }
}

// Company basic information of the open company: its name (QYMC) and agent columns by name.
QUILLON_EXPORT int CallBackToWriteQYJCXX(const char*, kwo::frame::TDataVO* values) {
    if (!values)
        return 0;
    auto entries = TextEntries(*values);
    if (auto it = entries.find("QYMC"); it != entries.end())
        entries["KJYWRMC"] = it->second;
    return WriteValues(OpenCompanyId(), std::move(entries), true);
}

// Tax-agent information: agent columns by name, of the open company.
QUILLON_EXPORT int CallBackToWriteQYDSXX(const char*, kwo::frame::TDataVO* values) {
    if (!values)
        return 0;
    return WriteValues(OpenCompanyId(), TextEntries(*values), true);
}

QUILLON_EXPORT int ChangeNsrsbh(const char* oldNsrsbh, const char* newNsrsbh, std::string* params) {
    std::string scratch;
    std::string& p = params ? *params : scratch;
    try {
        std::string error;
        Ref<IDBMechanism> db = ClientDatabase(error);
        if (db &&
            CompanyStore(db).ChangeNsrsbh(oldNsrsbh ? oldNsrsbh : "", newNsrsbh ? newNsrsbh : "", error))
            return 1;
        SetResultMsg(p, error);
    } catch (const std::exception& e) {
        SetResultMsg(p, e.what());
    }
    return 0;
}

// No upgrade source is configured for this client: the answer says so.
QUILLON_EXPORT int UpgradeApp(char* buffer) {
    if (!buffer)
        return -1;
    std::string text(buffer, strnlen(buffer, kUpgradeBufferSize - 1));
    SetResultMsg(text, "当前已是最新版本。");
    if (text.size() >= kUpgradeBufferSize)
        return -1;
    std::memcpy(buffer, text.c_str(), text.size() + 1);
    return 0;
}

QUILLON_EXPORT int doInvoiceInfoEx(const char*) {
    return 0;
}

#pragma once
// What the withholding tests and benchmarks set up alike around the real global services (corehub): a
// private folder with the environment corehub reads, the staged resources (with configuration files of
// the test's own where it needs them), the shipped schema and a real payee manager.
//
// Header only: each target compiles it with its own KWO_STAGE_DIR. The steps that can fail answer the
// reason, empty when they succeeded, for the caller's own way of stopping.

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <string>
#include <system_error>
#include <vector>

#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/module/ServiceRegistry.h"
#include "framework/services/TesseraIntf.h"
#include "outside/ravelin/Ravelin.h"
#include "payees/manager/TaxNsrManager.h"
#include "schema/SchemaLift.h"
#include "testing/TestFolder.h"
#include "tests/support/KindsWithoutPlugins.h"

namespace kwo_test {

namespace fs = std::filesystem;

inline fs::path StagedResources() {
    return fs::path(KWO_STAGE_DIR) / "resources";
}

// The environment corehub reads: the data folder `folder`/data, the resources, and the two keys
// "<keys>-crypt-key" and "<keys>-db-key".
inline void SetHubEnvironment(const fs::path& folder, const std::string& keys,
                              const fs::path& resources = StagedResources()) {
    setenv("KWO_DATA_DIR", (folder / "data").c_str(), 1);
    setenv("KWO_RESOURCE_DIR", resources.c_str(), 1);
    setenv("KWO_CRYPT_KEY", (keys + "-crypt-key").c_str(), 1);
    setenv("KWO_DBCONFIG_KEY", (keys + "-db-key").c_str(), 1);
}

// The environment taken back and the folder removed.
inline void ClearHubEnvironment(const fs::path& folder) {
    for (const char* name :
         {"KWO_DATA_DIR", "KWO_RESOURCE_DIR", "KWO_REPORT_DIR", "KWO_CRYPT_KEY", "KWO_DBCONFIG_KEY"})
        unsetenv(name);
    std::error_code ec;
    fs::remove_all(folder, ec);
}

// `folder`/resources: links to the staged resources, but with a Configs folder of links to every
// staged configuration file except `ownConfig`, which the test writes itself, and except the
// authentication kinds: these tests load no plug-in module, so the declaration password's kind takes
// the bureau's own route in their copy (KindsWithoutPlugins.h).
inline fs::path LinkResources(const fs::path& folder, const std::string& ownConfig) {
    const fs::path stage = StagedResources();
    const fs::path resources = folder / "resources";
    fs::create_directories(resources / "Configs");
    for (const auto& entry : fs::directory_iterator(stage))
        if (entry.path().filename() != "Configs")
            fs::create_directory_symlink(entry.path(), resources / entry.path().filename());
    for (const auto& entry : fs::directory_iterator(stage / "Configs"))
        if (entry.path().filename() != ownConfig)
            fs::create_symlink(entry.path(), resources / "Configs" / entry.path().filename());
    if (ownConfig != "cryptConfig.xml")
        WriteKindsWithoutPlugins(stage / "Configs" / "cryptConfig.xml", resources / "Configs");
    return resources;
}

// `folder`/modules with links to the staged corehub and WireLink, then to each of `more`, and a
// ServiceConfig.app that loads them in that order; the configuration file's path.
inline fs::path LinkHubModules(const fs::path& folder, const std::vector<std::string>& more = {}) {
    const fs::path modules = folder / "modules";
    fs::create_directories(modules);
    std::vector<std::string> names = {"corehub.so", "WireLink.so"};
    names.insert(names.end(), more.begin(), more.end());
    std::string config = "[Modules]\n";
    for (const std::string& name : names) {
        fs::create_symlink(fs::path(KWO_STAGE_DIR) / name, modules / name);
        config += name + "\n";
    }
    std::ofstream(modules / "ServiceConfig.app") << config;
    return modules / "ServiceConfig.app";
}

// `configs`/MainCommunication.ncc naming the local bureau peer at `port` (trusting `caCert`) for the
// three communications SBZS, DKDJ and SXFW, presenting the client certificate that lies beside the CA
// file (client.pem and client.key, as the bureau's data folder holds them) when there is one.
inline void WritePeerCommunications(const fs::path& configs, int port, const std::string& caCert,
                                    int seconds = 10) {
    const fs::path folder = fs::path(caCert).parent_path();
    std::error_code ec;
    const std::string client = fs::exists(folder / "client.pem", ec)
                                   ? "<CLIENTCERT>" + (folder / "client.pem").string() +
                                         "</CLIENTCERT><CLIENTKEY>" + (folder / "client.key").string() +
                                         "</CLIENTKEY>"
                                   : std::string();
    std::ofstream out(configs / "MainCommunication.ncc");
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?><CONFIG><COMMUNICATIONS>";
    for (const char* name : {"SBZS", "DKDJ", "SXFW"}) {
        std::string action(name);
        for (char& c : action)
            c = static_cast<char>(c - 'A' + 'a');
        out << "<COMMUNICATION><NAME>" << name << "</NAME><TIMEOUT>" << seconds << "</TIMEOUT><ROOTCERT>"
            << caCert << "</ROOTCERT>" << client
            << "<SERVERS><SERVER><SERVERIP>https://127.0.0.1</SERVERIP><PORT>" << port
            << "</PORT><SERVERACTION>" << action << "</SERVERACTION></SERVER></SERVERS></COMMUNICATION>";
    }
    out << "</COMMUNICATIONS></CONFIG>";
}

// A configuration folder that is a link to the staged one becomes a folder of links to its files but
// the communication file, which names the local bureau peer (WritePeerCommunications).
inline void LinkConfigsToPeer(const fs::path& configs, int port, const std::string& caCert) {
    const fs::path staged = fs::read_symlink(configs);
    fs::remove(configs);
    fs::create_directories(configs);
    for (const auto& entry : fs::directory_iterator(staged))
        if (entry.path().filename() != "MainCommunication.ncc")
            fs::create_symlink(entry.path(), configs / entry.path().filename());
    WritePeerCommunications(configs, port, caCert);
}

// The staged modules `names` ("corehub.so", ...) loaded in that order into the service library the
// caller started; empty, or the service library's text of the first that did not load.
inline std::string LoadStagedModules(std::initializer_list<const char*> names) {
    for (const char* name : names)
        if (!ServiceFactory()->LoadModule((fs::path(KWO_STAGE_DIR) / name).string(), ""))
            return name + std::string(": ") + ServiceFactory()->GetLastErrorText();
    return {};
}

// The classes the caller registered for `interfaces` handed to the service library, as a module's
// loading hands its own, so that the code under test finds them by their interface; the first
// interface that has no class or was refused, empty when all were handed.
inline std::string ExposeServiceClasses(std::initializer_list<kwo::Guid> interfaces) {
    for (const kwo::Guid& iid : interfaces) {
        const std::string key = iid.ToString();
        const KwoServiceCreator creator = kwo::FindServiceClass(key);
        if (!creator || !RavelinRegisterServiceClass(key.c_str(), creator))
            return "service class " + key;
    }
    return {};
}

// The shipped schema lifted into `db`, unless its table `probe` (when one is named) is there already.
inline std::string LiftSchema(kwo::IDBMechanism* db, const std::string& probe,
                              const fs::path& upgrade = StagedResources() / "Configs" / "DBUpgrade.xml") {
    if (!db)
        return "no database";
    if (!probe.empty() && db->TableExists(probe))
        return {};
    kwo::Ref<kwo::ISchemaLift> lift(new kwo::TSchemaLift);
    if (lift->Execute(upgrade.string(), db, nullptr) != 0)
        return "schema: " + lift->GetErrorMsg();
    return {};
}

// The agent `id` (code `code`; `more` sets the rest of its record) made the current one on the loaded
// corehub and the income month switched to `month` (none: the caller switches itself), after the
// database got the schema of `upgrade` unless its table `probe` is there already; `hub` and `db` the
// global services and their database. Empty, or what failed.
inline std::string StartAgent(int id, const std::string& code, const std::string& month,
                              const std::string& probe, kwo::IGlobalVars*& hub,
                              kwo::Ref<kwo::IDBMechanism>& db,
                              const std::function<void(kwo::IKjywrInfo*)>& more = {},
                              const fs::path& upgrade = StagedResources() / "Configs" / "DBUpgrade.xml") {
    hub = kwo::GetGlobalVars();
    db = hub ? hub->GetDBMechanism() : kwo::Ref<kwo::IDBMechanism>();
    if (!db)
        return "database: " + (hub ? hub->GetErrorInfo()->GetErrorMsg() : std::string());
    if (std::string lifted = LiftSchema(db.get(), probe, upgrade); !lifted.empty())
        return lifted;
    kwo::Ref<kwo::IKjywrInfo> info = hub->NewKjywrInfo();
    info->SetKJYWRID(id);
    info->SetKJYWRBM(code);
    if (more)
        more(info.get());
    if (!hub->SetKjywrInfo(info.get()))
        return "agent";
    if (!month.empty() && !hub->GetSystemBusinessInfo()->SwitchSDYF(month, 0, nullptr))
        return "month " + month;
    return {};
}

// The staged corehub loaded into the service library that the caller started, its database with the
// shipped schema (unless its table `probe` is there), `agent` (code "A" and the number; `more` sets the
// rest of its record) the current agent and `month` the income month.
inline std::string StartHub(int agent, const std::string& month, const std::string& probe,
                            kwo::IGlobalVars*& hub, kwo::Ref<kwo::IDBMechanism>& db,
                            const std::function<void(kwo::IKjywrInfo*)>& more = {}) {
    if (!ServiceFactory())
        return "no service library";
    if (std::string loaded = LoadStagedModules({"corehub.so"}); !loaded.empty())
        return loaded;
    const std::string code =
        "A" + std::string(agent < 100 ? (agent < 10 ? "00" : "0") : "") + std::to_string(agent);
    return StartAgent(agent, code, month, probe, hub, db, more);
}

// A real payee manager of `agent` over `db`, its list empty until the test fills it.
inline std::string StartPayees(kwo::IDBMechanism* db, int agent, kwo::Ref<kwo::TTaxNsrManager>& payees,
                               const fs::path& resources = StagedResources()) {
    payees = kwo::Ref<kwo::TTaxNsrManager>(new kwo::TTaxNsrManager);
    payees->SetResourceFolder(resources.string());
    payees->SetContext(db, agent);
    std::string params;
    if (payees->Init(params, nullptr) != 0)
        return "payees: " + payees->GetErrorInfo()->GetErrorMsg();
    return {};
}

// A real payee manager of the agent over the database, registered as the service the modules ask for.
inline std::string StartPayeeService(kwo::IDBMechanism* db, int agent, kwo::Ref<kwo::TTaxNsrManager>& payees,
                                     const fs::path& resources = StagedResources()) {
    if (std::string started = StartPayees(db, agent, payees, resources); !started.empty())
        return started;
    ServiceFactory()->RegisterService(kwo::ITaxNsrManager::IID,
                                      static_cast<kwo::ITaxNsrManager*>(payees.get()));
    return {};
}

// The month of one agent on the loaded corehub: its database with the shipped schema, the agent as the
// current one and the income month switched to; and a real payee manager of the agent, registered as
// the service the modules ask for.
inline std::string StartAgentMonth(int agent, const std::string& code, const std::string& month,
                                   kwo::Ref<kwo::TTaxNsrManager>& payees) {
    kwo::IGlobalVars* hub = nullptr;
    kwo::Ref<kwo::IDBMechanism> db;
    if (std::string started = StartAgent(agent, code, month, "KWO_YKYJ_GZXJB", hub, db); !started.empty())
        return started;
    return StartPayeeService(db.get(), agent, payees);
}

// The rest of a declaring agent's registration at the bureau: its tax registration number "SW007", its
// tax office "13101000000", its sales office "X01" and its electronic filing number "DZ7".
inline void SetBureauRegistration(kwo::IKjywrInfo* info) {
    info->SetSWDJZH("SW007");
    info->SetZGSWJG("13101000000");
    info->SetXSJGDM("X01");
    info->SetDZBSZH("DZ7");
}

// The agent of a declaring test on the loaded corehub: the database with the schema of `resources`,
// the agent (id, code, name, registration number "10113100000012345"; `more` sets the rest) with the
// certificate kind "0006", the income month, and a real payee manager over the resources registered as
// the service the modules ask for. Empty, or what failed.
inline std::string StartDeclaringAgent(const fs::path& resources, int id, const std::string& code,
                                       const std::string& name, const std::string& month,
                                       kwo::Ref<kwo::TTaxNsrManager>& payees,
                                       const std::function<void(kwo::IKjywrInfo*)>& more = {}) {
    kwo::IGlobalVars* hub = nullptr;
    kwo::Ref<kwo::IDBMechanism> db;
    const auto named = [&](kwo::IKjywrInfo* info) {
        info->SetKJYWRMC(name);
        info->SetDJXH("10113100000012345");
        if (more)
            more(info);
    };
    // The certificate kind is a setting of the agent's, written before the month is switched to.
    if (std::string started =
            StartAgent(id, code, "", "", hub, db, named, resources / "Configs" / "DBUpgrade.xml");
        !started.empty())
        return started;
    if (!hub->GetUserConfig()->WriteValue(code, "cryptType", "0006"))
        return "certificate kind";
    if (!hub->GetSystemBusinessInfo()->SwitchSDYF(month, 0, nullptr))
        return "month " + month;
    return StartPayeeService(db.get(), id, payees, resources);
}

}  // namespace kwo_test

#pragma once
// The month an item managers' benchmark fills: a folder of its own whose resources link the staged
// ones, the service library with corehub, the shipped schema, agent 7 in 202406 and its payee manager;
// the module's classes registered as the module registers them; all of it ended with the object, the
// module's classes taken back last. A benchmark including it defines KWO_STAGE_DIR.

#include <filesystem>
#include <initializer_list>
#include <string>

#include "declaring/testing/HubEnvironment.h"
#include "framework/accessors/GlobalVarsAccess.h"
#include "outside/ravelin/Ravelin.h"
#include "payees/manager/TaxNsrManager.h"
#include "testing/BenchSupport.h"

namespace kwo_bench {

struct ManagersMonth {
    // `name` starts the folder's name; the schema is lifted unless the table `probe` is there;
    // `registerClasses` registers the module's classes, which must then serve each of `served`;
    // `unregister` takes them back after the service library has ended.
    ManagersMonth(const char* name, const std::string& probe, void (*unregister)(), void (*registerClasses)(),
                  std::initializer_list<kwo::Guid> served)
        : dir(kwo_test::NewTestFolder(name)), unregister_(unregister) {
        Check(!dir.empty(), "temp folder");
        kwo_test::SetHubEnvironment(dir, "bench", kwo_test::LinkResources(dir, ""));
        Check(InitServiceFactory("KWOKHD"), "service library");
        const std::string started = kwo_test::StartHub(7, "202406", probe, hub, db);
        Check(started.empty(), started);
        const std::string payees = kwo_test::StartPayees(db.get(), 7, nsr);
        Check(payees.empty(), payees);
        registerClasses();
        Check(kwo_test::ExposeServiceClasses(served).empty(), "declaration classes");
    }
    ~ManagersMonth() {
        nsr = nullptr;
        db = nullptr;
        UnServiceFactory();
        unregister_();
        kwo_test::ClearHubEnvironment(dir);
    }
    ManagersMonth(const ManagersMonth&) = delete;
    ManagersMonth& operator=(const ManagersMonth&) = delete;

    std::filesystem::path dir;
    kwo::IGlobalVars* hub = nullptr;
    kwo::Ref<kwo::IDBMechanism> db;
    kwo::Ref<kwo::TTaxNsrManager> nsr;

  private:
    void (*unregister_)();
};

}  // namespace kwo_bench

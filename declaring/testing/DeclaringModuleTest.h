#pragma once
// A declaring module's test: the peer host started for the module (DeclaringPeerHost.h), the module's
// classes registered and those the code under test asks the library for handed to it, and the agent
// started as a declaring agent in the income month, with a real payee manager (`nsr_`) and the
// database (`db_`). Header only, like HubEnvironment.h: each target compiles it with its own
// KWO_STAGE_DIR.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "declaring/testing/DeclaringPeerHost.h"
#include "declaring/testing/HubEnvironment.h"
#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/core/Guid.h"
#include "payees/manager/TaxNsrManager.h"
#include "testing/DatabaseTest.h"

namespace kwo_test {

class DeclaringModuleTest : public DatabaseTest {
  protected:
    // What a module's test starts: the host's module, the module's own registration, the interfaces
    // whose classes the library hands out, and the agent (id, code, name, month; `more` sets the rest).
    struct TModuleStart {
        TDeclaringPeerHost::TModule module;
        std::function<void()> registerClasses;
        std::vector<kwo::Guid> exposed;
        int agent;
        std::string code;
        std::string name;
        std::string month;
        std::function<void(kwo::IKjywrInfo*)> more = {};
    };

    void StartModule(TModuleStart start) {
        ASSERT_EQ(host_.Start(std::move(start.module)), "");
        dir_ = host_.Folder();
        start.registerClasses();
        for (const kwo::Guid& iid : start.exposed)
            ASSERT_EQ(ExposeServiceClasses({iid}), "");
        ASSERT_EQ(StartDeclaringAgent(host_.Resources(), start.agent, start.code, start.name, start.month,
                                      nsr_, start.more),
                  "");
        hub_ = kwo::GetGlobalVars();
        db_ = hub_->GetDBMechanism();
    }

    // The test's references let go, then the host stopped; `unregister` takes the module's classes
    // back after the service library has ended.
    void StopModule(const std::function<void()>& unregister) {
        nsr_ = nullptr;
        db_ = nullptr;
        hub_ = nullptr;
        host_.Stop(unregister);
    }

    TDeclaringPeerHost host_;
    std::filesystem::path dir_;
    kwo::IGlobalVars* hub_ = nullptr;
    kwo::Ref<kwo::TTaxNsrManager> nsr_;
};

}  // namespace kwo_test

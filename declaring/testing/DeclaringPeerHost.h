#pragma once
// What the declaring modules' road tests set up alike before their own classes: a private test folder
// with the staged resources and the hub environment, the local bureau peer over HTTPS that takes the
// module's report category, the communications written to reach it, the module's document generator
// replaced by the test's (no platform bridge), and the service factory with the global services and
// the pipe link loaded. Stop undoes it in the reverse order.
//
// Header only, like HubEnvironment.h: each target compiles it with its own KWO_STAGE_DIR.

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "bureau/BureauPeer.h"
#include "bureau/testing/TestCertificates.h"
#include "declaring/DeclareModule.h"
#include "declaring/testing/HubEnvironment.h"
#include "declaring/testing/PeerEnvironment.h"
#include "outside/ravelin/Ravelin.h"

namespace kwo_test {

class TDeclaringPeerHost {
  public:
    struct TModule {
        std::string folder;   // the test folder's prefix
        std::string hubKeys;  // the hub environment's key name
        std::string bblb;     // the module's report category, whose generator the test's replaces
        kwo::TReportGeneratorFactory generator;
        kwo::localbureau::ReportCategory category;  // what the peer takes
        std::string systemSettings = {};            // SysConfig.ini of the client's data folder, if any
    };

    // Empty when the host is ready, else what failed.
    std::string Start(TModule module) {
        module_ = std::move(module);
        dir_ = NewTestFolder(module_.folder);
        if (dir_.empty())
            return "no test folder";
        resources_ = LinkResources(dir_, "MainCommunication.ncc");
        peer_ = StartPeerEnvironment(dir_, module_.hubKeys, resources_);
        peer_->EnableDeclarations();
        peer_->Declarations().LearnCategory(module_.category);
        kwo::SetReportGeneratorFactory(module_.bblb, module_.generator);
        if (!module_.systemSettings.empty()) {
            fs::create_directories(dir_ / "data" / "KWOKHD");
            std::ofstream(dir_ / "data" / "KWOKHD" / "SysConfig.ini") << module_.systemSettings;
        }
        if (!InitServiceFactory("KWOKHD"))
            return "the service factory did not start";
        return LoadStagedModules({"corehub.so", "WireLink.so"});
    }

    // The service factory ended, then `afterFactory` (the test's own classes unregistered), the
    // generator given back to the module, the peer stopped and the folder removed.
    void Stop(const std::function<void()>& afterFactory = {}) {
        UnServiceFactory();
        if (afterFactory)
            afterFactory();
        kwo::SetReportGeneratorFactory(module_.bblb, nullptr);
        peer_.reset();
        ClearHubEnvironment(dir_);
    }

    const fs::path& Folder() const { return dir_; }
    const fs::path& Resources() const { return resources_; }
    kwo::localbureau::BureauPeer& Peer() { return *peer_; }

  private:
    TModule module_;
    fs::path dir_;
    fs::path resources_;
    std::unique_ptr<kwo::localbureau::BureauPeer> peer_;
};

}  // namespace kwo_test

#include "outside/brisden/Context.h"

#include "framework/corehub/GlobalVarsIntf.h"
#include "framework/module/FoundService.h"
#include "framework/module/ServiceLocator.h"
#include "framework/records/ServiceTexts.h"
#include "outside/frameinfo/FrameLibrary.h"

namespace kwo::brisden {

void TContextual::Pin(Ref<IDBMechanism> db, int agent, std::string agentCode) {
    pinned_.db = std::move(db);
    pinned_.agent = agent;
    pinned_.agentCode = std::move(agentCode);
}

bool TContextual::Context(TContext& context, std::string& error) const {
    if (pinned_.db) {
        context = pinned_;
        return true;
    }
    try {
        Ref<IGlobalVars> hub = FindService<IGlobalVars>();
        Ref<IKjywrInfo> agent = hub ? hub->GetKjywrInfo() : nullptr;
        // The old-rules database when the frame has it; the client's own otherwise.
        std::string reason;
        context.db = frame::GetDBConnection("GRSDSMainCon", reason);
        if (!context.db && hub)
            context.db = hub->GetDBMechanism();
        if (!context.db) {
            error = kClientDatabaseUnopenedText;
            return false;
        }
        if (!agent) {
            error = kNoCurrentAgentErrorText;
            return false;
        }
        context.agent = agent->GetKJYWRID();
        context.agentCode = agent->GetNSRSBH().empty() ? agent->GetKJYWRBM() : agent->GetNSRSBH();
        return true;
    } catch (const std::exception& e) {
        error = e.what();
        return false;
    }
}

Ref<ISubAppInfo> CurrentSubApp() {
    try {
        Ref<IGlobalVars> hub = FindService<IGlobalVars>();
        return hub ? hub->GetSubAppInfo() : nullptr;
    } catch (...) {
        return nullptr;
    }
}

std::string ReadSysSetting(const std::string& section, const std::string& key, const std::string& fallback) {
    try {
        if (Ref<ISubAppInfo> app = CurrentSubApp())
            return app->ReadSysConfig(section, key, fallback);
    } catch (...) {
    }
    return fallback;
}

}  // namespace kwo::brisden

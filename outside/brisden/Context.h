#pragma once
// What every service of this module works on: the running sub-application's database and current
// agent, looked up at each call (the agent changes while the client runs). Tests pin both instead.

#include <string>

#include "framework/corehub/KjywrInfoIntf.h"
#include "framework/corehub/SubAppInfoIntf.h"
#include "framework/services/TesseraIntf.h"

namespace kwo::brisden {

struct TContext {
    Ref<IDBMechanism> db;
    int agent = -1;
    std::string agentCode;  // the taxpayer number
};

class TContextual {
  public:
    // Works on this database and agent from now on, whatever the client's are.
    void Pin(Ref<IDBMechanism> db, int agent, std::string agentCode);

  protected:
    // False with the reason in `error` without a database or a current agent.
    bool Context(TContext& context, std::string& error) const;

  private:
    TContext pinned_;
};

// The running sub-application's record; null without a service library.
Ref<ISubAppInfo> CurrentSubApp();
// A system setting of the running sub-application; `fallback` without one.
std::string ReadSysSetting(const std::string& section, const std::string& key, const std::string& fallback);

}  // namespace kwo::brisden

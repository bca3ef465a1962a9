// Gives the one agent of a client's data folder `count` payees, saved through the payee manager as the
// clerk's imports save them: what the start-up rows log in to as a large agent. Then counts them with
// plain SQLCipher as the home page counts them (those whose identity check failed, those not submitted
// yet, and for the special deductions' hint the normal ones with a natural-person file number), checks
// the counts are the payee manager's, and prints the seconds the counts took ("kwo-raw-count" and the
// seconds), the raw side of the row.
//
//   kwo_agent_payees <database file> <database key file> <count>
//
// The key file is the installation's (database.key of its configuration folder).

#include <stdlib.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "outside/ravelin/Ravelin.h"
#include "payees/manager/TaxNsrManager.h"
#include "payees/testing/PayeesBench.h"
#include "payees/testing/RawPayees.h"
#include "testing/BenchSupport.h"

using kwo_bench::Check;

int main(int argc, char** argv) {
    Check(argc == 4, "usage: kwo_agent_payees <database file> <database key file> <count>");
    const int count = std::atoi(argv[3]);
    Check(count > 0, "a positive count of payees");
    std::string key;
    std::getline(std::ifstream(argv[2]), key);
    Check(!key.empty(), std::string("a key in ") + argv[2]);

    // The manager's services as the client starts them, in a folder of the run's own.
    const kwo_bench::PayeesRun run("kwo-agent-payees");
    std::string error;
    kwo::Ref<kwo::IDBMechanism> db = kwo::OpenDBMechanism(argv[1], key, error);
    Check(static_cast<bool>(db), error);
    kwo::Ref<kwo::IDBQuery> agents = db->NewQuery();
    agents->SetSQL("SELECT KJYWRID FROM KJYWRXXB");
    Check(agents->Open() && !agents->IsEof(), "an agent in the data folder");
    const int agent = agents->GetFields()->FieldByName("KJYWRID")->AsInteger();
    agents->Next();
    Check(agents->IsEof(), "one agent in the data folder");
    agents = nullptr;

    kwo::Ref<kwo::TTaxNsrManager> manager(new kwo::TTaxNsrManager);
    manager->SetResourceFolder(std::string(KWO_STAGE_DIR) + "/resources");
    manager->SetContext(db.get(), agent);
    std::string params;
    Check(manager->Init(params, nullptr) == 0, [&] { return manager->GetErrorInfo()->GetErrorMsg(); });
    kwo::Ref<kwo::INsrItems> payees = kwo_bench::MakeBenchPayees(*manager, count, agent);
    Check(manager->SaveNsrItems(payees.get(), "SAVETYPE=INSERT;", nullptr, 0) == 0,
          [&] { return manager->GetErrorInfo()->GetErrorMsg(); });
    std::printf("%d payees saved for agent %d\n", count, agent);
    manager = nullptr;
    db = nullptr;

    // The home page's three counts, as a fresh manager gives them before it loads a payee.
    const char* unverified = "RZZT = 3";
    const char* unreported = "SBZT IN (0, 3) OR SBZT IS NULL";
    const char* filed = "ZZRDZDAH > '' AND (NSRZT = 0 OR NSRZT IS NULL)";
    const auto start = kwo_bench::Clock::now();
    sqlite3* raw = kwo_bench::RawOpenPayees(argv[1], key);
    const int64_t failed = kwo_bench::RawCountPayees(raw, agent, unverified);
    const int64_t unsent = kwo_bench::RawCountPayees(raw, agent, unreported);
    const int64_t withFile = kwo_bench::RawCountPayees(raw, agent, filed);
    sqlite3_close(raw);
    const double seconds = kwo_bench::Seconds(start);

    db = kwo::OpenDBMechanism(argv[1], key, error);
    Check(static_cast<bool>(db), error);
    manager = kwo::Ref<kwo::TTaxNsrManager>(new kwo::TTaxNsrManager);
    manager->SetResourceFolder(std::string(KWO_STAGE_DIR) + "/resources");
    manager->SetContext(db.get(), agent);
    Check(manager->GetUnverifiedCount() == failed && manager->GetUnreportedCount() == unsent &&
              manager->GetFiledPersonCount() == withFile,
          "the manager's counts are the raw side's");
    std::printf("kwo-raw-count\t%.4f\n", seconds);
    return 0;
}

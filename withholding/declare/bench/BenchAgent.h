#pragma once
// What the benches of the declaring road share: one agent on the staged corehub and WireLink modules
// with the withholding services registered, the staged local bureau run as its own process, and the
// agent's payees as the bench makes them. Bench code only; a step that fails ends the run.

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bureau/testing/BureauProcess.h"
#include "payees/manager/TaxNsrManager.h"
#include "withholding/managers/WageManager.h"

namespace kwo_bench {

class BenchAgent {
  public:
    // A folder of `prefix`, the shipped resources with a communication file naming the bureau, the
    // services and the agent on its first income month `month` ("yyyyMM").
    BenchAgent(const std::string& prefix, const std::string& month);
    ~BenchAgent();
    BenchAgent(const BenchAgent&) = delete;
    BenchAgent& operator=(const BenchAgent&) = delete;

    kwo::TTaxNsrManager& Payees() { return *nsr_; }
    // The most the local bureau's process has held in memory so far, in KiB (-1 when not known).
    long BureauPeakKiB() const;
    // The local bureau's process id while it runs.
    long BureauPid() const;
    // Stops the local bureau (it writes its snapshot as it stops) and answers the most it held over its
    // whole run, that stop included, in KiB (-1 when not known). The agent's services need it no more.
    long StopBureau();
    // `count` payees employed since 2020 and reported to the bureau before, not saved yet.
    kwo::Ref<kwo::INsrItems> NewPayees(int count);
    // A wage manager over the agent's payees, and the current month's wage rows of the payees of `ids`,
    // payee i earning `yuan(i)`, not saved yet.
    kwo::Ref<kwo::TWageItemManager> NewWages();
    static kwo::Ref<kwo::IKWO_YKYJ_TaxItems> NewWageRows(kwo::TWageItemManager& wages,
                                                         const std::vector<std::string>& ids,
                                                         const std::function<int64_t(int)>& yuan);

  private:
    // Registers the agent at the bureau and keeps the registration number it gives.
    void Register();

    std::filesystem::path dir_;
    std::unique_ptr<kwo::localbureau::BureauProcess> bureau_;
    kwo::Ref<kwo::TTaxNsrManager> nsr_;
};

// A valid resident identity card for payee i (a million distinct numbers).
std::string IdCard(int i);

}  // namespace kwo_bench

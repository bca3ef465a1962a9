#pragma once
// The month the deduction benchmarks fill: a folder of their own with corehub loaded, the kind managers
// registered as the deduction service registers them, agent 7 ("A007") in 201903 with its payee
// manager, and the payees they add; all of it ended with the object. A benchmark including it defines
// KWO_STAGE_DIR.

#include <filesystem>
#include <string>
#include <vector>

#include "declaring/testing/HubEnvironment.h"
#include "deductions/testing/DeductKinds.h"
#include "framework/accessors/GlobalVarsAccess.h"
#include "outside/ravelin/Ravelin.h"
#include "payees/manager/NsrItem.h"
#include "payees/manager/TaxNsrManager.h"
#include "testing/BenchSupport.h"

namespace kwo_bench {

using kwo_test::DeductKind;
using kwo_test::KindOf;

struct DeductBenchMonth {
    DeductBenchMonth(const char* name, const std::vector<DeductKind>& kinds)
        : dir(kwo_test::NewTestFolder(name)) {
        kwo_test::SetHubEnvironment(dir, "bench");
        Check(InitServiceFactory("KWOKHD"), "factory");
        Check(ServiceFactory()->LoadModule(KWO_STAGE_DIR "/corehub.so", ""), "corehub");
        Check(kwo_test::RegisterDeductKinds(kinds).empty(), "register");
        Check(kwo_test::StartAgentMonth(7, "A007", "201903", payees).empty(), "agent month");
    }
    ~DeductBenchMonth() {
        payees = nullptr;
        UnServiceFactory();
        kwo_test::ClearHubEnvironment(dir);
    }
    DeductBenchMonth(const DeductBenchMonth&) = delete;
    DeductBenchMonth& operator=(const DeductBenchMonth&) = delete;

    // The agent's payee "N<i>", named "张N<i>", with the identity card `zzhm` (and the file number
    // `zzrdzdah` when one is given).
    kwo::Ref<kwo::TNsrItem> AddPayee(int i, const std::string& zzhm, const std::string& zzrdzdah = "") {
        const std::string id = "N" + std::to_string(i);
        kwo::Ref<kwo::TNsrItem> p(new kwo::TNsrItem);
        p->SetKJYWRID(7);
        p->SetNSRID(id);
        p->SetXM("张" + id);
        p->SetZZLX("201");
        p->SetZZHM(zzhm);
        if (!zzrdzdah.empty())
            p->SetZZRDZDAH(zzrdzdah);
        payees->GetAllNsrItems()->AddNsrItem(p.get());
        return p;
    }

    std::filesystem::path dir;
    kwo::Ref<kwo::TTaxNsrManager> payees;
};

}  // namespace kwo_bench

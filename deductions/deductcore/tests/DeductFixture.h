#pragma once
// Each test runs with its own data folder over the real global services (corehub), an encrypted
// database with the shipped schema, agent 7 in the income month 201903, a real payee manager whose list
// the tests fill, and the children's-education manager registered as the module registers it.

#include <gtest/gtest.h>

#include <string>

#include "declaring/testing/HubEnvironment.h"
#include "deductions/deductcore/DBYLImpl.h"
#include "deductions/deductcore/JXJYImpl.h"
#include "deductions/deductcore/SYLRImpl.h"
#include "deductions/deductcore/ZFDKImpl.h"
#include "deductions/deductcore/ZFZJImpl.h"
#include "deductions/deductcore/ZNJYImpl.h"
#include "payees/manager/TaxNsrManager.h"
#include "testing/DatabaseTest.h"

namespace deduct_test {

using kwo::Amount;
using kwo::DateTime;
using kwo::Ref;

inline DateTime D(int y, int m, int d) {
    return *DateTime::FromParts(y, m, d);
}

class DeductTest : public kwo_test::DatabaseTest {
  public:
    static constexpr int kAgent = 7;
    struct Child {
        std::string name, zzhm;
        const char* fpbl = "100";
        std::string cjly = "1";
    };

  protected:
    void SetUp() override;
    void TearDown() override;

    // A normal payee of the agent, known to the bureau (both registration values), in the list.
    Ref<kwo::INsrItem> AddPayee(const std::string& nsrid);
    kwo::IKWO_ZXFJKC_ZNJYManager* Children() { return kwo::GetKWO_ZXFJKC_ZNJYManager(); }
    kwo::IKWO_ZXFJKC_ZFDKZCManager* Loans() { return kwo::GetKWO_ZXFJKC_ZFDKZCManager(); }
    kwo::IKWO_ZXFJKC_DBYLManager* Illness() { return kwo::GetKWO_ZXFJKC_DBYLManager(); }
    kwo::IKWO_ZXFJKC_ZFZJZCManager* Rents() { return kwo::GetKWO_ZXFJKC_ZFZJZCManager(); }
    kwo::IKWO_ZXFJKC_SYLRManager* Elderly() { return kwo::GetKWO_ZXFJKC_SYLRManager(); }
    kwo::IKWO_ZXFJKC_JXJYManager* Education() { return kwo::GetKWO_ZXFJKC_JXJYManager(); }
    // A head of the payee with one child row per (name, document number, share) and the row's validity
    // over the whole year `bsnd`.
    Ref<kwo::IKWO_ZXFJKC_SBZB> ChildrenHead(kwo::INsrItem* payee, const std::vector<Child>& children,
                                            const std::string& bsnd = "2019");
    // The payee's periods "from..to=amount/ydbz" in date order, joined by " ".
    std::string Periods(const std::string& nsrid, const std::string& kclx = "0201");

    std::filesystem::path dir_;
    Ref<kwo::TTaxNsrManager> nsr_;
};

}  // namespace deduct_test

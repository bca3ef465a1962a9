/*
 * Sets up and takes down the environment of the insurance tests and supplies their data. SetUp
 * starts the hub, the database and the payee list in that order, and TearDown releases them in
 * reverse. The Add helpers other than AddPayee write rows by SQL and so bypass the managers'
 * checks, whereas HealthRow and PensionRow build objects in memory for a manager to check or save.
 * Managers from Health() and Pension() share the one payee list, so payees added at any point are
 * visible to them.
 */
#include "withholding/calc/insurance/tests/InsuranceFixture.h"

#include <stdlib.h>

#include "declaring/testing/HubEnvironment.h"
#include "framework/core/TextCodec.h"
#include "framework/module/FileHelpers.h"
#include "outside/ravelin/Ravelin.h"
#include "payees/manager/NsrItem.h"
#include "withholding/calc/insurance/SYJKBXItem.h"
#include "withholding/calc/insurance/SYYLBXItem.h"
#include "withholding/items/CategoryManager.h"

namespace ykyj_insurance_test {

namespace fs = std::filesystem;

// The text must be a valid amount, since the parsed result is dereferenced directly.
Amount A(const char* text) {
    return *Amount::Parse(text);
}

void InsuranceTest::SetUp() {
    dir_ = kwo_test::NewTestFolder("ykyj-insurance");
    ASSERT_FALSE(dir_.empty());
    kwo_test::SetHubEnvironment(dir_, "ykyj");
    ASSERT_TRUE(InitServiceFactory("KWOKHD"));
    // Both start helpers answer with an empty text on success, so a failure shows its reason in
    // the assertion. This one fills hub_ and db_, and the payee list below needs db_.
    ASSERT_EQ(kwo_test::StartHub(kAgent, kMonth, "KWO_YKYJ_SYJKBXMXB", hub_, db_,
                                 [](kwo::IKjywrInfo* agent) {
                                     agent->SetKJYWRMC("测试扣缴单位");
                                     agent->SetSWDJZH("91110000123456789X");
                                 }),
              "");
    ASSERT_EQ(kwo_test::StartPayees(db_.get(), kAgent, nsr_), "");
}

void InsuranceTest::TearDown() {
    // The payee list and the category managers go before the database and the hub, and the folder
    // is cleared last, once the references to the database are dropped.
    nsr_ = nullptr;
    kwo::ReleaseCategoryManagers();
    db_ = nullptr;
    hub_ = nullptr;
    UnServiceFactory();
    kwo_test::ClearHubEnvironment(dir_);
}

// The id is built into the name and the document number: P1 becomes 张P1 with 1101051980010P1,
// which the expected messages spell out. No SQL is run here.
Ref<kwo::INsrItem> InsuranceTest::AddPayee(const std::string& nsrid, int state) {
    Ref<kwo::TNsrItem> p(new kwo::TNsrItem);
    p->SetNSRID(nsrid);
    p->SetXM("张" + nsrid);
    p->SetZZLX("201");
    p->SetZZHM("1101051980010" + nsrid);
    p->SetGJ("156");
    p->SetSFGY(10);
    p->SetNSRZT(state);
    nsr_->GetAllNsrItems()->AddNsrItem(p.get());
    return Ref<kwo::INsrItem>(p.get());
}

void InsuranceTest::AddIncome(const std::string& table, const std::string& nsrid, const std::string& sdxm,
                              const char* sre, const char* syjkbx, const char* syylbx,
                              const std::string& month, int agent) {
    // Static, so the ids W1, W2 and so on stay distinct over all tests of one process.
    static int wyid = 0;
    // The period is January whatever month is passed; only SDYF places the income in a month.
    // Amounts go in as bare SQL numbers.
    Exec("INSERT INTO " + table +
         " (KJYWRID, NSRID, QSRQ, ZZRQ, SDYF, SDXM, WYID, SRE, SYJKBX, SYYLBX) VALUES (" +
         std::to_string(agent) + ", '" + nsrid + "', '2024-01-01', '2024-01-31', '" + month + "', '" + sdxm +
         "', 'W" + std::to_string(++wyid) + "', " + sre + ", " + syjkbx + ", " + syylbx + ")");
}

// The period and the yearly and monthly premiums are fixed; only the amount deducted varies. A
// loaded row that shows other dates than January's was therefore rewritten by the manager.
void InsuranceTest::AddHealthRow(const std::string& nsrid, const std::string& sysbm, const char* bqkcje,
                                 const std::string& month, int agent) {
    Exec(
        "INSERT INTO KWO_YKYJ_SYJKBXMXB (KJYWRID, SYSBM, SDYF, NSRID, QSRQ, ZZRQ, BZ, NDBF, YDBF, BQKCJE, "
        "BDSXRQ, "
        "SJLY, LSID) VALUES (" +
        std::to_string(agent) + ", '" + sysbm + "', '" + month + "', '" + nsrid +
        "', '2024-01-01', '2024-01-31', '', 2400, 200, " + bqkcje + ", '2023-05-01', 0, '')");
}

// The month serves as SDYF and as both ends of the SBKCYF range, so the row covers that single
// month.
void InsuranceTest::AddPensionRow(const std::string& nsrid, const std::string& account, const char* bqkcje,
                                  const std::string& month, int agent) {
    Exec(
        "INSERT INTO KWO_YKYJ_SYYLBXMXB (KJYWRID, NSRID, SDYF, SYYLZHBH, SBKCYF_Q, SBKCYF_Z, BSJYM, NDBF, "
        "YDBF, "
        "BQKCJE, SJLY, LSID) VALUES (" +
        std::to_string(agent) + ", '" + nsrid + "', '" + month + "', '" + account + "', '" + month + "', '" +
        month + "', '8064', 12000, 1000, " + bqkcje + ", 0, '')");
}

// Complements AddPayee, which fills only the payee list; a test that needs the stored state calls
// both.
void InsuranceTest::AddPayeeState(const std::string& nsrid, const std::string& from, int agent) {
    Exec("INSERT INTO NSRJCXXBDB (KJYWRID, NSRID, SDYF, BDYF, NSRZT) VALUES (" + std::to_string(agent) +
         ", '" + nsrid + "', '" + from + "', '999999', 0)");
}

// Each call gives a new manager with nothing loaded, which lets a test read back what another one
// saved.
Ref<kwo::TKWO_YKYJ_SYJKBXManager> InsuranceTest::Health() {
    Ref<kwo::TKWO_YKYJ_SYJKBXManager> m(new kwo::TKWO_YKYJ_SYJKBXManager);
    m->SetTaxNsrManager(nsr_.get());
    return m;
}

Ref<kwo::TKWO_YKYJ_SYYLBXManager> InsuranceTest::Pension() {
    Ref<kwo::TKWO_YKYJ_SYYLBXManager> m(new kwo::TKWO_YKYJ_SYYLBXManager);
    m->SetTaxNsrManager(nsr_.get());
    return m;
}

// Month and period are left unset for the manager to fill in on saving. The premiums agree with
// each other, 12 × 200 = 2400, whatever amount is passed.
Ref<kwo::IKWO_YKYJ_SYJKBXItem> InsuranceTest::HealthRow(kwo::INsrItem* payee, const std::string& sysbm,
                                                        const char* bqkcje) {
    Ref<kwo::IKWO_YKYJ_SYJKBXItem> row(new kwo::TKWO_YKYJ_SYJKBXItem);
    row->SetNsrItem(payee);
    row->SetSYSBM(sysbm);
    row->SetBDSXRQ(*kwo::DateTime::FromParts(2023, 5, 1));
    row->SetNDBF(A("2400"));
    row->SetYDBF(A("200"));
    row->SetBQKCJE(A(bqkcje));
    return row;
}

Ref<kwo::IKWO_YKYJ_SYYLBXItem> InsuranceTest::PensionRow(kwo::INsrItem* payee, const std::string& account,
                                                         const char* bqkcje, const char* ydbf) {
    Ref<kwo::IKWO_YKYJ_SYYLBXItem> row(new kwo::TKWO_YKYJ_SYYLBXItem);
    row->SetNsrItem(payee);
    row->SetSYYLZHBH(account);
    row->SetBSJYM("8064");
    row->SetNDBF(A("12000"));
    row->SetYDBF(A(ydbf));
    row->SetBQKCJE(A(bqkcje));
    return row;
}

void InsuranceTest::SwitchMonth(const std::string& month) {
    // A failed assertion leaves only this helper, not the test that called it.
    ASSERT_TRUE(hub_->GetSystemBusinessInfo()->SwitchSDYF(month, 0, nullptr));
    // Dropped after the switch, so that later calls do not go on with the declare info of the
    // former month.
    kwo::GetKWO_YKYJ_CategoryManager()->GetDeclareManager()->ClearCurrentDeclareInfo();
}

std::string InsuranceTest::Report(const std::string& file) {
    const std::string bytes = kwo::LoadStringFromFile(file);
    // The report is read as GBK, while the expected texts are UTF-8. If it cannot be converted,
    // the raw bytes are returned and show up in the failed comparison.
    return kwo::GbkToUtf8(bytes).value_or(bytes);
}

}  // namespace ykyj_insurance_test

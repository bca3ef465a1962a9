#pragma once
// The item managers' test world (real encrypted database with the shipped schema, agent 7, month
// 202406, a real payee manager) with the services of the calculation registered as the module
// registers them: the calculation manager, the earlier-period manager, the declaration manager and the
// item managers, all reached through the service factory.

#include <string>

#include "declaring/testing/HubEnvironment.h"
#include "framework/module/ServiceRegistry.h"
#include "withholding/calc/formulas/CalcPublicImpl.h"
#include "withholding/calc/manager/TaxCalcManager.h"
#include "withholding/calc/manager/TaxCalcRegistration.h"
#include "withholding/calc/previous/PreviousRegistration.h"
#include "withholding/declare/DeclareRegistration.h"
#include "withholding/managers/tests/ManagersFixture.h"

namespace ykyj_calc_test {

using kwo::Amount;
using kwo::Ref;
using ykyj_mgr_test::A;

class CalcManagerTest : public ykyj_mgr_test::ManagersTest {
  protected:
    void SetUp() override {
        ManagersTest::SetUp();
        if (HasFatalFailure())
            return;
        kwo::kItemManagerClasses.Register();
        kwo::kDeclareClasses.Register();
        kwo::kPreviousClasses.Register();
        kwo::kTaxCalcManagerClasses.Register();
        ASSERT_EQ(
            kwo_test::ExposeServiceClasses({kwo::IYKYJTaxCalcManager::IID, kwo::IYKYJPreviousTaxManager::IID,
                                            kwo::IYKYJDeclareManager::IID}),
            "");
        ServiceFactory()->RegisterService(kwo::ITaxNsrManager::IID, nsr_.get());
        mgr_ = kwo::GetYKYJTaxCalcManager();
        ASSERT_TRUE(mgr_);
    }
    void TearDown() override {
        mgr_ = nullptr;
        kwo::kTaxCalcManagerClasses.Unregister();
        kwo::kPreviousClasses.Unregister();
        kwo::kDeclareClasses.Unregister();
        kwo::kItemManagerClasses.Unregister();
        ManagersTest::TearDown();
    }

    static std::string Q(const std::string& text) { return "'" + text + "'"; }

    // Income rows of the month, flagged as changed, with the columns the calculation reads.
    void WageRow(const std::string& nsrid, const std::string& sdxm, const char* sre, const char* zxkc = "0",
                 const std::string& month = kMonth) {
        Exec(
            "INSERT INTO KWO_YKYJ_GZXJB(KJYWRID, NSRID, WYID, QSRQ, ZZRQ, SDYF, SDXM, SRE, BQZXKCHJ, GXBZ) "
            "VALUES(7, " +
            Q(nsrid) + ", " + Q(nsrid + sdxm + month) + ", " +
            Q(month.substr(0, 4) + "-" + month.substr(4) + "-01") + ", " +
            Q(month.substr(0, 4) + "-" + month.substr(4) + "-28") + ", " + Q(month) + ", " + Q(sdxm) + ", " +
            sre + ", " + zxkc + ", 1)");
    }
    void LabourRow(const std::string& nsrid, const std::string& sdxm, const std::string& wyid,
                   const char* sre, const char* fy = "0", const char* mssd = "0") {
        Exec(
            "INSERT INTO KWO_YKYJ_FGZXJB(KJYWRID, NSRID, WYID, QSRQ, ZZRQ, SDYF, SDXM, SRE, FY, MSSD, GXBZ) "
            "VALUES(7, " +
            Q(nsrid) + ", " + Q(wyid) + ", '2024-06-01', '2024-06-30', '202406', " + Q(sdxm) + ", " + sre +
            ", " + fy + ", " + mssd + ", 1)");
    }
    // A row of one of the tables with their own kind (bonus, annuity, compensation, early retirement,
    // equity incentives); `extra` names further columns and their values.
    void KindRow(const std::string& table, const std::string& nsrid, const std::string& sdxm, const char* sre,
                 const std::string& extraColumns = "", const std::string& extraValues = "") {
        Exec("INSERT INTO " + table + "(KJYWRID, NSRID, WYID, QSRQ, ZZRQ, SDYF, SDXM, SRE, GXBZ" +
             extraColumns + ") VALUES(7, " + Q(nsrid) + ", " + Q(nsrid + sdxm) +
             ", '2024-06-01', '2024-06-30', '202406', " + Q(sdxm) + ", " + sre + ", 1" + extraValues + ")");
    }
    Amount Money(const std::string& sql) {
        const std::string text = Scalar(sql);
        return text.empty() ? Amount() : *Amount::Parse(text);
    }

    Ref<kwo::IYKYJTaxCalcManager> mgr_;
};

}  // namespace ykyj_calc_test

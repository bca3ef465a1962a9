#include "withholding/declare/testing/DeclaringFixture.h"

#include "bureau/testing/TestCertificates.h"
#include "declaring/DeclareStatus.h"
#include "declaring/testing/DeclaringTesting.h"
#include "declaring/testing/HubEnvironment.h"
#include "framework/core/TextCodec.h"
#include "payees/testing/StoredPayee.h"
#include "testing/FileText.h"
#include "withholding/calc/previous/PreviousTaxManagerIntf.h"
#include "withholding/declare/DeclareManager.h"
#include "withholding/declare/documents/YKYJReportFileGenerator.h"
#include "withholding/managers/ManagerRegistration.h"
#include "withholding/testing/LawStandards.h"

namespace ykyj_declaring_test {

namespace {

// The module's generator without the platform bridge, which the tests do not run.
using TTestGenerator = kwo_declaring_test::TBridgeFreeGenerator<kwo::TYKYJReportFileGenerator>;

std::string Q(const std::string& text) {
    return "'" + text + "'";
}

}  // namespace

void DeclaringTest::SetUp() {
    dir_ = kwo_test::NewTestFolder("ykyj-declaring");
    ASSERT_FALSE(dir_.empty());
    // The shipped resources, with communications of the test's own (the servers are the local peer).
    const fs::path resources = kwo_test::LinkResources(dir_, "MainCommunication.ncc");
    configs_ = resources / "Configs";
    kwo_test::SetHubEnvironment(dir_, "ykyj", resources);
    kwo::TYKYJDeclareManager::SetReportGeneratorFactory([] { return std::make_unique<TTestGenerator>(); });
    peer_ = std::make_unique<BureauPeer>(kwo::localbureau::ProgramCertificates());
    peer_->EnableDeclarations();
    WriteCommunications(10);

    dicts_ = Ref<kwo::TItemDictsTable>(new kwo::TItemDictsTable);
    dicts_->SetZYKCGJJFrom("", A("3000"));
    dicts_->SetZYKCNJFrom("", A("1500"));
    dicts_->SetDDZGNDPJGZ(A("100000"));
    kwo_test::SetLawStandards(dicts_.get());
    kwo::SetItemDicts(dicts_.get());
    ASSERT_TRUE(InitServiceFactory("KWOKHD"));
    ASSERT_EQ(kwo_test::LoadStagedModules({"corehub.so", "WireLink.so"}), "");
    kwo::kItemManagerClasses.Register();
    kwo::kDeclareClasses.Register();
    kwo::kPreviousClasses.Register();
    kwo::kTaxCalcManagerClasses.Register();
    kwo::kReliefsClasses.Register();
    kwo::kInsuranceClasses.Register();
    ASSERT_EQ(
        kwo_test::ExposeServiceClasses({kwo::IYKYJTaxCalcManager::IID, kwo::IYKYJPreviousTaxManager::IID,
                                        kwo::IYKYJDeclareManager::IID, kwo::IKWO_YKYJ_SBCBManager::IID}),
        "");
    ASSERT_EQ(kwo_test::StartDeclaringAgent(resources, kAgent, kAgentCode, "测试扣缴单位", kMonth, nsr_,
                                            kwo_test::SetBureauRegistration),
              "");
    hub_ = kwo::GetGlobalVars();
    db_ = hub_->GetDBMechanism();
}

void DeclaringTest::TearDown() {
    kwo::ReleaseCategoryManagers();
    nsr_ = nullptr;
    db_ = nullptr;
    hub_ = nullptr;
    UnServiceFactory();
    kwo::kInsuranceClasses.Unregister();
    kwo::kReliefsClasses.Unregister();
    kwo::kTaxCalcManagerClasses.Unregister();
    kwo::kPreviousClasses.Unregister();
    kwo::kDeclareClasses.Unregister();
    kwo::kItemManagerClasses.Unregister();
    kwo::SetItemDicts(nullptr);
    kwo::TYKYJDeclareManager::SetReportGeneratorFactory(nullptr);
    peer_.reset();
    kwo_test::ClearHubEnvironment(dir_);
}

void DeclaringTest::WriteCommunications(int seconds) {
    kwo_test::WritePeerCommunications(configs_, peer_->Port(), kwo::localbureau::ProgramCertificates().caCert,
                                      seconds);
}

Ref<kwo::INsrItem> DeclaringTest::AddPayee(const std::string& nsrid, int employment, int state) {
    Ref<kwo::TNsrItem> p = kwo_test::NewEmployee(nsrid, "张" + nsrid, employment, state);
    EXPECT_EQ(kwo_test::AddStoredPayee(nsr_.get(), db_.get(), p.get()), "");
    return Ref<kwo::INsrItem>(p.get());
}

void DeclaringTest::WageRow(const std::string& nsrid, const std::string& sdxm, const char* sre) {
    Exec("INSERT INTO KWO_YKYJ_GZXJB(KJYWRID, NSRID, WYID, QSRQ, ZZRQ, SDYF, SDXM, SRE, GXBZ) VALUES(7, " +
         Q(nsrid) + ", " + Q(kwo::GetBaseFuncs()->MakeRowId()) + ", '2024-06-01', '2024-06-28', " +
         Q(kMonth) + ", " + Q(sdxm) + ", " + sre + ", 1)");
}

void DeclaringTest::LabourRow(const std::string& nsrid, const std::string& sdxm, const std::string& wyid,
                              const char* sre, const char* fy) {
    Exec(
        "INSERT INTO KWO_YKYJ_FGZXJB(KJYWRID, NSRID, WYID, QSRQ, ZZRQ, SDYF, SDXM, SRE, FY, MSSD, GXBZ) "
        "VALUES(7, " +
        Q(nsrid) + ", " + Q(wyid) + ", '2024-06-01', '2024-06-30', '202406', " + Q(sdxm) + ", " + sre + ", " +
        fy + ", 0, 1)");
}

void DeclaringTest::KindRow(const std::string& table, const std::string& nsrid, const std::string& sdxm,
                            const char* sre, const std::string& extraColumns,
                            const std::string& extraValues) {
    Exec("INSERT INTO " + table + "(KJYWRID, NSRID, WYID, QSRQ, ZZRQ, SDYF, SDXM, SRE, GXBZ" + extraColumns +
         ") VALUES(7, " + Q(nsrid) + ", " + Q(nsrid + sdxm) + ", '2024-06-01', '2024-06-30', '202406', " +
         Q(sdxm) + ", " + sre + ", 1" + extraValues + ")");
}

void DeclaringTest::CalculatedMonth() {
    AddPayee("P1");
    AddPayee("P2", 29);
    AddPayee("P3", 21);
    AddPayee("P4");
    AddPayee("P5");
    AddPayee("P6");
    WageRow("P1", "0101", "36000");
    WageRow("P1", "0104", "24000");
    LabourRow("P2", "0401", "L1", "3000", "800");
    LabourRow("P2", "0401", "L2", "5000", "1000");
    LabourRow("P3", "0402", "B1", "10000");
    KindRow("KWO_YKYJ_QNJMXB", "P4", "0103", "36000");
    KindRow("KWO_YKYJ_NJLQMXB", "P5", "0110", "12000", ", FTYFS, SFYCXLQ", ", 4, 1");
    KindRow("KWO_YKYJ_JCLDHTYCXBCB", "P6", "0108", "50000");
    KindRow("KWO_YKYJ_TQTXMXB", "P6", "0111", "100000", ", YearNum", ", 2");
    KindRow("KWO_YKYJ_GRGQJLSRMXB", "P1", "0109", "50000", ", LJSRE", ", 0");
    Ref<kwo::IYKYJTaxCalcManager> calc = kwo::GetYKYJTaxCalcManager();
    ASSERT_TRUE(calc);
    ASSERT_EQ(calc->CalcTax(static_cast<kwo::IProgressView*>(nullptr)), 0)
        << calc->GetErrorInfo()->GetErrorMsg();
    ASSERT_TRUE(calc->Summarize(nullptr)) << calc->GetErrorInfo()->GetErrorMsg();
}

std::string DeclaringTest::ReadText(const fs::path& file) {
    return kwo_test::ReadWholeFile(file);
}

std::vector<std::string> DeclaringTest::StatusEntries() const {
    return kwo_declaring_test::StatusFileEntries(ReadText(kwo::DeclareStatusTarget().file));
}

Ref<kwo::IYKYJDeclareManager> DeclaringTest::Manager() {
    return kwo::GetKWO_YKYJ_CategoryManager()->GetDeclareManager();
}

Ref<kwo::IYKYJDeclareInfo> DeclaringTest::Current() {
    return kwo::Query<kwo::IYKYJDeclareInfo>(Manager()->GetCurrentDeclareInfo().get());
}

Ref<kwo::IYKYJDeclareInfo> DeclaringTest::Stored() {
    return Manager()->LoadData(kMonth);
}

std::string DeclaringTest::Report() {
    Ref<kwo::IErrorInfo> e = Manager()->GetErrorInfo();
    EXPECT_EQ(e->GetErrorCode(), 2) << e->GetErrorMsg();
    return e->GetErrorCode() == 2 ? ReadText(e->GetErrorMsg()) : std::string();
}

}  // namespace ykyj_declaring_test

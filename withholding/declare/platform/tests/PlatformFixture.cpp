#include "withholding/declare/platform/tests/PlatformFixture.h"

#include <stdlib.h>

#include <fstream>

#include "bureau/testing/TestCertificates.h"
#include "declaring/testing/HubEnvironment.h"
#include "framework/module/ServiceRegistry.h"
#include "outside/ravelin/Ravelin.h"
#include "payees/manager/NsrItem.h"
#include "withholding/calc/insurance/InsuranceRegistration.h"
#include "withholding/declare/DeclareRegistration.h"
#include "withholding/declare/SBCBManagerIntf.h"
#include "withholding/declare/platform/PlatformRegistration.h"
#include "withholding/items/CategoryManager.h"
#include "withholding/managers/ItemManagers.h"
#include "withholding/managers/ManagerRegistration.h"

namespace fs = std::filesystem;

namespace ykyj_platform_test {

void PlatformTest::SetUp() {
    dir_ = kwo_test::NewTestFolder("ykyj-platform");
    ASSERT_FALSE(dir_.empty());
    const fs::path resources = kwo_test::LinkResources(dir_, "MainCommunication.ncc");
    kwo_test::SetHubEnvironment(dir_, "platform", resources);
    setenv("KWO_REPORT_DIR", (dir_ / "reports").c_str(), 1);

    peer_ = std::make_unique<kwo::localbureau::BureauPeer>(kwo::localbureau::ProgramCertificates());
    std::ofstream(resources / "Configs" / "MainCommunication.ncc")
        << "<?xml version=\"1.0\" "
           "encoding=\"UTF-8\"?><CONFIG><COMMUNICATIONS><COMMUNICATION><NAME>SXFW</NAME>"
        << "<TIMEOUT>10</TIMEOUT><ROOTCERT>" << kwo::localbureau::ProgramCertificates().caCert
        << "</ROOTCERT><SERVERS><SERVER><SERVERIP>https://127.0.0.1</SERVERIP><PORT>" << peer_->Port()
        << "</PORT><SERVERACTION>sxfw</SERVERACTION></SERVER></SERVERS></COMMUNICATION></COMMUNICATIONS></"
           "CONFIG>";

    const fs::path serviceConfig = kwo_test::LinkHubModules(dir_);
    ASSERT_TRUE(InitServiceFactory("KWOKHD"));
    factory_ = ServiceFactory();
    ASSERT_TRUE(factory_->LoadConfig(serviceConfig.string(), 0)) << factory_->GetLastErrorText();
    ASSERT_EQ(kwo_test::StartAgent(kAgent, "A007", kMonth, "", hub_, db_,
                                   [](kwo::IKjywrInfo* agent) {
                                       agent->SetKJYWRMC("测试扣缴单位");
                                       agent->SetDJXH("DJ007");
                                   }),
              "");

    kwo::kItemManagerClasses.Register();
    kwo::kDeclareClasses.Register();
    kwo::kInsuranceClasses.Register();
    kwo::kPlatformClasses.Register();
    ASSERT_EQ(
        kwo_test::ExposeServiceClasses({kwo::IYKYJDeclareManager::IID, kwo::IKWO_YKYJ_SBCBManager::IID}), "");
    ASSERT_EQ(kwo_test::StartPayeeService(db_.get(), kAgent, nsr_), "");
}

void PlatformTest::TearDown() {
    nsr_ = nullptr;
    kwo::ReleaseCategoryManagers();
    kwo::kPlatformClasses.Unregister();
    kwo::kInsuranceClasses.Unregister();
    kwo::kDeclareClasses.Unregister();
    kwo::kItemManagerClasses.Unregister();
    db_ = nullptr;
    hub_ = nullptr;
    UnServiceFactory();
    factory_ = nullptr;
    peer_.reset();
    kwo_test::ClearHubEnvironment(dir_);
}

Ref<kwo::TNsrItem> PlatformTest::AddPayee(const std::string& nsrid, int agent, int sfgy) {
    Ref<kwo::TNsrItem> p;
    if (agent == kAgent) {
        p = Ref<kwo::TNsrItem>(new kwo::TNsrItem);
        p->SetNSRID(nsrid);
        p->SetGH("G" + nsrid);
        p->SetXM("张" + nsrid);
        p->SetZZLX("201");
        p->SetZZHM(Zzhm(nsrid));
        p->SetGJ("156");
        p->SetSFGY(sfgy);
        kwo::NsrMonthStateData month;
        month.sdyf = "202401";
        month.sfgy = sfgy;
        p->MonthStates().push_back(month);
        nsr_->GetAllNsrItems()->AddNsrItem(p.get());
    }
    Exec("INSERT INTO NSRJCXXZB (KJYWRID, NSRID, GH, XM, ZZLX, ZZHM, GJ, SFGY) VALUES (" +
         std::to_string(agent) + ", '" + nsrid + "', 'G" + nsrid + "', '张" + nsrid + "', '201', '" +
         Zzhm(nsrid) + "', '156', " + std::to_string(sfgy) + ")");
    Exec("INSERT INTO NSRJCXXBDB (KJYWRID, NSRID, SDYF, BDYF, NSRZT) VALUES (" + std::to_string(agent) +
         ", '" + nsrid + "', '202401', '999999', 0)");
    return p;
}

void PlatformTest::AddIncome(const std::string& table, const std::string& nsrid, const std::string& sdxm,
                             const char* sre, const char* syjkbx, const char* syylbx) {
    static int wyid = 0;
    Exec("INSERT INTO " + table +
         " (KJYWRID, NSRID, QSRQ, ZZRQ, SDYF, SDXM, KJYF, WYID, SRE, SYJKBX, SYYLBX) VALUES (" +
         std::to_string(kAgent) + ", '" + nsrid + "', '2024-06-01', '2024-06-30', '" + kMonth + "', '" +
         sdxm + "', '202407', 'W" + std::to_string(++wyid) + "', " + sre + ", " + syjkbx + ", " + syylbx +
         ")");
}

void PlatformTest::AddVoucher(int kind, const std::string& sfpz) {
    Ref<kwo::IKWO_YKYJ_ZBXZDDKManager> vouchers = kwo::GetKWO_YKYJ_CategoryManager()->GetZBXZDDKManager();
    ASSERT_TRUE(vouchers);
    Ref<kwo::IKWO_YKYJ_ZBXSFPZInfo> v = vouchers->NewSFPZInfo();
    v->SetKJYWRID(kAgent);
    v->SetSDYF(kMonth);
    v->SetPZLX(kind);
    v->SetSFPZ(sfpz);
    ASSERT_EQ(vouchers->SaveSFPZInfo(v.get()), 0) << vouchers->GetLastError()->GetErrorMsg();
}

Ref<kwo::TKWO_YKYJ_ZBXSYJKBXManager> PlatformTest::Health() {
    return Ref<kwo::TKWO_YKYJ_ZBXSYJKBXManager>(new kwo::TKWO_YKYJ_ZBXSYJKBXManager);
}

Ref<kwo::TKWO_YKYJ_ZBXSYYLBXManager> PlatformTest::Pension() {
    return Ref<kwo::TKWO_YKYJ_ZBXSYYLBXManager>(new kwo::TKWO_YKYJ_ZBXSYYLBXManager);
}

}  // namespace ykyj_platform_test

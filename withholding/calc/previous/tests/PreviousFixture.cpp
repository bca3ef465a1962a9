#include "withholding/calc/previous/tests/PreviousFixture.h"

#include <stdlib.h>

#include <fstream>

#include "bureau/testing/TestCertificates.h"
#include "declaring/testing/HubEnvironment.h"
#include "declaring/testing/PeerEnvironment.h"
#include "framework/module/ServiceRegistry.h"
#include "outside/ravelin/Ravelin.h"
#include "withholding/calc/manager/TaxCalcManager.h"
#include "withholding/declare/DeclareRegistration.h"
#include "withholding/items/CategoryManager.h"

namespace fs = std::filesystem;

namespace ykyj_previous_test {

J078Fields J078Element(const std::string& zzhm, const std::string& sdxm, const std::string& sre,
                       const std::string& ykjse) {
    J078Fields f = {{"sfzjhm", zzhm}, {"sfzjlxdm", "201"}, {"sdxmDm", sdxm}, {"ljsre", sre}};
    for (const char* name : {"ljmssr", "ljzxkcHj", "ljqtkcHj", "ljjmse"})
        f.emplace_back(name, "0.00");
    f.emplace_back("ljyiyujse", ykjse);
    for (const char* name :
         {"ljznjyzc", "ljsylrzc", "ljzfdklxzc", "ljzfzjzc", "ljjxjyzc", "ljzxfjkcHj", "ljzykcdjze", "ljfy"})
        f.emplace_back(name, "0.00");
    return f;
}

void PreviousTest::SetUp() {
    dir_ = kwo_test::NewTestFolder("ykyj-previous");
    ASSERT_FALSE(dir_.empty());
    // The shipped resources, with communications of the test's own (the servers are the local peer).
    const fs::path resources = kwo_test::LinkResources(dir_, "MainCommunication.ncc");
    peer_ = kwo_test::StartPeerEnvironment(dir_, "previous", resources);

    const fs::path serviceConfig = kwo_test::LinkHubModules(dir_);
    ASSERT_TRUE(InitServiceFactory("KWOKHD"));
    factory_ = ServiceFactory();
    ASSERT_TRUE(factory_->LoadConfig(serviceConfig.string(), 0)) << factory_->GetLastErrorText();
    ASSERT_EQ(kwo_test::StartAgent(kAgent, "A007", "", "", hub_, db_,
                                   [](kwo::IKjywrInfo* agent) { agent->SetDJXH(kDjxh); }),
              "");
    ASSERT_TRUE(hub_->GetUserConfig()->WriteValue("A007", "cryptType", "0006"));
    ASSERT_TRUE(hub_->GetSystemBusinessInfo()->SwitchSDYF(kMonth, 0, nullptr));

    // The real neighbours: the declaration manager the category manager hands out, the calculation
    // manager and the payee manager found in the factory.
    kwo::kDeclareClasses.Register();
    RavelinRegisterServiceClass(kwo::IYKYJTaxCalcManager::IID.ToString().c_str(),
                                kwo::CreatorOf<kwo::TYKYJTaxCalcManager>());
    ASSERT_EQ(kwo_test::StartPayeeService(db_.get(), kAgent, nsr_), "");

    manager_ = Ref<kwo::TYKYJPreviousTaxManager>(new kwo::TYKYJPreviousTaxManager);
}

void PreviousTest::TearDown() {
    manager_ = nullptr;
    nsr_ = nullptr;
    kwo::ReleaseCategoryManagers();
    kwo::kDeclareClasses.Unregister();
    db_ = nullptr;
    hub_ = nullptr;
    UnServiceFactory();
    factory_ = nullptr;
    peer_.reset();
    kwo_test::ClearHubEnvironment(dir_);
}

Ref<kwo::INsrItem> PreviousTest::AddPayee(const std::string& nsrid, const std::string& zzhm) {
    Ref<kwo::TNsrItem> p(new kwo::TNsrItem);
    p->SetNSRID(nsrid);
    p->SetXM("张" + nsrid);
    p->SetZZLX("201");
    p->SetZZHM(zzhm);
    p->SetGJ("156");
    p->SetSFGY(10);
    nsr_->GetAllNsrItems()->AddNsrItem(p.get());
    return Ref<kwo::INsrItem>(p.get());
}

void PreviousTest::SwitchMonth(const std::string& month) {
    ASSERT_TRUE(hub_->GetSystemBusinessInfo()->SwitchSDYF(month, 0, nullptr));
}

void PreviousTest::SetSource(const std::string& text) {
    ASSERT_TRUE(hub_->GetUserConfig()->WriteValue("A007", "TaxBaseSource", text));
}

std::string PreviousTest::Stored(const std::string& nsrid, const std::string& sdxm) {
    Ref<kwo::IDBQuery> q = db_->NewQuery();
    EXPECT_TRUE(
        q->OpenSQL("SELECT SRE, MSSR, YKJSE, GXBZ FROM KWO_YKYJ_WYLJB WHERE KJYWRID = 7 AND NSRID = '" +
                   nsrid + "' AND SDXM = '" + sdxm + "'"));
    if (q->IsEof())
        return {};
    Ref<kwo::IDBFields> f = q->GetFields();
    return f->GetField(0)->AsCurrency().Format(2) + "/" + f->GetField(1)->AsCurrency().Format(2) + "/" +
           f->GetField(2)->AsCurrency().Format(2) + "/" + f->GetField(3)->AsString();
}

}  // namespace ykyj_previous_test

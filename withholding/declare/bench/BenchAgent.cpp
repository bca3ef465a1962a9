#include "withholding/declare/bench/BenchAgent.h"

#include <cstdio>
#include <nlohmann/json.hpp>

#include "declaring/testing/DeclaringTesting.h"
#include "declaring/testing/HubEnvironment.h"
#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/corehub/NetIntf.h"
#include "framework/module/ServiceRegistry.h"
#include "outside/ravelin/Ravelin.h"
#include "payees/manager/IdCardNumber.h"
#include "testing/BenchSupport.h"
#include "withholding/calc/insurance/InsuranceRegistration.h"
#include "withholding/calc/manager/TaxCalcManagerIntf.h"
#include "withholding/calc/manager/TaxCalcRegistration.h"
#include "withholding/calc/previous/PreviousRegistration.h"
#include "withholding/calc/reliefs/ReliefsRegistration.h"
#include "withholding/declare/DeclareManager.h"
#include "withholding/declare/DeclareRegistration.h"
#include "withholding/declare/SBCBManager.h"
#include "withholding/declare/documents/YKYJReportFileGenerator.h"
#include "withholding/items/CategoryManager.h"
#include "withholding/managers/ManagerRegistration.h"

namespace kwo_bench {

namespace fs = std::filesystem;
using kwo::Ref;

std::string IdCard(int i) {
    char first17[32];
    std::snprintf(first17, sizeof first17, "%06d19900101%03d", 110000 + i / 1000, i % 1000);
    return std::string(first17) + kwo::IdCardCheckChar(first17);
}

BenchAgent::BenchAgent(const std::string& prefix, const std::string& month)
    : dir_(kwo_test::NewTestFolder(prefix)) {
    Check(!dir_.empty(), "temp folder");
    // The shipped resources with a communication file of the bench's own: the servers are the staged
    // local bureau, started as the client finds it, in a process of its own.
    const fs::path resources = kwo_test::LinkResources(dir_, "MainCommunication.ncc");
    kwo_test::SetHubEnvironment(dir_, "bench", resources);
    bureau_ = std::make_unique<kwo::localbureau::BureauProcess>(
        std::vector<std::string>{"--port=0", "--data=" + (dir_ / "bureau").string()});
    Check(bureau_->Ready(), [&] { return "local bureau: " + bureau_->Output(); });
    kwo_test::WritePeerCommunications(resources / "Configs", bureau_->Port(), bureau_->CaFile(), 600);
    // The module's generator without the platform bridge, which the benches do not run.
    kwo::TYKYJDeclareManager::SetReportGeneratorFactory([] {
        return std::make_unique<kwo_declaring_test::TBridgeFreeGenerator<kwo::TYKYJReportFileGenerator>>();
    });
    Check(InitServiceFactory("KWOKHD"), "service library");
    kwo::kItemManagerClasses.Register();
    kwo::kDeclareClasses.Register();
    kwo::kPreviousClasses.Register();
    kwo::kTaxCalcManagerClasses.Register();
    kwo::kReliefsClasses.Register();
    kwo::kInsuranceClasses.Register();
    Check(kwo_test::ExposeServiceClasses({kwo::IYKYJTaxCalcManager::IID, kwo::IYKYJPreviousTaxManager::IID,
                                          kwo::IYKYJDeclareManager::IID})
              .empty(),
          "service classes");
    Check(RavelinRegisterServiceClass(kwo::IKWO_YKYJ_SBCBManager::IID.ToString().c_str(),
                                      kwo::CreatorOf<kwo::TKWO_YKYJ_SBCBManager>()),
          "sub-table manager");
    for (const char* module : {"/corehub.so", "/WireLink.so"})
        Check(ServiceFactory()->LoadModule(std::string(KWO_STAGE_DIR) + module, ""), module);
    const std::string started =
        kwo_test::StartDeclaringAgent(resources, 7, "91310000MA1K000001", "测试扣缴单位", month, nsr_);
    Check(started.empty(), started);
    Register();
}

void BenchAgent::Register() {
    // The bureau takes declarations only of the agents it registered: the agent is registered there
    // first, as the client registers one, and keeps the registration number the bureau gave.
    Ref<kwo::IWireLink> wire = kwo::GetGlobalVars()->GetWireLinkJson();
    Ref<kwo::INetInfo> request = wire->NewNetInfo("QY01");
    Check(static_cast<bool>(request), "registration request");
    request->SetRequestData(R"({"nsrsbh":"91310000MA1K000001","sbms":"1","rzfs":"1"})");
    Check(wire->HttpPost(request.get()) == 0,
          [&] { return "registration: " + wire->GetErrorInfo()->GetErrorMsg(); });
    const nlohmann::json answer = nlohmann::json::parse(request->GetResponseData(), nullptr, false);
    const std::string djxh = answer.is_object() ? answer["data"]["qyxx"][0].value("djxh", "") : "";
    Check(!djxh.empty(), "the bureau's registration number");
    kwo::GetGlobalVars()->GetKjywrInfo()->SetDJXH(djxh);
    Check(kwo::GetGlobalVars()->GetDBMechanism()->NewCommand()->ExecSQL("UPDATE KJYWRXXB SET DJXH = '" +
                                                                        djxh + "' WHERE KJYWRID = 7"),
          "registration number stored");
}

BenchAgent::~BenchAgent() {
    kwo::ReleaseCategoryManagers();
    nsr_ = nullptr;
    UnServiceFactory();
    kwo::TYKYJDeclareManager::SetReportGeneratorFactory(nullptr);
    bureau_->Stop();
    kwo_test::ClearHubEnvironment(dir_);
}

long BenchAgent::BureauPeakKiB() const {
    return ProcessPeakKiB(bureau_->Pid());
}

long BenchAgent::BureauPid() const {
    return bureau_->Pid();
}

long BenchAgent::StopBureau() {
    bureau_->Stop();
    // Its own peak, kept by the kernel through its stop: the bench's other children (and what the
    // shell that started the bench reaped before, a build among them) are not the bureau.
    return bureau_->PeakKiB();
}

Ref<kwo::INsrItems> BenchAgent::NewPayees(int count) {
    Ref<kwo::INsrItems> list = nsr_->NewNsrItems();
    const kwo::DateTime employed = *kwo::DateTime::FromParts(2020, 1, 1);
    kwo::NsrMonthStateData employedSince;
    employedSince.sdyf = "202001";
    employedSince.sfgy = 10;
    for (int i = 0; i < count; ++i) {
        Ref<kwo::INsrItem> p = nsr_->NewNsrItem();
        p->SetZZHM(IdCard(i));
        p->DeriveFromProp("ZZHM");
        p->SetXM("职工" + std::to_string(i));
        p->SetGH("G" + std::to_string(i));
        p->SetGJ("156");
        p->SetSFGY(10);
        p->SetLXDH("138" + std::to_string(10'000'000 + i));
        p->SetRZSGRQ(employed);
        // Reported to the bureau before: the declaration names its registration number.
        p->SetZZRDJXH("DJ" + std::to_string(i));
        kwo::TNsrItem::From(p.get())->MonthStates().push_back(employedSince);
        list->AddNsrItem(p.get());
    }
    return list;
}

Ref<kwo::TWageItemManager> BenchAgent::NewWages() {
    Ref<kwo::TWageItemManager> wages(new kwo::TWageItemManager);
    wages->SetTaxNsrManager(nsr_.get());
    Check(wages->Init() == 0, [&] { return wages->GetErrorInfo()->GetErrorMsg(); });
    return wages;
}

Ref<kwo::IKWO_YKYJ_TaxItems> BenchAgent::NewWageRows(kwo::TWageItemManager& wages,
                                                     const std::vector<std::string>& ids,
                                                     const std::function<int64_t(int)>& yuan) {
    Ref<kwo::IKWO_YKYJ_TaxItems> rows = wages.NewTaxItems();
    for (size_t i = 0; i < ids.size(); ++i) {
        Ref<kwo::IKWO_YKYJ_TaxItem> row;
        Check(wages.NewTaxItem(row, "0101") == 0, "new row");
        row->SetNSRID(ids[i]);
        row->SetSRE(kwo::Amount::FromYuan(yuan(static_cast<int>(i))));
        rows->AddTaxItem(row.get());
    }
    return rows;
}

}  // namespace kwo_bench

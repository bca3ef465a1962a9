#include "withholding/screens/testing/ScreensFixture.h"

#include <QListWidget>
#include <fstream>

#include "bureau/testing/TestCertificates.h"
#include "declaring/testing/DeclaringTesting.h"
#include "declaring/testing/HubEnvironment.h"
#include "framework/module/ServiceRegistry.h"
#include "outside/frameinfo/FrameLibrary.h"
#include "testing/ShownTexts.h"
#include "ui/kit/testing/ModalAnswers.h"
#include "ui/views/IntelligentSearchPop.h"
#include "withholding/calc/insurance/InsuranceRegistration.h"
#include "withholding/calc/manager/TaxCalcManager.h"
#include "withholding/calc/manager/TaxCalcRegistration.h"
#include "withholding/calc/previous/PreviousRegistration.h"
#include "withholding/calc/previous/PreviousTaxManagerIntf.h"
#include "withholding/calc/reliefs/ReliefsRegistration.h"
#include "withholding/calc/results/ResultsRegistration.h"
#include "withholding/declare/DeclareManager.h"
#include "withholding/declare/DeclareRegistration.h"
#include "withholding/declare/SBCBManager.h"
#include "withholding/declare/documents/YKYJReportFileGenerator.h"
#include "withholding/declare/platform/PlatformRegistration.h"
#include "withholding/managers/ItemManagers.h"
#include "withholding/managers/ManagerRegistration.h"
#include "withholding/screens/ScreenServices.h"
#include "withholding/screens/SpecialDeductionChecks.h"
#include "withholding/screens/ZXFJKCHint.h"
#include "withholding/testing/LawStandards.h"

namespace ykyj_screens_test {

void ScreensTest::SetUp() {
    dir_ = kwo_test::NewTestFolder("ykyj-screens");
    ASSERT_FALSE(dir_.empty());
    fs::path resources = kwo_test::StagedResources();
    if (withBureau_) {
        resources = kwo_test::LinkResources(dir_, "MainCommunication.ncc");
        peer_ = std::make_unique<kwo::localbureau::BureauPeer>(kwo::localbureau::ProgramCertificates());
        peer_->EnableDeclarations();
        // The peer answers at once; the wait limit is there for a machine busy with other work.
        kwo_test::WritePeerCommunications(resources / "Configs", peer_->Port(),
                                          kwo::localbureau::ProgramCertificates().caCert, 120);
        kwo::TYKYJDeclareManager::SetReportGeneratorFactory([] {
            return std::make_unique<
                kwo_declaring_test::TBridgeFreeGenerator<kwo::TYKYJReportFileGenerator>>();
        });
    }
    kwo_test::SetHubEnvironment(dir_, "screens", resources);
    dicts_ = Ref<kwo::TItemDictsTable>(new kwo::TItemDictsTable);
    kwo_test::SetLawStandards(dicts_.get());
    kwo::SetItemDicts(dicts_.get());
    ASSERT_TRUE(InitServiceFactory("KWOKHD"));
    // The classes prepaycore registers, in the test's own registry.
    kwo::kPreviousClasses.Register();
    kwo::kResultsClasses.Register();
    kwo::kItemManagerClasses.Register();
    kwo::kDeclareClasses.Register();
    kwo::kReliefsClasses.Register();
    kwo::kInsuranceClasses.Register();
    kwo::kPlatformClasses.Register();
    kwo::kTaxCalcManagerClasses.Register();
    ASSERT_TRUE(RavelinRegisterServiceClass(kwo::IKWO_YKYJ_SBCBManager::IID.ToString().c_str(),
                                            kwo::CreatorOf<kwo::TKWO_YKYJ_SBCBManager>()));
    ASSERT_TRUE(RavelinRegisterServiceClass(kwo::IYKYJTaxCalcManager::IID.ToString().c_str(),
                                            kwo::CreatorOf<kwo::TYKYJTaxCalcManager>()));
    // The calculation asks for the earlier months' manager and the month export by their interfaces, as
    // the module registers them.
    ASSERT_EQ(kwo_test::ExposeServiceClasses({kwo::IYKYJPreviousTaxManager::IID, kwo::IYKYJMonthExport::IID}),
              "");
    ASSERT_EQ(kwo_test::LoadStagedModules({"corehub.so"}), "");
    if (withBureau_) {
        ASSERT_EQ(kwo_test::LoadStagedModules({"WireLink.so"}), "");
    }
    ASSERT_EQ(kwo_test::StartDeclaringAgent(resources, kAgent, "91310000MA1FL0AB2X", "上海测试科技有限公司",
                                            kMonth, nsr_, kwo_test::SetBureauRegistration),
              "");
    hub_ = kwo::GetGlobalVars();
    db_ = hub_->GetDBMechanism();
    // The screens find the module's facade registered, as the screens module finds prepaycore's.
    category_ = kwo::GetKWO_YKYJ_CategoryManager();
    ServiceFactory()->RegisterService(kwo::IKWO_YKYJ_CategoryManager::IID, category_.get());
    script_ = kwo::Query<kwo::IUIScript>(hub_->GetUIService());
    ASSERT_TRUE(script_);
    kwo::frame::SetFunctionRunner([this](const std::string&, const std::string& key, std::string& params) {
        frameCalls_.push_back(key + " " + params);
        return 0;
    });
    // The once-a-month deduction hint stays away unless a test asks for it.
    ASSERT_TRUE(hub_->GetUserConfig()->WriteValue(kwo::ykyjscreens::kZxfjkcHintSection, kMonth, "1"));
}

void ScreensTest::TearDown() {
    kwo::ykyjscreens::SetSpecialDeductionChecks(nullptr);
    kwo::frame::SetFunctionRunner(nullptr);
    script_ = nullptr;
    category_ = nullptr;
    nsr_ = nullptr;
    kwo::ReleaseCategoryManagers();
    db_ = nullptr;
    hub_ = nullptr;
    UnServiceFactory();
    kwo::kTaxCalcManagerClasses.Unregister();
    kwo::kPlatformClasses.Unregister();
    kwo::kInsuranceClasses.Unregister();
    kwo::kReliefsClasses.Unregister();
    kwo::kDeclareClasses.Unregister();
    kwo::kItemManagerClasses.Unregister();
    kwo::kResultsClasses.Unregister();
    kwo::kPreviousClasses.Unregister();
    kwo::SetItemDicts(nullptr);
    kwo::TYKYJDeclareManager::SetReportGeneratorFactory(nullptr);
    kwo::ykyjscreens::SetFolderOpener(nullptr);
    peer_.reset();
    kwo_test::ClearHubEnvironment(dir_);
}

void ScreensTest::Settle() {
    for (int i = 0; i < 3; ++i) {
        QApplication::processEvents();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

Ref<kwo::INsrItem> ScreensTest::AddPayee(const std::string& nsrid, const std::string& name, int sfgy) {
    Ref<kwo::TNsrItem> p(new kwo::TNsrItem);
    p->SetNSRID(nsrid);
    p->SetXM(name);
    p->SetZZLX("201");
    const std::string number =
        "11010519800101" + std::string(4 - std::min<size_t>(4, nsrid.size() - 1), '0') + nsrid.substr(1);
    p->SetZZHM(number);
    p->SetGJ("156");
    p->SetSFGY(sfgy);
    p->SetGH(nsrid);
    p->SetRZSGRQ(*kwo::DateTime::FromParts(2024, 1, 1));
    kwo::NsrMonthStateData month;
    month.sdyf = "202401";
    month.sfgy = sfgy;
    month.nsrzt = 0;
    p->MonthStates().push_back(month);
    nsr_->GetAllNsrItems()->AddNsrItem(p.get());
    Exec("INSERT INTO NSRJCXXZB (KJYWRID, NSRID, XM, ZZLX, ZZHM, GJ, GH) VALUES (7, '" + nsrid + "', '" +
         name + "', '201', '" + number + "', '156', '" + nsrid + "')");
    return Ref<kwo::INsrItem>(p.get());
}

void ScreensTest::AddWageRows(int count) {
    Ref<kwo::IKWO_YKYJ_TaxItemManagerEx> wages =
        kwo::Query<kwo::IKWO_YKYJ_TaxItemManagerEx>(category_->GetTaxItemManagerGZXJ());
    ASSERT_TRUE(wages);
    ASSERT_EQ(wages->Init(), 0) << wages->GetErrorInfo()->GetErrorMsg();
    static const char* const names[] = {"张伟", "王芳", "李娜", "刘洋", "陈静", "杨磊", "赵敏", "黄强"};
    Ref<kwo::IKWO_YKYJ_TaxItems> rows = wages->NewTaxItems();
    // The payees go in with one commit: a benchmark adds a hundred thousand of them.
    Exec("BEGIN");
    for (int i = 1; i <= count; ++i) {
        char id[16];
        std::snprintf(id, sizeof id, "P%04d", i);
        Ref<kwo::INsrItem> payee = AddPayee(id, std::string(names[i % 8]) + std::to_string(i));
        Ref<kwo::IKWO_YKYJ_TaxItem> row;
        ASSERT_EQ(wages->NewTaxItem(row, "0101"), 0);
        row->SetNsrItem(payee.get());
        ASSERT_TRUE(row->SetPropTextByName("SRE", std::to_string(1000 + 10 * (i - 1))));
        rows->Add(row.get());
    }
    Exec("COMMIT");
    ASSERT_EQ(wages->SaveObjects(rows.get(), "SAVETYPE=INSERT;", nullptr), 0)
        << wages->GetErrorInfo()->GetErrorMsg();
}

void ScreensTest::SwitchToJanuary() {
    ASSERT_TRUE(hub_->GetSystemBusinessInfo()->SwitchSDYF("202401", 0, nullptr));
    category_->GetDeclareManager()->ClearCurrentDeclareInfo();
}

void ScreensTest::MarkDeclared(int sbbz, int sbfkbz) {
    Ref<kwo::IYKYJDeclareManager> declare = category_->GetDeclareManager();
    Ref<kwo::IKWO_DeclareInfo> info = declare->GetCurrentDeclareInfo();
    ASSERT_TRUE(info);
    Exec("UPDATE KWO_YKYJ_SBZB SET SBBZ = " + std::to_string(sbbz) + ", SBFKBZ = " + std::to_string(sbfkbz) +
         " WHERE KJYWRID = 7 AND SDYF = '202406'");
    declare->ClearCurrentDeclareInfo();
}

std::unique_ptr<kwo::ykyjscreens::TFrm_YKYJView_ReportFill> ScreensTest::OpenFillList(
    const std::string& sdxm, const std::string& code) {
    std::unique_ptr<kwo::ykyjscreens::TFrm_YKYJView_ReportFill> form(
        kwo::ykyjscreens::ShowReportFillExt("SDXM=" + sdxm + ";NbFuncCode=" + code + ";"));
    form->resize(1200, 700);
    form->show();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !form->tmrInitSystem->isActive() && form->isEnabled(); }, 5000));
    Settle();
    return form;
}

std::vector<std::string> ScreensTest::Messages() {
    return kwo_test::ShownTexts(script_.get());
}

bool PickPayee(kwo::ui::TIntelligentSearch& box, const QString& typed) {
    box.ShowPopup();
    kwo::ui::testing::TypeInto(*box.Popup()->Edit(), typed);
    QListWidget* list = box.Popup()->List();
    if (list->count() == 0)
        return false;
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
    return !box.Popup()->isVisible();
}

}  // namespace ykyj_screens_test

#include "nonresident/screens/tests/ScreensFixture.h"

#include <fstream>
#include <sstream>

#include "framework/module/ServiceLocator.h"
#include "nonresident/screens/FJMScreenServices.h"
#include "outside/corvane/MenuManagerIntf.h"
#include "outside/ravelin/DebuggerIntf.h"
#include "outside/ravelin/Ravelin.h"
#include "payees/manager/NsrItem.h"
#include "withholding/testing/HubEnvironment.h"

namespace fjm_screens_test {

void ScreensTest::SetUp() {
    dir_ = kwo_test::NewTestFolder("fjm-screens");
    ASSERT_FALSE(dir_.empty());
    const fs::path resources = kwo_test::LinkResources(dir_, "MainCommunication.ncc");
    kwo_test::SetHubEnvironment(dir_, "fjmscreens", resources);
    peer_ = std::make_unique<kwo::bureau_test::BureauPeer>(kwo::bureau_test::ProgramCertificates());
    peer_->EnableDeclarations();
    peer_->Declarations().LearnCategory({"SB0703",
                                         "BDA0611068",
                                         "A061005020",
                                         {"TaxMLBd_A061005020.xml", "TaxMLBd_A061001054.xml",
                                          "TaxMLBd_A061001055.xml", "TaxMLBd_A061001056.xml"}});
    kwo_test::WritePeerCommunications(resources / "Configs", peer_->Port(),
                                      kwo::bureau_test::ProgramCertificates().caCert);
    const fs::path modules = dir_ / "modules";
    fs::create_directories(modules);
    std::string config = "[Modules]\n";
    for (const char* name :
         {"corehub.so", "WireLink.so", "StageBridge.so", "Corvane.so", "nonrescore.so", "nonresscreens.so"}) {
        fs::create_symlink(fs::path(KWO_STAGE_DIR) / name, modules / name);
        config += std::string(name) + "\n";
    }
    fs::create_directory_symlink(resources, modules / "resources");
    std::ofstream(modules / "ServiceConfig.app") << config;

    frame_ = std::make_unique<kwo::fenwick::TMainFrame>();
    std::string error;
    ASSERT_TRUE(frame_->StartServices((modules / "ServiceConfig.app").string(), error)) << error;
    frame_->resize(1440, 860);
    frame_->show();
    hub_ = kwo::GetGlobalVars();
    ASSERT_NE(hub_, nullptr);
    db_ = hub_->GetDBMechanism();
    ASSERT_TRUE(db_);
    ASSERT_EQ(kwo_test::LiftSchema(db_.get(), "", resources / "Configs" / "DBUpgrade.xml"), "");
    Ref<kwo::IKjywrInfo> agent = hub_->NewKjywrInfo();
    agent->SetKJYWRID(kAgent);
    agent->SetKJYWRBM(kAgentCode);
    agent->SetKJYWRMC("测试扣缴单位");
    agent->SetDJXH("10113100000012345");
    agent->SetZGSWSKFJ_DM("13502000000");
    agent->SetZGSWSKFJ_MC("测试税务所");
    ASSERT_TRUE(hub_->SetKjywrInfo(agent.get()));
    ASSERT_TRUE(hub_->GetUserConfig()->WriteValue(kAgentCode, "cryptType", "0006"));
    ASSERT_TRUE(hub_->GetSystemBusinessInfo()->SwitchSDYF(kMonth, 0, nullptr));
    ASSERT_EQ(kwo_test::StartPayees(db_.get(), kAgent, nsr_, resources), "");
    ServiceFactory()->RegisterService(kwo::ITaxNsrManager::IID,
                                      static_cast<kwo::ITaxNsrManager*>(nsr_.get()));
    Ref<kwo::IMenuManager> menus = kwo::fjmscreens::GetMenuManager();
    ASSERT_TRUE(menus);
    ASSERT_EQ(menus->Init("00"), 0) << menus->GetErrorText();
    script_ = kwo::Query<kwo::IUIScript>(ServiceFactory()->FindNamed<kwo::IUIService>("Default"));
    ASSERT_TRUE(script_);
    if (Ref<kwo::IDebugger> debugger = ServiceFactory()->GetDebugger())
        debugger->SetEnabled(true);
}

void ScreensTest::TearDown() {
    script_ = nullptr;
    nsr_ = nullptr;
    db_ = nullptr;
    hub_ = nullptr;
    frame_.reset();
    peer_.reset();
    kwo_test::ClearHubEnvironment(dir_);
}

void ScreensTest::Settle() {
    for (int i = 0; i < 3; ++i) {
        QApplication::processEvents();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

void ScreensTest::AddPayee(const std::string& nsrid, const std::string& name, int sfgy, bool registered) {
    Ref<kwo::TNsrItem> p(new kwo::TNsrItem);
    p->SetNSRID(nsrid);
    p->SetXM(name);
    p->SetZZLX("208");
    p->SetZZHM("E1234" + nsrid);
    p->SetGJ("840");
    p->SetSFGY(sfgy);
    p->SetRZSGRQ(*kwo::DateTime::FromParts(2024, 1, 1));
    kwo::NsrMonthStateData month;
    month.sdyf = "202401";
    month.sfgy = sfgy;
    p->MonthStates().push_back(month);
    nsr_->GetAllNsrItems()->AddNsrItem(p.get());
    Ref<kwo::IDBCommand> cmd = db_->NewCommand();
    cmd->SetSQL(
        "INSERT INTO NSRJCXXZB (KJYWRID, NSRID, XM, ZZLX, ZZHM, ZZRDJXH) VALUES (7, :NSRID, :XM, '208', "
        ":ZZHM, :DJXH)");
    Ref<kwo::IDBParamList> params = cmd->GetParams();
    params->ParamByName("NSRID")->SetAsString(nsrid);
    params->ParamByName("XM")->SetAsString(name);
    params->ParamByName("ZZHM")->SetAsString(p->GetZZHM());
    params->ParamByName("DJXH")->SetAsString(registered ? "DJ" + nsrid : "");
    ASSERT_TRUE(cmd->Execute()) << cmd->GetLastErrorText();
}

Ref<kwo::IKWO_FJM_TaxItemManager> ScreensTest::Manager(const std::string& kindName) {
    const kwo::fjmscreens::FJMScreenKind* kind = kwo::fjmscreens::FindScreenKind(kindName);
    std::string message;
    Ref<kwo::IKWO_FJM_TaxItemManager> manager =
        kind ? kwo::fjmscreens::GetKindManager(*kind, message) : nullptr;
    EXPECT_TRUE(manager) << message;
    return manager;
}

void ScreensTest::AddRow(const std::string& kindName, const std::string& nsrid, const char* sre) {
    Ref<kwo::IKWO_FJM_TaxItemManager> m = Manager(kindName);
    ASSERT_TRUE(m);
    Ref<kwo::IKWO_FJM_TaxItem> row;
    ASSERT_EQ(m->NewTaxItem(row, m->GetSDXM()), 0) << m->GetErrorInfo()->GetErrorMsg();
    Ref<kwo::INsrItems> payees = m->GetNsrItems();
    const int index = payees->IndexOfNSRID(nsrid);
    ASSERT_GE(index, 0) << nsrid;
    row->SetNsr(payees->GetNsrItem(index).get());
    row->SetNSRID(nsrid);
    row->SetSRE(*Amount::Parse(sre));
    ASSERT_EQ(row->CalcTax(""), 0) << row->GetErrorMsg();
    std::string params = "SAVETYPE=INSERT;";
    ASSERT_EQ(m->SaveObject(row.get(), params), 0) << m->GetErrorInfo()->GetErrorMsg();
}

QWidget* ScreensTest::Open(const std::string& code, const std::string& params) {
    const intptr_t handle = frame_->OpenView(code, params);
    Settle();
    return handle == -1 ? nullptr : kwo::ui::ViewFromHandle(handle);
}

kwo::ui::TFrmDeclareMgr* ScreensTest::OpenDeclareView() {
    auto* view = As<kwo::ui::TFrmDeclareMgr>(Open("09-01-00-00"));
    EXPECT_TRUE(view);
    Settle();
    return view;
}

QWidget* ScreensTest::LastView() {
    const std::vector<intptr_t> views = frame_->Views();
    return views.empty() ? nullptr : kwo::ui::ViewFromHandle(views.back());
}

void ScreensTest::Exec(const std::string& sql) {
    Ref<kwo::IDBCommand> cmd = db_->NewCommand();
    ASSERT_TRUE(cmd->ExecSQL(sql)) << cmd->GetLastErrorText() << "\n" << sql;
}

std::string ScreensTest::Scalar(const std::string& sql) {
    Ref<kwo::IDBQuery> q = db_->NewQuery();
    EXPECT_TRUE(q->OpenSQL(sql)) << q->GetLastErrorText() << "\n" << sql;
    return q->IsEof() ? std::string() : q->GetFields()->GetField(0)->AsString();
}

std::vector<std::string> ScreensTest::Messages() {
    std::vector<std::string> texts;
    for (const kwo::UIRequest& r : script_->Shown())
        texts.push_back(r.text);
    return texts;
}

std::string ScreensTest::LogText() {
    Ref<kwo::IDebugger> debugger = ServiceFactory()->GetDebugger();
    if (!debugger)
        return {};
    std::ifstream in(debugger->GetLogFile(), std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace fjm_screens_test

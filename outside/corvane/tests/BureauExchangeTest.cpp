// The company manager and the identity service against the local bureau peer over real HTTPS: the
// account and QR logins, the registration of agents (one record, several to pick from, declaration
// password, the province's account, media mode) and the download of an agent's registration data.

#include <gtest/gtest.h>

#include "bureau/BureauPeer.h"
#include "bureau/testing/TestCertificates.h"
#include "declaring/testing/HubEnvironment.h"
#include "declaring/testing/PeerEnvironment.h"
#include "framework/accessors/GlobalVarsAccess.h"
#include "outside/corvane/DKDJCompanyManagerIntf.h"
#include "outside/corvane/IdentityIntf.h"

namespace {

using kwo::Ref;
using kwo::localbureau::AgentRecord;

// Records the offers and answers with the record at `choice` (-1: none).
class PickView : public kwo::Implements<PickView, kwo::ISelectQYXXView> {
  public:
    Ref<kwo::IKjywrInfo> Pick(kwo::IKjywrInfos* records) override {
        offered.clear();
        for (int i = 0; i < records->GetCount(); ++i)
            offered.push_back(records->GetItem(i)->GetKJYWRMC());
        return choice < 0 ? nullptr : records->GetItem(choice);
    }
    int choice = 0;
    std::vector<std::string> offered;
};

class BureauExchangeTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = kwo_test::NewTestFolder("corvane-bureau");
        ASSERT_FALSE(dir_.empty());
        const auto resources = kwo_test::LinkResources(dir_, "MainCommunication.ncc");
        peer_ = kwo_test::StartPeerEnvironment(dir_, "corvane", resources);
        ASSERT_TRUE(InitServiceFactory("KWOKHD"));
        ASSERT_EQ(kwo_test::LoadStagedModules(
                      {"corehub.so", "WireLink.so", "SchemaLift.so", "StageBridge.so", "Corvane.so"}),
                  "");
        hub_ = kwo::GetGlobalVars();
        db_ = hub_->GetDBMechanism();
        ASSERT_TRUE(db_);
        // The company manager brings the new database to the shipped schema as it starts.
        companies_ = ServiceFactory()->Create<kwo::IDKDJCompanyManager>();
        identity_ = ServiceFactory()->Create<kwo::IIdentityVerification>();
        ASSERT_TRUE(companies_ && identity_);
        ASSERT_TRUE(companies_->Init()) << companies_->GetErrorText();
        companies_->SetSelectQYXXView(pick_.get());
    }
    void TearDown() override {
        companies_ = nullptr;
        identity_ = nullptr;
        db_ = nullptr;
        hub_ = nullptr;
        UnServiceFactory();
        peer_.reset();
        kwo_test::ClearHubEnvironment(dir_);
    }
    static AgentRecord Record(const std::string& djxh, const std::string& name) {
        AgentRecord r;
        r.fields = {{"djxh", djxh},
                    {"kjywrmc", name},
                    {"zgswjgmc", "国家税务总局上海市浦东新区税务局"},
                    {"frdb", "李四"},
                    {"lxdz", "上海市浦东新区世纪大道1号"},
                    {"jjlxmc", "有限责任公司"}};
        return r;
    }
    Ref<kwo::IKjywrInfo> Register(const std::string& nsrsbh, int sbms, const std::string& password = "",
                                  int authKind = 0, const std::string& account = "",
                                  const std::string& name = "") {
        Ref<kwo::ICompanyRegInfo> request = companies_->NewCompanyRegInfo();
        request->SetNSRSBH(nsrsbh);
        request->SetNSRMC(name);
        request->SetSBMS(sbms);
        request->SetPassword(password);
        request->SetAuthKind(authKind);
        request->SetAccount(account);
        return companies_->RegisterCompany(request.get(), nullptr);
    }
    std::string Column(int id, const std::string& column) {
        Ref<kwo::IDBQuery> q = db_->NewQuery();
        EXPECT_TRUE(q->OpenSQL("SELECT " + column + " FROM KJYWRXXB WHERE KJYWRID = " + std::to_string(id)));
        return q->IsEof() ? "<none>" : q->GetFields()->GetField(0)->AsString();
    }

    std::filesystem::path dir_;
    std::unique_ptr<kwo::localbureau::BureauPeer> peer_;
    kwo::IGlobalVars* hub_ = nullptr;
    Ref<kwo::IDBMechanism> db_;
    Ref<kwo::IDKDJCompanyManager> companies_;
    Ref<kwo::IIdentityVerification> identity_;
    Ref<PickView> pick_{new PickView};
};

TEST_F(BureauExchangeTest, TheAccountLoginTakesOnlyTheBureausPassword) {
    peer_->Accounts().SetAccount("13812345678", "Real#Name1", "王会计");
    struct Case {
        const char* account;
        const char* password;
        bool accepted;
        const char* reason;
    } cases[] = {{"13812345678", "Real#Name1", true, ""},
                 {"13812345678", "real#name1", false, "账号或密码错误"},
                 {"13900000000", "Real#Name1", false, "账号或密码错误"},
                 {"13812345678", "", false, "请输入账号和密码。"}};
    for (const Case& c : cases) {
        Ref<kwo::IIdentityParam> param = identity_->NewAccountParam();
        param->SetAccount(c.account);
        param->SetPassword(c.password);
        EXPECT_EQ(identity_->Login(param.get(), nullptr) == 0, c.accepted) << c.account << " " << c.password;
        if (!c.accepted) {
            EXPECT_EQ(identity_->GetErrorText(), c.reason);
        }
    }
    EXPECT_EQ(identity_->GetLoginMode(), 2);
}

TEST_F(BureauExchangeTest, TheQRCodeStatesComeFromTheBureauForTheSameCode) {
    peer_->Accounts().SetQRStates({"1", "2", "3", "0", "-1"});
    Ref<kwo::IIdentityParam> param = identity_->NewQRCodeParam();
    EXPECT_EQ(identity_->QueryQRCode(param.get()), -1);  // no code yet
    ASSERT_TRUE(identity_->AcquireQRCode(param.get())) << identity_->GetErrorText();
    EXPECT_EQ(param->GetQRText(), "https://bureau.invalid/login?ewm=EWM1");
    for (int expected : {1, 2, 3, 0})
        EXPECT_EQ(identity_->QueryQRCode(param.get()), expected);
    EXPECT_EQ(identity_->QueryQRCode(param.get()), -1);
    EXPECT_EQ(identity_->GetErrorText(), "二维码状态查询失败");
    EXPECT_EQ(peer_->Accounts().QRPolls("EWM1"), 5);
    EXPECT_EQ(peer_->Accounts().QRCodesIssued(), 1);
}

TEST_F(BureauExchangeTest, ANetworkRegistrationStoresTheBureausRecordOnce) {
    peer_->Accounts().AddAgent("91310000MA1FL0AB2X", Record("10113100000000001", "上海测试科技有限公司"));
    Ref<kwo::IKjywrInfo> agent = Register(" 91310000MA1FL0AB2X ", 1);
    ASSERT_TRUE(agent) << companies_->GetErrorText();
    EXPECT_EQ(agent->GetKJYWRMC(), "上海测试科技有限公司");
    EXPECT_EQ(agent->GetDJXH(), "10113100000000001");
    EXPECT_EQ(agent->GetNSRSBH(), "91310000MA1FL0AB2X");
    EXPECT_EQ(agent->GetSBMS(), 1);
    EXPECT_EQ(Column(agent->GetKJYWRID(), "FRDB"), "李四");
    EXPECT_TRUE(pick_->offered.empty());
    // The same number again is refused and nothing more is stored.
    EXPECT_FALSE(Register("91310000MA1FL0AB2X", 1));
    EXPECT_EQ(companies_->GetErrorText(), "纳税人识别号为[91310000MA1FL0AB2X]的企业已存在。");
    EXPECT_EQ(companies_->GetCompanies().size(), 1u);
    // A number the bureau does not know.
    EXPECT_FALSE(Register("91310000MA1FL0ZZ9Z", 1));
    EXPECT_EQ(companies_->GetErrorText(), "税务机关未找到该纳税人的登记信息");
}

TEST_F(BureauExchangeTest, SeveralRecordsOfOneNumberAreOfferedAndOnlyThePickedOneIsStored) {
    peer_->Accounts().AddAgent("91310000MA1FL0CD3Y", Record("20000000000000001", "总公司"));
    peer_->Accounts().AddAgent("91310000MA1FL0CD3Y", Record("20000000000000002", "分公司"));
    pick_->choice = -1;
    EXPECT_FALSE(Register("91310000MA1FL0CD3Y", 1));
    EXPECT_EQ(companies_->GetErrorText(), "该税号对应多家企业，未选择要注册的企业。");
    EXPECT_EQ(pick_->offered, (std::vector<std::string>{"总公司", "分公司"}));
    EXPECT_TRUE(companies_->GetCompanies().empty());
    pick_->choice = 1;
    Ref<kwo::IKjywrInfo> agent = Register("91310000MA1FL0CD3Y", 1);
    ASSERT_TRUE(agent) << companies_->GetErrorText();
    EXPECT_EQ(agent->GetDJXH(), "20000000000000002");
    EXPECT_EQ(agent->GetKJYWRMC(), "分公司");
}

TEST_F(BureauExchangeTest, TheDeclarationPasswordAndTheProvincesAccountAreCheckedByTheBureau) {
    AgentRecord withPassword = Record("30000000000000001", "申报密码企业");
    withPassword.sbmmMd5 = "e10adc3949ba59abbe56e057f20f883e";  // MD5 of "123456"
    peer_->Accounts().AddAgent("91330000MA1FL0EF4Z", withPassword);
    EXPECT_FALSE(Register("91330000MA1FL0EF4Z", 1, "654321"));
    EXPECT_EQ(companies_->GetErrorText(), "申报密码错误");
    ASSERT_TRUE(Register("91330000MA1FL0EF4Z", 1, "123456")) << companies_->GetErrorText();

    AgentRecord byAccount = Record("40000000000000001", "浙江网税企业");
    byAccount.account = "zjuser01";
    byAccount.accountPassword = "Zj#2026pass";
    peer_->Accounts().AddAgent("91330100MA1FL0GH5A", byAccount);
    EXPECT_FALSE(Register("", 1, "wrong", 2, "zjuser01"));
    EXPECT_EQ(companies_->GetErrorText(), "网税系统用户名或密码错误");
    Ref<kwo::IKjywrInfo> agent = Register("", 1, "Zj#2026pass", 2, "zjuser01");
    ASSERT_TRUE(agent) << companies_->GetErrorText();
    EXPECT_EQ(agent->GetNSRSBH(), "91330100MA1FL0GH5A");
    // The password itself never went out: only its digest (declaration password) or to the account
    // service.
    for (const auto& seen : peer_->Seen())
        EXPECT_EQ(seen.plainJson.find("\"123456\""), std::string::npos);
}

TEST_F(BureauExchangeTest, AMediaRegistrationNeedsNoBureauButAName) {
    const size_t before = peer_->Seen().size();
    EXPECT_FALSE(Register("91310000MA1FL0JK6B", 0));
    EXPECT_EQ(companies_->GetErrorText(), "请输入纳税人名称。");
    Ref<kwo::IKjywrInfo> agent = Register("91310000MA1FL0JK6B", 0, "", 0, "", "介质申报企业");
    ASSERT_TRUE(agent) << companies_->GetErrorText();
    EXPECT_EQ(agent->GetKJYWRMC(), "介质申报企业");
    EXPECT_EQ(agent->GetSBMS(), 0);
    EXPECT_EQ(peer_->Seen().size(), before);
    // Without a registration serial number there is nothing to download.
    EXPECT_EQ(companies_->DownloadCompanyInfo(agent.get(), "", nullptr), -1);
    EXPECT_EQ(companies_->GetErrorText(), "扣缴义务人尚无登记序号，请先在网络申报模式下注册。");
}

TEST_F(BureauExchangeTest, TheDownloadTakesTheBureausNewValuesIntoTheDatabaseAndTheRecord) {
    peer_->Accounts().AddAgent("91310000MA1FL0AB2X", Record("10113100000000001", "上海测试科技有限公司"));
    Ref<kwo::IKjywrInfo> agent = Register("91310000MA1FL0AB2X", 1);
    ASSERT_TRUE(agent) << companies_->GetErrorText();
    peer_->Accounts().ChangeAgent("10113100000000001", "kjywrmc", "上海测试科技股份有限公司");
    peer_->Accounts().ChangeAgent("10113100000000001", "lxdh", "021-68888888");
    ASSERT_EQ(companies_->DownloadCompanyInfo(agent.get(), "", nullptr), 0) << companies_->GetErrorText();
    EXPECT_EQ(agent->GetKJYWRMC(), "上海测试科技股份有限公司");
    EXPECT_EQ(Column(agent->GetKJYWRID(), "KJYWRMC"), "上海测试科技股份有限公司");
    EXPECT_EQ(Column(agent->GetKJYWRID(), "LXDH"), "021-68888888");
    // A bureau that cannot be reached changes nothing.
    peer_->SetFault("/dkdj", kwo::localbureau::Fault::ServerError);
    peer_->Accounts().ChangeAgent("10113100000000001", "kjywrmc", "另一个名称");
    EXPECT_EQ(companies_->DownloadCompanyInfo(agent.get(), "", nullptr), -1);
    EXPECT_FALSE(companies_->GetErrorText().empty());
    EXPECT_EQ(Column(agent->GetKJYWRID(), "KJYWRMC"), "上海测试科技股份有限公司");
}

// The wizard of a first start: registers the agent it is given and answers as the wizard does.
class RegisterView : public kwo::Implements<RegisterView, kwo::IRegisteView> {
  public:
    int ShowRegiste(const std::string&, Ref<kwo::IKjywrInfo>& agent) override {
        ++shown;
        if (cancel)
            return 3;
        Ref<kwo::ICompanyRegInfo> request = companies->NewCompanyRegInfo();
        request->SetNSRSBH("91310000MA1FL0AB2X");
        request->SetSBMS(1);
        agent = companies->RegisterCompany(request.get(), nullptr);
        return agent ? 0 : -1;
    }
    kwo::IDKDJCompanyManager* companies = nullptr;
    bool cancel = false;
    int shown = 0;
};

TEST_F(BureauExchangeTest, AFirstLoginRunsTheWizardAndEntersTheRegisteredAgent) {
    peer_->Accounts().AddAgent("91310000MA1FL0AB2X", Record("10113100000000001", "上海测试科技有限公司"));
    Ref<RegisterView> wizard(new RegisterView);
    wizard->companies = companies_.get();
    companies_->SetRegisterView(wizard.get());
    wizard->cancel = true;
    EXPECT_FALSE(companies_->Login(nullptr));
    EXPECT_EQ(companies_->GetErrorText(), "");
    wizard->cancel = false;
    ASSERT_TRUE(companies_->Login(nullptr)) << companies_->GetErrorText();
    EXPECT_EQ(wizard->shown, 2);
    EXPECT_EQ(hub_->GetKjywrInfo()->GetKJYWRMC(), "上海测试科技有限公司");
    // A later start finds the agent and asks no more.
    ASSERT_TRUE(companies_->Login(nullptr));
    EXPECT_EQ(wizard->shown, 2);
    companies_->SetRegisterView(nullptr);
}

}  // namespace

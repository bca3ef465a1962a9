// The start-up move of the old-rules client's agents and payees: two SQLCipher databases of the shipped
// schema that the test fills, an installation folder of its own, the offer answered by its buttons.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "framework/core/TextCodec.h"
#include "framework/services/TesseraIntf.h"
#include "schema/SchemaLift.h"
#include "shell/newshell/DBTransfer.h"
#include "shell/newshell/TransferTips.h"
#include "ui/kit/testing/ModalAnswers.h"
#include "ui/kit/testing/ScreenTest.h"

namespace {

namespace fs = std::filesystem;
using kwo::Ref;
using kwo::shell::TDBTransfer;

const char* const kTables[] = {"KJYWRXXB",   "KJYWRXXBMFB", "PZB_NEW", "NSRJCXXZB", "NSRJCXXFB",
                               "NSRJCXXBDB", "NSRJCXXSBB",  "CZYXXB",  "SHCAXXB",   "USERPZB"};
// A table of declarations that the shipped schema does not have: both databases get it here, with a
// decimal and a blob column.
const char* const kDeclarations =
    "CREATE TABLE NSRJCXXSBB (KJYWRID INTEGER, NSRID VARCHAR(40), BZ VARCHAR(200), SE DECIMAL(16,2), "
    "FJ BLOB)";
const std::string kBlob("\x01\x00\x02'\xff", 5);

std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class DBTransferTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = "/tmp/dbtransfer-XXXXXX";
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        root_ = dir_ / "inst";
        for (const char* folder : {"AppModules/GRSDS", "AppModules/KWOKHD", "Modules", "AppComs/Main"})
            fs::create_directories(root_ / folder);
        std::ofstream(root_ / "Modules" / "DiVadozor.so") << "";
        Settings("");
        source_ = Open("old.db", "old-key");
        target_ = Open("new.db", "new-key");
        ASSERT_TRUE(source_ && target_);
        for (const char* table : kTables)
            Exec(*target_, std::string("DELETE FROM ") + table);
        for (const char* table : kTables)
            Exec(*source_, std::string("DELETE FROM ") + table);
        // User configurations of both clients, side by side as in the data folder.
        fs::create_directories(dir_ / "data" / "GRSDS");
        fs::create_directories(dir_ / "data" / "KWOKHD");
        std::ofstream(dir_ / "data" / "GRSDS" / "UserConfig.ini") << "[User]\nOld=1\n";
        std::ofstream(dir_ / "data" / "KWOKHD" / "UserConfig.ini") << "[User]\nNew=1\n";
    }
    void TearDown() override {
        source_ = nullptr;
        target_ = nullptr;
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    Ref<kwo::IDBMechanism> Open(const char* name, const char* key) {
        std::string error;
        Ref<kwo::IDBMechanism> db = kwo::OpenDBMechanism((dir_ / name).string(), key, error);
        EXPECT_TRUE(db) << error;
        if (!db)
            return nullptr;
        Ref<kwo::ISchemaLift> lift(new kwo::TSchemaLift);
        EXPECT_EQ(
            lift->Execute((fs::path(KWO_STAGE_DIR) / "resources" / "Configs" / "DBUpgrade.xml").string(),
                          db.get(), nullptr),
            0)
            << lift->GetErrorMsg();
        Exec(*db, kDeclarations);
        return db;
    }
    void Settings(const std::string& device) {
        std::ofstream(root_ / "AppComs" / "Main" / "KxStatic.cfg")
            << "[StaticInfo]\nEXECDEVICETYPE=" << device << "\nAppNo=03350100030000\n";
    }
    static void Exec(kwo::IDBMechanism& db, const std::string& sql) {
        Ref<kwo::IDBCommand> c = db.NewCommand();
        ASSERT_TRUE(c->ExecSQL(sql)) << sql << " " << c->GetLastErrorText();
    }
    static std::string Rows(kwo::IDBMechanism& db, const std::string& sql) {
        Ref<kwo::IDBQuery> q = db.NewQuery();
        EXPECT_TRUE(q->OpenSQL(sql)) << sql << " " << q->GetLastErrorText();
        std::string out;
        for (q->First(); !q->IsEof(); q->Next()) {
            for (int i = 0; i < q->GetFieldCount(); ++i)
                out += (i ? "|" : "") + q->GetFields()->GetField(i)->AsString();
            out += ";";
        }
        return out;
    }
    void Agent(int id, const std::string& code, int valid) {
        Ref<kwo::IDBCommand> c = source_->NewCommand();
        c->SetSQL(
            "INSERT INTO KJYWRXXB (KJYWRID, KJYWRBM, KJYWRMC, BMBH, BMMC) VALUES (:ID, :BM, '测试''单位', "
            "'', '')");
        c->GetParams()->ParamByName("ID")->SetAsInteger(id);
        c->GetParams()->ParamByName("BM")->SetAsString(code);
        ASSERT_TRUE(c->Execute()) << c->GetLastErrorText();
        c = source_->NewCommand();
        c->SetSQL(
            "INSERT INTO KJYWRXXBMFB (KJYWRID, KJYWRBM, FBMSBSFQY, BMBH, YXBZ) VALUES (:ID, :BM, 0, '', "
            ":YX)");
        c->GetParams()->ParamByName("ID")->SetAsInteger(id);
        c->GetParams()->ParamByName("BM")->SetAsString(code);
        c->GetParams()->ParamByName("YX")->SetAsInteger(valid);
        ASSERT_TRUE(c->Execute()) << c->GetLastErrorText();
    }
    // One old payee: main, secondary and change records.
    void Payee(int agent, const std::string& id, const std::string& name, const std::string& kind,
               int overseas = 0, int state = 0, int employed = 1, const std::string& city = "310100") {
        Ref<kwo::IDBCommand> c = source_->NewCommand();
        c->SetSQL(
            "INSERT INTO NSRJCXXZB (KJYWRID, NSRID, XM, ZZLX, ZZHM, GJ, SFJWRY, NSRZT, RZZT, SBZT, NSRSBH, "
            "ZZRDAH, "
            "ZZRDZDAH, ZZRDJXH, DJXH, LXDZ_SHENG, LXDZ_SHI, LXDZ_QX, LXDZ_JD) VALUES (:A, :ID, :XM, :ZZLX, "
            ":ZZHM, '156', :J, "
            "0, 2, 2, 'SBH9', 'DAH9', 'ZDAH9', 'JXH9', 'DJ9', '310000', :SHI, '310101', '街道')");
        auto p = c->GetParams();
        p->ParamByName("A")->SetAsInteger(agent);
        p->ParamByName("ID")->SetAsString(id);
        p->ParamByName("XM")->SetAsString(name);
        p->ParamByName("ZZLX")->SetAsString(kind);
        p->ParamByName("ZZHM")->SetAsString("1101011980010" + id);
        p->ParamByName("J")->SetAsInteger(overseas);
        p->ParamByName("SHI")->SetAsString(city);
        ASSERT_TRUE(c->Execute()) << c->GetLastErrorText();
        c = source_->NewCommand();
        c->SetSQL("INSERT INTO NSRJCXXFB (KJYWRID, NSRID) VALUES (:A, :ID)");
        c->GetParams()->ParamByName("A")->SetAsInteger(agent);
        c->GetParams()->ParamByName("ID")->SetAsString(id);
        ASSERT_TRUE(c->Execute()) << c->GetLastErrorText();
        c = source_->NewCommand();
        c->SetSQL(
            "INSERT INTO NSRJCXXBDB (KJYWRID, NSRID, SDYF, BDYF, NSRZT, SFGY, SFCJLSGL, SFGD, GXSJ) VALUES "
            "(:A, :ID, "
            "'201901', '999999', :ZT, :GY, 0, 0, '2019-01-01')");
        c->GetParams()->ParamByName("A")->SetAsInteger(agent);
        c->GetParams()->ParamByName("ID")->SetAsString(id);
        c->GetParams()->ParamByName("ZT")->SetAsInteger(state);
        c->GetParams()->ParamByName("GY")->SetAsInteger(employed);
        ASSERT_TRUE(c->Execute()) << c->GetLastErrorText();
    }
    void Declarations(kwo::IDBMechanism& db, int agent, int rows) {
        Ref<kwo::IDBCommand> c = db.NewCommand();
        c->SetSQL("INSERT INTO NSRJCXXSBB (KJYWRID, NSRID, BZ, SE, FJ) VALUES (:A, :ID, :BZ, :SE, :FJ)");
        for (int i = 0; i < rows; ++i) {
            c->GetParams()->ParamByName("A")->SetAsInteger(agent);
            c->GetParams()->ParamByName("ID")->SetAsString("S" + std::to_string(i));
            c->GetParams()->ParamByName("BZ")->SetAsString("它's \"引号\" '); DROP TABLE KJYWRXXB; --");
            c->GetParams()->ParamByName("SE")->SetAsFloat(1234.56 + i);
            c->GetParams()->ParamByName("FJ")->SetAsBlob(kBlob);
            ASSERT_TRUE(c->Execute()) << c->GetLastErrorText();
        }
    }
    TDBTransfer::TOptions Options() {
        TDBTransfer::TOptions o;
        o.programFolder = (root_ / "AppModules" / "KWOKHD").string() + "/";
        o.source = source_;
        o.target = target_;
        o.askTips = [this] {
            ++asked_;
            return accept_;
        };
        o.logFolder = (dir_ / "Log").string();
        o.userDataFolder = (dir_ / "data" / "KWOKHD").string() + "/";
        o.showInfo = [this](const std::string& text) { shown_.push_back(text); };
        return o;
    }
    std::string LogText() {
        const std::string gbk = ReadFile(dir_ / "Log" / "KWOKHDDataTransfer.log");
        return kwo::GbkToUtf8(gbk).value_or("(not GBK)");
    }
    std::string UserConfig() { return ReadFile(dir_ / "data" / "KWOKHD" / "UserConfig.ini"); }
    int TargetRows() {
        int rows = 0;
        for (const char* table : kTables)
            rows += std::stoi(Rows(*target_, std::string("SELECT COUNT(1) FROM ") + table).substr(0, 8));
        return rows;
    }

    fs::path dir_, root_;
    Ref<kwo::IDBMechanism> source_, target_;
    int asked_ = 0;
    bool accept_ = true;
    std::vector<std::string> shown_;
};

TEST_F(DBTransferTest, ValidAgentsAndTheirServingPayeesArriveConvertedAndCleaned) {
    Agent(1, "91310000MA1K000001", 1);
    Agent(2, "91310000MA1K000002", 0);  // only an invalid row: not a valid agent
    Payee(1, "N1", "O'Brien 张", "10");
    Payee(1, "N2", "境外护照", "227", 1);
    Payee(1, "N3", "境内护照", "227", 0, 0, 0);
    Payee(1, "N4", "其他证件", "999");
    Payee(1, "N5", "已离职", "10", 0, 1);  // no current normal state
    Payee(1, "N6", "缺地址", "10", 0, 0, 1, "");
    Payee(2, "N7", "无效单位", "10");
    Declarations(*source_, 1, 1);

    TDBTransfer transfer(Options());
    transfer.Execute();
    EXPECT_EQ(asked_, 1);

    EXPECT_EQ(Rows(*target_, "SELECT KJYWRID, KJYWRBM, KJYWRMC FROM KJYWRXXB"),
              "1|91310000MA1K000001|测试'单位;");
    EXPECT_EQ(Rows(*target_, "SELECT KJYWRID FROM KJYWRXXBMFB"), "1;");
    EXPECT_EQ(
        Rows(*target_,
             "SELECT NSRID, XM, ZZLX, NSRSBH, ZZRDZDAH, ZZRDJXH, DJXH, ZZRDAH, RZZT, SBZT FROM NSRJCXXZB "
             "ORDER BY NSRID"),
        "N1|O'Brien 张|201|||||DAH9|0|0;N3|境内护照|227|||||DAH9|0|0;N6|缺地址|201|||||DAH9|0|0;");
    EXPECT_EQ(Rows(*target_, "SELECT NSRID, SFGY FROM NSRJCXXBDB ORDER BY NSRID"), "N1|10;N3|29;N6|10;");
    EXPECT_EQ(Rows(*target_, "SELECT NSRID FROM NSRJCXXFB ORDER BY NSRID"), "N1;N3;N6;");
    // A partial address is cleared entirely; a whole one stays.
    EXPECT_EQ(
        Rows(*target_, "SELECT NSRID, LXDZ_SHENG, LXDZ_SHI, LXDZ_QX, LXDZ_JD FROM NSRJCXXZB ORDER BY NSRID"),
        "N1|310000|310100|310101|街道;N3|310000|310100|310101|街道;N6||||;");
    // Quotes, decimals and blobs byte for byte.
    Ref<kwo::IDBQuery> q = target_->NewQuery();
    ASSERT_TRUE(q->OpenSQL("SELECT BZ, SE, FJ, typeof(SE) FROM NSRJCXXSBB"));
    ASSERT_FALSE(q->IsEof());
    EXPECT_EQ(q->GetFields()->GetField(0)->AsString(), "它's \"引号\" '); DROP TABLE KJYWRXXB; --");
    EXPECT_EQ(q->GetFields()->GetField(1)->AsFloat(), 1234.56);
    EXPECT_EQ(q->GetFields()->GetField(2)->AsString(), kBlob);
    EXPECT_EQ(q->GetFields()->GetField(3)->AsString(), "real");

    ASSERT_EQ(shown_.size(), 1u);
    EXPECT_EQ(shown_[0],
              "迁移成功，本次共迁移1家单位信息，共3位人员，请通过【人员采集信息】菜单进行重新报送。");
    EXPECT_EQ(UserConfig(), "[User]\nOld=1\n");
    const std::string log = LogText();
    EXPECT_NE(log.find("[Information] 数据库迁移执行成功。\r\n"), std::string::npos) << log;
    for (const char* secret : {"O'Brien", "张", "1101011980010"})
        EXPECT_EQ(log.find(secret), std::string::npos) << secret;
}

TEST_F(DBTransferTest, SourcePagesOfFiftyRowsEndOnTheFirstShortPage) {
    struct Case {
        int rows;
        std::vector<std::string> pages;
    };
    for (const Case& c : {Case{120, {"NSRJCXXSBB:0", "NSRJCXXSBB:50", "NSRJCXXSBB:100"}},
                          Case{50, {"NSRJCXXSBB:0", "NSRJCXXSBB:50"}}}) {
        SCOPED_TRACE(c.rows);
        Exec(*source_, "DELETE FROM NSRJCXXSBB");
        Exec(*target_, "DELETE FROM NSRJCXXSBB");
        Exec(*target_, "DELETE FROM KJYWRXXB");
        Exec(*target_, "DELETE FROM KJYWRXXBMFB");
        Exec(*source_, "DELETE FROM KJYWRXXB");
        Exec(*source_, "DELETE FROM KJYWRXXBMFB");
        Agent(1, "91310000MA1K000001", 1);
        Declarations(*source_, 1, c.rows);
        TDBTransfer transfer(Options());
        transfer.Execute();
        std::vector<std::string> pages;
        for (const std::string& page : transfer.PagesRead())
            if (page.rfind("NSRJCXXSBB:", 0) == 0)
                pages.push_back(page);
        EXPECT_EQ(pages, c.pages);
        EXPECT_EQ(Rows(*target_, "SELECT COUNT(1) FROM NSRJCXXSBB"), std::to_string(c.rows) + ";");
    }
}

TEST_F(DBTransferTest, ExistingDataDeclineAndAFailedCopyLeaveTheTargetAsItWas) {
    Agent(1, "91310000MA1K000001", 1);
    Payee(1, "N1", "甲", "10");
    // A declined offer: nothing stays and the offer comes again.
    accept_ = false;
    TDBTransfer(Options()).Execute();
    EXPECT_EQ(TargetRows(), 0);
    EXPECT_EQ(UserConfig(), "[User]\nNew=1\n");
    accept_ = true;

    // A row in a table that is not checked beforehand is found while copying: all is rolled back.
    Declarations(*source_, 1, 2);
    Declarations(*target_, 1, 1);
    TDBTransfer(Options()).Execute();
    EXPECT_EQ(asked_, 2);
    EXPECT_EQ(TargetRows(), 1);
    EXPECT_EQ(UserConfig(), "[User]\nNew=1\n");
    EXPECT_TRUE(shown_.empty());
    EXPECT_NE(LogText().find("DoTotalTransfe-->目标数据库中表【NSRJCXXSBB】已存在数据。"), std::string::npos);

    // A row in a checked table: no offer, no copy.
    Exec(*target_, "DELETE FROM NSRJCXXSBB");
    Exec(*target_, "INSERT INTO CZYXXB (CZYID) VALUES (1)");
    TDBTransfer(Options()).Execute();
    EXPECT_EQ(asked_, 2);
    EXPECT_EQ(TargetRows(), 1);
    EXPECT_TRUE(shown_.empty());
    EXPECT_EQ(UserConfig(), "[User]\nNew=1\n");
}

TEST_F(DBTransferTest, TheInstallationDecidesWhetherTheOfferIsMade) {
    struct Case {
        const char* name;
        std::function<void()> arrange;
        const char* logged;
    };
    const std::string device = root_.string();
    const Case cases[] = {
        {"no old client", [&] { fs::remove_all(root_ / "AppModules" / "GRSDS"); }, "旧版本环境：【"},
        {"no frame marker", [&] { fs::remove(root_ / "Modules" / "DiVadozor.so"); },
         "当前运行环境非门户3.1。"},
        {"no settings", [&] { fs::remove(root_ / "AppComs" / "Main" / "KxStatic.cfg"); },
         "KxStatic.cfg】不存在。"},
        {"portable device", [&] { Settings("1"); }, "获取Varnok版本信息失败：。"},
    };
    Agent(1, "91310000MA1K000001", 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        Agent(1, "91310000MA1K000001", 1);
        c.arrange();
        TDBTransfer transfer(Options());
        transfer.Execute();
        EXPECT_EQ(transfer.Root(), root_.string() + "/");
        EXPECT_EQ(asked_, 0);
        EXPECT_EQ(TargetRows(), 0);
        EXPECT_NE(LogText().find(c.logged), std::string::npos) << LogText();
    }
    // A folder outside "AppModules" is its own root; an empty device type is a PC installation.
    TearDown();
    SetUp();
    TDBTransfer::TOptions o = Options();
    o.programFolder = (dir_ / "elsewhere").string();
    TDBTransfer elsewhere(o);
    elsewhere.Execute();
    EXPECT_EQ(elsewhere.Root(), (dir_ / "elsewhere").string() + "/");
    Settings("");
    Agent(1, "91310000MA1K000001", 1);
    TDBTransfer(Options()).Execute();
    EXPECT_EQ(asked_, 1);
}

TEST_F(DBTransferTest, TheOfferIsAnsweredByItsButtons) {
    Agent(1, "91310000MA1K000001", 1);
    TDBTransfer::TOptions o = Options();
    o.askTips = nullptr;
    bool seen = false;
    kwo::ui::testing::AnswerNextModal([&](QWidget& dialog) {
        auto* tips = qobject_cast<kwo::shell::Tfrm_TransferTips*>(&dialog);
        ASSERT_NE(tips, nullptr);
        seen = true;
        EXPECT_FALSE(tips->btn_Close->isVisible());
        kwo::ui::testing::SaveScreenshot(dialog, QStringLiteral("shell_transfer_tips"));
        EXPECT_TRUE(kwo::ui::testing::ClickButton(dialog, QStringLiteral("无需迁移")));
    });
    TDBTransfer(o).Execute();
    EXPECT_TRUE(seen);
    EXPECT_EQ(TargetRows(), 0);
    kwo::ui::testing::AnswerNextModal([](QWidget& dialog) {
        EXPECT_TRUE(kwo::ui::testing::ClickButton(dialog, QStringLiteral("马上迁移")));
    });
    TDBTransfer(o).Execute();
    EXPECT_TRUE(kwo::ui::testing::ModalAnswersDone());
    EXPECT_EQ(Rows(*target_, "SELECT KJYWRID FROM KJYWRXXBMFB"), "1;");
}

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(new kwo::ui::testing::QtApplicationEnvironment);
    return RUN_ALL_TESTS();
}

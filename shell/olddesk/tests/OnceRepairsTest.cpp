// The once-only start-up repairs in a test installation: each by its area, its file and its done-flag;
// a second start does nothing; a missing table or file is passed over.

#include "schema/SchemaLift.h"
#include "shell/olddesk/tests/RepairFixture.h"

namespace {

using namespace kwo::olddesk;
using olddesk_test::ReadText;
using olddesk_test::WriteText;

class OnceRepairsTest : public olddesk_test::Installation {};

TEST_F(OnceRepairsTest, TheWhitelistLiesInTheCitysOrTheProvincesFolder) {
    EXPECT_EQ(RegionFolderName("44030000"), "4403");
    EXPECT_EQ(RegionFolderName("44010000"), "44");
    EXPECT_EQ(RegionFolderName("21020000"), "2102");
    EXPECT_EQ(RegionFolderName("33010000"), "33");
    ASSERT_TRUE(
        Exec("CREATE TABLE NSRJCXXZB (KJYWRID INTEGER, NSRID TEXT, ZZLX TEXT, ZZHM TEXT, SFBMD INTEGER "
             "DEFAULT 0)"));
    ASSERT_TRUE(
        Exec("INSERT INTO NSRJCXXZB (KJYWRID, NSRID, ZZLX, ZZHM) VALUES (0, 'P1', '10', "
             "'440301199001011234'), (0, 'P2', '10', '440101198502022345'), (0, 'P3', '20', "
             "'440301199001011234')"));
    WriteText(app_ / "AppComs/Difference/4403/BMDList.txt", "440301199001011234\r\n\r\n' OR 1=1 --\r\n");
    WriteText(app_ / "AppComs/Difference/44/BMDList.txt", "440101198502022345\n");
    struct Case {
        const char* area;
        const char* marked;
    } cases[] = {{"44030000", "P1|1;P2|0;P3|0;"}, {"44010000", "P1|0;P2|1;P3|0;"}};
    for (const Case& c : cases) {
        ASSERT_TRUE(Exec("UPDATE NSRJCXXZB SET SFBMD = 0"));
        config_->WriteValue("RepairBMD", "Repaired", "0");
        context_.areaCode = c.area;
        SetNsrItemsBaiMingDan(context_);
        EXPECT_EQ(Rows("SELECT NSRID, SFBMD FROM NSRJCXXZB ORDER BY NSRID"), c.marked) << c.area;
        EXPECT_EQ(Setting("RepairBMD", "Repaired"), "1");
        // Done: a second start leaves the marks alone.
        ASSERT_TRUE(Exec("UPDATE NSRJCXXZB SET SFBMD = 0"));
        SetNsrItemsBaiMingDan(context_);
        EXPECT_EQ(Rows("SELECT SUM(SFBMD) FROM NSRJCXXZB"), "0;");
    }
}

TEST_F(OnceRepairsTest, AMissingWhitelistOrTableMarksTheRepairDone) {
    context_.areaCode = "44030000";
    SetNsrItemsBaiMingDan(context_);  // no file
    EXPECT_EQ(Setting("RepairBMD", "Repaired"), "1");
    config_->WriteValue("RepairBMD", "Repaired", "0");
    WriteText(app_ / "AppComs/Difference/4403/BMDList.txt", "440301199001011234\n");
    SetNsrItemsBaiMingDan(context_);  // no table
    EXPECT_EQ(Setting("RepairBMD", "Repaired"), "1");
}

TEST_F(OnceRepairsTest, TheBackupConfigurationFollowsTheArea) {
    const auto file = root_ / "AppComs/Main/AutoBackupConfig.ini";
    struct Case {
        const char* area;
        bool exists;
        const char* hint;
        const char* flag;
    } cases[] = {{"33020000", true, "0", "<none>"},
                 {"33010000", true, "1", "1"},
                 {"65010000", false, "", "1"},
                 {"44030000", true, "0", "<none>"}};
    for (const Case& c : cases) {
        WriteText(file, "[autoBakup]\nHintWhenBak=0\nBakPath=/backup\n");
        config_->EraseSection("ModifyDBBackupConfig");
        context_.areaCode = c.area;
        ModifyDBBackupConfig(context_);
        EXPECT_EQ(std::filesystem::exists(file), c.exists) << c.area;
        if (c.exists) {
            EXPECT_NE(ReadText(file).find(std::string("HintWhenBak=") + c.hint), std::string::npos) << c.area;
            EXPECT_NE(ReadText(file).find("BakPath=/backup"), std::string::npos) << c.area;
        }
        EXPECT_EQ(Setting("ModifyDBBackupConfig", "Modified"), c.flag) << c.area;
    }
    // Once done, the rule is not applied again.
    config_->WriteValue("ModifyDBBackupConfig", "Modified", "1");
    WriteText(file, "[autoBakup]\nHintWhenBak=0\n");
    context_.areaCode = "33010000";
    ModifyDBBackupConfig(context_);
    EXPECT_NE(ReadText(file).find("HintWhenBak=0"), std::string::npos);
}

TEST_F(OnceRepairsTest, TheRetiredCryptTypesOfJiangsuAreReplacedOnce) {
    WriteText(user_ / "UserConfig.ini",
              "[SysConfig]\nAppMode=1\n[91320000MA1]\n  cryptType=0015  \n"
              "[91320000MA2]\ncryptType=0013\n");
    context_.areaCode = "44030000";
    ModifyCryptType_JS(context_);
    EXPECT_EQ(Setting("91320000MA1", "cryptType"), "0015");  // another area
    context_.areaCode = "32010000";
    ModifyCryptType_JS(context_);
    EXPECT_EQ(Setting("91320000MA1", "cryptType"), "0020");
    EXPECT_EQ(Setting("91320000MA2", "cryptType"), "0013");
    EXPECT_EQ(Setting("ModifyCryptType", "Modified"), "2");
    config_->WriteValue("91320000MA2", "cryptType", "0017");
    ModifyCryptType_JS(context_);
    EXPECT_EQ(Setting("91320000MA2", "cryptType"), "0017");  // done
}

TEST_F(OnceRepairsTest, HeilongjiangKeepsOnlyTheCryptTypeItStillIssues) {
    agents_ = {{1, "D1", "91230000A"}, {2, "D2", "91230000B"}};
    config_->WriteValue("91230000A", "cryptType", "0022");
    config_->WriteValue("91230000B", "cryptType", "0006");
    context_.areaCode = "23010000";
    ModifyCryptType_HLJ(context_);
    EXPECT_EQ(Setting("91230000A", "cryptType"), "0022");
    EXPECT_EQ(Setting("91230000B", "cryptType"), "");
    EXPECT_EQ(Setting("ModifyCryptType", "Modified"), "1");
}

TEST_F(OnceRepairsTest, TheRememberedPasswordsMoveIntoTheDatabaseAndLeaveTheFile) {
    agents_ = {{1, "D1", "N1"}, {2, "D2", "N2"}};
    config_->WriteValue("CA1", "SAVEPWD", "stored-yes");
    config_->WriteValue("CA1", "CAPWD", "PROTECTED-1");
    config_->WriteValue("CA1", "cryptType", "0006");
    config_->WriteValue("CA2", "CAPWD", "PROTECTED-2");
    context_.convertStoredValue = [](const std::string& v) { return v == "stored-yes" ? "1" : "0"; };

    // Without the offer to remember, nothing moves, yet the repair is done.
    TransferSBMMtoDB(context_);
    EXPECT_TRUE(dbConfig_->rows.empty());
    EXPECT_EQ(Setting("TransferSBMMs", "TransferSBMM"), "1");

    config_->WriteValue("TransferSBMMs", "TransferSBMM", "0");
    context_.saveSBMM = true;
    dbConfig_->refuse = true;  // the database refuses: the file keeps the passwords
    TransferSBMMtoDB(context_);
    EXPECT_EQ(Setting("CA1", "CAPWD"), "PROTECTED-1");
    EXPECT_EQ(Setting("TransferSBMMs", "TransferSBMM"), "0");

    dbConfig_->refuse = false;
    TransferSBMMtoDB(context_);
    using Row = std::tuple<std::string, std::string, std::string>;
    EXPECT_EQ((dbConfig_->rows[{1, "SFJZSBMM"}]), Row("是否记住申报密码", "0", "1"));
    EXPECT_EQ((dbConfig_->rows[{1, "SBMMPWD"}]), Row("申报密码", "2", "PROTECTED-1"));
    EXPECT_EQ((dbConfig_->rows[{2, "SFJZSBMM"}]), Row("是否记住申报密码", "0", "0"));
    EXPECT_EQ((dbConfig_->rows[{2, "SBMMPWD"}]), Row("申报密码", "2", "PROTECTED-2"));
    const std::string file = ReadText(user_ / "UserConfig.ini");
    EXPECT_EQ(file.find("PROTECTED"), std::string::npos) << file;
    EXPECT_EQ(Setting("CA1", "cryptType"), "0006");
    EXPECT_EQ(Setting("TransferSBMMs", "TransferSBMM"), "1");
}

TEST_F(OnceRepairsTest, ShanghaisDeclarationNumbersAreRestoredForSingleRows) {
    context_.areaCode = "31010000";
    RepairDeclareInfos(context_);  // no file: runs again next time
    EXPECT_EQ(Setting("RepairDeclareInfos", "Repaired2"), "<none>");
    WriteText(app_ / "AppComs/Difference/31/WYSBH.txt", "D1=WYSBH-NEW-1\r\nD2=WYSBH-NEW-2\r\n");
    agents_ = {{1, "D1", "N1"}, {2, "D2", "N2"}, {3, "D3", "N3"}};
    RepairDeclareInfos(context_);  // no table: nothing to restore
    EXPECT_EQ(Setting("RepairDeclareInfos", "Repaired2"), "1");

    config_->WriteValue("RepairDeclareInfos", "Repaired2", "0");
    // The shipped schema's SBZB.
    kwo::Ref<kwo::ISchemaLift> lift(new kwo::TSchemaLift);
    ASSERT_EQ(
        lift->Execute(std::string(KWO_SOURCE_DIR) + "/resources/Configs/DBUpgrade.xml", db_.get(), nullptr),
        0)
        << lift->GetErrorMsg();
    ASSERT_TRUE(
        Exec("INSERT INTO SBZB (KJYWRID, SDYF, SBZL, WYSBH, SBZT, CLZT) VALUES (1, '201706', 'SB0603', "
             "'OLD1', 0, 0), (1, '201707', 'SB0603', 'OLD1B', 0, 0), (2, '201706', 'SB0603', 'OLD2', 0, 0), "
             "(2, '201706', 'SB0603', 'OLD2B', 0, 0), (3, '201706', 'SB0603', 'OLD3', 0, 0)"));
    agentsFail_ = true;
    RepairDeclareInfos(context_);
    EXPECT_EQ(Setting("RepairDeclareInfos", "Repaired2"), "0");
    agentsFail_ = false;
    RepairDeclareInfos(context_);
    EXPECT_EQ(Rows("SELECT KJYWRID, SDYF, WYSBH, SBZT, CLZT FROM SBZB ORDER BY rowid"),
              "1|201706|WYSBH-NEW-1|2|3;1|201707|OLD1B|0|0;2|201706|OLD2|0|0;2|201706|OLD2B|0|0;"
              "3|201706|OLD3|0|0;");
    EXPECT_EQ(Setting("RepairDeclareInfos", "Repaired2"), "1");
}

TEST_F(OnceRepairsTest, TheStalePayeeListSettingsAndTheOldUpdaterGo) {
    agents_ = {{7, "D7", "N7"}};
    WriteText(user_ / "UserConfig.ini",
              "[DKDJ7]\nNSRJCXXB_ZGJ=a\nNSRJCXXB_WJR=b\nKeep=c\n[DRXXGZ]\nNSRJCXXZBEXCEL=d\nOther=e\n"
              "[NSRJCXXZB]\nCol1=1\n");
    ClearNsrjcxxInUserConfig(context_);
    EXPECT_EQ(ReadText(user_ / "UserConfig.ini").find("NSRJCXX"), std::string::npos);
    EXPECT_EQ(Setting("DKDJ7", "Keep"), "c");
    EXPECT_EQ(Setting("DRXXGZ", "Other"), "e");
    EXPECT_EQ(Setting("ClearNsrjcxxInUserConfig", "Clear"), "1");

    WriteText(dir_ / "Brannick" / "Dorrance.exe", "MZ");
    DeleteSXUpdateTools(context_);
    EXPECT_FALSE(std::filesystem::exists(dir_ / "Brannick" / "Dorrance.exe"));
}

TEST_F(OnceRepairsTest, ASecondStartFindsEveryRepairDone) {
    agents_ = {{1, "D1", "N1"}};
    context_.areaCode = "33010000";
    context_.saveSBMM = true;
    context_.convertStoredValue = [](const std::string&) { return std::string("1"); };
    config_->WriteValue("CA1", "CAPWD", "PROTECTED-1");
    RunRepairsAfterLogin(context_);
    RunRepairsAtEnd(context_);
    const std::string once = ReadText(user_ / "UserConfig.ini");
    for (const auto& [section, key, value] : {std::tuple{"RepairBMD", "Repaired", "1"},
                                              {"TransferSBMMs", "TransferSBMM", "1"},
                                              {"ModifyDBBackupConfig", "Modified", "1"},
                                              {"ClearNsrjcxxInUserConfig", "Clear", "1"}})
        EXPECT_EQ(Setting(section, key), value) << section;
    dbConfig_->rows.clear();
    RunRepairsAfterLogin(context_);
    RunRepairsAtEnd(context_);
    EXPECT_EQ(ReadText(user_ / "UserConfig.ini"), once);
    EXPECT_TRUE(dbConfig_->rows.empty());
}

}  // namespace

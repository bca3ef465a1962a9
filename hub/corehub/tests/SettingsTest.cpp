/*
 * Checks how settings are found, converted and written, first through the hub's system and user
 * configuration and finally on the INI document class alone. System settings are looked up in the
 * installation's file, then in the shipped one, then among built-in defaults. User settings go to
 * UserConfig.ini, which the user configuration and the sub-application record share. Files a test
 * prepares are written while the hub is stopped, and restarts prove that a value came from disk.
 */
#include <gmock/gmock.h>

#include <functional>

#include "framework/corehub/IniSettings.h"
#include "hub/corehub/tests/CorehubFixture.h"

namespace {

using kwo::Ref;

using SettingsTest = CorehubTest;

TEST_F(SettingsTest, SystemSettingsAnswerTheirDefaultsWhenKeysAreMissing) {
    Ref<kwo::ISysConfig> c = hub_->GetSysConfig();
    ASSERT_TRUE(c);
    // Each getter is turned into text so that numbers, flags, amounts and strings fit one table;
    // std::to_string makes a flag "1" or "0".
    const std::vector<std::pair<const char*, std::function<std::string()>>> cases = {
        {"1", [&] { return std::to_string(c->GetCheckZFGJJSX()); }},
        {"0", [&] { return std::to_string(c->GetCXGJJYXKC()); }},
        {"1", [&] { return std::to_string(c->GetCheckNJSX()); }},
        {"0", [&] { return std::to_string(c->GetCXNJYXKC()); }},
        {"0", [&] { return std::to_string(c->GetNeedSetJMSE()); }},
        {"0.00", [&] { return c->GetCJLSGLJMSE().Format(2); }},
        {"2000", [&] { return std::to_string(c->GetBlockSize()); }},
        {"0", [&] { return std::to_string(c->GetZCMS()); }},
        {"1", [&] { return std::to_string(c->GetSFQYZDBF()); }},
        {"30", [&] { return std::to_string(c->GetMaxCompanyCount()); }},
        {"0", [&] { return std::to_string(c->GetPayType()); }},
        {"1000", [&] { return std::to_string(c->GetPageSize()); }},
        {"1", [&] { return std::to_string(c->UseCA()); }},
        {"1", [&] { return std::to_string(c->CheckSBMM()); }},
        {"0", [&] { return std::to_string(c->IsCompanyCountCtrl()); }},
        {"1", [&] { return std::to_string(c->SDXMEnable("0101")); }},
        {"30", [&] { return std::to_string(c->GetAutoFeedbackTime()); }},
        {"SXA031900042", [&] { return c->GetCJLSGLJMSXDM(); }},
        {"0005012710", [&] { return c->GetCJLSGLJMXZDM(); }},
        {"GDDS.ZJNB.GSQD", [&] { return c->GetChannelID(); }},
        {"SWZJ.GSGL.SB.CLWWXTSBXX", [&] { return c->GetTranID(); }},
        {"GDDS.NFWB.DZBST", [&] { return c->GetChannelID_ZF(); }},
        {"SWZJ.GSGL.SH.SB.JSWWXTSBZF", [&] { return c->GetTranID_ZF(); }},
        {"myGuide.xml", [&] { return c->GetDKDJGuidFileName(); }},
        {"", [&] { return c->GetIdentifyURL(); }},
        {"", [&] { return c->GetXTZXKYYF(); }},
    };
    // The index identifies the failing getter, counted from 0: case 6 is GetBlockSize with 2000.
    for (size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(cases[i].second(), cases[i].first) << "case " << i;
}

TEST_F(SettingsTest, InstallationValuesOverShippedValuesOverDefaults) {
    Stop();
    // The shipped layer. PageSize is also set by the installation below, while BlockSize,
    // ChannelID and PayType are set only here and must show through.
    WriteFile(resources_ / "SysConfig.ini",
              "; shipped with the program\n[SysConfig]\nPageSize=500\nBlockSize=300\nChannelID=SHIPPED\n"
              "[PayTaxes]\nPayType=3\n");
    // The installation layer, written with a lower-case section, spaces around the equals sign,
    // words for flags and a grouped amount to test the parsing as well.
    WriteFile(data_ / "KWOKHD" / "SysConfig.ini",
              "[sysconfig]\npagesize = 200\nUseCA=false\nCJLSGLJMSE=1,234.50\nAutoFeedbackTime=soon\n"
              "Show1YMZ=TRUE\nASDXM=1\nCheckZFGJJSX=0\n");
    Start();
    Ref<kwo::ISysConfig> c = hub_->GetSysConfig();
    EXPECT_EQ(c->GetPageSize(), 200);   // installation, names in any case
    EXPECT_EQ(c->GetBlockSize(), 300);  // shipped
    EXPECT_EQ(c->GetChannelID(), "SHIPPED");
    EXPECT_EQ(c->GetPayType(), 3);
    EXPECT_FALSE(c->UseCA());
    EXPECT_TRUE(c->Show1YMZ());
    EXPECT_FALSE(c->GetCheckZFGJJSX());
    // ASDXM=1 turns this item off; without the key the same call answers true, as in the defaults
    // test.
    EXPECT_FALSE(c->SDXMEnable("0101"));
    // "soon" cannot be converted, so the default 30 applies and not 0.
    EXPECT_EQ(c->GetAutoFeedbackTime(), 30);  // not a number
    // The grouping comma in 1,234.50 is dropped in the conversion.
    EXPECT_EQ(c->GetCJLSGLJMSE().Format(2), "1234.50");
    // The generic reader uses the same layers: PageSize is 200 although 500 was shipped, and the
    // caller's "x" comes back only for a key that is set nowhere.
    EXPECT_EQ(c->ReadValue("SysConfig", "PageSize", "x"), "200");
    EXPECT_EQ(c->ReadValue("SysConfig", "Nothing", "x"), "x");
    EXPECT_EQ(hub_->GetSubAppInfo()->ReadSysConfig("SysConfig", "PageSize", ""), "200");
}

TEST_F(SettingsTest, WrittenUserSettingsAreReadBackAfterARestart) {
    Ref<kwo::IUserConfig> c = hub_->GetUserConfig();
    EXPECT_EQ(c->ReadValue("91310000MA1FL0001X", "cryptType", "0000"), "0000");
    EXPECT_TRUE(c->WriteValue("91310000MA1FL0001X", "cryptType", "0016"));
    EXPECT_TRUE(c->WriteImportRule("XM", "姓名"));
    EXPECT_TRUE(c->SetHideNsr(true));
    // FromParts gives an optional; these parts form a valid time, so it may be dereferenced
    // directly.
    kwo::DateTime when = *kwo::DateTime::FromParts(2024, 3, 5, 14, 30, 15);
    EXPECT_TRUE(c->SetLastSBTime(when));
    // The sub-application's writer and the user settings are one file.
    EXPECT_TRUE(hub_->GetSubAppInfo()->WriteUserConfig("SysConfig", "PageSize", "50"));
    // The value written by the sub-application is visible at once through the configuration object
    // fetched earlier, so neither side may keep a private copy.
    EXPECT_EQ(c->ReadValue("SysConfig", "PageSize", ""), "50");
    // Released before the restart, so that the values below come from a newly fetched object that
    // has to read the file.
    c = nullptr;

    Restart();
    c = hub_->GetUserConfig();
    EXPECT_EQ(c->ReadValue("91310000MA1FL0001X", "cryptType", "0000"), "0016");
    EXPECT_EQ(c->ReadImportRule("XM"), "姓名");
    // A rule that was never written reads as empty text.
    EXPECT_EQ(c->ReadImportRule("SFZH"), "");
    EXPECT_TRUE(c->GetHideNsr());
    EXPECT_EQ(c->GetLastSBTime(), when);
    EXPECT_EQ(hub_->GetSubAppInfo()->ReadUserConfig("SysConfig", "PageSize", ""), "50");
    // The time is stored as text to the second. The sample has no milliseconds, so it compares
    // equal after the restart.
    EXPECT_THAT(ReadFile(data_ / "KWOKHD" / "UserConfig.ini"),
                ::testing::HasSubstr("LastSBTime=2024-03-05 14:30:15"));
}

// Erasing takes one section with its keys and leaves the others; names match in any case.
TEST_F(SettingsTest, UserSettingSectionsCanBeTestedAndErased) {
    Ref<kwo::IUserConfig> c = hub_->GetUserConfig();
    EXPECT_FALSE(c->SectionExists("StartUpgrade"));
    EXPECT_TRUE(c->WriteValue("StartUpgrade", "Done", "1"));
    EXPECT_TRUE(c->WriteValue("Other", "Keep", "1"));
    EXPECT_TRUE(c->SectionExists("startupgrade"));
    EXPECT_TRUE(c->EraseSection("StartUpgrade"));
    EXPECT_FALSE(c->SectionExists("StartUpgrade"));
    EXPECT_EQ(c->ReadValue("StartUpgrade", "Done", "none"), "none");
    EXPECT_EQ(c->ReadValue("Other", "Keep", ""), "1");
}

// With nothing stored the answer is 9999-12-31 23:59:59.999, which compares later than any real
// declaration time.
TEST_F(SettingsTest, MissingLastDeclarationTimeIsTheLargestTime) {
    EXPECT_EQ(hub_->GetUserConfig()->GetLastSBTime(),
              *kwo::DateTime::FromParts(9999, 12, 31, 23, 59, 59, 999));
    EXPECT_FALSE(hub_->GetUserConfig()->GetHideNsr());
}

TEST_F(SettingsTest, AnUnwritableSettingsFileKeepsTheOldValue) {
    Ref<kwo::IUserConfig> c = hub_->GetUserConfig();
    ASSERT_TRUE(c->WriteValue("S", "K", "old"));
    std::filesystem::path file = data_ / "KWOKHD" / "UserConfig.ini";
    std::filesystem::remove(file);
    // A folder of the same name cannot be written as a file, so saving fails whatever the user's
    // rights are.
    std::filesystem::create_directory(file);  // a folder where the file should be
    EXPECT_FALSE(c->WriteValue("S", "K", "new"));
    // The file is gone, so "old" can only come from memory: a failed save must not leave the new
    // value there.
    EXPECT_EQ(c->ReadValue("S", "K", ""), "old");
}

// Follows one document through several edits and compares the whole text, since comments, blank
// lines and order belong to the user and must survive.
TEST(IniDocumentTest, WritesKeepCommentsOrderAndOtherSections) {
    kwo::IniDocument doc("; top\n[A]\nx=1\n\n[B]\n# note\ny = 2\n");
    // Finds section and key in any case. The section keeps its spelling, while the key line is
    // rewritten with the caller's, so x=1 becomes X=10.
    doc.Set("a", "X", "10");
    // A new key goes behind the last key of its section and before the blank line that follows.
    doc.Set("A", "z", "3");
    // A missing section is appended at the end after a blank line. The line break in the value
    // becomes a space, as a value has to fit on one line.
    doc.Set("C", "w", "多行\n值");
    EXPECT_EQ(doc.Text(), "; top\n[A]\nX=10\nz=3\n\n[B]\n# note\ny = 2\n\n[C]\nw=多行 值\n");
    EXPECT_EQ(kwo::IniDocument(doc.Text()).Get("b", "Y").value_or(""), "2");
    doc.EraseSection("B");
    EXPECT_FALSE(doc.HasSection("B"));
    EXPECT_EQ(doc.Get("C", "w").value_or(""), "多行 值");
    EXPECT_FALSE(doc.Get("A", "missing"));
}

}  // namespace

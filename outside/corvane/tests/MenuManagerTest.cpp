// The menu manager over the shipped menu file and over small texts that show its faults.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "outside/corvane/MenuManager.h"

namespace {

namespace fs = std::filesystem;

using kwo::MenuEntry;
using kwo::Ref;
using kwo::corvane::MenuSet;
using kwo::corvane::ParseMenuSet;
using kwo::corvane::TMenuManager;

Ref<TMenuManager> Shipped() {
    Ref<TMenuManager> menus(new TMenuManager(KWO_SOURCE_DIR "/resources/Configs/Menus.cfg", "KWOKHD"));
    EXPECT_EQ(menus->Init("00"), 0) << menus->GetErrorText();
    return menus;
}

TEST(MenuManager, KeysOfEveryFormNameTheSameFrameEntry) {
    Ref<TMenuManager> menus = Shipped();
    struct Case {
        const char* key;
        const char* frameKey;
    } cases[] = {
        {"300-06-01-00-00", "KWOKHD300-06-01-00-00"},
        {"Q4700-06-01-00-00", "KWOKHD300-06-01-00-00"},
        {"KWOKHD300-06-01-00-00", "KWOKHD300-06-01-00-00"},
        {" 300-05-01-00-00 ", "KWOKHD300-05-01-00-00"},
        {"KWOKHD104-04-03-00-00", "KWOKHD104-04-03-00-00"},
        // Unknown keys come back as they were: the frame then says it cannot open them.
        {"300-06-01-00-01", "300-06-01-00-01"},
        {"95300-06-01-00-00", "95300-06-01-00-00"},
        {"06-01-00-00", "06-01-00-00"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(menus->GetMenuCode(c.key), c.frameKey) << c.key;

    MenuEntry entry;
    ASSERT_TRUE(menus->FindEntry("Q4700-09-01-00-00", entry));
    EXPECT_EQ(entry.function, "09-01-00-00");
    EXPECT_EQ(entry.caption, "非居民所得申报");
    EXPECT_FALSE(menus->HasMenu("300-99-01-00-00"));
    ASSERT_TRUE(menus->FindEntry(menus->GetClerkFuncCode(), entry));
    EXPECT_EQ(entry.function, "ShowNSRInfoMgr");
}

TEST(MenuManager, RolesHiddenFunctionsAndShowHide) {
    Ref<TMenuManager> menus = Shipped();
    EXPECT_EQ(menus->GetClerkFuncCode(), "KWOKHD300-02-01-00-00");
    EXPECT_EQ(menus->GetPayTaxFuncCode(), "KWOKHD300-07-01-00-00");
    EXPECT_TRUE(menus->HasMenu(menus->GetMenuGroupKey()));
    // The treaty reliefs and the head office's summary declaration have no screen: no entry offers them.
    EXPECT_EQ(menus->GetZDGSMenuKey(), "");
    EXPECT_EQ(menus->GetReliefMenuKey(), "");
    EXPECT_EQ(menus->GetHideFuncs(), "KWOKHD104-04-03-00-00|");

    // Nothing is hidden until asked; hiding in one form and showing in another meet.
    auto hidden = [&](const std::string& key) {
        MenuEntry e;
        return menus->FindEntry(key, e) && e.hidden;
    };
    EXPECT_FALSE(hidden("300-10-01-00-00"));
    menus->SetHideFuncs(menus->GetHideFuncs() + "Q4700-10-01-00-00|");
    EXPECT_TRUE(hidden("KWOKHD104-04-03-00-00"));
    EXPECT_TRUE(hidden("300-10-01-00-00"));
    menus->ShowMenu("KWOKHD300-10-01-00-00");
    EXPECT_FALSE(hidden("300-10-01-00-00"));
    menus->HideMenu("300-07-01-00-00");
    int shownHidden = 0;
    for (const MenuEntry& e : menus->GetEntries())
        shownHidden += e.hidden;
    EXPECT_EQ(shownHidden, 2);
    // Reading the set again (each showing of the home page does) keeps what the settings hid.
    ASSERT_EQ(menus->Init("00"), 0);
    EXPECT_TRUE(hidden("300-07-01-00-00"));
}

TEST(MenuManager, TheStartFunctionIsARoleOfTheSetAndNoneWithoutIt) {
    const fs::path file = fs::temp_directory_path() / "kwo_menu_start.cfg";
    std::ofstream(file) << "[00]\n300-06-01-00-00|06-01-00-00|综合所得申报|申报\n[00.Roles]\n"
                           "Start=300-06-01-00-00\n[01]\n300-06-01-00-00|06-01-00-00|综合所得申报|申报\n";
    Ref<TMenuManager> menus(new TMenuManager(file.string(), "93"));
    ASSERT_EQ(menus->Init("00"), 0) << menus->GetErrorText();
    EXPECT_EQ(menus->GetStartFuncCode(), "93300-06-01-00-00");
    menus->HideMenu("300-06-01-00-00");
    ASSERT_EQ(menus->Init("01"), 0) << menus->GetErrorText();
    EXPECT_EQ(menus->GetStartFuncCode(), "");
    // Another set forgets what was hidden.
    MenuEntry entry;
    ASSERT_TRUE(menus->FindEntry("300-06-01-00-00", entry));
    EXPECT_FALSE(entry.hidden);
    EXPECT_EQ(Shipped()->GetStartFuncCode(), "");
    fs::remove(file);
}

TEST(MenuManager, MalformedFilesAreRefusedWithTheLine) {
    struct Case {
        const char* text;
        const char* error;  // empty: accepted
    } cases[] = {
        {"[00]\n300-06-01-00-00|06-01-00-00|综合所得申报|申报\n", ""},
        {"[01]\n300-06-01-00-00|06-01-00-00\n", "菜单文件中没有菜单组[00]。"},
        {"[00]\n300-06-01-00-00\n", "菜单文件第2行不是“菜单键|功能代码|标题|分组”。"},
        {"[00]\n300-6-01-00-00|06-01-00-00\n", "菜单文件第2行不是“菜单键|功能代码|标题|分组”。"},
        {"[00]\n300-06-01-00-00|06 01-00-00\n", "菜单文件第2行不是“菜单键|功能代码|标题|分组”。"},
        {"[00\n", "菜单文件第1行的节名没有结束的“]”。"},
        {"[00]\n[00.Roles]\nBoss=300-06-01-00-00\n", "菜单文件第3行不是已知的角色：Boss"},
        {"[00]\n[00.Hidden]\nabc\n", "菜单文件第3行的菜单键格式不正确：abc"},
    };
    for (const Case& c : cases) {
        MenuSet set;
        std::string error;
        EXPECT_EQ(ParseMenuSet(c.text, "00", set, error), *c.error == 0) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
    }
}

TEST(MenuManager, MissingFileIsReported) {
    Ref<TMenuManager> menus(new TMenuManager("/nonexistent/Menus.cfg", "KWOKHD"));
    EXPECT_EQ(menus->Init("00"), -1);
    EXPECT_EQ(menus->GetErrorText(), "无法读取菜单文件[/nonexistent/Menus.cfg]。");
    EXPECT_EQ(menus->GetMenuCode("300-06-01-00-00"), "300-06-01-00-00");
}

}  // namespace

#pragma once
// The menu manager over the shipped menu file (docs/MenuFile.md).

#include <filesystem>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "outside/corvane/MenuManagerIntf.h"

namespace kwo::corvane {

// One menu set read from a menu file's text. Keys are held in the "300-…" form.
struct MenuSet {
    std::vector<MenuEntry> entries;  // keys without the sub-application code
    std::string roles[7];            // keys by role, in the order of the role getters
    std::string hideFuncs;           // "|"-separated, without the sub-application code
};

// Reads the set `name` of a menu file's text; false with the reason (line number) when the text has no
// such set or a line of it is malformed.
bool ParseMenuSet(const std::string& text, const std::string& name, MenuSet& set, std::string& error);

// The "300-…" form of a key in any of the three forms of `code`'s sub-application; empty for a key of
// another form.
std::string ScreenKey(const std::string& key, const std::string& subAppCode);

class TMenuManager : public Implements<TMenuManager, IMenuManager> {
  public:
    // The menu file unless given: "Configs/Menus.cfg" of the running sub-application's folder when it
    // has one, else "Menus.cfg" in the client's configuration folder.
    explicit TMenuManager(std::filesystem::path file = {}, std::string subAppCode = {});

    int Init(const std::string& menuSet) override;
    std::string GetErrorText() override;
    std::string GetMenuCode(const std::string& key) override;
    bool FindEntry(const std::string& key, MenuEntry& entry) override;
    bool HasMenu(const std::string& key) override;
    void HideMenu(const std::string& key) override;
    void ShowMenu(const std::string& key) override;
    std::vector<MenuEntry> GetEntries() override;
    std::string GetHideFuncs() override;
    void SetHideFuncs(const std::string& funcs) override;
    std::string GetClerkFuncCode() override { return Role(0); }
    std::string GetPayTaxFuncCode() override { return Role(1); }
    std::string GetReliefMenuKey() override { return Role(2); }
    std::string GetMenuGroupKey() override { return Role(3); }
    std::string GetZDGSMenuKey() override { return Role(4); }
    std::string GetPayMenuKey() override { return Role(5); }
    std::string GetStartFuncCode() override { return Role(6); }

  private:
    // The set "00" read on first use when Init was not called.
    void EnsureLoaded();
    int Load(const std::string& menuSet);
    const MenuEntry* Find(const std::string& key) const;
    std::string FrameKey(const std::string& screenKey) const { return code_ + screenKey; }
    std::string Role(int index);
    // What the entries offer, to tell a change by; empty before the first read.
    std::string Offered() const;
    // Tells the frame's window that the entries offer something else now.
    static void TellChanged();

    std::mutex mutex_;  // the frame's navigation bar may ask from a page created on another thread
    std::filesystem::path given_;
    std::filesystem::path file_;  // the file read
    std::string code_;
    bool loaded_ = false;
    std::string setName_;  // the set read
    MenuSet set_;
    std::set<std::string> hidden_;  // screen keys
    std::string error_;
};

}  // namespace kwo::corvane

#pragma once
// The menu manager: the frame's menu of the running sub-application, read from the shipped menu file
// (docs/MenuFile.md). It maps the keys the screens use to the frame's menu keys and those to the view
// function codes the frame opens, keeps which entries are hidden, and names the entries some screens
// need by role.
//
// Keys come in three forms, all naming the same entry: "300-06-01-00-00" (a screen's own key),
// "Q4700-06-01-00-00" (the function id form) and "KWOKHD300-06-01-00-00" (the frame's menu key: the
// sub-application code in front). Nothing throws.

#include <string>
#include <vector>

#include "framework/core/Interface.h"

namespace kwo {

// What a caller tells the clerk when the menu manager cannot be had from the service factory.
inline constexpr const char* kMenuManagerUnavailableText = "创建代理版管理接口失败！";

struct MenuEntry {
    std::string key;       // the frame's menu key, "KWOKHD300-06-01-00-00"
    std::string function;  // the view function code the frame opens, "06-01-00-00"; may be empty
    std::string caption;
    std::string group;  // navigation group caption
    bool hidden = false;
};

class IMenuManager : public IInterface {
  public:
    KWO_INTERFACE("{A2FFA8D3-1399-48B4-BE4B-E17E584261FB}");

    // Reads the menu set (the file's section of that name, "00" for the client); 0 on success, -1 with
    // the reason in GetErrorText. Hidden entries of an earlier set are forgotten; those of the set read
    // again are kept. Every change of what the entries offer tells the frame's window
    // (frame::kMenuChangedMessage).
    virtual int Init(const std::string& menuSet) = 0;
    virtual std::string GetErrorText() = 0;

    // The frame's menu key of a key in any of the three forms; the key unchanged when the menu does not
    // hold it.
    virtual std::string GetMenuCode(const std::string& key) = 0;
    // The entry of a key in any form; false when the menu does not hold it.
    virtual bool FindEntry(const std::string& key, MenuEntry& entry) = 0;
    virtual bool HasMenu(const std::string& key) = 0;
    virtual void HideMenu(const std::string& key) = 0;
    virtual void ShowMenu(const std::string& key) = 0;
    // Every entry of the set in file order, with its hidden state.
    virtual std::vector<MenuEntry> GetEntries() = 0;

    // The functions this installation never offers, as frame menu keys each followed by "|".
    virtual std::string GetHideFuncs() = 0;
    // Hides every entry of a "|"-separated list of keys (any form).
    virtual void SetHideFuncs(const std::string& funcs) = 0;

    // Entries by role, as frame menu keys (empty when the file names none).
    virtual std::string GetClerkFuncCode() = 0;   // payee information collection
    virtual std::string GetPayTaxFuncCode() = 0;  // tax payment
    virtual std::string GetReliefMenuKey() = 0;   // tax-treaty reliefs
    virtual std::string GetMenuGroupKey() = 0;    // the group that holds the summary-declaration entry
    virtual std::string GetZDGSMenuKey() = 0;     // summary declaration of the head office
    virtual std::string GetPayMenuKey() = 0;      // the payment entry of the settings
    virtual std::string GetStartFuncCode() = 0;   // opened once the desk has run its start-up checks
};

}  // namespace kwo

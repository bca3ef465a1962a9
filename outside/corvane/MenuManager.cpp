#include "outside/corvane/MenuManager.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>

#include "framework/corehub/GlobalVarsIntf.h"
#include "framework/module/ServiceLocator.h"
#include "outside/frameinfo/FrameLibrary.h"
#include "outside/frameinfo/FrameMessage.h"

namespace kwo::corvane {

namespace {

constexpr const char* kRoleNames[7] = {"Clerk", "PayTax", "Relief", "MenuGroup", "ZDGS", "Pay", "Start"};
constexpr const char* kDefaultSubApp = "KWOKHD";

std::string Trimmed(std::string text) {
    const char* blanks = " \t\r";
    text.erase(0, text.find_first_not_of(blanks));
    text.erase(text.find_last_not_of(blanks) + 1);
    return text;
}

std::vector<std::string> Fields(const std::string& line, char separator) {
    std::vector<std::string> fields;
    std::string field;
    std::istringstream in(line);
    while (std::getline(in, field, separator))
        fields.push_back(Trimmed(field));
    if (!line.empty() && line.back() == separator)
        fields.emplace_back();
    return fields;
}

bool IsFunctionCode(const std::string& code) {
    // "06-01-00-00" and longer runs of two-digit groups.
    if (code.size() < 5 || code.size() % 3 != 2)
        return false;
    for (size_t i = 0; i < code.size(); ++i)
        if (i % 3 == 2 ? code[i] != '-' : !std::isdigit(static_cast<unsigned char>(code[i])))
            return false;
    return true;
}

// What a view module answers to: a function code or an entry's name ("ShowNSRInfoMgr").
bool IsViewCode(const std::string& code) {
    return std::all_of(code.begin(), code.end(),
                       [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '-'; });
}

bool IsScreenKey(const std::string& key) {
    size_t dash = key.find('-');
    if (dash == std::string::npos || dash == 0)
        return false;
    return std::all_of(key.begin(), key.begin() + static_cast<long>(dash),
                       [](char c) { return std::isdigit(static_cast<unsigned char>(c)); }) &&
           IsFunctionCode(key.substr(dash + 1));
}

std::string SubAppCode() {
    try {
        if (IServiceFactory* factory = GetServiceFactory())
            if (Ref<IGlobalVars> hub = factory->Find<IGlobalVars>())
                if (Ref<ISubAppInfo> info = hub->GetSubAppInfo(); info && !info->GetCode().empty())
                    return info->GetCode();
    } catch (...) {
    }
    return kDefaultSubApp;
}

std::filesystem::path DefaultFile() {
    try {
        // A sub-application of the frame with a menu of its own (the old-rules client's) runs on it:
        // the client's menu opens the screens of other rules.
        if (const std::string app = frame::GetCurSubAppCode(); !app.empty())
            if (const std::string folder = frame::GetSubAppPath(app); !folder.empty())
                if (std::filesystem::path own = std::filesystem::path(folder) / "Configs" / "Menus.cfg";
                    std::filesystem::exists(own))
                    return own;
        if (IServiceFactory* factory = GetServiceFactory())
            if (Ref<IGlobalVars> hub = factory->Find<IGlobalVars>())
                if (Ref<ISubAppInfo> info = hub->GetSubAppInfo())
                    return std::filesystem::path(info->GetConfigsPath()) / "Menus.cfg";
    } catch (...) {
    }
    return {};
}

}  // namespace

bool ParseMenuSet(const std::string& text, const std::string& name, MenuSet& set, std::string& error) {
    set = MenuSet();
    std::istringstream in(text);
    std::string line;
    std::string section;
    bool found = false;
    int number = 0;
    auto fail = [&](const std::string& why) {
        error = "菜单文件第" + std::to_string(number) + "行" + why;
        return false;
    };
    while (std::getline(in, line)) {
        ++number;
        line = Trimmed(line);
        if (line.empty() || line[0] == '#' || line[0] == ';')
            continue;
        if (line.front() == '[') {
            if (line.back() != ']')
                return fail("的节名没有结束的“]”。");
            section = Trimmed(line.substr(1, line.size() - 2));
            found = found || section == name;
            continue;
        }
        if (section == name) {
            std::vector<std::string> fields = Fields(line, '|');
            if (fields.size() < 2 || fields.size() > 4 || !IsScreenKey(fields[0]) ||
                (!fields[1].empty() && !IsViewCode(fields[1])))
                return fail("不是“菜单键|功能代码|标题|分组”。");
            fields.resize(4);
            set.entries.push_back({fields[0], fields[1], fields[2], fields[3], false});
        } else if (section == name + ".Roles") {
            size_t eq = line.find('=');
            std::string role = Trimmed(line.substr(0, eq));
            auto it = std::find(std::begin(kRoleNames), std::end(kRoleNames), role);
            if (eq == std::string::npos || it == std::end(kRoleNames))
                return fail("不是已知的角色：" + role);
            std::string key = Trimmed(line.substr(eq + 1));
            if (!IsScreenKey(key))
                return fail("的菜单键格式不正确：" + key);
            set.roles[it - std::begin(kRoleNames)] = key;
        } else if (section == name + ".Hidden") {
            if (!IsScreenKey(line))
                return fail("的菜单键格式不正确：" + line);
            set.hideFuncs += line + "|";
        }
    }
    if (!found) {
        error = "菜单文件中没有菜单组[" + name + "]。";
        return false;
    }
    return true;
}

std::string ScreenKey(const std::string& key, const std::string& subAppCode) {
    std::string k = Trimmed(key);
    if (k.starts_with("Q4700-"))
        k = "300-" + k.substr(6);
    else if (!subAppCode.empty() && k.starts_with(subAppCode) && IsScreenKey(k.substr(subAppCode.size())))
        k = k.substr(subAppCode.size());
    return IsScreenKey(k) ? k : std::string();
}

TMenuManager::TMenuManager(std::filesystem::path file, std::string subAppCode)
    : given_(std::move(file)), code_(std::move(subAppCode)) {}

int TMenuManager::Init(const std::string& menuSet) {
    int result = 0;
    bool changed = false;
    {
        std::lock_guard lock(mutex_);
        const std::string before = Offered();
        result = Load(menuSet);
        changed = Offered() != before;
    }
    if (changed)
        TellChanged();
    return result;
}

std::string TMenuManager::Offered() const {
    if (!loaded_)
        return {};
    std::string text = setName_;
    for (const MenuEntry& e : set_.entries)
        text += '\n' + e.key + '|' + e.function + '|' + e.caption + '|' + e.group +
                (hidden_.contains(e.key) ? "|-" : "");
    return text;
}

void TMenuManager::TellChanged() {
    frame::PostFrameMessage(frame::kMenuChangedMessage);
}

int TMenuManager::Load(const std::string& menuSet) {
    try {
        if (code_.empty())
            code_ = SubAppCode();
        // Looked up at each read: the frame may have switched to another sub-application since.
        const std::filesystem::path file = given_.empty() ? DefaultFile() : given_;
        std::ifstream in(file, std::ios::binary);
        if (!in) {
            error_ = "无法读取菜单文件[" + file.string() + "]。";
            return -1;
        }
        std::ostringstream text;
        text << in.rdbuf();
        MenuSet set;
        if (!ParseMenuSet(text.str(), menuSet, set, error_))
            return -1;
        set_ = std::move(set);
        // The settings' hides hold until the settings change them; reading the set again keeps them.
        if (!loaded_ || setName_ != menuSet || file_ != file)
            hidden_.clear();
        setName_ = menuSet;
        file_ = file;
        loaded_ = true;
        error_.clear();
        return 0;
    } catch (const std::exception& e) {
        error_ = e.what();
        return -1;
    }
}

void TMenuManager::EnsureLoaded() {
    if (!loaded_)
        Load("00");
}

std::string TMenuManager::GetErrorText() {
    std::lock_guard lock(mutex_);
    return error_;
}

const MenuEntry* TMenuManager::Find(const std::string& key) const {
    std::string screenKey = ScreenKey(key, code_);
    if (screenKey.empty())
        return nullptr;
    auto it = std::find_if(set_.entries.begin(), set_.entries.end(),
                           [&](const MenuEntry& e) { return e.key == screenKey; });
    return it == set_.entries.end() ? nullptr : &*it;
}

std::string TMenuManager::GetMenuCode(const std::string& key) {
    std::lock_guard lock(mutex_);
    EnsureLoaded();
    const MenuEntry* entry = Find(key);
    return entry ? FrameKey(entry->key) : key;
}

bool TMenuManager::FindEntry(const std::string& key, MenuEntry& entry) {
    std::lock_guard lock(mutex_);
    EnsureLoaded();
    const MenuEntry* found = Find(key);
    if (!found)
        return false;
    entry = *found;
    entry.key = FrameKey(found->key);
    entry.hidden = hidden_.contains(found->key);
    return true;
}

bool TMenuManager::HasMenu(const std::string& key) {
    std::lock_guard lock(mutex_);
    EnsureLoaded();
    return Find(key) != nullptr;
}

void TMenuManager::HideMenu(const std::string& key) {
    bool changed = false;
    {
        std::lock_guard lock(mutex_);
        EnsureLoaded();
        if (std::string k = ScreenKey(key, code_); !k.empty())
            changed = hidden_.insert(k).second;
    }
    if (changed)
        TellChanged();
}

void TMenuManager::ShowMenu(const std::string& key) {
    bool changed = false;
    {
        std::lock_guard lock(mutex_);
        EnsureLoaded();
        changed = hidden_.erase(ScreenKey(key, code_)) > 0;
    }
    if (changed)
        TellChanged();
}

std::vector<MenuEntry> TMenuManager::GetEntries() {
    std::lock_guard lock(mutex_);
    EnsureLoaded();
    std::vector<MenuEntry> entries;
    for (const MenuEntry& e : set_.entries) {
        MenuEntry copy = e;
        copy.key = FrameKey(e.key);
        copy.hidden = hidden_.contains(e.key);
        entries.push_back(std::move(copy));
    }
    return entries;
}

std::string TMenuManager::GetHideFuncs() {
    std::lock_guard lock(mutex_);
    EnsureLoaded();
    std::string text;
    for (const std::string& key : Fields(set_.hideFuncs, '|'))
        if (!key.empty())
            text += FrameKey(key) + "|";
    return text;
}

void TMenuManager::SetHideFuncs(const std::string& funcs) {
    bool changed = false;
    {
        std::lock_guard lock(mutex_);
        EnsureLoaded();
        for (const std::string& key : Fields(funcs, '|'))
            if (std::string k = ScreenKey(key, code_); !k.empty())
                changed = hidden_.insert(k).second || changed;
    }
    if (changed)
        TellChanged();
}

std::string TMenuManager::Role(int index) {
    std::lock_guard lock(mutex_);
    EnsureLoaded();
    const std::string& key = set_.roles[index];
    return key.empty() ? std::string() : FrameKey(key);
}

}  // namespace kwo::corvane

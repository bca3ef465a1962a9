#include "declaring/DeclareStatus.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/core/Paths.h"
#include "framework/module/LockedFile.h"
#include "framework/module/ServiceLocator.h"
#include "framework/module/Trace.h"
#include "framework/oslayer/NamedEvent.h"
#include "framework/records/ServiceTexts.h"
#include "payees/intf/TaxNsrManagerIntf.h"

namespace kwo {

namespace {

namespace fs = std::filesystem;

// A neighbour's answer, or the fallback when it cannot be had.
template <class F>
std::string Guarded(F&& f, const char* fallback = "") {
    try {
        return f();
    } catch (const std::exception& e) {
        TraceError(std::string("[DeclareStatus]") + e.what());
        return fallback;
    }
}

// The first line of a text.
std::string FirstLine(const std::string& text) {
    std::string line = text.substr(0, text.find_first_of("\r\n"));
    return line;
}

// The ini text with `key=value` appended to the end of `section` (a new section at the end when there
// is none); section names match without regard to case, as the ini readers do.
std::string AppendEntry(const std::string& text, const std::string& section, const std::string& entry) {
    std::istringstream in(text);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
    }
    auto isSection = [](const std::string& line) {
        return line.size() >= 2 && line.front() == '[' && line.back() == ']';
    };
    auto sameName = [&](const std::string& line) {
        const std::string name = line.substr(1, line.size() - 2);
        return name.size() == section.size() &&
               std::equal(name.begin(), name.end(), section.begin(), [](char a, char b) {
                   return std::tolower(static_cast<unsigned char>(a)) ==
                          std::tolower(static_cast<unsigned char>(b));
               });
    };
    size_t at = lines.size();
    bool found = false;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (isSection(lines[i]) && sameName(lines[i])) {
            found = true;
            at = i + 1;
            while (at < lines.size() && !isSection(lines[at]))
                ++at;
            // Blank lines at the end of the section stay after the new entry.
            while (at > i + 1 && lines[at - 1].empty())
                --at;
            break;
        }
    }
    if (!found) {
        if (!lines.empty() && !lines.back().empty())
            lines.emplace_back();
        lines.push_back("[" + section + "]");
        at = lines.size();
    }
    lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at), entry);
    std::string out;
    for (const std::string& line : lines)
        out += line + "\r\n";
    return out;
}

}  // namespace

TDeclareStatusTarget DeclareStatusTarget() {
    return {(DataFolder() / "Common" / "dkdjinfo.ini").string(), kDeclareStatusEvent};
}

bool IsStatusChange(IKWO_DeclareInfo* info, int storedSBBZ, int storedSBFKBZ, int storedKKFKBZ) {
    if (info->GetSBBZ() != 2 || info->GetSBFKBZ() != 3)
        return false;
    return storedSBBZ != info->GetSBBZ() || storedSBFKBZ != info->GetSBFKBZ() ||
           storedKKFKBZ != info->GetKKFKBZ();
}

TDeclareStatusRecord BuildDeclareStatusRecord(IKWO_DeclareInfo* info, const std::string& bblb) {
    Ref<IKjywrInfo> agent = GetKjywrInfo();
    const std::string code = agent ? agent->GetKJYWRBM() : std::string();
    nlohmann::json record = {
        {"nsrsbh", code},
        {"sdyf", info->GetSDYF()},
        {"kjdhdbh", Guarded([] { return GetSubAppInfo()->GetVersion(); })},
        {"batchNumber", info->GetWYSBH()},
        {"sbzt", info->GetStatusText()},
        {"env", Guarded([] { return GetSubAppInfo()->GetDKDJPath(); })},
        {"sbsj", info->GetSBSJ().Format("yyyy-MM-dd hh:nn:ss")},
        {"isxsb", Guarded(
                      [] {
                          Ref<IStageBridge> bridge = GetStageBridge();
                          return std::string(bridge->IsRunAtXSB5() || bridge->IsRunAtXSB4() ? "1" : "0");
                      },
                      "0")},
        {"rysl", Guarded(
                     [] {
                         static ITaxNsrManager* cell = nullptr;
                         ITaxNsrManager* payees = GetCachedService(cell, kPayeeManagerUnavailableText);
                         return std::to_string(payees->GetAllNsrItems()->GetCount());
                     },
                     "0")},
        {"mac", Guarded([] { return FirstLine(GetStageBridge()->GetMacAddressList()); })},
        {"sblx", std::to_string(info->GetSBLX())},
        {"ykyj", "1"},
        {"bblb", bblb},
    };
    return {
        code, record.dump(),
        std::to_string(info->GetKJYWRID()) + "/" + info->GetSDYF() + "/" + std::to_string(info->GetSBCS())};
}

bool PublishDeclareStatus(const TDeclareStatusTarget& target, const TDeclareStatusRecord& record,
                          std::string& error) {
    const fs::path file(target.file);
    const std::string key = Guarded([] { return GetBaseFuncs()->NewUniqueID(); });
    if (key.empty()) {
        error = kBaseFuncsUnavailableText;
        return false;
    }
    if (!RewriteFileLocked(
            file,
            [&](const std::string& text) {
                return AppendEntry(text, record.section, key + "=" + record.json);
            },
            error))
        return false;
    os::TNamedEvent event;
    std::string eventError;
    if (!event.Open(target.event, true, false, eventError) || !event.Set()) {
        error = eventError.empty() ? "设置申报状态事件失败。" : eventError;
        return false;
    }
    return true;
}

}  // namespace kwo

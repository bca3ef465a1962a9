#include "outside/brisden/DeskServices.h"

#include <QDateTime>
#include <QDesktopServices>
#include <QString>
#include <QUrl>
#include <chrono>
#include <fstream>
#include <nlohmann/json.hpp>
#include <pugixml.hpp>

#include "framework/core/ParamText.h"
#include "framework/core/TextCodec.h"
#include "framework/corehub/GlobalVarsIntf.h"
#include "framework/module/ServiceLocator.h"
#include "framework/module/Trace.h"
#include "framework/records/ServiceTexts.h"
#include "outside/ravelin/IniFile.h"
#include "outside/tessera/BoundStatements.h"

namespace kwo::brisden {

namespace fs = std::filesystem;

bool IsWebAddress(const std::string& address, bool httpsOnly) {
    const QUrl url(QString::fromStdString(std::string(Trim(address))), QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty())
        return false;
    const QString scheme = url.scheme().toLower();
    return scheme == "https" || (!httpsOnly && scheme == "http");
}

// ---- online help ----

TOnlineHelpManager::TOnlineHelpManager(fs::path index, Opener opener)
    : index_(std::move(index)), opener_(std::move(opener)) {
    if (index_.empty())
        if (Ref<ISubAppInfo> app = CurrentSubApp())
            index_ = fs::path(app->GetHelpPath()) / "OnlineHelp.ini";
    if (!opener_)
        opener_ = [](const std::string& address) {
            return QDesktopServices::openUrl(QUrl(QString::fromStdString(address)));
        };
}

std::string TOnlineHelpManager::Address(const std::string& key) {
    std::string address = ravelin::ReadIniValue(index_, "Help", key, "");
    if (address.empty())
        address = ravelin::ReadIniValue(index_, "Help", "1", "");  // the start page of the help
    return IsWebAddress(address) ? std::string(Trim(address)) : std::string();
}

std::string TOnlineHelpManager::Open(const std::string& key) {
    const std::string address = Address(key);
    if (address.empty()) {
        TraceMessage("[OnlineHelpMgr]没有配置帮助页面：" + key);
        return {};
    }
    return opener_(address) ? address : std::string();
}

bool TOnlineHelpManager::ShowHelp(const std::string& kind) {
    std::string key = kind;
    if (key.empty()) {
        std::lock_guard lock(mutex_);
        key = key_;
    }
    return !Open(key).empty();
}

int TOnlineHelpManager::ShowHelpText(const std::u16string& params) {
    const QString text = QString::fromStdU16String(params);
    const std::string utf8 = text.toStdString();
    std::string key = GetParamValue(utf8, "code");
    if (key.empty())
        key = GetParamValue(utf8, "type");
    return ShowHelp(key) ? 0 : -1;
}

void TOnlineHelpManager::SetHelpKey(const std::string& key) {
    std::lock_guard lock(mutex_);
    key_ = key;
}

std::string TOnlineHelpManager::GetHelpKey() {
    std::lock_guard lock(mutex_);
    return key_;
}

std::string TOnlineHelpManager::PageShown(const std::string& funcCode) {
    std::lock_guard lock(mutex_);
    previousKey_ = key_;
    key_ = funcCode;
    return Address(funcCode);
}

std::string TOnlineHelpManager::PageClosed() {
    std::lock_guard lock(mutex_);
    key_ = previousKey_;
    return Address(key_);
}

std::string TOnlineHelpManager::ShowBusinessGuide(const std::string& funcCode) {
    return Open(funcCode + ".YWZY");
}

std::string TOnlineHelpManager::ShowCommonQuestions(const std::string& funcCode) {
    return Open(funcCode + ".CJWT");
}

// ---- report fill modes ----

int TReportFillModeManager::Refresh() {
    std::lock_guard lock(mutex_);
    TContext c;
    std::string error;
    modes_.clear();
    loaded_ = false;
    if (!Context(c, error)) {
        TraceError("[ReportFillModeMgr]" + error);
        return -1;
    }
    Ref<IDBQuery> q = OpenBound(
        *c.db, "SELECT PZMC, PZVALUE FROM USERPZB WHERE KJYWRID = :ID AND PZMC LIKE 'TXMS\\_%' ESCAPE '\\'",
        {{"ID", std::to_string(c.agent)}}, error);
    if (!q) {
        TraceError("[ReportFillModeMgr]" + error);
        return -1;
    }
    for (; !q->IsEof(); q->Next())
        modes_[q->GetFields()->GetField(0)->AsString().substr(5)] =
            q->GetFields()->GetField(1)->AsString() == "1";
    loaded_ = true;
    return 0;
}

int TReportFillModeManager::GetFillMode(const std::string& itemCode) {
    {
        std::lock_guard lock(mutex_);
        if (loaded_) {
            auto it = modes_.find(itemCode);
            return it == modes_.end() ? 0 : it->second;
        }
    }
    Refresh();
    std::lock_guard lock(mutex_);
    auto it = modes_.find(itemCode);
    return it == modes_.end() ? 0 : it->second;
}

int TReportFillModeManager::SetFillMode(const std::string& itemCode, int mode) {
    TContext c;
    std::string error;
    if (!Context(c, error))
        return -1;
    if (!ExecBound(
            *c.db,
            "INSERT OR REPLACE INTO USERPZB (KJYWRID, PZMC, PZMS, PZLX, PZVALUE) "
            "VALUES (:ID, :PZMC, '报表填写模式', 'DKDJ', :V)",
            {{"ID", std::to_string(c.agent)}, {"PZMC", "TXMS_" + itemCode}, {"V", mode == 1 ? "1" : "0"}},
            error)) {
        TraceError("[ReportFillModeMgr]" + error);
        return -1;
    }
    std::lock_guard lock(mutex_);
    modes_[itemCode] = mode == 1;
    return 0;
}

// ---- agents ----

int TKjywrInfoManager::GetAgentList(std::vector<TAgentEntry>& list, int /*scope*/, int valid) {
    list.clear();
    TContext c;
    std::string error;
    // The agent list needs no current agent: the repairs run before the login chose one.
    Ref<IDBMechanism> db;
    if (Context(c, error))
        db = c.db;
    else if (IServiceFactory* factory = GetServiceFactory())
        if (Ref<IGlobalVars> hub = factory->Find<IGlobalVars>())
            db = hub->GetDBMechanism();
    if (!db) {
        error_ = kClientDatabaseUnopenedText;
        return -1;
    }
    std::string sql = "SELECT KJYWRID, DJXH, NSRSBH, KJYWRMC, ZGSWJG, ZGSWJGMC, HYDM FROM KJYWRXXB";
    if (valid == 1)
        sql += " WHERE YXBZ = 1";
    Ref<IDBQuery> q = OpenBound(*db, sql + " ORDER BY KJYWRID", {}, error_);
    if (!q)
        return -1;
    for (; !q->IsEof(); q->Next()) {
        Ref<IDBFields> f = q->GetFields();
        list.push_back({f->GetField(0)->AsInteger(), f->GetField(1)->AsString(), f->GetField(2)->AsString(),
                        f->GetField(3)->AsString(), f->GetField(4)->AsString(), f->GetField(5)->AsString(),
                        f->GetField(6)->AsString()});
    }
    return 0;
}

// ---- risk push ----

int TRiskPushManager::GetItemCount() {
    TContext c;
    std::string error;
    if (!Context(c, error) || !c.db->TableExists("XXZXB"))
        return 0;
    Ref<IDBQuery> q = OpenBound(*c.db,
                                "SELECT COUNT(*) FROM XXZXB WHERE KJYWRID = :ID AND XXLX = 'FXTS' AND "
                                "(YDBZ IS NULL OR YDBZ <> 1) AND (YXBZ IS NULL OR YXBZ = 1)",
                                {{"ID", std::to_string(c.agent)}}, error);
    if (!q) {
        TraceError("[RiskPushMgr]" + error);
        return 0;
    }
    return q->IsEof() ? 0 : q->GetFields()->GetField(0)->AsInteger();
}

std::string TRiskPushManager::GetPageUrl() {
    const std::string address = ReadSysSetting("RiskPush", "PageUrl", "");
    return IsWebAddress(address, true) ? std::string(Trim(address)) : std::string();
}

// ---- hot spots ----

void THotSpotCollector::Append(const std::string& line) {
    std::lock_guard lock(mutex_);
    fs::path file = file_;
    if (file.empty())
        if (Ref<ISubAppInfo> app = CurrentSubApp())
            file = fs::path(app->GetUserDataPath()) / "Log" / "HotSpot.log";
    if (file.empty()) {
        TraceMessage("[HotSpotCollect]" + line);
        return;
    }
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    std::ofstream out(file, std::ios::app | std::ios::binary);
    if (!(out << line << '\n')) {
        TraceError("[HotSpotCollect]写入热点记录失败：" + file.string());
        return;
    }
    ++count_;
}

namespace {

std::string Now() {
    return QDateTime::currentDateTime().toString("yyyy-MM-dd hh:mm:ss").toStdString();
}

}  // namespace

void THotSpotCollector::RecordTiming(const std::string& name, const std::string& milliseconds, int flag) {
    Append(nlohmann::json{
        {"time", Now()}, {"kind", "timing"}, {"name", name}, {"ms", milliseconds}, {"flag", flag}}
               .dump());
}

void THotSpotCollector::RecordErrorData(const std::string& json) {
    nlohmann::json data = nlohmann::json::parse(json, nullptr, false);
    Append(nlohmann::json{
        {"time", Now()}, {"kind", "errordata"}, {"data", data.is_discarded() ? nlohmann::json(json) : data}}
               .dump());
}

void THotSpotCollector::RecordEvent(const std::string& code, const std::string& text) {
    Append(nlohmann::json{{"time", Now()}, {"kind", "event"}, {"code", code}, {"text", text}}.dump());
}

int THotSpotCollector::GetRecordCount() {
    std::lock_guard lock(mutex_);
    return count_;
}

// ---- health scan ----

int THealthScanManager::ScanFile(const std::string& plateFile) {
    std::lock_guard lock(mutex_);
    missing_.clear();
    error_.clear();
    pugi::xml_document doc;
    if (!doc.load_file(plateFile.c_str())) {
        error_ = "升级检查文件[" + plateFile + "]无法读取。";
        return -1;
    }
    // The plate lies in "<sub-application>/Startup/UpgradePlate/"; its paths are relative to the
    // sub-application folder.
    const fs::path root = fs::path(plateFile).parent_path().parent_path().parent_path();
    for (const pugi::xpath_node& node : doc.select_nodes("//File")) {
        const std::string path = node.node().attribute("Path").as_string();
        const fs::path rel = fs::path(path).lexically_normal();
        if (path.empty() || rel.is_absolute() || (!rel.empty() && *rel.begin() == "..") ||
            path.find('\\') != std::string::npos) {
            missing_.push_back(path);
            continue;
        }
        std::error_code ec;
        if (!fs::exists(root / rel, ec))
            missing_.push_back(path);
    }
    return missing_.empty() ? 0 : 1;
}

std::vector<std::string> THealthScanManager::GetMissingFiles() {
    std::lock_guard lock(mutex_);
    return missing_;
}

std::string THealthScanManager::GetErrorText() {
    std::lock_guard lock(mutex_);
    return error_;
}

}  // namespace kwo::brisden

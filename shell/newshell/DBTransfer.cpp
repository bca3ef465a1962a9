#include "shell/newshell/DBTransfer.h"

#include <QCoreApplication>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <limits>
#include <random>
#include <sstream>

#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/core/Paths.h"
#include "framework/corehub/IniSettings.h"
#include "framework/dictionaries/CodeDictAccess.h"
#include "framework/module/ServiceLocator.h"
#include "framework/module/Trace.h"
#include "framework/records/ErrorInfo.h"
#include "framework/services/ServiceFactoryIntf.h"
#include "outside/frameinfo/FrameLibrary.h"
#include "shell/newshell/DeviceExtInterface.h"
#include "shell/newshell/TransferTips.h"

namespace kwo::shell {

namespace fs = std::filesystem;

namespace {

bool SameName(const std::string& a, const char* b) {
    return std::equal(a.begin(), a.end(), b, b + std::char_traits<char>::length(b),
                      [](char x, char y) { return std::toupper(static_cast<unsigned char>(x)) == y; });
}

bool IsInteger(int type) {
    return type == fdtSmallInt || type == fdtInteger || type == fdtInteger64;
}

std::string WithDelimiter(std::string folder) {
    if (!folder.empty() && folder.back() != '/')
        folder += '/';
    return folder;
}

int RandomBelow(int bound) {
    static std::minstd_rand generator(std::random_device{}());
    return std::uniform_int_distribution<int>(0, bound - 1)(generator);
}

bool IsFolder(const fs::path& path) {
    std::error_code ec;
    return fs::is_directory(path, ec);
}

bool IsFile(const fs::path& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

// A device buffer's text: up to its first zero byte.
std::string BufferText(const std::vector<char>& buffer) {
    return std::string(buffer.data(), strnlen(buffer.data(), buffer.size()));
}

constexpr size_t kDeviceBuffer = 1024 * 1024;

// A global service, or nothing when the module runs without one (the accessors throw then).
template <class Get>
auto Service(Get get) -> decltype(get()) {
    try {
        return get();
    } catch (const std::exception&) {
        return {};
    }
}

}  // namespace

TTransferEntryBase::TTransferEntryBase(std::string table, bool required, std::string caption,
                                       bool agentFilter, const std::set<int64_t>* validAgents)
    : table_(std::move(table)),
      required_(required),
      caption_(std::move(caption)),
      agentFilter_(agentFilter),
      validAgents_(validAgents) {}

bool TTransferEntryBase::ValueToSQL(IDBValue& value, const std::string& field, IDBParam& out, IDBFields&) {
    switch (value.GetDataType()) {
        case fdtSmallInt:
        case fdtInteger:
        case fdtInteger64:
            if (agentFilter_ && SameName(field, "KJYWRID") &&
                (!validAgents_ || !validAgents_->count(value.AsInt64())))
                return false;
            out.SetAsInt64(value.AsInt64());
            return true;
        case fdtFloat:
        case fdtCurrency:
            out.SetAsFloat(value.AsFloat());
            return true;
        case fdtBlob:
            // The whole value, embedded zero bytes and all.
            out.SetAsBlob(value.AsString());
            return true;
        default:
            out.SetAsString(value.AsString());
            return true;
    }
}

TTransferEntryNSRJCXXB::TTransferEntryNSRJCXXB(const std::set<int64_t>* validAgents)
    : TTransferEntryBase("NSRJCXXZB", true, "人员", true, validAgents) {}

const std::vector<std::pair<std::string, std::string>>& TTransferEntryNSRJCXXB::Kinds() {
    static const std::vector<std::pair<std::string, std::string>> kinds = {
        {"10", "201"},  {"227", "227"}, {"210", "210"}, {"237", "237"},
        {"213", "213"}, {"238", "238"}, {"208", "208"}, {"233", "233"}};
    return kinds;
}

bool TTransferEntryNSRJCXXB::ValueToSQL(IDBValue& value, const std::string& field, IDBParam& out,
                                        IDBFields& record) {
    if (SameName(field, "ZZLX")) {
        const std::string code = std::to_string(value.AsInt64());
        const auto& kinds = Kinds();
        auto at = std::find_if(kinds.begin(), kinds.end(), [&](const auto& k) { return k.first == code; });
        if (at == kinds.end())
            return false;
        if (code == "227") {
            Ref<IDBValue> overseas = record.FieldByName("SFJWRY");
            if (overseas && !overseas->IsNull() && overseas->AsInteger() == 1)
                return false;
        }
        out.SetAsString(at->second);
        return true;
    }
    // The registration numbers the bureau gave the old client's submissions: without them the payee is
    // new here and goes with the next submission (DJXH is what marks a payee as reported).
    if (SameName(field, "ZZRDZDAH") || SameName(field, "ZZRDJXH") || SameName(field, "NSRSBH") ||
        SameName(field, "DJXH")) {
        out.SetAsString("");
        return true;
    }
    if (SameName(field, "RZZT") || SameName(field, "SBZT")) {
        out.SetAsInteger(0);
        return true;
    }
    return TTransferEntryBase::ValueToSQL(value, field, out, record);
}

TTransferEntryNSRJCXXBDB::TTransferEntryNSRJCXXBDB(const std::set<int64_t>* validAgents)
    : TTransferEntryBase("NSRJCXXBDB", true, "人员", true, validAgents) {}

bool TTransferEntryNSRJCXXBDB::ValueToSQL(IDBValue& value, const std::string& field, IDBParam& out,
                                          IDBFields& record) {
    if (!SameName(field, "SFGY") || !IsInteger(value.GetDataType()))
        return TTransferEntryBase::ValueToSQL(value, field, out, record);
    Ref<IRZSGCYLXCodeDict> kinds = Service([] { return GetRZSGCYLXCodeDict(); });
    const std::string employee = kinds ? kinds->GetEmployeeCode() : "10";
    const std::string other = kinds ? kinds->GetOtherCode() : "29";
    out.SetAsInt64(std::stoll(value.AsInt64() == 1 ? employee : other));
    return true;
}

TDBTransfer::TDBTransfer(TOptions options) : options_(std::move(options)) {
    logger_ = std::make_unique<TLogger>(options_.logFolder);
    const std::set<int64_t>* agents = &validAgents_;
    auto plain = [&](const char* table, bool required, const char* caption, bool filter) {
        entries_.push_back(std::make_unique<TTransferEntryBase>(table, required, caption, filter, agents));
    };
    plain("KJYWRXXB", true, "企业", false);
    plain("KJYWRXXBMFB", true, "企业", true);
    plain("PZB_NEW", true, "核定信息", true);
    entries_.push_back(std::make_unique<TTransferEntryNSRJCXXB>(agents));
    plain("NSRJCXXFB", true, "人员", true);
    entries_.push_back(std::make_unique<TTransferEntryNSRJCXXBDB>(agents));
    plain("NSRJCXXSBB", false, "人员申报", true);
    plain("CZYXXB", true, "配置", true);
    plain("SHCAXXB", true, "配置", true);
    plain("USERPZB", false, "配置", true);
}

void TDBTransfer::Execute() {
    const std::string folder = WithDelimiter(options_.programFolder);
    const size_t at = folder.find("AppModules");
    root_ = at == std::string::npos ? folder : folder.substr(0, at);
    if (CheckEnvironment())
        Run();
}

bool TDBTransfer::ReadIniValue(const std::string& file, const std::string& section, const std::string& key,
                               const std::string& fallback, std::string& value) {
    value = fallback;
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return false;
    std::ostringstream text;
    text << in.rdbuf();
    value = IniDocument(text.str()).Get(section, key).value_or(fallback);
    return true;
}

bool TDBTransfer::CheckEnvironment() {
    if (root_.empty()) {
        Log(IErrorInfo::FormatText("%s不在运行环境中。", options_.programFolder.c_str()));
        return false;
    }
    const std::string old = root_ + "AppModules/GRSDS";
    if (!IsFolder(old)) {
        Log(IErrorInfo::FormatText("旧版本环境：【%s】不存在。", old.c_str()));
        return false;
    }
    if (!IsFile(root_ + "Modules/DiVadozor.so")) {
        Log("当前运行环境非门户3.1。");
        return false;
    }
    const std::string settings = root_ + "AppComs/Main/KxStatic.cfg";
    if (!IsFile(settings)) {
        Log(IErrorInfo::FormatText("配置文件【%s】不存在。", settings.c_str()));
        return false;
    }
    std::string device;
    ReadIniValue(settings, "StaticInfo", "EXECDEVICETYPE", "", device);
    onPC_ = device.empty();
    if (onPC_)
        return true;
    // The old client runs from the portable device: its version and data area first.
    TDeviceExtInterface ext;
    std::vector<char> buffer(kDeviceBuffer, 0);
    if (ext.GetDeviceVersion(buffer.data()) != 0) {
        Log(IErrorInfo::FormatText("获取Varnok版本信息失败：%s。", BufferText(buffer).c_str()));
        return false;
    }
    std::string version = BufferText(buffer), upper = version;
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](unsigned char c) { return std::toupper(c); });
    const size_t key = upper.find("VERSION=");
    if (key == std::string::npos) {
        Log(IErrorInfo::FormatText("Varnok版本信息【%s】中无关键字【%s】，无法判断具体版本。",
                                   version.c_str(), "Version="));
        return false;
    }
    if (upper.compare(key + 8, 4, "V6.1") != 0) {
        Log(IErrorInfo::FormatText("Varnok版本【%s】非6.1。", version.c_str()));
        return false;
    }
    std::string product;
    ReadIniValue(settings, "StaticInfo", "AppNo", "03350100030000", product);
    std::fill(buffer.begin(), buffer.end(), 0);
    if (ext.GetDeviceUserDataPath(product.c_str(), buffer.data()) != 0) {
        Log(IErrorInfo::FormatText("获取Varnok开放区路径失败，执行函数【%s】异常。",
                                   "GetDeviceUserDataPath"));
        return false;
    }
    const std::string answer = BufferText(buffer);
    if (answer.size() <= 12) {
        Log(IErrorInfo::FormatText("Varnok开放区路径返回值【%s】异常：无关键字UserDataPat。",
                                   answer.c_str()));
        return false;
    }
    if (!IsFolder(answer.substr(13))) {
        Log(IErrorInfo::FormatText("Varnok开放区路径【%s】不存在。", answer.c_str()));
        return false;
    }
    // The device's data area is where the old client's database would be; this client reaches that
    // database only through the frame's connection, so nothing more is kept of it.
    return true;
}

void TDBTransfer::Stage(int low, int high) {
    if (options_.progress)
        options_.progress->BeginStage(low, high);
}

void TDBTransfer::StagePosition(int percent) {
    if (options_.progress)
        options_.progress->SetPosition(percent);
}

bool TDBTransfer::Prepare() {
    // The old client's database: given, or as every reader of it finds it.
    if (!options_.source) {
        std::string error;
        options_.source = frame::GetDBConnection("GRSDSMainCon", error);
        if (!options_.source) {
            const std::string folder = frame::GetSubAppPath("93");
            const fs::path file =
                fs::path(folder.empty() ? root_ + "AppModules/GRSDS" : folder) / "Data" / "Data.db";
            if (!IsFile(file)) {
                Log(IErrorInfo::FormatText("源代扣代缴数据库配置文件[%s]不存在。", file.c_str()));
                return false;
            }
            IGlobalVars* vars = Service([] { return GetGlobalVars(); });
            options_.source = OpenDBMechanism(file.string(), vars ? vars->GetDBConfigKey() : "", error);
            if (!options_.source) {
                // A database of another cipher (a Windows client's) is not opened by this client.
                Log(IErrorInfo::FormatText("创建源数据库【%s】连接失败。", file.c_str()) + error +
                    "（数据库密钥不符，或为其他加密方式的数据库，如Windows客户端的数据库，不能迁移。）");
                return false;
            }
        }
    }
    StagePosition(50);
    if (!options_.target)
        options_.target = Service([] { return GetDBMechanism(); });
    if (!options_.target) {
        Log(IErrorInfo::FormatText("创建目标数据库【%s】连接失败。", "KWOKHDMainCon"));
        return false;
    }
    // Copying the database onto itself would double every row.
    if (options_.source.get() == options_.target.get() ||
        options_.source->GetConnectionString() == options_.target->GetConnectionString()) {
        Log(IErrorInfo::FormatText("连接源代扣代缴数据库【%s】失败。",
                                   options_.source->GetConnectionString().c_str()));
        return false;
    }
    StagePosition(100);
    return true;
}

void TDBTransfer::Run() {
    if (!options_.progress)
        if (Ref<IUIService> ui = Service([] { return GetUIService(); }))
            options_.progress = ui->GetProgressView();
    if (options_.progress)
        options_.progress->Start("正在准备数据迁移，请稍候...", 100, "进度");
    mark_ = std::max(RandomBelow(10), 2);
    Stage(0, mark_);
    // The window closes on every way out, before any message is shown.
    struct Close {
        Ref<IProgressView> view;
        void Now() {
            if (view)
                view->Finish();
            view = nullptr;
        }
        ~Close() { Now(); }
    } close{options_.progress};
    if (!Prepare()) {
        if (options_.progress)
            options_.progress->EndStage();
        return;
    }
    if (options_.progress)
        options_.progress->EndStage();
    IDBMechanism& target = *options_.target;
    if (!target.BeginTrans()) {
        Log("TDBTransfer.Run 开启事务失败，原因：" + target.GetLastErrorText() + "。");
        return;
    }
    bool ok = false;
    try {
        ok = TransfeTableEx();
    } catch (const std::exception& e) {
        Log(std::string("TDBTransfer.Run 执行异常：") + e.what());
        ok = false;
    }
    if (ok && !target.CommitTrans()) {
        Log("TDBTransfer.Run 提交事务失败，原因：" + target.GetLastErrorText() + "。");
        ok = false;
    }
    if (!ok) {
        target.RollbackTrans();
        return;
    }
    if (targetHadData_)
        return;
    // Only once the copy is committed does the old client's user configuration replace this one's.
    CopyUserConfig();
    Log("数据库迁移执行成功。");
    close.Now();
    if (message_.empty())
        return;
    if (options_.showInfo)
        options_.showInfo(message_);
    else if (Ref<IUIService> ui = Service([] { return GetUIService(); }))
        ui->ShowInfo(message_);
}

bool TDBTransfer::TransfeTableEx() {
    if (entries_.empty())
        return false;
    const int end = mark_ + RandomBelow(4);
    Stage(mark_, end);
    IDBMechanism& target = *options_.target;
    std::string counts;
    for (size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i]->GetTableName().empty()) {
            Log(IErrorInfo::FormatText("第【%d】个待迁移表接口中表名为空。", static_cast<int>(i + 1)));
            continue;
        }
        if (entries_[i]->IsRequired())
            counts += (counts.empty() ? "" : " UNION ALL ") + std::string("SELECT COUNT(1) AS COUNT FROM ") +
                      entries_[i]->GetTableName();
    }
    int64_t existing = 0;
    auto fail = [&](const std::string& sql, const std::string& error) {
        Log("TDBTransfer.TransfeTableEx 执行SQL【" + sql + "】异常，原因：" + error + "。");
        if (options_.progress)
            options_.progress->EndStage();
        return false;
    };
    Ref<IDBQuery> q = target.NewQuery();
    if (!q->OpenSQL(counts))
        return fail(counts, q->GetLastErrorText());
    for (q->First(); !q->IsEof(); q->Next())
        existing += q->GetFields()->GetField(0)->AsInt64();
    const std::string agents = "SELECT KJYWRID FROM KJYWRXXBMFB WHERE YXBZ = 1";
    Ref<IDBQuery> a = options_.source->NewQuery();
    if (!a->OpenSQL(agents))
        return fail(agents, a->GetLastErrorText());
    for (a->First(); !a->IsEof(); a->Next())
        validAgents_.insert(a->GetFields()->GetField(0)->AsInt64());
    if (options_.progress)
        options_.progress->EndStage();
    targetHadData_ = existing > 0;
    if (targetHadData_) {
        mark_ = end;
        Log("目标数据库中已有数据，无需迁移。");
        return true;
    }
    mark_ = end;
    const bool accepted = options_.askTips ? options_.askTips() : ShowTransferTips();
    if (!accepted)
        return false;
    const int share = (100 - mark_) / static_cast<int>(entries_.size());
    for (const auto& entry : entries_) {
        if (entry->GetTableName().empty())
            continue;
        Stage(mark_, mark_ + share);
        mark_ += share;
        if (options_.progress)
            options_.progress->SetText(
                IErrorInfo::FormatText("正在迁移%s相关数据，请稍候...", entry->GetCaption().c_str()));
        QCoreApplication::processEvents();
        const bool copied = DoTotalTransfe(*entry);
        if (options_.progress)
            options_.progress->EndStage();
        if (!copied)
            return false;
    }
    Stage(mark_, 100);
    if (options_.progress)
        options_.progress->SetText("正在处理数据，请稍候...");
    const bool cleaned = CleanDirtyData();
    if (options_.progress)
        options_.progress->EndStage();
    return cleaned;
}

bool TDBTransfer::DoTotalTransfe(ITransferEntry& entry) {
    const std::string table = entry.GetTableName();
    IDBMechanism& source = *options_.source;
    IDBMechanism& target = *options_.target;
    try {
        if (!source.TableExists(table)) {
            if (!entry.IsRequired())
                return true;
            Log("DoTotalTransfe-->源数据库中表【" + table + "】不存在。");
            return false;
        }
        if (!target.TableExists(table)) {
            Log("DoTotalTransfe-->目标数据库中表【" + table + "】不存在。");
            return false;
        }
        const std::string countSql = "SELECT COUNT(1) FROM " + table;
        Ref<IDBQuery> count = source.NewQuery();
        if (!count->OpenSQL(countSql)) {
            Log("DoTotalTransfe-->源数库执行SQL【" + countSql + "】异常，原因：" + count->GetLastErrorText() +
                "。");
            return false;
        }
        const int64_t total = count->IsEof() ? 0 : count->GetFields()->GetField(0)->AsInt64();
        if (total == 0)
            return true;
        const std::string probeSql = "SELECT * FROM " + table + " LIMIT 1";
        Ref<IDBQuery> probe = target.NewQuery();
        if (!probe->OpenSQL(probeSql)) {
            Log("DoTotalTransfe-->执行SQL【" + probeSql + "】异常，原因：" + probe->GetLastErrorText() +
                "。");
            return false;
        }
        if (!probe->IsEof()) {
            Log("DoTotalTransfe-->目标数据库中表【" + table + "】已存在数据。");
            return false;
        }
        std::set<std::string> targetNames;
        Ref<IDBRecord> targetColumns = probe->GetRecord();
        for (int i = 0; i < targetColumns->GetCount(); ++i) {
            std::string name = targetColumns->GetField(i)->GetFieldName();
            std::transform(name.begin(), name.end(), name.begin(),
                           [](unsigned char c) { return std::toupper(c); });
            targetNames.insert(name);
        }

        // Pages follow the last row read by its rowid: an offset would rescan every row before it, which
        // makes a large table quadratic. A table without rowids is read by offset.
        const std::string keyed = "SELECT rowid AS KWO_TRANSFER_ROWID, * FROM " + table +
                                  " WHERE rowid > :AFTER ORDER BY rowid LIMIT :LIMIT";
        const std::string byOffset = "SELECT * FROM " + table + " LIMIT :LIMIT OFFSET :OFFSET";
        Ref<IDBQuery> page = source.NewQuery();
        page->SetSQL(keyed);
        page->GetParams()->ParamByName("AFTER")->SetAsInt64(0);
        page->GetParams()->ParamByName("LIMIT")->SetAsInteger(1);
        const bool useRowid = page->Open();
        page->Close();
        const std::string pageSql = useRowid ? keyed : byOffset;
        page = source.NewQuery();
        page->SetSQL(pageSql);
        int64_t after = std::numeric_limits<int64_t>::min();
        Ref<IDBCommand> insert = target.NewCommand();
        std::vector<int> fields;
        std::vector<std::string> names;
        std::vector<Ref<IDBParam>> params;  // every one is set for each row
        int64_t offset = 0, row = 0;
        int position = -1;
        for (;;) {
            page->GetParams()->ParamByName("LIMIT")->SetAsInteger(kPageRows);
            if (useRowid)
                page->GetParams()->ParamByName("AFTER")->SetAsInt64(after);
            else
                page->GetParams()->ParamByName("OFFSET")->SetAsInt64(offset);
            if (!page->Open()) {
                Log("DoTotalTransfe-->查询源数据库时执行SQL【" + pageSql + "】异常，原因：" +
                    page->GetLastErrorText() + "。");
                return false;
            }
            pages_.push_back(table + ":" + std::to_string(offset));
            if (offset == 0) {
                // The columns both tables have, in the source's order.
                Ref<IDBRecord> columns = page->GetRecord();
                std::string list, values;
                for (int i = 0; i < columns->GetCount(); ++i) {
                    std::string name = columns->GetField(i)->GetFieldName(), upper = name;
                    std::transform(upper.begin(), upper.end(), upper.begin(),
                                   [](unsigned char c) { return std::toupper(c); });
                    if (!targetNames.count(upper))
                        continue;
                    fields.push_back(i);
                    names.push_back(name);
                    list += (list.empty() ? "" : ",") + std::string("\"") + name + "\"";
                    values += (values.empty() ? ":P" : ",:P") + std::to_string(fields.size() - 1);
                }
                if (fields.empty()) {
                    Log("DoTotalTransfe-->源数据库和目标数据中表【" + table + "】中无相同的数据。");
                    return true;
                }
                insert->SetSQL("INSERT INTO " + table + "(" + list + ") VALUES(" + values + ")");
                Ref<IDBParamList> all = insert->GetParams();
                for (size_t c = 0; c < fields.size(); ++c)
                    params.push_back(all->GetParam(static_cast<int>(c)));
            }
            int read = 0;
            for (page->First(); !page->IsEof(); page->Next()) {
                ++read;
                ++row;
                Ref<IDBFields> record = page->GetFields();
                if (useRowid)
                    after = record->GetField(0)->AsInt64();
                bool keep = true;
                for (size_t c = 0; c < fields.size() && keep; ++c) {
                    Ref<IDBValue> value = record->GetField(fields[c]);
                    IDBParam& param = *params[c];
                    if (value->IsNull())
                        param.SetNull();
                    else
                        keep = entry.ValueToSQL(*value, names[c], param, *record);
                }
                if (keep && !insert->Execute()) {
                    Log("DoTotalTransfe-->插入目标数据时执行SQL【" + insert->GetSQL() + "】异常，原因：" +
                        insert->GetLastErrorText() + "。表【" + table + "】第" + std::to_string(row) +
                        "行。");
                    return false;
                }
                const int now = static_cast<int>(row * 100 / total);
                if (now != position) {
                    position = now;
                    StagePosition(now);
                    QCoreApplication::processEvents();
                }
            }
            offset += read;
            page->Close();
            if (read < kPageRows)
                return true;
        }
    } catch (const std::exception& e) {
        Log("TDBTransfer.DoTransfeTable 操作表【" + table + "】时异常：" + e.what() + "。");
        return false;
    }
}

bool TDBTransfer::CleanDirtyData() {
    IDBMechanism& target = *options_.target;
    try {
        const char* const steps[] = {
            "DELETE FROM NSRJCXXBDB WHERE NSRID NOT IN (SELECT DISTINCT NSRID FROM NSRJCXXZB)",
            "DELETE FROM NSRJCXXBDB WHERE NSRID NOT IN (SELECT DISTINCT NSRID FROM NSRJCXXBDB WHERE BDYF = "
            ":BDYF AND NSRZT = 0)",
            "DELETE FROM NSRJCXXZB WHERE NSRID NOT IN (SELECT DISTINCT NSRID FROM NSRJCXXBDB)",
            "DELETE FROM NSRJCXXFB WHERE NSRID NOT IN (SELECT DISTINCT NSRID FROM NSRJCXXBDB)",
            "DELETE FROM KJYWRXXBMFB WHERE YXBZ = 0",
            "DELETE FROM KJYWRXXB WHERE KJYWRBM NOT IN (SELECT DISTINCT KJYWRBM FROM KJYWRXXBMFB)"};
        for (const char* sql : steps) {
            Ref<IDBCommand> c = target.NewCommand();
            c->SetSQL(sql);
            if (Ref<IDBParam> month = c->GetParams()->ParamByName("BDYF"))
                month->SetAsString("999999");
            if (!c->Execute()) {
                Log(std::string("TDBTransfer.CleanDirtyData 执行SQL【") + sql + "】异常，原因：" +
                    c->GetLastErrorText() + "。");
                return false;
            }
        }
        // An address with any of its four parts missing is cleared entirely.
        struct Address {
            const char* table;
            const char* parts[4];
        };
        const Address addresses[] = {
            {"NSRJCXXZB", {"LXDZ_SHENG", "LXDZ_SHI", "LXDZ_QX", "LXDZ_JD"}},
            {"NSRJCXXZB", {"HJSZD_SHENG", "HJSZD_SHI", "HJSZD_QX", "HJSZD_JD"}},
            {"NSRJCXXFB", {"WJRLXDZ_SHENG", "WJRLXDZ_SHI", "WJRLXDZ_QX", "WJRLXDZ_JD"}}};
        for (const Address& a : addresses) {
            std::string set, empty;
            for (const char* part : a.parts) {
                if (!target.FieldExists(a.table, part))
                    continue;
                set += std::string(set.empty() ? "" : ", ") + part + " = ''";
                empty += std::string(empty.empty() ? "" : " OR ") + "(ifnull(" + part + ",'') = '')";
            }
            if (set.empty())
                continue;
            const std::string sql = std::string("UPDATE ") + a.table + " SET " + set + " WHERE " + empty;
            Ref<IDBCommand> c = target.NewCommand();
            if (!c->ExecSQL(sql))
                Log("TDBTransfer.CleanDirtyData 执行SQL【" + sql + "】异常，原因：" + c->GetLastErrorText() +
                    "。");
        }
        const std::string countSql =
            "SELECT COUNT(*) AS COUNT, 1 AS TAG FROM KJYWRXXBMFB WHERE YXBZ = 1  UNION ALL SELECT COUNT(1) "
            "AS "
            "COUNT, 2 AS TAG FROM NSRJCXXZB";
        Ref<IDBQuery> q = target.NewQuery();
        if (!q->OpenSQL(countSql)) {
            Log("TDBTransfer.CleanDirtyData 执行SQL【" + countSql + "】异常，原因：" + q->GetLastErrorText() +
                "。");
            return true;
        }
        int agents = 0, persons = 0;
        for (q->First(); !q->IsEof(); q->Next()) {
            Ref<IDBFields> f = q->GetFields();
            (f->GetField(1)->AsInteger() == 1 ? agents : persons) = f->GetField(0)->AsInteger();
        }
        message_ = IErrorInfo::FormatText(
            "迁移成功，本次共迁移%d家单位信息，共%d位人员，请通过【人员采集信息】菜单进行重新报送。", agents,
            persons);
        return true;
    } catch (const std::exception& e) {
        Log(std::string("TDBTransfer.CleanDirtyData 执行异常：") + e.what());
        return false;
    }
}

void TDBTransfer::CopyUserConfig() {
    std::string folder = options_.userDataFolder;
    if (folder.empty())
        if (Ref<ISubAppInfo> app = Service([] { return GetSubAppInfo(); }))
            folder = app->GetUserDataPath();
    if (folder.empty())
        return;
    // The old client's folder is the sibling "GRSDS" of this client's user-data folder.
    const fs::path mine = fs::path(WithDelimiter(folder)).parent_path();
    const fs::path from = mine.parent_path() / "GRSDS" / "UserConfig.ini";
    std::error_code ec;
    if (IsFile(from))
        fs::copy_file(from, mine / "UserConfig.ini", fs::copy_options::overwrite_existing, ec);
}

void DataTransfe() {
    try {
        IServiceFactory* factory = GetServiceFactory();
        if (factory) {
            Ref<ISharedParams> shared = factory->GetSharedParams();
            if (shared && shared->Exists("DATA_TRANSFER_KWO_TAG"))
                return;
        }
        TDBTransfer::TOptions options;
        options.programFolder = frame::GetAppPath();
        if (options.programFolder.empty())
            options.programFolder = ProgramFolder().string();
        TDBTransfer transfer(std::move(options));
        try {
            transfer.Execute();
        } catch (const std::exception& e) {
            transfer.Logger().Log(std::string("DataTransfe 执行异常：") + e.what(), 0);
        }
    } catch (const std::exception& e) {
        TraceError(std::string("DataTransfe 执行异常：") + e.what());
    }
}

}  // namespace kwo::shell

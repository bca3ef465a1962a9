#include "shell/olddesk/StartupRepairs.h"

#include <exception>
#include <fstream>
#include <map>
#include <sstream>

#include "framework/core/TextCodec.h"
#include "framework/core/TextLines.h"
#include "framework/core/WholeFile.h"
#include "framework/corehub/IniSettings.h"
#include "framework/corehub/UserDBConfigIntf.h"
#include "framework/module/Trace.h"
#include "outside/ravelin/IniFile.h"
#include "outside/tessera/BoundStatements.h"
#include "payees/intf/PayeeTables.h"

namespace kwo::olddesk {

namespace {

// The tables that hold an agent's rows, agent records first.
constexpr const char* kAgentTables[] = {"KJYWRXXB",
                                        "KJYWRXXBMFB",
                                        payee_tables::kMain,
                                        payee_tables::kSecondary,
                                        payee_tables::kMonthStates,
                                        "ZCGZXJMXB",
                                        "WJRYXJMXB",
                                        "WZSGRSYJJB",
                                        "QNYCXSR",
                                        "NTBCB",
                                        "JCHTBCB",
                                        "GPQQXQSRMXB",
                                        "GPQQXQSRFB",
                                        "TQTXBTB",
                                        "NJLQB",
                                        "FGZXJB",
                                        "SYJKBXMXB",
                                        "SYJKBXMXB_ZBX",
                                        "KJSDSJMSXB",
                                        "TSHYJMSXB",
                                        "KJSDSBGB",
                                        "TSHYGZXJB",
                                        "XSGZRSDB",
                                        "SBZB",
                                        "SBCB"};

namespace fs = std::filesystem;

bool ReadFile(const fs::path& file, std::string& text) {
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return false;
    std::ostringstream out;
    out << in.rdbuf();
    text = out.str();
    return true;
}

// Written beside and renamed over, so that a crash leaves the old file or the new one.
bool WriteFile(const fs::path& file, const std::string& text) {
    try {
        WriteWholeFile(file, text);
        return true;
    } catch (const FileWriteError&) {
        return false;
    }
}

bool Done(const TRepairContext& c, const char* section, const char* key, const char* value) {
    return c.userConfig->ReadValue(section, key, "0") == value;
}

void MarkDone(const TRepairContext& c, const char* section, const char* key, const char* value) {
    c.userConfig->WriteValue(section, key, value);
}

// Edits UserConfig.ini as a whole and has the user configuration read it again.
template <class Edit>
bool EditUserConfigFile(const TRepairContext& c, Edit edit) {
    const fs::path file = c.userConfigFolder / "UserConfig.ini";
    std::string text;
    if (!ReadFile(file, text))
        return false;
    IniDocument doc(text);
    edit(doc);
    if (!WriteFile(file, doc.Text()))
        return false;
    c.userConfig->Reload();
    return true;
}

}  // namespace

int AmendKJYWRID(IDBMechanism& db) {
    TraceScope trace("AmendKJYWRID");
    try {
        Ref<IDBQuery> q = db.NewQuery();
        if (!q) {
            TraceError("AmendKJYWRID 数据库组件创建DQL接口失败：" + db.GetLastErrorText());
            return -1;
        }
        const std::string select = "SELECT KJYWRID FROM KJYWRXXBMFB WHERE YXBZ = 1";
        q->SetSQL(select);
        if (!q->Open()) {
            TraceError("AmendKJYWRID 数据库组件执行SQL【" + select + "】异常：" + q->GetLastErrorText());
            return -1;
        }
        int rows = 0, id = 0;
        for (; !q->IsEof(); q->Next(), ++rows)
            id = q->GetFields()->GetField(0)->AsInteger();
        q = nullptr;
        if (rows != 1 || id != -1) {
            TraceMessage("AmendKJYWRID 当前数据库不满足KJYWRID修复条件。");
            return 1;
        }
        // The rows are the agent's data: they move to the id, never deleted, and all together.
        const bool own = !db.InTransaction();
        if (own && !db.BeginTrans()) {
            TraceError("AmendKJYWRID 无法开始事务：" + db.GetLastErrorText());
            return -1;
        }
        for (const char* table : kAgentTables) {
            if (!db.TableExists(table))
                continue;
            const std::string sql = std::string("UPDATE ") + table + " SET KJYWRID = 0 WHERE KJYWRID = -1";
            TraceMessage("AmendKJYWRID 准备修复，SQL：" + sql);
            Ref<IDBCommand> cmd = db.NewCommand();
            cmd->SetSQL(sql);
            if (!cmd->Execute()) {
                TraceError("AmendKJYWRID 数据库组件执行SQL【" + sql + "】异常：" + cmd->GetLastErrorText());
                if (own)
                    db.RollbackTrans();
                return -1;
            }
        }
        if (own && !db.CommitTrans()) {
            TraceError("AmendKJYWRID 无法提交事务：" + db.GetLastErrorText());
            db.RollbackTrans();
            return -1;
        }
        TraceMessage("AmendKJYWRID 修复成功。");
        return 0;
    } catch (const std::exception& e) {
        trace.Error(e.what());
        if (db.InTransaction())
            db.RollbackTrans();
        return -1;
    }
}

std::string ModifyCryptTypeLines(const std::string& text) {
    std::string out;
    std::istringstream lines(text);
    std::string line;
    bool first = true;
    while (std::getline(lines, line)) {
        const bool cr = !line.empty() && line.back() == '\r';
        const std::string body = cr ? line.substr(0, line.size() - 1) : line;
        const std::string trimmed(Trim(body));
        std::string replaced = body;
        if (trimmed == "cryptType=0015")
            replaced = "cryptType=0020";
        else if (trimmed == "cryptType=0017")
            replaced = "cryptType=0006";
        out += (first ? "" : "\n") + replaced + (cr ? "\r" : "");
        first = false;
    }
    if (!text.empty() && text.back() == '\n')
        out += "\n";
    return out;
}

void ModifyCryptType_JS(const TRepairContext& c) {
    RunTraced("ModifyCryptType_JS", [&] {
        if (!c.areaCode.starts_with("32") || Done(c, "ModifyCryptType", "Modified", "2"))
            return;
        const fs::path file = c.userConfigFolder / "UserConfig.ini";
        TraceError("sPath    " + file.string());
        std::string text;
        if (!ReadFile(file, text))
            return;
        if (!WriteFile(file, ModifyCryptTypeLines(text)))
            throw std::runtime_error("无法写入" + file.string());
        c.userConfig->Reload();
        MarkDone(c, "ModifyCryptType", "Modified", "2");
    });
}

void ModifyCryptType_HLJ(const TRepairContext& c) {
    RunTraced("ModifyCryptType_HLJ", [&] {
        if (!c.areaCode.starts_with("23") || Done(c, "ModifyCryptType", "Modified", "1"))
            return;
        std::vector<TRepairAgent> agents;
        if (c.loadAgents(agents) != 0)
            return;
        for (const TRepairAgent& agent : agents)
            if (c.userConfig->ReadValue(agent.nsrsbh, "cryptType", "") != "0022")
                c.userConfig->WriteValue(agent.nsrsbh, "cryptType", "");
        MarkDone(c, "ModifyCryptType", "Modified", "1");
    });
}

std::string RegionFolderName(const std::string& areaCode) {
    for (const char* city : {"2102", "3302", "3502", "3702", "4403"})
        if (areaCode.find(city) != std::string::npos)
            return areaCode.substr(0, 4);
    return areaCode.substr(0, 2);
}

void SetNsrItemsBaiMingDan(const TRepairContext& c) {
    RunTraced("SetNsrItemsBaiMingDan", [&] {
        if (Done(c, "RepairBMD", "Repaired", "1"))
            return;
        const fs::path file =
            c.subAppFolder / "AppComs" / "Difference" / RegionFolderName(c.areaCode) / "BMDList.txt";
        std::string text;
        if (!ReadFile(file, text)) {
            MarkDone(c, "RepairBMD", "Repaired", "1");
            return;
        }
        const std::string sql = payee_tables::WhiteListSQL();
        std::vector<std::string> lines = NonEmptyLines(text);
        if (!c.db->TableExists(payee_tables::kMain)) {
            TraceMessage(std::string("SetNsrItemsBaiMingDan 数据库中没有表") + payee_tables::kMain +
                         "，跳过。");
            lines.clear();
        }
        for (const std::string& line : lines) {
            std::string error;
            if (!ExecBound(*c.db, sql, {{"ZZHM", std::string(Trim(line))}}, error))
                TraceError("刷新白名单数据异常：" + sql);
        }
        MarkDone(c, "RepairBMD", "Repaired", "1");
    });
}

void RepairDeclareInfos(const TRepairContext& c) {
    RunTraced("RepairDeclareInfos", [&] {
        if (!c.areaCode.starts_with("31") || Done(c, "RepairDeclareInfos", "Repaired2", "1"))
            return;
        std::string text;
        if (!ReadFile(c.subAppFolder / "AppComs" / "Difference" / "31" / "WYSBH.txt", text)) {
            TraceError("唯一识别号文件不存在");
            return;
        }
        if (!c.db->TableExists("SBZB")) {
            TraceMessage("RepairDeclareInfos 数据库中没有表SBZB，无需修复。");
            MarkDone(c, "RepairDeclareInfos", "Repaired2", "1");
            return;
        }
        std::map<std::string, std::string> numbers;
        for (const std::string& line : NonEmptyLines(text))
            if (size_t eq = line.find('='); eq != std::string::npos)
                numbers.emplace(std::string(Trim(line.substr(0, eq))),
                                std::string(Trim(line.substr(eq + 1))));
        std::vector<TRepairAgent> agents;
        if (c.loadAgents(agents) != 0) {
            TraceError("加载企业信息失败");
            return;
        }
        // The report sent (SBZT 2) and declared (CLZT 3) under its restored number.
        const char* where = " WHERE KJYWRID = :ID AND SDYF = '201706' AND SBZL = 'SB0603'";
        for (const TRepairAgent& agent : agents) {
            auto it = numbers.find(agent.djxh);
            if (it == numbers.end())
                continue;
            const std::string id = std::to_string(agent.id);
            std::string error;
            Ref<IDBQuery> q =
                OpenBound(*c.db, std::string("SELECT WYSBH FROM SBZB") + where, {{"ID", id}}, error);
            if (!q) {
                TraceError("查询申报总表唯一识别号失败");
                continue;
            }
            int rows = 0;
            for (; !q->IsEof(); q->Next())
                ++rows;
            q = nullptr;
            if (rows != 1) {
                TraceError("sbzb中wysbh数为：" + std::to_string(rows) + "不满足修复条件。" + "KJYWRID为：" +
                           id);
                continue;
            }
            if (!ExecBound(*c.db, std::string("UPDATE SBZB SET WYSBH = :WYSBH, SBZT = 2, CLZT = 3") + where,
                           {{"WYSBH", it->second}, {"ID", id}}, error)) {
                TraceError("更新申报总表失败");
                return;
            }
            TraceError("上海申报数据修复：KJYWRID: " + id + ";SDYF: 201706; BBLB: SB0603; 修复WYSBH：" +
                       it->second);
        }
        MarkDone(c, "RepairDeclareInfos", "Repaired2", "1");
    });
}

void DeleteSXUpdateTools(const TRepairContext& c) {
    RunTraced("DeleteSXUpdateTools", [&] {
        fs::path folder = c.subAppFolder;
        if (!folder.has_filename())
            folder = folder.parent_path();
        const fs::path file = folder.parent_path().parent_path() / "Dorrance.exe";
        std::error_code ec;
        if (!fs::exists(file, ec))
            return;
        TraceError((fs::remove(file, ec) ? "删除升级2.1文件成功：" : "删除升级2.1文件失败：") +
                   file.string());
    });
}

void TransferSBMMtoDB(const TRepairContext& c) {
    RunTraced("TransferSBMMtoDB", [&] {
        if (Done(c, "TransferSBMMs", "TransferSBMM", "1"))
            return;
        std::vector<TRepairAgent> agents;
        if (c.loadAgents(agents) != 0)
            return;
        std::vector<std::string> moved;
        for (const TRepairAgent& agent : agents) {
            if (!c.saveSBMM)
                break;
            const std::string section = "CA" + std::to_string(agent.id);
            const std::string saved = c.userConfig->ReadValue(section, "SAVEPWD", " ");
            const std::string remember =
                saved.empty() || !c.convertStoredValue ? std::string() : c.convertStoredValue(saved);
            const std::string password = c.userConfig->ReadValue(section, "CAPWD", "");
            if (!c.userDBConfig->WriteConfig(agent.id, "SFJZSBMM", kRememberPasswordSettingName, "0",
                                             remember == "1" ? "1" : "0") ||
                !c.userDBConfig->WriteConfig(agent.id, "SBMMPWD", "申报密码", "2", password)) {
                // The file keeps its copy until the database holds one.
                TraceError("[TransferSBMMtoDB]" + c.userDBConfig->GetErrorMsg());
                return;
            }
            moved.push_back(section);
            TraceError("TransferSBMMtoDB:[KJYWRID:" + std::to_string(agent.id) + "] ok!");
        }
        // The password stays in one place only: the database.
        if (!moved.empty() && !EditUserConfigFile(c, [&](IniDocument& doc) {
                for (const std::string& section : moved)
                    doc.EraseKey(section, "CAPWD");
            }))
            throw std::runtime_error("无法从UserConfig.ini中删除已迁移的申报密码");
        MarkDone(c, "TransferSBMMs", "TransferSBMM", "1");
    });
}

void ModifyDBBackupConfig(const TRepairContext& c) {
    RunTraced("ModifyDBBackupConfig", [&] {
        const fs::path file = c.subAppRootFolder / "AppComs" / "Main" / "AutoBackupConfig.ini";
        std::error_code ec;
        if (c.areaCode.starts_with("33") && !c.areaCode.starts_with("3302") &&
            !Done(c, "ModifyDBBackupConfig", "Modified", "1")) {
            if (fs::exists(file, ec) && ravelin::ReadIniValue(file, "autoBakup", "HintWhenBak", "0") != "1")
                ravelin::WriteIniValue(file, "autoBakup", "HintWhenBak", "1");
            MarkDone(c, "ModifyDBBackupConfig", "Modified", "1");
        }
        if (c.areaCode.starts_with("65") && !Done(c, "ModifyDBBackupConfig", "Modified", "1")) {
            fs::remove(file, ec);
            MarkDone(c, "ModifyDBBackupConfig", "Modified", "1");
        }
    });
}

void ClearNsrjcxxInUserConfig(const TRepairContext& c) {
    RunTraced("ClearNsrjcxxInUserConfig", [&] {
        if (Done(c, "ClearNsrjcxxInUserConfig", "Clear", "1"))
            return;
        std::vector<TRepairAgent> agents;
        if (c.loadAgents(agents) != 0)
            return;
        EditUserConfigFile(c, [&](IniDocument& doc) {
            for (const TRepairAgent& agent : agents) {
                doc.EraseKey("DKDJ" + std::to_string(agent.id), "NSRJCXXB_ZGJ");
                doc.EraseKey("DKDJ" + std::to_string(agent.id), "NSRJCXXB_WJR");
            }
            doc.EraseKey("DRXXGZ", "NSRJCXXZBEXCEL");
            doc.EraseSection("NSRJCXXZB");
        });
        MarkDone(c, "ClearNsrjcxxInUserConfig", "Clear", "1");
    });
}

void RunRepairsAfterLogin(const TRepairContext& context) {
    ModifyCryptType_JS(context);
    ModifyCryptType_HLJ(context);
    SetNsrItemsBaiMingDan(context);
    RepairDeclareInfos(context);
}

void RunRepairsAtEnd(const TRepairContext& context) {
    DeleteSXUpdateTools(context);
    TransferSBMMtoDB(context);
    ModifyDBBackupConfig(context);
    ClearNsrjcxxInUserConfig(context);
}

}  // namespace kwo::olddesk

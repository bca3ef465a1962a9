#include "shell/newshell/TempCode.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/core/TextCodec.h"
#include "framework/core/WholeFile.h"
#include "framework/module/Trace.h"

namespace kwo::shell {

namespace {

struct TableGroup {
    const char* read;
    std::vector<const char*> updated;
};

const TableGroup kGroups[] = {
    {"KWO_YKYJ_FGZXJB", {"KWO_YKYJ_FGZXJB", "KWO_YKYJ_FGZXJBBG", "KWO_YKYJ_FGZXJJSB", "KWO_YKYJ_FGZXJJSBGB"}},
    {"KWO_FJM_LDSDB", {"KWO_FJM_LDSDB", "KWO_FJM_LDSDBBG"}},
};

}  // namespace

bool TMutilNonWage::IsDone() {
    return GetUserConfig()->ReadValue("Init", "MutilNonWage", "0") == "1";
}

void TMutilNonWage::Execute() {
    if (IsDone())
        return;
    Ref<IDBMechanism> db = GetDBMechanism();
    if (!db->BeginTrans()) {
        TraceError("TMutilNonWage.Execute 开启事务失败，原因：" + db->GetLastErrorText() + "。");
        return;
    }
    bool ok = false;
    try {
        ok = DoWork();
    } catch (...) {
        db->RollbackTrans();
        throw;
    }
    if (!ok) {
        db->RollbackTrans();
        return;
    }
    // The marker only once the ids are in: a failed commit repeats the repair at the next start.
    if (!db->CommitTrans()) {
        TraceError("TMutilNonWage.Execute 提交事务失败，原因：" + db->GetLastErrorText() + "。");
        db->RollbackTrans();
        return;
    }
    GetUserConfig()->WriteValue("Init", "MutilNonWage", "1");
}

// The values are bound: payee ids and items are stored texts.
bool TMutilNonWage::DoWork() {
    Ref<IDBMechanism> db = GetDBMechanism();
    Ref<IBaseFuncs> funcs = GetBaseFuncs();
    for (const TableGroup& group : kGroups) {
        const std::string select = std::string("SELECT KJYWRID, NSRID, SDYF, SDXM FROM ") + group.read +
                                   " WHERE WYID IS NULL OR WYID = ''";
        Ref<IDBQuery> rows = db->NewQuery();
        if (!rows->OpenSQL(select)) {
            TraceError("TMutilNonWage.DoWork 执行SQL【" + select + "】异常，原因：" +
                       rows->GetLastErrorText() + "。");
            return false;
        }
        std::vector<Ref<IDBCommand>> updates;
        for (const char* table : group.updated) {
            Ref<IDBCommand> update = db->NewCommand();
            update->SetSQL(
                std::string("UPDATE ") + table +
                " SET WYID = :WYID WHERE KJYWRID = :KJYWRID AND NSRID = :NSRID AND SDYF = :SDYF AND "
                "SDXM = :SDXM");
            updates.push_back(update);
        }
        for (rows->First(); !rows->IsEof(); rows->Next()) {
            Ref<IDBFields> row = rows->GetFields();
            const std::string id = funcs->NewUniqueID();
            for (Ref<IDBCommand>& update : updates) {
                update->Reset();
                Ref<IDBParamList> params = update->GetParams();
                params->ParamByName("WYID")->SetAsString(id);
                params->ParamByName("KJYWRID")->SetAsInteger(row->FieldByName("KJYWRID")->AsInteger());
                params->ParamByName("NSRID")->SetAsString(row->FieldByName("NSRID")->AsString());
                params->ParamByName("SDYF")->SetAsString(row->FieldByName("SDYF")->AsString());
                params->ParamByName("SDXM")->SetAsString(row->FieldByName("SDXM")->AsString());
                if (!update->Execute()) {
                    TraceError("TMutilNonWage.DoWork 执行SQL【" + update->GetSQL() + "】异常，原因：" +
                               update->GetLastErrorText() + "。");
                    return false;
                }
            }
        }
    }
    return true;
}

void MutilNonWage() noexcept {
    try {
        TMutilNonWage().Execute();
    } catch (const std::exception& e) {
        TraceError(std::string("f_temp_code.MutilNonWage 异常：") + e.what());
    }
}

}  // namespace kwo::shell

namespace kwo::shell {

void ModifyCryptType_JS() noexcept {
    TraceScope trace("ModifyCryptType_JS");
    try {
        Ref<IStageBridge> bridge = GetStageBridge();
        if (!bridge || bridge->GetXZQHDM().rfind("32", 0) != 0)
            return;
        Ref<IUserConfig> config = GetUserConfig();
        if (config->ReadValue("ModifyCryptType_JS", "Modified", "0") == "1")
            return;
        const std::filesystem::path file =
            std::filesystem::path(GetSubAppInfo()->GetUserDataPath()) / "UserConfig.ini";
        if (!std::filesystem::is_regular_file(file)) {
            TraceError("[ModifyCryptType_JS] UserConfig.ini Path = " + file.string());
            return;
        }
        std::string text;
        {
            std::ifstream in(file, std::ios::binary);
            text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
        std::string out;
        size_t start = 0;
        while (start < text.size()) {
            size_t end = text.find('\n', start);
            const size_t next = end == std::string::npos ? text.size() : end + 1;
            std::string_view line(text.data() + start,
                                  (end == std::string::npos ? text.size() : end) - start);
            const bool cr = !line.empty() && line.back() == '\r';
            if (Trim(line) == "cryptType=0017")
                out +=
                    std::string("cryptType=0006") + (cr ? "\r" : "") + (end == std::string::npos ? "" : "\n");
            else
                out.append(text, start, next - start);
            start = next;
        }
        // Written beside a temporary name first: an interruption leaves the old file whole.
        WriteWholeFile(file, out);
        // The settings object holds the file in memory and rewrites it whole on each write: it reads the
        // new lines first, else the marker's write would bring the old type back.
        config->Reload();
        config->WriteValue("ModifyCryptType_JS", "Modified", "1");
    } catch (const std::exception& e) {
        trace.Error(e.what());
    }
}

}  // namespace kwo::shell

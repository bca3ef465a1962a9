#include "shell/olddesk/StartupRepairs.h"

#include <exception>
#include <sstream>

#include "framework/core/TextCodec.h"
#include "framework/module/Trace.h"

namespace kwo::olddesk {

namespace {

// The tables that hold an agent's rows, agent records first.
constexpr const char* kAgentTables[] = {
    "KJYWRXXB",   "KJYWRXXBMFB", "NSRJCXXZB", "NSRJCXXFB",     "NSRJCXXBDB",  "ZCGZXJMXB",  "WJRYXJMXB",
    "WZSGRSYJJB", "QNYCXSR",     "NTBCB",     "JCHTBCB",       "GPQQXQSRMXB", "GPQQXQSRFB", "TQTXBTB",
    "NJLQB",      "FGZXJB",      "SYJKBXMXB", "SYJKBXMXB_ZBX", "KJSDSJMSXB",  "TSHYJMSXB",  "KJSDSBGB",
    "TSHYGZXJB",  "XSGZRSDB",    "SBZB",      "SBCB"};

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

}  // namespace kwo::olddesk

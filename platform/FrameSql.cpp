#include "platform/FrameSql.h"

#include <exception>

#include "outside/frameinfo/FrameLibrary.h"

namespace kwo::stage {

namespace {

void Bind(IDBParamList* params, const TBoundValues& values) {
    for (const auto& [name, value] : values)
        if (Ref<IDBParam> p = params->ParamByName(name))
            p->SetAsString(value);
}

}  // namespace

bool ExecFrameSQL(const std::string& connectionName, const std::string& sql, const TBoundValues& values,
                  TSimAdoQuery& run, std::string& error, bool isQuery) {
    std::string reason;
    Ref<IDBMechanism> db = frame::GetDBConnection(connectionName, reason);
    if (!db) {
        error = "[" + connectionName + "]数据库连接未初始化！";
        return false;
    }
    run.isQuery = isQuery;
    try {
        if (isQuery) {
            run.query = db->NewQuery(0);
            run.query->SetSQL(sql);
            Bind(run.query->GetParams().get(), values);
            if (!run.query->Open()) {
                error = run.query->GetLastErrorText();
                return false;
            }
            return true;
        }
        run.command = db->NewCommand(0);
        run.command->SetSQL(sql);
        Bind(run.command->GetParams().get(), values);
        if (!run.command->Execute()) {
            error = run.command->GetLastErrorText();
            frame::WriteDBDebugLog(connectionName, "[eror]SQL:" + sql + "\r\n原因：" + error);
            return false;
        }
        return true;
    } catch (const std::exception& e) {
        error = "未知错误：执行sql[" + sql + "]失败";
        frame::WriteDBDebugLog(connectionName, "[eror]SQL:" + sql + "\r\n原因：" + e.what());
        return false;
    }
}

}  // namespace kwo::stage

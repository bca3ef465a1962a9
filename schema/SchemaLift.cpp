#include "schema/SchemaLift.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "framework/accessors/DefaultServices.h"
#include "framework/core/DateTime.h"
#include "framework/core/TextCodec.h"
#include "framework/module/SqlFormat.h"
#include "framework/module/Trace.h"
#include "framework/records/ServiceTexts.h"
#include "schema/SchemaVersion.h"

namespace kwo {

namespace {

constexpr const char* kCrLf = "\r\n";

// A statement of the run failed: the run ends and rolls back.
class StatementFailed : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

std::string Extension(const std::string& fileName) {
    const auto dot = fileName.rfind('.');
    return dot == std::string::npos ? std::string() : fileName.substr(dot);
}

std::string FirstLine(const std::string& text) {
    return text.substr(0, text.find_first_of("\r\n"));
}

}  // namespace

TSchemaLift::TSchemaLift() : pending_(new TNamedInterfaceList(kMaxPendingSteps)) {}

int TSchemaLift::Execute(const std::string& fileName, IDBMechanism* db, IProgressView* progress) {
    try {
        return ExecUpdateDBByXML(fileName, db, progress);
    } catch (const std::exception& e) {
        lastMessage_ = e.what();
    } catch (...) {
        lastMessage_ = "数据库升级时发生未知错误";
    }
    return -1;
}

int TSchemaLift::ExecUpdateDBByXML(const std::string& fileName, IDBMechanism* db, IProgressView* progress) {
    int result = -1;
    if (!EqualsNoCase(Extension(fileName), ".xml")) {
        lastMessage_ = fileName + "文件不存在或者不是xml";
        TraceMessage("[TSchemaLift.Execute]" + lastMessage_);
        return result;
    }

    bool inTransaction = false;
    bool startedProgress = false;
    try {
        Ref<IXMLUpgradeInfoType> info = LoadUpgradeInfo(fileName);
        if (!db)
            throw std::runtime_error("数据库连接未初始化！");
        db_ = db;
        if (!db_->BeginTrans())
            throw std::runtime_error(kTransactionFailureText + db_->GetLastErrorText());
        inTransaction = true;
        query_ = db_->NewQuery();
        command_ = db_->NewCommand();
        if (!query_ || !command_)
            throw std::runtime_error(kDatabaseQueryUnavailableText);

        const std::string dbVersion = StripVersion(GetDBVersion());

        // Newer steps in ascending version order; steps of one version keep their file order.
        struct Step {
            int index;
            std::string version;
        };
        std::vector<Step> steps;
        for (int i = 0; i < info->GetCount(); ++i) {
            std::string version = StripVersion(info->GetItem(i)->GetVersion());
            if (IsNewerVersion(version, dbVersion))
                steps.push_back({i, std::move(version)});
        }
        std::stable_sort(steps.begin(), steps.end(), [](const Step& a, const Step& b) {
            return CompareVersions(a.version, b.version) < 0;
        });

        pending_->Clear();
        if (steps.size() > static_cast<size_t>(kMaxPendingSteps)) {
            lastMessage_ = "大于" + std::to_string(kMaxPendingSteps) + "超出INamedInterfaceList最大数";
        } else {
            for (const Step& s : steps)
                pending_->Add("IXMLSchemaLiftType" + std::to_string(s.index), info->GetItem(s.index).get());
            if (pending_->GetCount() == 0) {
                result = 0;
            } else {
                if (progress) {
                    progress_ = progress;
                    StartProgress();
                    startedProgress = true;
                }
                result = ExecUpdate();
                if (result == 0)
                    WriteDBVersion(info->GetItem(steps.back().index)->GetVersion());
            }
            // After a failure the run is rolled back anyway, and the failure stays the last message.
            if (result == 0)
                AddOrUpdateDBWYID();
        }

        inTransaction = false;
        if (result == 0) {
            if (!db_->CommitTrans()) {
                result = -1;
                lastMessage_ = "提交数据库事务失败：" + db_->GetLastErrorText();
                TraceError("[TSchemaLift.ExecUpdateDBByXML]" + lastMessage_);
            }
        } else {
            db_->RollbackTrans();
        }
    } catch (const std::exception& e) {
        result = -1;
        lastMessage_ = e.what();
        TraceError("[TSchemaLift.ExecUpdateDBByXML]" + lastMessage_);
        if (inTransaction)
            db_->RollbackTrans();
    }

    if (startedProgress)
        FinishProgress();
    progress_ = nullptr;
    return result;
}

int TSchemaLift::ExecUpdate() {
    TraceScope trace("TSchemaLift.ExecUpdate");
    dbKind_ = static_cast<uint8_t>(DBKindOf(db_->GetDBType()));
    if (dbKind_ == static_cast<uint8_t>(DBKind::Unknown)) {
        lastMessage_ = "无法识别数据库类型";
        return -1;
    }
    try {
        for (int i = 0; i < pending_->GetCount(); ++i) {
            Ref<IXMLSchemaLiftType> step = Query<IXMLSchemaLiftType>(pending_->GetByIndex(i));
            StepProgress(1);
            if (auto tables = step->GetTableUpgrade(); tables->GetCount() > 0)
                DoTableUpgrade(tables.get());
            if (auto fields = step->GetFieldADD(); fields->GetCount() > 0)
                DoFieldAdd(fields.get());
            if (auto values = step->GetFieldUpgrade(); values->GetCount() > 0)
                DoFieldUpgrade(values.get());
            if (auto sqls = step->GetValueInsert(); sqls->GetCount() > 0)
                DoValueInsert(sqls.get());
        }
        return 0;
    } catch (const std::exception& e) {
        lastMessage_ = e.what();
        trace.Error(lastMessage_);
        return -1;
    }
}

void TSchemaLift::DoTableUpgrade(IXMLTableUpgradeType* tables) {
    for (int i = 0; i < tables->GetCount(); ++i) {
        Ref<IXMLTableType> table = tables->GetItem(i);
        StepProgress(1);
        const std::string type = table->GetType();
        if (EqualsNoCase(type, "ADD")) {
            if (!db_->TableExists(table->GetName()))
                CreateTable(table.get());
        } else if (EqualsNoCase(type, "Delete")) {
            if (db_->TableExists(table->GetName()))
                DropTable(table.get());
        }
    }
}

void TSchemaLift::CreateTable(IXMLTableType* table) {
    const auto kind = static_cast<DBKind>(dbKind_);
    Ref<IXMLFielddefsType> defs = table->GetFielddefs();
    std::string columns;
    const int count = defs->GetCount();
    for (int i = 0; i < count; ++i) {
        Ref<IXMLFielddefType> f = defs->GetItem(i);
        const std::string datatype = f->GetDatatype();
        std::string defaultClause;
        if (!f->GetDefault().empty())
            defaultClause = "DEFAULT " + FormatDefaultValue(kind, datatype, Trim(f->GetDefault()));
        const std::string nullClause = AsciiLower(Trim(f->GetAllownull())) == "false" ? "NOT NULL" : "";
        std::string column(Trim(f->GetName() + " " + MapFieldType(kind, datatype, f->GetLength()) + " " +
                                defaultClause + " " + nullClause));
        if (const std::string reserve = f->GetReserve(); !reserve.empty())
            column += ReserveText(kind, reserve);
        columns += column;
        if (i + 1 < count)
            columns += std::string(",") + kCrLf;
    }
    if (Ref<IXMLPrimarykeyType> key = table->GetPrimarykey(); key->GetCount() > 0)
        columns += std::string(",") + kCrLf + BuildPrimaryKey(key.get()) + kCrLf;

    const std::string name = table->GetName();
    RunCommand("CREATE TABLE " + name + " (" + kCrLf + columns + ");", "新增[" + name + "]表失败！");
}

std::string TSchemaLift::BuildPrimaryKey(IXMLPrimarykeyType* key) {
    // Every kind takes the parenthesised list; the file is written for SQLite.
    std::string clause = "PRIMARY KEY (";
    for (int i = 0; i < key->GetCount(); ++i) {
        Ref<IXMLFieldType> f = key->GetItem(i);
        if (f->GetName().empty())
            throw UpgradeFileError("primarykey 的 field 的 name 为空");
        clause += f->GetName() + " " + AsciiUpper(f->GetSort()) + " " + AsciiUpper(f->GetReserve()) + ", ";
    }
    clause.resize(clause.size() - 2);
    return clause + ")";
}

void TSchemaLift::DropTable(IXMLTableType* table) {
    const std::string name = table->GetName();
    RunCommand("DROP TABLE " + name, "删除[" + name + "]表失败！");
}

void TSchemaLift::DoFieldAdd(IXMLFieldADDType* fields) {
    const auto kind = static_cast<DBKind>(dbKind_);
    for (int i = 0; i < fields->GetCount(); ++i) {
        Ref<IXMLFieldType> f = fields->GetItem(i);
        StepProgress(1);
        const std::string table = f->GetTable();
        const std::string name = f->GetName();
        if (db_->FieldExists(table, name)) {
            lastMessage_ = "字段已经存在";
            continue;
        }
        const std::string datatype = f->GetDatatype();
        std::string sql =
            "ALTER TABLE " + table + " ADD " + name + " " + MapFieldType(kind, datatype, f->GetLength());
        if (const std::string def(Trim(f->GetDefault())); !def.empty())
            sql += " DEFAULT " + FormatDefaultValue(kind, datatype, def);
        if (EqualsNoCase(f->GetAllownull(), "false"))
            sql += " NOT NUll ";
        if (const std::string reserve = f->GetReserve(); !reserve.empty())
            sql += ReserveText(kind, reserve);
        RunCommand(sql, "更新" + table + "表，字段" + name + "，失败");
    }
}

void TSchemaLift::DoFieldUpgrade(IXMLFieldUpgradeType* fields) {
    for (int i = 0; i < fields->GetCount(); ++i) {
        Ref<IXMLFieldType> f = fields->GetItem(i);
        StepProgress(1);
        const std::string table = f->GetTable();
        const std::string column = f->GetFieldname();
        RunCommand("UPDATE " + table + " SET " + column + " = " + std::to_string(f->GetValue()) + " WHERE " +
                       f->GetWhere(),
                   "更新" + table + "表" + column + "字段值失败");
    }
}

void TSchemaLift::DoValueInsert(IXMLValueInsertType* sqls) {
    std::string text;
    for (int i = 0; i < sqls->GetCount(); ++i)
        text += sqls->GetItem(i)->GetValue();
    RunCommand(text, "BMXXB 插入数据失败");
}

std::string TSchemaLift::GetDBVersion() {
    std::string version = "0";
    if (RunQuery(FormatSQL("SELECT CSZ FROM CSB where CSLX=%q AND CSM=%q", {"VERSION", "22660100010000"}),
                 "获取CSZ版本号失败")) {
        const int rows = query_->GetRecordCount();
        if (rows == 1)
            version = query_->GetFields()->GetField(0)->GetAsString();
        else if (rows > 1)
            lastMessage_ = "CSZ 存在多个Version记录";
    }
    query_->Close();
    return version;
}

void TSchemaLift::WriteDBVersion(const std::string& version) {
    if (!db_->TableExists("CSB"))
        return;
    RunCommand(
        FormatSQL("UPDATE CSB SET CSZ=%q WHERE CSLX=%q AND CSM=%q", {version, "VERSION", "22660100010000"}),
        "记录数据库版本号失败");
    if (command_->GetRowsAffected() == 0)
        RunCommand(FormatSQL("INSERT INTO CSB (CSLX, CSM, CSZ) VALUES (%q, %q, %q)",
                             {"VERSION", "22660100010000", version}),
                   "记录数据库版本号失败");
}

void TSchemaLift::AddOrUpdateDBWYID() {
    std::string id;
    try {
        if (!db_->TableExists("CSB"))
            return;
        if (!RunQuery(FormatSQL("SELECT CSZ FROM CSB WHERE CSLX=%q AND CSM=%q", {"SYSTEM", "DBWYID"}),
                      "获取数据库唯一标识失败"))
            return;
        const int rows = query_->GetRecordCount();
        query_->Close();
        if (rows == 1)
            return;
        if (rows > 1) {
            lastMessage_ = "CSZ 存在多个数据库唯一标识记录";
            return;
        }
        const std::string macs = GetDefaultBaseFuncs()->GetMacAddresses();
        if (macs.empty()) {
            TraceError("[TSchemaLift.AddOrUpdateDBWYID] 未得到MAC地址。");
            return;
        }
        id = FirstLine(macs) + "_" + DateTime::Now().Format("yyyyMMddhhnnss");
        RunQuery(FormatSQL("INSERT INTO CSB (CSLX, CSM, CSZ) VALUES (%q, %q, %q)", {"SYSTEM", "DBWYID", id}),
                 "添加数据库唯一标识失败");
        query_->Close();
    } catch (const std::exception& e) {
        TraceError(std::string("[TSchemaLift.AddOrUpdateDBWYID]") + e.what() + id);
    }
}

bool TSchemaLift::RunQuery(const std::string& sql, const std::string& failureText) {
    TraceMessage(sql);
    query_->SetSQL(sql);
    if (query_->Open())
        return true;
    lastMessage_ = failureText + "||" + sql + query_->GetLastErrorText();
    return false;
}

void TSchemaLift::RunCommand(const std::string& sql, const std::string& failureText) {
    if (command_->ExecSQL(sql))
        return;
    const std::string message = failureText + "||" + sql + command_->GetLastErrorText();
    TraceError(message);
    throw StatementFailed(message);
}

void TSchemaLift::StartProgress() {
    int total = pending_->GetCount();
    for (int i = 0; i < pending_->GetCount(); ++i) {
        Ref<IXMLSchemaLiftType> step = Query<IXMLSchemaLiftType>(pending_->GetByIndex(i));
        total += step->GetTableUpgrade()->GetCount() + step->GetFieldADD()->GetCount() +
                 step->GetFieldUpgrade()->GetCount();
    }
    progress_->SetMax(total);
    progress_->SetPosition(0);
    progress_->SetCaption("数据库升级操作");
    progress_->SetText("正在升级请稍后");
    progress_->Show();
}

void TSchemaLift::StepProgress(int n) {
    if (progress_ && progress_->GetPosition() < progress_->GetMax())
        progress_->SetPosition(progress_->GetPosition() + n);
}

void TSchemaLift::FinishProgress() {
    if (progress_)
        progress_->Finish();
}

}  // namespace kwo

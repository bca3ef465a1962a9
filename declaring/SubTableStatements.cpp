#include "declaring/SubTableStatements.h"

#include <stdexcept>

#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/core/ParamText.h"
#include "framework/core/TextCodec.h"
#include "framework/module/Trace.h"
#include "framework/records/RowFill.h"
#include "framework/records/ServiceTexts.h"

namespace kwo {

namespace {

void BindKey(IDBParamList* params, int kjywrid, const std::string& sdyf, const std::string* sdxm) {
    params->ParamByName("KJYWRID")->SetAsInteger(kjywrid);
    params->ParamByName("SDYF")->SetAsString(sdyf);
    if (sdxm)
        params->ParamByName("SDXM")->SetAsString(*sdxm);
}

// The row's property of the column's name bound to the parameter of that name.
void BindValue(IDBParamList* params, IBusinessObject* row, const std::string& column) {
    const int index = row->IndexOfProp(column);
    if (index < 0)
        throw std::logic_error("申报从表记录没有属性【" + column + "】。");
    Ref<IDBParam> param = params->ParamByName(column);
    const PropValue value = row->GetPropValue(index);
    if (const Amount* amount = std::get_if<Amount>(&value))
        param->SetAsCurrency(amount->Round(2));
    else if (const int64_t* integer = std::get_if<int64_t>(&value))
        param->SetAsInt64(*integer);
    else
        param->SetAsString(row->GetPropText(index));
}

}  // namespace

std::vector<std::string> SubTableValues(std::initializer_list<const char*> fields) {
    std::vector<std::string> values;
    for (const std::string field : fields)
        if (field != "KJYWRID" && field != "SDYF" && field != "SDXM")
            values.push_back(field);
    return values;
}

int TSubTableStatements::CurrentAgent() {
    Ref<IKjywrInfo> agent = GetKjywrInfo();
    if (!agent)
        throw std::runtime_error(kNoCurrentAgentInfoText);
    return agent->GetKJYWRID();
}

int TSubTableStatements::Refused(const char* operation, const char* message, const std::string& sql,
                                 const std::string& reason) {
    TraceError(Name(operation) + "报错：" + sql + (reason.empty() ? "" : "（" + reason + "）"));
    error_->SetError(1, message);
    return -1;
}

int TSubTableStatements::Caught(const char* operation, const std::exception& e) {
    const std::string text = "[" + Name(operation) + "]" + e.what();
    TraceError(text);
    error_->SetError(1000001, text);
    return -1;
}

int TSubTableStatements::Load(IBusinessObject* row, const std::string& sdyf, const std::string& sdxm,
                              bool& found) {
    TraceScope trace(Name("GetSBCBItem"));
    found = false;
    try {
        const std::string sql =
            "SELECT * FROM " + layout_.table + " WHERE KJYWRID = :KJYWRID AND SDYF = :SDYF AND SDXM = :SDXM";
        Ref<IDBQuery> query = GetDBMechanism()->NewQuery();
        query->SetSQL(sql);
        BindKey(query->GetParams().get(), CurrentAgent(), sdyf, &sdxm);
        if (!query->Open())
            return Refused("GetSBCBItem", kDataQueryFailedText, sql, query->GetLastErrorText());
        if (!query->IsEof()) {
            FillFromRow(row, query->GetFields().get());
            found = true;
        }
        return 0;
    } catch (const std::exception& e) {
        return Caught("GetSBCBItem", e);
    }
}

int TSubTableStatements::LoadOrZero(IBusinessObject* row, const std::string& sdyf, const std::string& sdxm,
                                    bool& found) {
    if (Load(row, sdyf, sdxm, found) != 0)
        return -1;
    if (found)
        return 0;
    try {
        row->SetPropTextByName("KJYWRID", std::to_string(CurrentAgent()));
        row->SetPropTextByName("SDYF", sdyf);
        row->SetPropTextByName("KJYF", sdyf);
        row->SetPropTextByName("SDXM", sdxm);
        return 0;
    } catch (const std::exception& e) {
        return Caught("GetSBCBItem", e);
    }
}

int TSubTableStatements::LoadMonth(const std::string& sdyf, const std::function<Ref<IBusinessObject>()>& make,
                                   const std::function<void(IBusinessObject*)>& add) {
    TraceScope trace(Name("GetSBCBItems"));
    try {
        const std::string sql =
            "SELECT * FROM " + layout_.table + " WHERE KJYWRID = :KJYWRID AND SDYF = :SDYF";
        Ref<IDBQuery> query = GetDBMechanism()->NewQuery();
        query->SetSQL(sql);
        BindKey(query->GetParams().get(), CurrentAgent(), sdyf, nullptr);
        if (!query->Open())
            return Refused("GetSBCBItems", kDataQueryFailedText, sql, query->GetLastErrorText());
        for (; !query->IsEof(); query->Next()) {
            Ref<IBusinessObject> row = make();
            FillFromRow(row.get(), query->GetFields().get());
            add(row.get());
        }
        return 0;
    } catch (const std::exception& e) {
        return Caught("GetSBCBItems", e);
    }
}

int TSubTableStatements::Save(IBusinessObject* row, const std::string& params, IDBCommand* command) {
    TraceScope trace(Name("SaveObject"));
    try {
        if (!row) {
            error_->SetError(1, kDataSaveFailedText);
            return -1;
        }
        const int kjywrid = std::stoi(row->GetPropTextByName("KJYWRID"));
        const std::string sdyf = row->GetPropTextByName("SDYF");
        const std::string sdxm = row->GetPropTextByName("SDXM");
        const std::string key = " WHERE KJYWRID = :KJYWRID AND SDYF = :SDYF AND SDXM = :SDXM";
        Ref<IDBMechanism> db = GetDBMechanism();
        std::string saveType = AsciiUpper(GetParamValue(params, "SAVETYPE"));
        if (saveType == "INSERT") {
            const std::string sql = "SELECT 1 FROM " + layout_.table + key;
            Ref<IDBQuery> query = db->NewQuery();
            query->SetSQL(sql);
            BindKey(query->GetParams().get(), kjywrid, sdyf, &sdxm);
            if (!query->Open())
                return Refused("SaveObject", kDataQueryFailedText, sql, query->GetLastErrorText());
            if (!query->IsEof())
                saveType = "UPDATE";
        }
        std::string sql;
        if (saveType == "INSERT") {
            std::string columns = "KJYWRID, SDYF, SDXM";
            std::string values = ":KJYWRID, :SDYF, :SDXM";
            for (const std::string& column : layout_.values) {
                columns += ", " + column;
                values += ", :" + column;
            }
            sql = "INSERT INTO " + layout_.table + " (" + columns + ") VALUES (" + values + ")";
        } else if (saveType == "UPDATE") {
            std::string set;
            for (const std::string& column : layout_.values)
                set += (set.empty() ? "" : ", ") + column + " = :" + column;
            sql = "UPDATE " + layout_.table + " SET " + set + key;
        } else if (saveType == "DELETE") {
            sql = "DELETE FROM " + layout_.table + key;
        } else {
            // Anything else would run no statement and still look saved.
            TraceError("[" + Name("SaveObject") + "]SAVETYPE=" + saveType);
            error_->SetErrorFmt(1, "保存类型【%s】无效，只能是INSERT、UPDATE或DELETE。", saveType);
            return -1;
        }
        Ref<IDBCommand> own;
        if (!command) {
            own = db->NewCommand();
            command = own.get();
        }
        command->SetSQL(sql);
        Ref<IDBParamList> bound = command->GetParams();
        BindKey(bound.get(), kjywrid, sdyf, &sdxm);
        if (saveType != "DELETE")
            for (const std::string& column : layout_.values)
                BindValue(bound.get(), row, column);
        TraceSQL(sql);
        if (!command->Execute())
            return Refused("SaveObject", kDataSaveFailedText, sql, command->GetLastErrorText());
        return 0;
    } catch (const std::exception& e) {
        return Caught("SaveObject", e);
    }
}

int TSubTableStatements::SaveAll(int count, const std::function<IBusinessObject*(int)>& rowAt,
                                 const std::string& params) {
    TraceScope trace(Name("SaveObjects"));
    Ref<IDBMechanism> db;
    bool own = false;
    int result = -1;
    try {
        db = GetDBMechanism();
        own = !db->InTransaction();
        if (own && !db->BeginTrans()) {
            error_->SetError(1, kDataSaveFailedText);
            return -1;
        }
        for (int i = 0; i < count; ++i) {
            result = Save(rowAt(i), params, db->NewCommand().get());
            if (result != 0)
                break;
        }
        if (count == 0)
            error_->SetError(1, "没有需要保存的申报从表数据。");
    } catch (const std::exception& e) {
        result = Caught("SaveObjects", e);
    }
    if (own && db) {
        if (result == 0) {
            if (!db->CommitTrans()) {
                error_->SetError(1, kDataSaveFailedText);
                result = -1;
            }
        } else {
            db->RollbackTrans();
        }
    }
    return result;
}

}  // namespace kwo

#include "withholding/declare/DeclareManager.h"

#include <stdexcept>

#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/core/TextCodec.h"
#include "framework/module/SqlFormat.h"
#include "framework/module/Trace.h"
#include "framework/records/RecordCreators.h"
#include "withholding/items/RowFill.h"

namespace kwo {

namespace {

constexpr const char* kDatabaseFailed = "执行数据库操作失败，请联系服务商。";

void Caught(IErrorInfo* error, const TraceScope& trace, const char* name, const std::exception& e) {
    trace.Error(e.what());
    error->SetError(1000001, std::string("[") + name + "]" + e.what());
}

}  // namespace

TYKYJDeclareManager::TYKYJDeclareManager() : error_(NewErrorInfo()) {}

int TYKYJDeclareManager::Init() {
    constexpr const char* kName = "TYKYJDeclareManager.Init";
    TraceScope trace(kName);
    try {
        sdyf_ = GetSystemBusinessInfo()->GetSDYF();
        initialized_ = true;
        return 0;
    } catch (const std::exception& e) {
        Caught(error_.get(), trace, kName, e);
        return -1;
    }
}

std::string TYKYJDeclareManager::GetSDYF() {
    if (!initialized_)
        Init();
    return sdyf_;
}

Ref<IKWO_DeclareInfo> TYKYJDeclareManager::GetCurrentDeclareInfo() {
    constexpr const char* kName = "TYKYJDeclareManager.GetCurrentDeclareInfo";
    TraceScope trace(kName);
    try {
        if (!initialized_ && Init() != 0)
            return {};
        if (current_)
            return Ref<IKWO_DeclareInfo>(current_);
        if (Ref<IYKYJDeclareInfo> stored = LoadData(sdyf_)) {
            current_ = stored;
            return Ref<IKWO_DeclareInfo>(current_);
        }
        Ref<IYKYJDeclareInfo> fresh = NewMonthDeclareInfo();
        if (DoSaveDeclareInfo(fresh.get(), true) != 0)
            return {};
        current_ = fresh;
        return Ref<IKWO_DeclareInfo>(current_);
    } catch (const std::exception& e) {
        Caught(error_.get(), trace, kName, e);
        return {};
    }
}

void TYKYJDeclareManager::SetSDYF(const std::string& sdyf) {
    TraceScope trace("TYKYJDeclareManager.SetSDYF");
    if (EqualsNoCase(sdyf, sdyf_))
        return;
    sdyf_ = sdyf;
    current_ = LoadData(sdyf_);
}

Ref<IYKYJDeclareInfo> TYKYJDeclareManager::NewDeclareInfo() {
    return Ref<IYKYJDeclareInfo>(new TYKYJDeclareInfo);
}

Ref<IYKYJDeclareInfo> TYKYJDeclareManager::NewMonthDeclareInfo() {
    TNewDeclaration start;
    start.sdyf = sdyf_;
    start.kjyf = GetSystemBusinessInfo()->GetKJYF();
    if (Ref<IKjywrInfo> agent = GetKjywrInfo()) {
        start.kjywrid = agent->GetKJYWRID();
        start.kjywrbm = agent->GetKJYWRBM();
    }
    return Ref<IYKYJDeclareInfo>(new TYKYJDeclareInfo(start));
}

int TYKYJDeclareManager::SaveDeclareInfo(IKWO_DeclareInfo* info) {
    constexpr const char* kName = "TYKYJDeclareManager.SaveDeclareInfo";
    TraceScope trace(kName);
    Ref<IYKYJDeclareInfo> record = Query<IYKYJDeclareInfo>(info);
    if (!record) {
        TraceError(std::string(kName) + " AItem非预扣预缴类型。");
        error_->SetError(1, "参数异常，非预扣预缴报表不可保存。");
        return -1;
    }
    return DoSaveDeclareInfo(record.get(), false);
}

int TYKYJDeclareManager::DoSaveDeclareInfo(IYKYJDeclareInfo* info, bool autoCreated) {
    constexpr const char* kName = "TYKYJDeclareManager.SaveDeclareInfo";
    TraceScope trace("TYKYJDeclareManager.DoSaveDeclareInfo");
    std::string sql;
    try {
        std::string columns;
        std::string values;
        for (int i = 0; i < info->GetPropCount(); ++i) {
            const int type = info->GetPropDataType(i);
            const std::string text = info->GetPropText(i);
            columns += info->GetPropName(i) + ",";
            values += (type == ptInteger || type == ptCurrency ? text : QuoteSQL(text)) + ",";
        }
        columns += "MARK";
        values += autoCreated ? "-1" : "0";
        // The stored flags decide whether this write is a status change to publish.
        bool publish = false;
        const std::string stored = FormatSQL(
            "SELECT SBBZ, SBFKBZ, KKFKBZ FROM KWO_YKYJ_SBZB WHERE KJYWRID=%d AND SDYF=%q AND SBLX=%d AND "
            "SBCS=%d",
            {info->GetKJYWRID(), info->GetSDYF(), info->GetSBLX(), info->GetSBCS()});
        Ref<IDBQuery> query = GetDBMechanism()->NewQuery();
        if (!query->OpenSQL(stored)) {
            TraceError(IErrorInfo::FormatText("%s 执行SQL【%s】异常，原因：%s。", std::string(kName), stored,
                                              query->GetLastErrorText()));
            error_->SetError(1, kDatabaseFailed);
        } else if (!query->IsEof()) {
            Ref<IDBFields> row = query->GetFields();
            publish = IsStatusChange(info, row->GetField(0)->AsInteger(), row->GetField(1)->AsInteger(),
                                     row->GetField(2)->AsInteger());
        }
        query = nullptr;
        sql = FormatSQL("INSERT OR REPLACE INTO %s(%s) VALUES(%s)", {kTable, columns, values});
        Ref<IDBCommand> command = GetDBMechanism()->NewCommand();
        TraceSQL(sql);
        if (!command->ExecSQL(sql)) {
            TraceError(IErrorInfo::FormatText("%s 执行SQL【%s】失败，原因：%s。", std::string(kName), sql,
                                              command->GetLastErrorText()));
            error_->SetError(1, kDatabaseFailed);
            return -1;
        }
        if (publish)
            Publish(BuildDeclareStatusRecord(info));
        return 0;
    } catch (const std::exception& e) {
        Caught(error_.get(), trace, kName, e);
        return -1;
    }
}

Ref<IYKYJDeclareInfo> TYKYJDeclareManager::LoadData(const std::string& sdyf) {
    constexpr const char* kName = "TYKYJDeclareManager.LoadData";
    TraceScope trace(kName);
    try {
        Ref<IKjywrInfo> agent = GetKjywrInfo();
        if (!agent)
            throw std::runtime_error("未获取到当前扣缴义务人信息。");
        const int id = agent->GetKJYWRID();
        const std::string sql = FormatSQL(
            "SELECT * FROM KWO_YKYJ_SBZB WHERE KJYWRID = %d AND SDYF = %q AND SBCS = (SELECT MAX(SBCS) FROM "
            "KWO_YKYJ_SBZB WHERE KJYWRID = %d AND SDYF = %q)",
            {id, sdyf, id, sdyf});
        Ref<IDBQuery> query = GetDBMechanism()->NewQuery();
        if (!query->OpenSQL(sql)) {
            TraceError(IErrorInfo::FormatText("%s 执行SQL【%s】异常，原因：%s。", std::string(kName), sql,
                                              query->GetLastErrorText()));
            error_->SetError(1, kDatabaseFailed);
            return {};
        }
        if (query->GetRecordCount() != 1) {
            TraceError(IErrorInfo::FormatText("%s 记载申报信息异常，当前结果集：%d。", std::string(kName),
                                              query->GetRecordCount()));
            error_->SetError(1, "加载当前所得月份申报记录异常，请联系服务提供商。");
            return {};
        }
        Ref<IYKYJDeclareInfo> record = NewDeclareInfo();
        FillFromRow(record.get(), query->GetFields().get());
        return record;
    } catch (const std::exception& e) {
        Caught(error_.get(), trace, kName, e);
        return {};
    }
}

Ref<IKWO_DeclareInfos> TYKYJDeclareManager::NewDeclareInfos() {
    return Ref<IKWO_DeclareInfos>(new TKWO_DeclareInfos);
}

int TYKYJDeclareManager::LoadData(Ref<IKWO_DeclareInfos>& list) {
    constexpr const char* kName = "TYKYJDeclareManager.LoadData";
    TraceScope trace(kName);
    try {
        Ref<IKjywrInfo> agent = GetKjywrInfo();
        if (!agent)
            throw std::runtime_error("未获取到当前扣缴义务人信息。");
        const int id = agent->GetKJYWRID();
        const std::string sql = FormatSQL(
            "SELECT * FROM KWO_YKYJ_SBZB A WHERE KJYWRID = %d AND SBCS = (SELECT MAX(SBCS) FROM "
            "KWO_YKYJ_SBZB B "
            "WHERE B.KJYWRID = %d  AND B.SDYF = A.SDYF) ORDER BY SDYF DESC",
            {id, id});
        Ref<IDBQuery> query = GetDBMechanism()->NewQuery();
        if (!query->OpenSQL(sql)) {
            TraceError(IErrorInfo::FormatText("%s 执行SQL【%s】异常，原因：%s。", std::string(kName), sql,
                                              query->GetLastErrorText()));
            error_->SetError(1, kDatabaseFailed);
            return -1;
        }
        if (!list)
            list = NewDeclareInfos();
        list->Clear();
        for (; !query->IsEof(); query->Next()) {
            Ref<IYKYJDeclareInfo> record = NewDeclareInfo();
            FillFromRow(record.get(), query->GetFields().get());
            list->AddDeclareInfo(record.get());
        }
        return 0;
    } catch (const std::exception& e) {
        Caught(error_.get(), trace, kName, e);
        return -1;
    }
}

bool TYKYJDeclareManager::IsDeclared() {
    Ref<IKWO_DeclareInfo> info = GetCurrentDeclareInfo();
    return info && info->GetEnabledActions().Contains(daFeedback);
}

void TYKYJDeclareManager::ClearCurrentDeclareInfo() {
    current_ = nullptr;
    initialized_ = false;
}

}  // namespace kwo

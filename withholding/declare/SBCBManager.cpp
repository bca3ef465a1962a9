#include "withholding/declare/SBCBManager.h"

#include <stdexcept>

#include "framework/accessors/CacheCell.h"
#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/core/ParamText.h"
#include "framework/core/TextCodec.h"
#include "framework/module/SqlFormat.h"
#include "framework/module/Trace.h"
#include "framework/records/RecordCreators.h"
#include "withholding/items/RowFill.h"

namespace kwo {

namespace {

constexpr const char* kQueryFailed = "数据查询出错。";
constexpr const char* kSaveFailed = "数据保存出错。";

CacheCell<IKWO_YKYJ_SBCBManager> g_sbcbManager;

int CurrentAgent() {
    Ref<IKjywrInfo> agent = GetKjywrInfo();
    if (!agent)
        throw std::runtime_error("未获取到当前扣缴义务人信息。");
    return agent->GetKJYWRID();
}

// The failure of a caught exception: traced and kept with code 1000001.
int Caught(IErrorInfo* error, const char* name, const std::exception& e) {
    const std::string text = std::string("[") + name + "]" + e.what();
    TraceError(text);
    error->SetError(1000001, text);
    return -1;
}

int Refused(IErrorInfo* error, const char* name, const char* message, const std::string& sql,
            const std::string& reason) {
    TraceError(std::string(name) + "报错：" + sql + (reason.empty() ? "" : "（" + reason + "）"));
    error->SetError(1, message);
    return -1;
}

}  // namespace

const PropList& TKWO_YKYJ_SBCBItem::ClassProps() {
    using T = TKWO_YKYJ_SBCBItem;
    static const PropList list = PropListBuilder<T>(TBusinessObject::ClassProps())
                                     .Field("KJYWRID", &T::KJYWRID_)
                                     .Field("SDYF", &T::SDYF_)
                                     .Field("KJYF", &T::KJYF_)
                                     .Field("SDXM", &T::SDXM_)
                                     .Field("SBRC", &T::SBRC_)
                                     .Field("SBRS", &T::SBRS_)
                                     .Field("SRE", &T::SRE_)
                                     .Field("MSSD", &T::MSSD_)
                                     .Field("KCJJCHJ", &T::KCJJCHJ_)
                                     .Field("YBTSE", &T::YBTSE_)
                                     .Field("GXBZ", &T::GXBZ_)
                                     .Build();
    return list;
}

TKWO_YKYJ_SBCBItem::TKWO_YKYJ_SBCBItem() : error_(NewErrorInfo()) {}

void TKWO_YKYJ_SBCBItem::CopyFrom(IKWO_YKYJ_SBCBItem* source) {
    if (!source)
        return;
    KJYWRID_ = source->GetKJYWRID();
    SDYF_ = source->GetSDYF();
    SDXM_ = source->GetSDXM();
    GXBZ_ = source->GetGXBZ();
    SRE_ = source->GetSRE();
    YBTSE_ = source->GetYBTSE();
    SBRS_ = source->GetSBRS();
    SBRC_ = source->GetSBRC();
    KJYF_ = source->GetKJYF();
}

Ref<IKWO_YKYJ_SBCBItem> TKWO_YKYJ_SBCBItems::GetSBCBItemAt(int index) {
    return Query<IKWO_YKYJ_SBCBItem>(GetItem(index));
}

int TKWO_YKYJ_SBCBItems::IndexOfSBCBItem(IKWO_YKYJ_SBCBItem* item) {
    if (!item)
        return -1;
    for (int i = 0; i < GetCount(); ++i) {
        Ref<IKWO_YKYJ_SBCBItem> entry = GetSBCBItemAt(i);
        if (entry && entry->GetKJYWRID() == item->GetKJYWRID() && entry->GetSDYF() == item->GetSDYF() &&
            entry->GetSDXM() == item->GetSDXM())
            return i;
    }
    return -1;
}

TKWO_YKYJ_SBCBManager::TKWO_YKYJ_SBCBManager() : error_(NewErrorInfo()) {}

Ref<IKWO_YKYJ_SBCBItem> TKWO_YKYJ_SBCBManager::NewSBCBItem() {
    return Ref<IKWO_YKYJ_SBCBItem>(new TKWO_YKYJ_SBCBItem);
}

Ref<IKWO_YKYJ_SBCBItems> TKWO_YKYJ_SBCBManager::NewSBCBItems() {
    return Ref<IKWO_YKYJ_SBCBItems>(new TKWO_YKYJ_SBCBItems);
}

int TKWO_YKYJ_SBCBManager::GetSBCBItem(Ref<IKWO_YKYJ_SBCBItem>& item, const std::string& sdyf,
                                       const std::string& sdxm) {
    constexpr const char* kName = "KWO_YKYJ_SBCBManager.GetSBCBItem";
    TraceScope trace(kName);
    try {
        const int agent = CurrentAgent();
        const std::string sql =
            FormatSQL("Select * from KWO_YKYJ_SBCB where KJYWRID = %d and SDYF = %q and SDXM = %q",
                      {agent, sdyf, sdxm});
        Ref<IDBQuery> query = GetDBMechanism()->NewQuery();
        if (!query->OpenSQL(sql))
            return Refused(error_.get(), kName, kQueryFailed, sql, query->GetLastErrorText());
        Ref<IKWO_YKYJ_SBCBItem> row = NewSBCBItem();
        if (!query->IsEof()) {
            FillFromRow(row.get(), query->GetFields().get());
        } else {
            row->SetKJYWRID(agent);
            row->SetSDYF(sdyf);
            row->SetKJYF(sdyf);
            row->SetSDXM(sdxm);
            row->SetGXBZ(1);
        }
        item = row;
        return 0;
    } catch (const std::exception& e) {
        return Caught(error_.get(), kName, e);
    }
}

int TKWO_YKYJ_SBCBManager::GetSBCBItems(Ref<IKWO_YKYJ_SBCBItems>& items, const std::string& sdyf) {
    constexpr const char* kName = "KWO_YKYJ_SBCBManager.GetSBCBItems";
    TraceScope trace(kName);
    try {
        const std::string sql =
            FormatSQL("Select * from KWO_YKYJ_SBCB where KJYWRID = %d and SDYF = %q", {CurrentAgent(), sdyf});
        Ref<IDBQuery> query = GetDBMechanism()->NewQuery();
        if (!query->OpenSQL(sql))
            return Refused(error_.get(), kName, kQueryFailed, sql, query->GetLastErrorText());
        if (query->IsEof())
            return 0;
        Ref<IKWO_YKYJ_SBCBItems> list = NewSBCBItems();
        for (; !query->IsEof(); query->Next()) {
            Ref<IKWO_YKYJ_SBCBItem> row = NewSBCBItem();
            FillFromRow(row.get(), query->GetFields().get());
            list->Add(row.get());
        }
        items = list;
        return 0;
    } catch (const std::exception& e) {
        return Caught(error_.get(), kName, e);
    }
}

int TKWO_YKYJ_SBCBManager::SaveObject(IKWO_YKYJ_SBCBItem* item, const std::string& params,
                                      IDBCommand* command) {
    constexpr const char* kName = "KWO_YKYJ_SBCBManager.SaveObject";
    TraceScope trace(kName);
    try {
        if (!item) {
            error_->SetError(1, kSaveFailed);
            return -1;
        }
        Ref<IDBMechanism> db = GetDBMechanism();
        std::string saveType = AsciiUpper(GetParamValue(params, "SAVETYPE"));
        if (saveType == "INSERT") {
            const std::string sql =
                FormatSQL("SELECT * FROM KWO_YKYJ_SBCB WHERE KJYWRID = %d AND SDXM = %q AND SDYF = %q",
                          {item->GetKJYWRID(), item->GetSDXM(), item->GetSDYF()});
            Ref<IDBQuery> query = db->NewQuery();
            if (!query->OpenSQL(sql))
                return Refused(error_.get(), kName, kQueryFailed, sql, query->GetLastErrorText());
            if (!query->IsEof())
                saveType = "UPDATE";
        }
        std::string sql;
        if (saveType == "INSERT") {
            sql = FormatSQL(
                "INSERT INTO KWO_YKYJ_SBCB (KJYWRID,SDYF,SDXM,KJYF,SBRS,SBRC,SRE, KCJJCHJ, MSSD, YBTSE,GXBZ) "
                "VALUES(%d, %q, %q, %q, %d, %d, %.2f, %.2f, %.2f, %.2f, %d)",
                {item->GetKJYWRID(), item->GetSDYF(), item->GetSDXM(), item->GetKJYF(), item->GetSBRS(),
                 item->GetSBRC(), item->GetSRE(), item->GetKCJJCHJ(), item->GetMSSD(), item->GetYBTSE(),
                 item->GetGXBZ()});
        } else if (saveType == "UPDATE") {
            sql = FormatSQL(
                "UPDATE KWO_YKYJ_SBCB  SET KJYF=%q, SBRS=%d, SBRC=%d, SRE=%.2f, KCJJCHJ=%.2f, MSSD=%.2f, "
                "YBTSE=%.2f, GXBZ=%d WHERE KJYWRID=%d AND SDYF=%q AND SDXM=%q",
                {item->GetKJYF(), item->GetSBRS(), item->GetSBRC(), item->GetSRE(), item->GetKCJJCHJ(),
                 item->GetMSSD(), item->GetYBTSE(), item->GetGXBZ(), item->GetKJYWRID(), item->GetSDYF(),
                 item->GetSDXM()});
        } else if (saveType == "DELETE") {
            sql = FormatSQL("DELETE FROM KWO_YKYJ_SBCB WHERE KJYWRID=%d AND SDYF=%q AND SDXM=%q",
                            {item->GetKJYWRID(), item->GetSDYF(), item->GetSDXM()});
        } else {
            // Anything else would run no statement and still look saved.
            TraceError(std::string("[") + kName + "]SAVETYPE=" + saveType);
            error_->SetErrorFmt(1, "保存类型【%s】无效，只能是INSERT、UPDATE或DELETE。", saveType);
            return -1;
        }
        Ref<IDBCommand> own;
        if (!command) {
            own = db->NewCommand();
            command = own.get();
        }
        TraceSQL(sql);
        if (!command->ExecSQL(sql))
            return Refused(error_.get(), kName, kSaveFailed, sql, command->GetLastErrorText());
        return 0;
    } catch (const std::exception& e) {
        return Caught(error_.get(), kName, e);
    }
}

int TKWO_YKYJ_SBCBManager::SaveObjects(IKWO_YKYJ_SBCBItems* items, const std::string& params) {
    constexpr const char* kName = "KWO_YKYJ_SBCBManager.SaveObjects";
    TraceScope trace(kName);
    Ref<IDBMechanism> db;
    bool own = false;
    int result = -1;
    try {
        db = GetDBMechanism();
        own = !db->InTransaction();
        if (own && !db->BeginTrans()) {
            error_->SetError(1, kSaveFailed);
            return -1;
        }
        const int count = items ? items->GetCount() : 0;
        for (int i = 0; i < count; ++i) {
            result = SaveObject(items->GetSBCBItemAt(i).get(), params, db->NewCommand().get());
            if (result != 0)
                break;
        }
        if (count == 0)
            error_->SetError(1, "没有需要保存的申报从表数据。");
    } catch (const std::exception& e) {
        result = Caught(error_.get(), kName, e);
    }
    if (own && db) {
        if (result == 0) {
            if (!db->CommitTrans()) {
                error_->SetError(1, kSaveFailed);
                result = -1;
            }
        } else {
            db->RollbackTrans();
        }
    }
    return result;
}

Ref<IKWO_YKYJ_SBCBManager> GetKWO_YKYJ_SBCBManager() noexcept {
    try {
        return Ref<IKWO_YKYJ_SBCBManager>(
            GetCachedService(g_sbcbManager.service, "创建申报从表管理接口失败！"));
    } catch (const std::exception& e) {
        TraceError(std::string("[KWO_YKYJ_SBCBManager]") + e.what());
    } catch (...) {
    }
    return {};
}

}  // namespace kwo

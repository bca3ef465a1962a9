// The agreements of the investors (J120) and the arrears of their declarations (J099).

#include <nlohmann/json.hpp>

#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/corehub/GlobalVarsIntf.h"
#include "framework/module/DateParse.h"
#include "framework/module/SqlFormat.h"
#include "framework/module/Trace.h"
#include "framework/records/DefaultProgressView.h"
#include "framework/services/TesseraIntf.h"
#include "outside/hdxx/HDXXManagerIntf.h"
#include "payment/PaymentTexts.h"
#include "payment/bizsettlecore/SCJYTaxPayManager.h"
#include "payment/settlecore/SettleSupport.h"

namespace kwo {

using nlohmann::json;
using nlohmann::ordered_json;
using settle::kAgreementKeys;
using settle::Text;

std::string TSCJYTaxPayManager::DataText(const std::string& answer) {
    const json reply = json::parse(answer, nullptr, false);
    if (!reply.is_object() || !reply.contains("data") || reply["data"].is_null())
        return "";
    const json& d = reply["data"];
    return d.is_string() ? d.get<std::string>() : d.dump();
}

int TSCJYTaxPayManager::DownloadXY(ITaxPayItem* item, IProgressView* progress) {
    return Guarded("DownLoadXY", [&] {
        error_->Clear();
        if (!item)
            return -1;
        Ref<IProgressView> view = ProgressViewOrDefault(progress);
        FinishOnExit finish(view.get());
        view->Start(kFetchingAgreementText, 100, "进度");
        settle::FullOnExit full(view.get());
        Ref<ISCJYTaxPayCondition> fresh = NewQueryCondition();
        fresh->SetAgreementSince(DateTime::Now().AddDays(-1));
        Ref<ITaxPayItems> alone = NewTaxPayItems();
        alone->Add(item);
        if (LoadXYObjects(alone.get(), fresh.get(), nullptr) != 0)
            return -1;
        // Agreements stored within the last day are used as they are.
        if (item->GetXYItems()->GetCount() > 0)
            return 0;
        Ref<ITZZXXItem> assessed = Assessed(item, "DownLoadXY");
        if (!assessed)
            return 0;
        view->SetPosition(30);
        std::string data;
        if (DoDownLoadXY(data, assessed.get()) != 0)
            return -1;
        return InTransaction([&] { return DoSaveXY(data, item->GetXYItems().get(), assessed.get()); });
    });
}

int TSCJYTaxPayManager::DoDownLoadXY(std::string& data, ITZZXXItem* assessed) {
    TraceScope trace(Where("DoDownLoadXY"));
    const ordered_json body = {{"djxh", assessed->GetDJXH()},
                               {"zjlxdm", std::to_string(assessed->GetZZLX())},
                               {"zjhm", assessed->GetZZHM()},
                               {"xm", assessed->GetXM()},
                               {"gjdqdm", assessed->GetGJDM()}};
    std::string answer;
    if (!Post("J120", body.dump(), answer, "DoDownLoadXY"))
        return -1;
    data = DataText(answer);
    if (!data.empty() && data != "null")
        return 0;
    error_->SetError(1, "没有返回三方协议。");
    TraceError("[TSCJYTaxPayManager.DoDownLoadXY]没有返回三方协议。");
    return -1;
}

int TSCJYTaxPayManager::DoSaveXY(const std::string& data, ISCJYTaxPayXYItems* list, ITZZXXItem* assessed) {
    TraceScope trace(Where("DoSaveXY"));
    const json agreements = json::parse(data, nullptr, false);
    if (agreements.is_discarded()) {
        error_->SetError(1, "没有返回三方协议信息");
        return -1;
    }
    // An answer that is no list carries no agreement.
    if (!agreements.is_array()) {
        error_->SetError(1, "没有返回三方协议。");
        return -1;
    }
    const std::string office = GetKjywrInfo()->GetZGSWJG();
    const DateTime now = DateTime::Now();
    list->Clear();
    for (const json& a : agreements) {
        if (!a.is_object())
            continue;
        Ref<ISCJYTaxPayXYItem> x = list->NewItem();
        for (const auto& [key, name] : kAgreementKeys)
            if (a.contains(key))
                x->SetPropTextByName(name, Text(a, key));
        x->SetGXSJ(now);
        x->SetZZLX(assessed->GetZZLX());
        x->SetZZHM(assessed->GetZZHM());
        // Only the agreements of the agent's competent tax office may be debited from this client.
        if (x->GetSKSSSWJGDM() == office)
            list->Add(x.get());
    }
    return UpdateSFXY(list, assessed->GetDJXH());
}

int TSCJYTaxPayManager::UpdateSFXY(ISCJYTaxPayXYItems* list, const std::string& djxh) {
    TraceEnter("TSCJYTaxPayManager.DoUpdateSFXY");
    struct Leave {
        ~Leave() { TraceExit("TSCJYTaxPayManager.UpdateSFXY"); }
    } leave;
    const int agent = Agent();
    auto failed = [&] {
        error_->SetError(1000002, kDatabaseFailureText);
        return -1;
    };
    if (!Exec(FormatSQL(" DELETE FROM SCJY_SFXY WHERE KJYWRID=%d AND DJXH = %q ", {agent, djxh})))
        return failed();
    for (int i = 0; i < list->GetCount(); ++i) {
        Ref<ISCJYTaxPayXYItem> x = list->GetXYItem(i);
        const std::string sql = FormatSQL(
            "INSERT INTO SCJY_SFXY(KJYWRID, SFXYDJUUID, DJXH, SKSSSWJGDM, SFXYH, YHHBDM, YHHBMC, YHYYWDDM, "
            "XZQHSZDM, QSYHHH, KHYHHH, JKZH, JKZHMC, SFXYZTDM, SFXYYZXX, SFXYYZTGRQ, PKBZ, SJTBSJ, GXSJ, "
            "ZZLX, ZZHM) "
            "VALUES(%d, %q, %q, %q, %q, %q, %q, %q, %q, %q, %q, %q, %q, %q, %q, %q, %q, %q, %q, %d, %q)",
            {agent,
             x->GetSFXYDJUUID(),
             x->GetDJXH(),
             x->GetSKSSSWJGDM(),
             x->GetSFXYH(),
             x->GetYHHBDM(),
             x->GetYHHBMC(),
             x->GetYHYYWDDM(),
             x->GetXZQHSZDM(),
             x->GetQSYHHH(),
             x->GetKHYHHH(),
             x->GetJKZH(),
             x->GetJKZHMC(),
             x->GetSFXYZTDM(),
             x->GetSFXYYZXX(),
             x->GetSFXYYZTGRQ(),
             x->GetPKBZ(),
             x->GetSJTBSJ(),
             x->GetGXSJ().DateTimeText(),
             x->GetZZLX(),
             x->GetZZHM()});
        if (!Exec(sql))
            return failed();
        Ref<IDBQuery> id = GetDBMechanism()->NewQuery();
        if (!id->OpenSQL("SELECT last_insert_rowid() AS SFXYID") || id->IsEof())
            return failed();
        x->SetSFXYID(id->GetFields()->FieldByName("SFXYID")->AsInteger());
    }
    return 0;
}

int TSCJYTaxPayManager::DownloadQYSFXY(IProgressView* progress) {
    return Guarded("DownloadQYSFXY", [&] {
        error_->Clear();
        Ref<IProgressView> view = ProgressViewOrDefault(progress);
        view->Start("正在下载企业三方协议", 100, "进度");
        view->Finish();
        return 0;
    });
}

int TSCJYTaxPayManager::LoadQYSFXYObjects(ISCJYTaxPayXYItems* items) {
    return Guarded("LoadQYSFXYObjects", [&] {
        Ref<IKjywrInfo> agent = GetKjywrInfo();
        const std::string key = "DownloadQYSFXY" + std::to_string(agent->GetKJYWRID());
        Ref<IUserConfig> config = GetUserConfig();
        if (config->ReadValue("SCJY", key, "0") == "0") {
            DownloadQYSFXY(nullptr);
            config->WriteValue("SCJY", key, "1");
        }
        const std::string sql = FormatSQL(" SELECT * FROM SCJY_SFXY WHERE KJYWRID = %d AND DJXH = %q ",
                                          {agent->GetKJYWRID(), agent->GetDJXH()});
        Ref<IDBQuery> rows = GetDBMechanism()->NewQuery();
        if (!rows->OpenSQL(sql)) {
            TraceError("[TSCJYTaxPayManager.LoadQYSFXYObjects]" + sql);
            error_->SetError(1000002, kDatabaseFailureText);
            return -1;
        }
        items->Clear();
        for (; !rows->IsEof(); rows->Next()) {
            Ref<ISCJYTaxPayXYItem> x = items->AddNew();
            Ref<IDBRecord> row = rows->GetFields();
            for (int i = 0; i < row->GetCount(); ++i)
                if (!row->GetField(i)->IsNull() && x->PropExists(row->GetField(i)->GetFieldName()))
                    x->SetPropTextByName(row->GetField(i)->GetFieldName(), row->GetField(i)->AsString());
        }
        return 0;
    });
}

int TSCJYTaxPayManager::DownLoadQSXX(ITaxPayItems* items, IProgressView* progress) {
    return Guarded("DownLoadQSXX", [&] {
        error_->Clear();
        if (!items || items->GetCount() == 0)
            return -1;
        Ref<IProgressView> view = ProgressViewOrDefault(progress);
        FinishOnExit finish(view.get());
        view->Start("正在获取欠税信息", 100, "进度");
        std::string failures;
        for (int i = 0; i < items->GetCount(); ++i) {
            Ref<ITaxPayItem> item = items->GetTaxPayItem(i);
            view->SetPosition(20);
            error_->Clear();
            if (DoDownLoadQSXX(item.get()) != 0)
                failures += "[" + item->Investor()->GetTZZXM() + "]获取欠税信息失败，失败原因[" +
                            error_->GetErrorMsg() + "]\r\n";
        }
        view->SetPosition(100);
        if (failures.empty())
            return 0;
        error_->SetError(1, failures);
        return -1;
    });
}

int TSCJYTaxPayManager::DoDownLoadQSXX(ITaxPayItem* item) {
    TraceScope trace(Where("DoDownLoadQSXX"));
    Ref<ITZZXXItem> assessed = Assessed(item, "DoDownLoadQSXX");
    if (!assessed) {
        error_->SetError(1, "核定信息中没有该投资人（证照号码：" + item->Investor()->GetZZHM() + "）");
        return -1;
    }
    const ordered_json body = {{"nsrdah", assessed->GetNSRDAH()},
                               {"sbxhs", json::array({item->GetDeclareInfo()->GetSBXH()})}};
    std::string answer;
    if (!Post("J099", body.dump(), answer, "DoDownLoadQSXX")) {
        item->SetHQQSXXJG(0);
        return -1;
    }
    const json data = json::parse(DataText(answer), nullptr, false);
    if (data.is_array() && !data.empty() && data[0].is_object()) {
        const json& a = data[0];
        const auto date = [&](const char* key) {
            return StrToDateTimeDefEx(Text(a, key), DateTime::NoDate());
        };
        item->SetSKSSQQ(date("skssqq"));
        item->SetSKSSQZ(date("skssqz"));
        item->SetJKQX(date("jkqx"));
        item->SetSJSE(Amount::Parse(Text(a, "ybtye")).value_or(Amount()));
        item->SetYBTSKXH(Text(a, "ybtskxh"));
        item->SetSKSSSWJGDM(Text(a, "skssswjgDm"));
        item->SetVERSION(Text(a, "version"));
        item->SetZNJ(Amount::Parse(Text(a, "znj")).value_or(Amount()));
        item->SetZNTS(settle::Number(Text(a, "znts"), 0));
        item->SetHQQSXXJG(2);
        return 0;
    }
    item->SetHQQSXXJG(1);
    error_->SetError(1, kNoArrearsText);
    TraceError("[TSCJYTaxPayManager.DoDownLoadQSXX]没有返回欠税信息。");
    return -1;
}

}  // namespace kwo

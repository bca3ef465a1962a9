#include "withholding/declare/platform/PlatformSupport.h"

#include <nlohmann/json.hpp>

#include "declaring/rows/RowTexts.h"
#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/core/JsonText.h"
#include "framework/dictionaries/CodeDictAccess.h"
#include "framework/module/Trace.h"
#include "payees/intf/PayeeTables.h"
#include "withholding/calc/insurance/InsuranceContext.h"
#include "withholding/items/CategoryManager.h"
#include "withholding/items/DeductionStandards.h"
#include "withholding/items/ItemDicts.h"
#include "withholding/items/TaxItems.h"

namespace kwo::platform {

SDXMTables DefaultSDXMTables() {
    return {{"0100", "KWO_YKYJ_GZXJB"}, {GetSDXMCodeDict()->GetLWBCDM(), "KWO_YKYJ_FGZXJB"}};
}

std::string JsonText(const nlohmann::json& object, const char* key) {
    return JsonMemberText(object, key);
}

Amount JsonAmount(const nlohmann::json& object, const char* key) {
    std::optional<Amount> value = Amount::Parse(JsonText(object, key));
    return value ? value->Round(4) : Amount();
}

Amount Money4(Amount value) {
    return value.Round(4);
}

bool FindPayee(const std::string& zzlx, const std::string& zzhm, std::string& nsrid, std::string& gh) {
    nsrid.clear();
    gh.clear();
    if (zzlx.empty() || zzhm.empty())
        return false;
    insurance::PayeeSource source;
    Ref<INsrItems> payees = source.Payees();
    Ref<INsrItem> payee = payees->GetNsrItem(payees->FindByDocument(zzlx, zzhm));
    if (!payee)
        return false;
    nsrid = payee->GetNSRID();
    gh = payee->GetGH();
    return true;
}

std::string DocumentKey(const std::string& zzlx, const std::string& zzhm) {
    return zzlx + "=" + zzhm;
}

bool SyncPayeeIds(const char* table, IErrorInfo* error) {
    const std::string t = table;
    std::string reason;
    if (insurance::Execute("UPDATE " + t + " SET NSRID = " + payee_tables::IdByDocumentSQL(t) +
                               " WHERE KJYWRID = :KJYWRID AND (NSRID IS NULL OR NSRID = '')",
                           {{"KJYWRID", insurance::CurrentAgentId()}}, reason))
        return true;
    TraceError("[SyncInfoFormNSRJCXXB]" + reason);
    error->SetError(1, kDatabaseFailureText);
    return false;
}

int LoadVoucher(int kind, Ref<IKWO_YKYJ_ZBXSFPZInfo>& voucher, IErrorInfo* error) {
    Ref<IKWO_YKYJ_ZBXZDDKManager> vouchers = GetKWO_YKYJ_CategoryManager()->GetZBXZDDKManager();
    if (!vouchers) {
        error->SetError(1, "身份凭证管理组件未加载。");
        return -1;
    }
    if (vouchers->LoadCurSFPZInfo(kind, voucher) != 0) {
        error->Assign(vouchers->GetLastError().get());
        return -1;
    }
    return 0;
}

int MarkUploaded(IKWO_YKYJ_ZBXSFPZInfo* voucher, IErrorInfo* error) {
    Ref<IKWO_YKYJ_ZBXZDDKManager> vouchers = GetKWO_YKYJ_CategoryManager()->GetZBXZDDKManager();
    voucher->SetSFSC(1);
    voucher->SetSCSJ(DateTime::Now().Format("yyyy-MM-dd hh:nn:ss"));
    if (vouchers->SaveSFPZInfo(voucher) != 0) {
        error->Assign(vouchers->GetLastError().get());
        return -1;
    }
    return 0;
}

int PostToPlatform(const std::string& service, const std::string& body, const std::string& sfpz,
                   std::string& reply, IErrorInfo* error) {
    Ref<IWireLink> link = GetWireLinkSxfw();
    Ref<INetInfo> request = link->NewNetInfo(service);
    if (!request) {
        error->Assign(link->GetErrorInfo().get());
        return -1;
    }
    request->SetRequestData(body);
    request->GetHead()->SetSFPZ(sfpz);
    if (link->HttpPost(request.get()) != 0) {
        error->Assign(link->GetErrorInfo().get());
        return -1;
    }
    reply = request->GetResponseData();
    return 0;
}

Ref<IKWO_YKYJ_TaxItemManagerEx> ItemManagerOf(const std::string& sdxm) {
    Ref<IKWO_YKYJ_CategoryManager> category = GetKWO_YKYJ_CategoryManager();
    if (sdxm == "0100")
        return Query<IKWO_YKYJ_TaxItemManagerEx>(category->GetTaxItemManagerGZXJ());
    if (sdxm == GetSDXMCodeDict()->GetLWBCDM())
        return Query<IKWO_YKYJ_TaxItemManagerEx>(category->GetTaxItemManagerLWBC());
    return {};
}

std::string ItemName(const std::string& sdxm) {
    std::string name = GetSDXMCodeDict()->GetNameByCode(sdxm);
    if (name.empty() && sdxm == "0100")
        name = GetSDXMCodeDict()->GetNameByCode("0101");
    return name;
}

std::string KindName(const std::string& zzlx) {
    return zzlx.empty() ? std::string() : GetZZLXCodeDict()->GetNameByCode(zzlx);
}

std::string CountryName(const std::string& gj) {
    return gj.empty() || GetGJDQCodeDict()->IndexOfCode(gj) < 0 ? std::string()
                                                                : GetGJDQCodeDict()->GetShortNameByCode(gj);
}

std::string DKZTCaption(const std::string& code) {
    return code == "0" ? "未抵扣" : code == "1" ? "已抵扣" : "";
}

std::string DKZTCode(const std::string& caption) {
    return caption == "未抵扣" ? "0" : caption == "已抵扣" ? "1" : "";
}

std::string CheckPremium(Amount value, const char* caption) {
    if (value <= Amount())
        return IErrorInfo::FormatText(kItemNotPositivePattern, caption);
    if (value > *Amount::Parse("9999999999999.9999"))
        return IErrorInfo::FormatText(kItemTooLargePattern, caption);
    return {};
}

Amount MonthlyPremium(Amount ydbf, Amount ydpjbf) {
    return ydbf > Amount() ? ydbf : ydpjbf;
}

Amount PensionCap(Amount income) {
    return PensionInsuranceCap(GetItemDicts().get(), insurance::CurrentMonth(), income,
                               TItemDictsTable::NoCeiling());
}

bool StoredDeduction(const char* column, const std::string& nsrid, std::string& sdxm, Amount& amount) {
    sdxm.clear();
    amount = Amount();
    const std::string c = column;
    std::string rows;
    for (const char* table : {"KWO_YKYJ_GZXJB", "KWO_YKYJ_FGZXJB", "KWO_YKYJ_QNJMXB", "KWO_YKYJ_JCLDHTYCXBCB",
                              "KWO_YKYJ_NJLQMXB"}) {
        rows += std::string(rows.empty() ? "" : " UNION ALL ") + "SELECT SDXM, " + c + " AS AMOUNT FROM " +
                table + " WHERE KJYWRID = :KJYWRID AND SDYF = :SDYF AND NSRID = :NSRID AND " + c + " > 0";
    }
    const std::string sql = "SELECT SDXM, SUM(AMOUNT) + 0.00 AS AMOUNT FROM (" + rows +
                            ") GROUP BY SDXM ORDER BY SUM(AMOUNT) DESC, SDXM LIMIT 1";
    std::string reason;
    Ref<IDBQuery> q = insurance::OpenQuery(
        sql,
        {{"KJYWRID", insurance::CurrentAgentId()}, {"SDYF", insurance::CurrentMonth()}, {"NSRID", nsrid}},
        reason);
    if (!q) {
        TraceError("[StoredDeduction] SQL ERROR:" + sql + " " + reason);
        return false;
    }
    if (!q->IsEof()) {
        Ref<IDBFields> f = q->GetFields();
        sdxm = f->FieldByName("SDXM")->AsString();
        amount = f->FieldByName("AMOUNT")->AsCurrency();
    }
    return true;
}

std::vector<Ref<IKWO_YKYJ_TaxItem>> RowsOfPayee(IKWO_YKYJ_TaxItems* rows, const std::string& zzlx,
                                                const std::string& zzhm) {
    std::vector<Ref<IKWO_YKYJ_TaxItem>> found;
    for (int i = 0; rows && i < rows->GetCount(); ++i) {
        Ref<IKWO_YKYJ_TaxItem> row = rows->GetTaxItem(i);
        if (row && row->GetZZLX() == zzlx && row->GetZZHM() == zzhm)
            found.push_back(row);
    }
    return found;
}

Amount RowAmount(IKWO_YKYJ_TaxItem* row, const char* path) {
    std::optional<Amount> value = Amount::Parse(row->GetPropTextByName(path));
    return value ? *value : Amount();
}

void SetRowAmount(IKWO_YKYJ_TaxItem* row, const char* path, Amount value) {
    row->SetPropTextByName(path, value.Format(4));
}

bool TryDeduction(IKWO_YKYJ_TaxItem* row, const char* path, Amount value, std::string& errors) {
    const Amount before = RowAmount(row, path);
    SetRowAmount(row, path, value);
    row->Calc("");
    row->Verify("");
    if (!row->HasError())
        return true;
    errors.clear();
    nlohmann::json list = nlohmann::json::parse(row->GetErrorMsg(), nullptr, false);
    if (list.is_array()) {
        for (const nlohmann::json& entry : list)
            errors += "\r\n" + JsonText(entry, "ErrorMsg") + "\r\n";
    }
    // A refused record leaves the row as it found it, so that no later record sees its amount.
    SetRowAmount(row, path, before);
    row->Calc("");
    row->Verify("");
    return false;
}

std::string ParamSDXM(const std::string& params) {
    return GetBaseFuncs()->GetParamValue(params, "SDXM");
}

void Fail(IErrorInfo* error, const std::string& operation, const std::exception& e) {
    const std::string text = "[" + operation + "]" + e.what();
    TraceError(text);
    error->SetError(1000001, text);
}

int VerifyRecord(const char* operation, std::string& field, const std::string& params, std::string& message,
                 const std::function<std::string(std::string&)>& check,
                 const std::function<int(const std::string&)>& deduct) {
    try {
        message = check(field);
        if (!message.empty())
            return -1;
        return deduct(ItemName(ParamSDXM(params)));
    } catch (const std::exception& e) {
        TraceError(std::string("[") + operation + "]" + e.what());
        message.clear();
        return -1;
    }
}

}  // namespace kwo::platform

#include "withholding/managers/SummaryManager.h"

#include <sstream>

#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/core/ItemAmounts.h"
#include "framework/core/TextCodec.h"
#include "framework/dictionaries/CodeDictAccess.h"
#include "framework/module/SqlFormat.h"
#include "framework/module/Trace.h"
#include "framework/records/ServiceTexts.h"
#include "withholding/items/SummaryRates.h"

namespace kwo {

namespace {

constexpr const char* kNotSummaryRow = "传入的税收对象不支持汇总申报接口。";

}  // namespace

bool TSummaryItemManager::IsSupportedSDXM(const std::string& sdxm) {
    return !sdxm.empty() && GetHZSBKTXXCodeDict()->IsOpened(sdxm);
}

int TSummaryItemManager::NewTaxItem(Ref<IKWO_YKYJ_TaxItem>& item, const std::string& sdxm) {
    item = nullptr;
    try {
        if (!IsSupportedSDXM(sdxm)) {
            GetErrorInfo()->SetError(1, "传入的所得项目没开通汇总申报");
            return -1;
        }
        if (TItemManagerOf::NewTaxItem(item, sdxm) != 0)
            return -1;
        // The formula dictionary answers a fraction; the rows and the rate lists work in percent.
        Ref<IKWO_YKYJ_TaxItemHZXM> row = Query<IKWO_YKYJ_TaxItemHZXM>(item.get());
        row->SetSL(GetJSGSCodeDict()->GetItemSL(sdxm, row->GetSDYF()) * 100);
        return 0;
    } catch (const std::exception& e) {
        item = nullptr;
        return Fail("NewTaxItem", e);
    }
}

Ref<IKWO_YKYJ_TaxItem> TSummaryItemManager::NewStoredRow(const std::string& sdxm) {
    if (!IsSupportedSDXM(sdxm)) {
        GetErrorInfo()->SetError(1, "传入的所得项目没开通汇总申报");
        return {};
    }
    return TItemManagerOf::NewStoredRow(sdxm);
}

int TSummaryItemManager::SaveObjects(IKWO_YKYJ_TaxItems* rows, const std::string& options,
                                     IProgressView* progress) {
    deleteSDXM_ = GetBaseFuncs()->GetParamValue(options, "SAVETYPE") == "DELFFYF"
                      ? GetBaseFuncs()->GetParamValue(options, "SDXM")
                      : std::string();
    const int result = TItemManagerOf::SaveObjects(rows, options, progress);
    deleteSDXM_.clear();
    return result;
}

std::string TSummaryItemManager::SDXMCondition() {
    if (deleteSDXM_ == "0401")
        return " and SDXM in ('0401','0499')";
    if (deleteSDXM_ == "0402")
        return " and SDXM in ('0402','0403')";
    return deleteSDXM_.empty() ? std::string() : FormatSQL(" and SDXM=%q", {deleteSDXM_});
}

std::string TSummaryItemManager::RowFilterSQL(IKWO_YKYJ_TaxQueryCondition* c) {
    std::string sql;
    if (!c->GetWYID().empty())
        sql += FormatSQL(" AND t.WYID <> %q", {c->GetWYID()});
    if (c->GetSL() != kNoAmountFilter)
        sql += FormatSQL(" AND t.SL = %q", {ShortestText(c->GetSL())});
    return sql;
}

int TSummaryItemManager::LoadExistData(IKWO_YKYJ_TaxItem* row, bool& found) {
    TraceScope trace("TKWO_YKYJ_TaxItemManagerHZXM.LoadExistData");
    found = false;
    try {
        Ref<IKWO_YKYJ_TaxItemHZXM> summary = Query<IKWO_YKYJ_TaxItemHZXM>(row);
        if (!summary) {
            GetErrorInfo()->SetError(1, kNotSummaryRow);
            return -1;
        }
        const std::string month = DeclareMonth();
        Ref<IKWO_YKYJ_TaxQueryCondition> c = NewQueryCondition();
        c->SetSDYF_Q(month);
        c->SetSDYF_Z(month);
        c->SetSDXM(row->GetSDXM());
        c->SetPreciseQuery(true);
        c->SetWYID(row->GetWYID());
        c->SetSL(summary->GetSL());
        Ref<IKWO_YKYJ_TaxItems> list = NewTaxItems();
        if (OpsLoadObjects(list.get(), true, nullptr, nullptr, c.get(), false) != 0) {
            GetErrorInfo()->SetError(1, "查询申报汇总相关信息出错。");
            return -1;
        }
        if (list->GetCount() > 0) {
            row->AssignFrom(list->GetTaxItem(0).get());
            found = true;
        }
        return 0;
    } catch (const std::exception& e) {
        return Fail("LoadExistData", e);
    }
}

std::string TSummaryItemManager::OpenedItemsSQL() {
    std::istringstream lines(GetHZSBKTXXCodeDict()->GetText());
    std::string list;
    for (std::string code; std::getline(lines, code);) {
        code = std::string(Trim(code));
        if (!code.empty())
            list += (list.empty() ? "" : ",") + QuoteSQL(code);
    }
    return list;
}

std::optional<Amount> TSummaryItemManager::MonthValue(const char* expression, const std::string& sdxm) {
    std::string sql;
    if (!sdxm.empty()) {
        if (!IsSupportedSDXM(sdxm))
            return std::nullopt;
        sql = FormatSQL("SELECT %s FROM KWO_YKYJ_HZSJMXB WHERE KJYWRID=%d AND SDXM=%q AND SDYF=%q",
                        {expression, AgentId(), sdxm, DeclareMonth()});
    } else {
        const std::string items = OpenedItemsSQL();
        if (items.empty())
            return std::nullopt;
        sql = FormatSQL("SELECT %s FROM KWO_YKYJ_HZSJMXB WHERE KJYWRID=%d AND SDYF=%q AND SDXM in (%s)",
                        {expression, AgentId(), DeclareMonth(), items});
    }
    Ref<IDBQuery> query = DB()->NewQuery();
    if (!query->OpenSQL(sql)) {
        TraceSQLError(sql, query->GetLastErrorText());
        GetErrorInfo()->SetError(2002007, kDatabaseQueryFailureText);
        return std::nullopt;
    }
    if (query->GetRecordCount() != 1)
        return std::nullopt;
    return query->GetFields()->GetField(0)->AsCurrency();
}

int TSummaryItemManager::Init() {
    const int result = TItemManagerOf::Init();
    Ref<IErrorInfo> error = GetErrorInfo();
    if (result != 0 && error->GetErrorCode() == 1000003)
        error->SetError(1, error->GetErrorMsg());
    return result;
}

int TSummaryItemManager::GetCount(const std::string& sdxm) {
    try {
        const std::optional<Amount> n = MonthValue("count(1)", sdxm);
        return n ? static_cast<int>(n->Units() / Amount::FromYuan(1).Units()) : 0;
    } catch (const std::exception& e) {
        Fail("GetCount", e);
        return 0;
    }
}

#define KWO_YKYJ_SUMMARY_SUM(NAME, EXPRESSION, FLOOR)                           \
    Amount TSummaryItemManager::NAME(const std::string& sdxm) {                 \
        try {                                                                   \
            const Amount sum = MonthValue(EXPRESSION, sdxm).value_or(Amount()); \
            return FLOOR ? Amount::Max(sum, Amount()) : sum;                    \
        } catch (const std::exception& e) {                                     \
            Fail(#NAME, e);                                                     \
            return Amount();                                                    \
        }                                                                       \
    }

KWO_YKYJ_SUMMARY_SUM(GetSRE, "sum(SRE)", false)
KWO_YKYJ_SUMMARY_SUM(GetLJSRE, "sum(LJSRE)", false)
KWO_YKYJ_SUMMARY_SUM(GetYKJSE, "sum(YKJSE)", false)
KWO_YKYJ_SUMMARY_SUM(GetYNSE, "sum(YNSE)", true)
KWO_YKYJ_SUMMARY_SUM(GetYingKJSE, "sum(YNSE-JMSE)", true)
KWO_YKYJ_SUMMARY_SUM(GetYBTSE, "sum(YBTSE)", true)

#undef KWO_YKYJ_SUMMARY_SUM

bool TSummaryItemManager::GetSLSSKCSListFromSDXM(const std::string& sdxm, std::vector<std::string>& rates,
                                                 std::vector<std::string>& quickDeductions) {
    rates.clear();
    quickDeductions.clear();
    for (const auto& [rate, quick] : SummaryRatesOf(sdxm, "").bands) {
        rates.push_back(rate.Format(2));
        quickDeductions.push_back(quick.Format(2));
    }
    return true;
}

}  // namespace kwo

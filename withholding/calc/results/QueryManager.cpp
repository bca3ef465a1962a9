#include "withholding/calc/results/QueryManager.h"

#include <strings.h>

#include <nlohmann/json.hpp>

#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/dictionaries/CodeDictAccess.h"
#include "framework/module/SqlFormat.h"
#include "framework/module/Trace.h"
#include "framework/records/ServiceTexts.h"
#include "withholding/calc/formulas/CalcPublicIntf.h"
#include "withholding/items/CategoryManager.h"
#include "withholding/items/CategoryManagerIntf.h"

namespace kwo {

namespace {

constexpr const char* kClass = "TKWO_YKYJ_QueryManager.";

// The income rows of the kind joined with its calculation table.
constexpr const char* kJoinedRows =
    "SELECT A.* FROM %s A, %s B ON A.KJYWRID = B.KJYWRID AND A.SDYF = B.SDYF AND A.NSRID = B.NSRID AND "
    "A.SDXM = B.SDXM WHERE A.KJYWRID = %d AND A.SDYF = %q AND A.NSRID = %q AND A.SDXM = %q";

bool SameText(const std::string& a, const char* b) {
    return strcasecmp(a.c_str(), b) == 0;
}

std::string TableOf(Ref<IKWO_YKYJ_TaxItemManager> manager) {
    if (!manager)
        throw std::runtime_error(kItemManagerMissingText);
    return manager->GetTableName();
}

}  // namespace

const PropList& TKWO_YKYJ_QueryManager::ClassProps() {
    using T = TKWO_YKYJ_QueryManager;
    static const PropList list =
        PropListBuilder<T>(TBusinessObject::ClassProps()).ReadOnly("LastError", &T::LastError_).Build();
    return list;
}

TKWO_YKYJ_QueryManager::TKWO_YKYJ_QueryManager() : LastError_(new TErrorInfo) {
    try {
        query_ = GetDBMechanism()->NewQuery();
    } catch (const std::exception& e) {
        // Tried again at the first query.
        TraceError(std::string("[") + kClass + "Create]" + e.what());
    }
}

int TKWO_YKYJ_QueryManager::QueryCalcItemMX(IYKYJCalcItem* item, std::string& json) {
    TraceScope trace(std::string(kClass) + "QueryCalcItemMX");
    try {
        if (!item) {
            LastError_->SetError(1, "查询对象没有！");
            return -1;
        }
        const std::string sdxm = item->GetSDXM();
        if (sdxm.empty() || GetSDXMCodeDict()->GetNameByCode(sdxm).empty()) {
            LastError_->SetError(1, "查询对象无所得项目！");
            return -1;
        }
        if (DoQueryMXInfo(item) != 0)
            return -1;
        std::string result;
        if (DoBuildResult(result) != 0)
            return -1;
        json = std::move(result);
        return 0;
    } catch (const std::exception& e) {
        trace.Error(e.what());
        return -1;
    }
}

int TKWO_YKYJ_QueryManager::DoQueryMXInfo(IYKYJCalcItem* item) {
    TraceScope trace(std::string(kClass) + "DoQueryMXInfo");
    try {
        if (!query_)
            query_ = GetDBMechanism()->NewQuery();
        Ref<IKWO_YKYJ_CategoryManager> category = GetKWO_YKYJ_CategoryManager();
        const std::string sdxm = item->GetSDXM();
        const std::string sdzm = item->GetSDZM();
        const int agent = item->GetKJYWRID();
        const std::string month = item->GetSDYF();
        const std::string nsrid = item->GetNSRID();
        std::string sql;
        if (sdxm == "0100") {
            // Every wage row of the payee in the month: the wage record stands for all wage items.
            sql = FormatSQL(
                "SELECT A.*, B.SRE AS LJSRE, B.MSSR AS LSMSSR FROM %s A LEFT JOIN %s B ON A.KJYWRID = "
                "B.KJYWRID AND "
                "A.SDYF = B.SDYF AND A.NSRID = B.NSRID AND A.SDXM = B.SDXM WHERE A.KJYWRID = %d AND A.SDYF = "
                "%q "
                "AND A.NSRID = %q",
                {TableOf(category->GetTaxItemManagerGZXJ()), "KWO_YKYJ_WYLJB", agent, month, nsrid});
        } else if (sdxm == "0103") {
            sql = FormatSQL(
                "SELECT A.*, B.SRE AS LJSRE, B.MSSR AS LSMSSR, YGZXJSDYJCFYECE FROM KWO_YKYJ_QNJMXB A LEFT "
                "JOIN %s "
                "B ON A.KJYWRID = B.KJYWRID AND A.SDYF = B.SDYF AND A.NSRID = B.NSRID AND A.SDXM = B.SDXM "
                "WHERE "
                "A.KJYWRID = %d AND A.SDYF = %q AND A.NSRID = %q AND A.SDXM = %q",
                {"KWO_YKYJ_WYLJB", agent, month, nsrid, sdxm});
        } else if (SameText(sdxm, "0400") && !SameText(sdzm, "0401") && !SameText(sdzm, "0499")) {
            sql = FormatSQL(kJoinedRows, {TableOf(category->GetTaxItemManagerLWBC()), "KWO_YKYJ_FGZXJLJJSB",
                                          agent, month, nsrid, sdzm});
        } else if (SameText(sdxm, "0400")) {
            sql = FormatSQL(
                "SELECT A.* FROM %s A, %s B ON A.KJYWRID = B.KJYWRID AND A.SDYF = B.SDYF AND A.NSRID = "
                "B.NSRID AND "
                "A.SDXM = B.SDXM AND A.WYID = B.WYID WHERE A.KJYWRID = %d AND A.SDYF = %q AND A.NSRID = %q "
                "AND "
                "A.SDXM = %q AND A.WYID = %q",
                {TableOf(category->GetTaxItemManagerLWBC()), "KWO_YKYJ_FGZXJJSB", agent, month, nsrid, sdzm,
                 item->GetWYID()});
        } else if (SameText(sdxm, "0110")) {
            sql = FormatSQL(kJoinedRows, {TableOf(category->GetTaxItemManagerNJLQ()), "KWO_YKYJ_NJLQJSB",
                                          agent, month, nsrid, sdxm});
        } else if (SameText(sdxm, "0108")) {
            sql = FormatSQL(kJoinedRows, {TableOf(category->GetTaxItemManagerJCLDHTYCXBC()),
                                          "KWO_YKYJ_JCLDHTYCXBCJSB", agent, month, nsrid, sdxm});
        } else if (SameText(sdxm, "0111")) {
            sql = FormatSQL(kJoinedRows, {TableOf(category->GetTaxItemManagerTQTX()), "KWO_YKYJ_TQTXJSB",
                                          agent, month, nsrid, sdxm});
        } else {
            const std::string wyid = item->GetWYID();
            sql = FormatSQL(
                "SELECT A.*, B.SRE AS LJSRE, B.MSSR AS LSMSSR FROM KWO_YKYJ_FGZXJB A LEFT JOIN %s B ON "
                "A.KJYWRID = "
                "B.KJYWRID AND A.SDYF = B.SDYF AND A.NSRID = B.NSRID AND A.SDXM = B.SDXM WHERE A.KJYWRID = "
                "%d AND "
                "A.SDYF = %q AND A.NSRID = %q AND A.SDXM = %q %s",
                {"KWO_YKYJ_WYLJB", agent, month, nsrid, sdxm,
                 wyid.empty() ? std::string() : FormatSQL(" AND A.WYID = %q", {wyid})});
        }
        if (!query_ || !query_->OpenSQL(sql)) {
            TraceError(trace.Name() + " 执行SQL【" + sql + "】失败，原因：" +
                       (query_ ? query_->GetLastErrorText() : std::string()) + "。");
            LastError_->SetError(1000002, kDatabaseFailureText);
            return -1;
        }
        return 0;
    } catch (const std::exception& e) {
        trace.Error(e.what());
        return -1;
    }
}

int TKWO_YKYJ_QueryManager::DoBuildResult(std::string& json) {
    TraceScope trace(std::string(kClass) + "DoBuildResult");
    try {
        // Members in the row's column order.
        nlohmann::ordered_json rows = nlohmann::ordered_json::array();
        query_->First();
        const int count = query_->GetRecordCount();
        for (int i = 0; i < count && !query_->IsEof(); ++i) {
            nlohmann::ordered_json row = nlohmann::ordered_json::object();
            Ref<IDBFields> fields = query_->GetFields();
            for (int c = 0; c < fields->GetCount(); ++c) {
                Ref<IDBValue> value = fields->GetField(c);
                row[value->GetFieldName()] = value->AsString();
            }
            rows.push_back(std::move(row));
            query_->Next();
        }
        json = rows.dump(-1, ' ', true);
        return 0;
    } catch (const std::exception& e) {
        trace.Error(e.what());
        return -1;
    }
}

}  // namespace kwo

#include "withholding/declare/platform/PlatformCore.h"

#include <algorithm>
#include <cctype>
#include <set>

#include "framework/module/SqlFormat.h"
#include "framework/module/Trace.h"
#include "framework/records/RecordCreators.h"
#include "withholding/calc/insurance/InsuranceContext.h"
#include "withholding/items/TaxItems.h"

namespace kwo::platform {

namespace {

bool PlainName(const std::string& name) {
    return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
    });
}

}  // namespace

TPlatformCore::TPlatformCore(const char* className)
    : className_(className), error_(NewErrorInfo()), tables_(DefaultSDXMTables()) {}

std::string TPlatformCore::DeductedPayees(const char* column) {
    std::string sql;
    for (const auto& [sdxm, table] : tables_) {
        if (!PlainName(table) || !PlainName(column)) {
            sql.clear();
            break;
        }
        if (!sql.empty())
            sql += " UNION ";
        sql += std::string("SELECT NSRID, 1.00 AS ") + column + " FROM " + table +
               " WHERE KJYWRID = :KJYWRID AND SDYF = :SDYF AND " + column + " > 0";
        if (table == "KWO_YKYJ_FGZXJB")
            sql += " AND SDXM = " + QuoteSQL(sdxm);
    }
    if (sql.empty()) {
        error_->SetError(1, "查询数据异常，请联系软件开发商。");
        TraceError(Op("MakeUpQuerySQL") + " 所得项目列表为空或未指定所得项目。");
    }
    return sql;
}

int TPlatformCore::LoadTaxItems(Ref<IKWO_YKYJ_TaxItems>& rows, const std::string& sdxm, bool onePerPayee) {
    Ref<IKWO_YKYJ_TaxItemManagerEx> manager = ItemManagerOf(sdxm);
    if (!manager) {
        error_->SetError(1, "所得项目[" + sdxm + "]不能进行自动抵扣。");
        return -1;
    }
    if (!rows)
        rows = manager->NewTaxItems();
    rows->Clear();
    Ref<IKWO_YKYJ_TaxQueryCondition> condition = manager->GetQueryCondition();
    const std::string month = insurance::CurrentMonth();
    condition->SetSDYF_Q(month);
    condition->SetSDYF_Z(month);
    Ref<IKWO_YKYJ_TaxItems> loaded = manager->NewTaxItems();
    // Rows that did not load are no rows without a deduction: the import stops instead of reporting
    // every record as a payee without income.
    if (manager->LoadObjects(loaded.get(), true, nullptr, nullptr, condition.get(), true) != 0) {
        error_->SetError(1,
                         "加载[" + ItemName(sdxm) + "]数据失败：" + manager->GetErrorInfo()->GetErrorMsg());
        return -1;
    }
    std::set<std::string> seen;
    for (int i = 0; i < loaded->GetCount(); ++i) {
        Ref<IKWO_YKYJ_TaxItem> row = loaded->GetTaxItem(i);
        if (!onePerPayee || seen.insert(DocumentKey(row->GetZZLX(), row->GetZZHM())).second)
            rows->AddTaxItem(row.get());
    }
    return 0;
}

int TPlatformCore::SaveTaxItems(IKWO_YKYJ_TaxItems* changed, const std::string& sdxm) {
    Ref<IKWO_YKYJ_TaxItemManagerEx> manager = ItemManagerOf(sdxm);
    if (!manager) {
        TraceError("所得项目[" + sdxm + "]不存在");
        return -1;
    }
    if (changed->GetCount() == 0)
        return 0;
    // A save that refused some rows kept none of them.
    if (manager->SaveObjects(changed, "SAVETYPE=UPDATE;", nullptr) != 0) {
        error_->Assign(manager->GetErrorInfo().get());
        return -1;
    }
    return 0;
}

void TPlatformCore::Report(const std::string& xm, const std::string& zzlx, const std::string& zzhm,
                           const std::string& message) {
    report_ += IErrorInfo::FormatText("姓名[%s] 证照类型[%s] 证照号码[%s] ", xm, KindName(zzlx), zzhm) +
               message + "\r\n\r\n";
}

void TPlatformCore::FinishReport(int total, int passed) {
    error_->SetErrorMsg("自动扣除结果信息\r\n" + std::string(51, '=') + "\r\n\r\n" + report_ +
                        IErrorInfo::FormatText("本次需自动扣除%d人，其中成功%d人，失败%d人。", total, passed,
                                               total - passed));
    report_.clear();
}

}  // namespace kwo::platform

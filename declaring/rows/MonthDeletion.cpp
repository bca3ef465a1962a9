#include "declaring/rows/MonthDeletion.h"

#include <algorithm>

#include "declaring/rows/RowKeyField.h"
#include "framework/core/TextCodec.h"
#include "framework/module/SqlFormat.h"
#include "framework/module/Trace.h"

namespace kwo {

namespace {

bool IsInteger(const std::string& s) {
    return !s.empty() && s.size() < 10 &&
           s.find_first_not_of("0123456789", s[0] == '-' ? 1 : 0) == std::string::npos && s != "-";
}

void BindMonth(IDBParamList* params, const MonthDeletion& what) {
    params->ParamByName("KJYWRID")->SetAsInteger(what.agent);
    params->ParamByName("SDYF")->SetAsString(what.month);
}

}  // namespace

int DeleteMonthRows(IDBMechanism* db, const MonthDeletion& what, int blockSize, IProgressView* view,
                    IErrorInfo* error) {
    std::string rangeSQL;
    if (const std::string range(Trim(what.range)); !range.empty()) {
        const size_t cut = range.find(',');
        const std::string low(Trim(range.substr(0, cut)));
        const std::string high(cut == std::string::npos ? "" : std::string(Trim(range.substr(cut + 1))));
        if (!IsInteger(low) || !IsInteger(high)) {
            error->SetError(1, "数据来源不是整数！");
            return -1;
        }
        rangeSQL = FormatSQL(" and SJLY>=%d AND SJLY<=%d", {std::stoll(low), std::stoll(high)});
    }
    const std::string& table = what.table;
    const std::string key = GetRowKeyField(db, table);
    if (key.empty()) {
        Ref<IDBCommand> command = db->NewCommand();
        command->SetSQL("DELETE FROM " + table + " WHERE KJYWRBM=:KJYWRBM AND SDYF=:SDYF " + what.itemsSQL +
                        rangeSQL);
        command->GetParams()->ParamByName("KJYWRBM")->SetAsString(what.agentCode);
        command->GetParams()->ParamByName("SDYF")->SetAsString(what.month);
        if (!command->Execute()) {
            TraceSQLError(command->GetSQL(), command->GetLastErrorText());
            error->SetError(1, "删除[" + table + "]表数据时出错！");
            return -1;
        }
        return 0;
    }
    view->Start(IErrorInfo::FormatText("正在清除[%s]月份数据", what.month), 100, "进度");
    view->SetPosition(0);
    const int64_t size = std::max(1, blockSize);
    Ref<IDBQuery> query = db->NewQuery();
    query->SetSQL("SELECT max(" + key + ") as max_id, min(" + key + ") as min_id, count(*) as count1 FROM " +
                  table + " WHERE KJYWRID=:KJYWRID and SDYF=:SDYF " + what.itemsSQL + rangeSQL);
    BindMonth(query->GetParams().get(), what);
    if (!query->Open()) {
        TraceSQLError(query->GetSQL(), query->GetLastErrorText());
        error->SetError(1, "查询[" + table + "]表数据时出错！");
        view->Finish();
        return -1;
    }
    view->SetPosition(10);
    Ref<IDBFields> f = query->GetFields();
    if (query->IsEof() || f->GetField(2)->AsInt64() == 0) {
        view->Finish();
        return 0;
    }
    const int64_t maxId = f->GetField(0)->AsInt64(), minId = f->GetField(1)->AsInt64();
    query->Close();
    const int64_t span = maxId + 1 - minId;
    const int64_t blocks = span / size + (span % size ? 1 : 0);
    Ref<IDBCommand> command = db->NewCommand();
    command->SetSQL("DELETE FROM " + table + " WHERE KJYWRID=:KJYWRID and " + key + ">:LOWER and " + key +
                    "<=:UPPER and SDYF=:SDYF " + what.itemsSQL + rangeSQL);
    TraceSQL(command->GetSQL());
    Ref<IDBParamList> params = command->GetParams();
    int64_t lower = minId - 1;
    for (int64_t k = 1; k <= blocks; ++k) {
        const int64_t upper = minId + k * size;
        view->SetPosition(
            static_cast<int>(90.0 / static_cast<double>(blocks) * static_cast<double>(k - 1) + 10));
        command->Reset();
        BindMonth(params.get(), what);
        params->ParamByName("LOWER")->SetAsInt64(lower);
        params->ParamByName("UPPER")->SetAsInt64(upper);
        if (!command->Execute()) {
            TraceSQLError(command->GetSQL(), command->GetLastErrorText());
            error->SetErrorFmt(1, "分段删除[%s]表ID为[%d-%d]间数据时出错！", table, static_cast<int>(lower),
                               static_cast<int>(upper));
            view->Finish();
            return -1;
        }
        lower = upper;
    }
    view->SetPosition(100);
    view->Finish();
    return 0;
}

}  // namespace kwo

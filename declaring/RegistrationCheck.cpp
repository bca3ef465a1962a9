#include "declaring/RegistrationCheck.h"

#include "framework/module/Trace.h"
#include "framework/records/ServiceTexts.h"
#include "payees/intf/PayeeTables.h"

namespace kwo {

bool CheckPayeesRegistered(IDBMechanism* db, const std::vector<std::string>& tables, int kjywrid,
                           const std::string& sdyf, const std::string& traceName, std::string& error) {
    std::string months;
    for (const std::string& table : tables)
        months += (months.empty() ? "" : " UNION ") + ("SELECT NSRID FROM " + table) +
                  " WHERE KJYWRID = :KJYWRID AND SDYF = :SDYF";
    if (months.empty())
        return true;
    const std::string sql = payee_tables::UnreportedAmongSQL(months);
    Ref<IDBQuery> query = db->NewQuery();
    query->SetSQL(sql);
    Ref<IDBParamList> params = query->GetParams();
    params->ParamByName("KJYWRID")->SetAsInteger(kjywrid);
    params->ParamByName("SDYF")->SetAsString(sdyf);
    if (!query->Open()) {
        TraceError(traceName + " 执行SQL【" + sql + "】异常，原因：" + query->GetLastErrorText() + "。");
        error = kDatabaseFailureText;
        return false;
    }
    if (query->IsEof())
        return true;
    error = kUnreportedPayeesText;
    return false;
}

}  // namespace kwo

// The checks a declaration screen runs before declaring: the per-kind checks of the data checker,
// gathered as a JSON object by kind, and the whole-staff check (every employee has wage rows, every
// insurance salesman and securities broker commission rows in the month).

#include <nlohmann/json.hpp>
#include <random>
#include <set>

#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/core/TextCodec.h"
#include "framework/dictionaries/CodeDictAccess.h"
#include "framework/module/FileHelpers.h"
#include "framework/module/ServiceLocator.h"
#include "framework/module/SqlFormat.h"
#include "framework/module/Trace.h"
#include "framework/records/DefaultProgressView.h"
#include "framework/records/ServiceTexts.h"
#include "payees/intf/TaxNsrManagerIntf.h"
#include "withholding/declare/DeclareManager.h"
#include "withholding/declare/files/DeclareDataChecker.h"

namespace kwo {

namespace {

constexpr const char* kWageTable = "KWO_YKYJ_GZXJB";
constexpr const char* kLabourTable = "KWO_YKYJ_FGZXJB";
constexpr const char* kInsuranceSales = "0402";  // labour remuneration of insurance salesmen
constexpr const char* kBrokers = "0403";         // and of securities brokers
constexpr const char* kEarlyRetirement = "0111";
constexpr const char* kContractEnd = "0108";
constexpr int kEmployee = 10;
constexpr int kSalesman = 21;
constexpr int kBroker = 22;

std::string PersonLine(INsrItem* payee) {
    return "姓名:【" + payee->GetXM() + "】证照类型:【" + GetZZLXCodeDict()->GetNameByCode(payee->GetZZLX()) +
           "】证照号码:【" + payee->GetZZHM() + "】\r\n";
}

// Whether the payee worked for the agent in the month (yyyyMM): hired by its end and not gone before it
// began; an unset date does not limit.
bool EmployedIn(INsrItem* payee, const std::string& month) {
    constexpr const char* kNoDate = "19000101";
    const std::string hired = payee->GetRZSGRQ().Format("yyyyMMdd");
    const std::string left = payee->GetLZRQ().Format("yyyyMMdd");
    return (hired <= kNoDate || hired.substr(0, 6) <= month) &&
           (left <= kNoDate || left.substr(0, 6) >= month);
}

}  // namespace

bool TYKYJDeclareManager::CanDeclare() {
    constexpr const char* kName = "TYKYJDeclareManager.CanDeclare";
    TraceScope trace(kName);
    try {
        Ref<TYKYJDeclareDataChecker> checker(new TYKYJDeclareDataChecker);
        nlohmann::ordered_json failed = nlohmann::ordered_json::object();
        auto run = [&](const char* key, bool passed) {
            if (!passed)
                failed[key] = checker->GetErrorInfo()->GetErrorMsg();
        };
        run("wage", checker->CheckWage());
        run("labor", checker->CheckLabor());
        run("laboraccu", checker->CheckLaborAccu());
        run("Royalty", checker->CheckRoyalty());
        run("Franchise", checker->CheckFranchise());
        run("wage", checker->DoCheckWYID());
        run("qnj", checker->CheckQNJ());
        run("njlq", checker->CheckNJLQ());
        run("jcht", checker->CheckJCHT());
        run("TQTX", checker->DoCalcCheck(kEarlyRetirement));
        run("JCHT", checker->DoCalcCheck(kContractEnd));
        error_->SetError(1, failed.dump());
        return failed.empty();
    } catch (const std::exception& e) {
        trace.Error(e.what());
        error_->SetError(1000001, std::string("[") + kName + "]" + e.what());
        return false;
    }
}

int TYKYJDeclareManager::CanDeclare(IProgressView* progress, const std::string& params) {
    constexpr const char* kName = "TYKYJDeclareManager.CanDeclare";
    TraceScope trace(kName);
    try {
        Ref<IProgressView> view = ProgressViewOrDefault(progress);
        const std::string check = GetBaseFuncs()->GetParamValue(params, "Check");
        if (EqualsNoCase(check, "WholeClerk"))
            return WholeClerkCheck(view.get(), check);
        return CanDeclare() ? 0 : -1;
    } catch (const std::exception& e) {
        trace.Error(e.what());
        error_->SetError(1000001, std::string("[") + kName + "]" + e.what());
        return -1;
    }
}

int TYKYJDeclareManager::WholeClerkCheck(IProgressView* progress, const std::string& params) {
    constexpr const char* kName = "TYKYJDeclareManager.WholeClerkCheck";
    TraceScope trace(kName);
    (void)params;
    Ref<IProgressView> view = ProgressViewOrDefault(progress);
    FinishOnExit finish(view.get());
    Ref<IDBQuery> query;
    try {
        view->Start("正在检查全员明细数据，请稍候...", 100, "进度");
        Ref<IKjywrInfo> agent = GetKjywrInfo();
        const int id = agent ? agent->GetKJYWRID() : 0;
        const std::string month = GetSDYF();
        query = GetDBQuery();
        auto read = [&](const char* table, const std::string& extra, const char* logName,
                        std::set<std::string>& ids) {
            const std::string sql =
                FormatSQL("SELECT DISTINCT NSRID FROM %s WHERE KJYWRID = %d AND SDYF = %q %s",
                          {table, id, month, extra});
            if (!query->OpenSQL(sql)) {
                TraceError(IErrorInfo::FormatText("%s 执行SQL：%s异常，原因：%s。", std::string(logName), sql,
                                                  query->GetLastErrorText()));
                error_->SetError(1, kDatabaseFailureText);
                return false;
            }
            const int count = query->GetRecordCount();
            for (int row = 0; !query->IsEof(); query->Next(), ++row) {
                ids.insert(query->GetFields()->GetField(0)->AsString());
                view->SetPosition(row * 35 / (count + 1));
            }
            query->Close();
            return true;
        };
        std::set<std::string> wage;
        std::set<std::string> commission;
        if (!read(kWageTable, "", "TYKYJDeclareManager.CanDeclare", wage))
            return -1;
        if (!read(kLabourTable, FormatSQL("AND SDXM IN(%q, %q)", {kInsuranceSales, kBrokers}),
                  "TYKYJDeclareManager.WholeClerkCheck", commission))
            return -1;
        view->SetPosition(view->GetPosition() + 20);

        // A month without any rows is exactly the month the check is for: everybody is listed.
        static ITaxNsrManager* cell = nullptr;
        Ref<INsrItems> payees = GetCachedService(cell, kPayeeManagerUnavailableText)->GetAllNsrItems();
        std::string employees;
        std::string earners;
        int employeeCount = 0;
        int earnerCount = 0;
        const int total = payees->GetCount();
        for (int i = 0; i < total; ++i) {
            Ref<INsrItem> payee = payees->GetNsrItem(i);
            view->SetPosition(55 + i * 45 / (total + 1));
            if (!payee || payee->IsAbnormal() || !EmployedIn(payee.get(), month))
                continue;
            const int kind = payee->GetSFGY();
            if (kind == kEmployee && !wage.count(payee->GetNSRID())) {
                employees += PersonLine(payee.get());
                ++employeeCount;
            } else if ((kind == kSalesman || kind == kBroker) && !commission.count(payee->GetNSRID())) {
                earners += PersonLine(payee.get());
                ++earnerCount;
            }
        }
        std::string text;
        if (employeeCount > 0)
            text += IErrorInfo::FormatText("以下%d名人员未填写正常工资薪金所得，", employeeCount) +
                    "若是居民的需进行综合所得申报。若是非居民的请确保在非居民所得申报外籍人员" +
                    "正常工资薪金，以免影响员工的纳税记录和后续累计算税。确定继续申报的请点击确认申报。\r\n" +
                    employees;
        if (employeeCount > 0 && earnerCount > 0)
            text += std::string(51, '-') + "\r\n";
        if (earnerCount > 0)
            text += IErrorInfo::FormatText("以下%d名人员未填写保险营销员/证券经纪人佣金收入，", earnerCount) +
                    "若是居民的需进行综合所得申报，没有产生收入的可以零申报，以免影响员工的" +
                    "纳税记录和后续累计算税。确定继续申报的请点击确认申报。\r\n" + earners;
        const std::string file = GetBaseFuncs()->GetTempFileName(".~tmp");
        SaveStringToFile(text, file);
        error_->SetError(2, file);
        view->SetPosition(100);
        return 1;
    } catch (const std::exception& e) {
        trace.Error(e.what());
        error_->SetError(1000001, std::string("[") + kName + "]" + e.what());
        if (query)
            query->Close();
        return -1;
    }
}

}  // namespace kwo

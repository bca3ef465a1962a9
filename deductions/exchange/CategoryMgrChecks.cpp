// The read-only checks of the category service: contradicting stored records, records waiting for
// feedback, and the payees' standing at the bureau.

#include <map>

#include "deductions/deductcore/DeductionTexts.h"
#include "deductions/deductcore/ZXFJKCServices.h"
#include "deductions/exchange/CategoryMgrImpl.h"
#include "framework/accessors/DefaultServices.h"
#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/core/TextCodec.h"
#include "framework/dictionaries/CodeDictAccess.h"
#include "framework/module/FileHelpers.h"
#include "framework/module/Trace.h"
#include "framework/records/DefaultProgressView.h"
#include "framework/records/ServiceTexts.h"
#include "framework/services/BaseFuncsIntf.h"
#include "payees/intf/PayeeTables.h"

namespace kwo {

namespace {

const char* const kDegreeCode = "XLJXJY#";
const char* const kVocationalCode = "FXLJXJY";

std::string Year() {
    Ref<ISystemBusinessInfo> info = GetSystemBusinessInfo();
    return info ? info->GetSDNF() : std::string();
}

std::string Month() {
    Ref<ISystemBusinessInfo> info = GetSystemBusinessInfo();
    return info ? info->GetSDYF() : std::string();
}

int64_t EmployeeCode() {
    const int code = zxfjkc_json::WholeNumber(GetRZSGCYLXCodeDict()->GetGYCode());
    return code == 0 ? 10 : code;
}

}  // namespace

int TKWO_ZXFJKC_CategoryManager::CheckZXFJKCData(int kjywrid, const std::string& year, INsrItems* payees,
                                                 IInterface*, IProgressView* view) {
    TraceScope trace("TKWO_ZXFJKC_CategoryManager.CheckZXFJKCData");
    Ref<IProgressView> v = ProgressViewOrDefault(view);
    FinishOnExit finish(v.get());
    try {
        v->Start("正在检查专项附加扣除数据...", 100, "进度");
        Ref<IZXFJKCCodeDict> codes = GetZXFJKCCodeDict();
        const std::string znjy = codes->GetZNJYCode(), zfzj = codes->GetZFZJCode(),
                          sylr = codes->GetSYLRCode(), zfdk = codes->GetZFDKCode();
        // Per part: the conflict code, then the table's test.
        const std::pair<std::string, std::string> parts[] = {
            {znjy,
             "SELECT {C} AS KCLX, NSRID FROM KWO_ZXFJKC_ZNJYMXB WHERE KJYWRID = {A} AND BSND = {Y} GROUP BY "
             "NSRID, TMZY HAVING COUNT(*) > 1"},
            {zfzj,
             "SELECT {C} AS KCLX, NSRID FROM KWO_ZXFJKC_ZFZJZCMXB A WHERE KJYWRID = {A} AND BSND = {Y} AND "
             "EXISTS (SELECT 1 FROM KWO_ZXFJKC_ZFZJZCMXB B WHERE A.KJYWRID = B.KJYWRID AND A.NSRID = "
             "B.NSRID AND A.BSND = B.BSND AND A.WYID <> B.WYID AND A.ZLRQQ >= B.ZLRQQ AND A.ZLRQQ <= "
             "B.ZLRQZ)"},
            {kDegreeCode,
             "SELECT {C} AS KCLX, NSRID FROM KWO_ZXFJKC_XLJYMXB WHERE KJYWRID = {A} AND BSND = {Y} "
             "GROUP BY NSRID, TMZY HAVING COUNT(*) > 1"},
            {kVocationalCode,
             "SELECT {C} AS KCLX, NSRID FROM KWO_ZXFJKC_FXLJYMXB WHERE KJYWRID = {A} AND BSND = "
             "{Y} GROUP BY NSRID, TMZY HAVING COUNT(*) > 1"},
            {sylr,
             "SELECT {C} AS KCLX, NSRID FROM KWO_ZXFJKC_SYLRMXB WHERE KJYWRID = {A} AND BSND = {Y} GROUP BY "
             "NSRID, TMZY HAVING COUNT(*) > 1"},
            {zfdk,
             "SELECT {C} AS KCLX, NSRID FROM KWO_ZXFJKC_ZFDKZCMXB A WHERE KJYWRID = {A} AND BSND = {Y} AND "
             "EXISTS (SELECT 1 FROM KWO_ZXFJKC_ZFZJZCMXB B WHERE A.KJYWRID = B.KJYWRID AND A.BSND = B.BSND "
             "AND A.NSRID = B.NSRID)"},
        };
        ZXFJKCStatement s;
        int n = 0;
        for (const auto& [code, text] : parts) {
            std::string part = text;
            const std::string i = std::to_string(++n);
            for (const char* tag : {"{C}", "{A}", "{Y}"})
                part.replace(part.find(tag), 3, std::string(":") + tag[1] + i);
            s.sql += (s.sql.empty() ? "" : " UNION ") + part;
            s.values.insert(s.values.end(), {code, int64_t{kjywrid}, year});
        }
        s.sql = "SELECT NSRID, GROUP_CONCAT(KCLX) AS KCLXS FROM (" + s.sql + ") T GROUP BY NSRID";
        std::string error;
        Ref<IDBQuery> q = Open(s, error);
        if (!q) {
            error_->SetError(1000002, kDatabaseFailureText);
            TraceError("[TKWO_ZXFJKC_CategoryManager.DoLoadErrorDataList]: " + error + " SQL: " + s.sql);
            return -1;
        }
        std::map<std::string, std::string> conflicts;
        for (; !q->IsEof(); q->Next()) {
            Ref<IDBFields> f = q->GetFields();
            conflicts[f->GetField(0)->AsString()] = f->GetField(1)->AsString();
        }
        v->SetPosition(10);

        const std::pair<std::string, const char*> tests[] = {
            {znjy, kChildEducationTwiceText},         {zfzj, kRentOverlapText},
            {kDegreeCode, kDegreeEducationTwiceText}, {kVocationalCode, kVocationalEducationTwiceText},
            {sylr, kElderlySupportTwiceText},         {zfdk, "同时采集了住房租金支出和住房贷款利息支出。"},
        };
        Ref<IZZLXCodeDict> documents = GetZZLXCodeDict();
        std::string report;
        const int count = payees ? payees->GetCount() : 0;
        v->SetMax(count);
        for (int i = 0; i < count; ++i) {
            v->SetPosition(i);
            Ref<INsrItem> payee = payees->GetNsrItem(i);
            auto it = payee ? conflicts.find(payee->GetNSRID()) : conflicts.end();
            if (it == conflicts.end())
                continue;
            std::string lines;
            int number = 0;
            for (const auto& [code, text] : tests)
                if (it->second.find(code) != std::string::npos)
                    lines += std::to_string(++number) + "，" + text + "\r\n";
            if (lines.empty())
                continue;
            report += payee->GetXM() + " 【" + documents->GetNameByCode(payee->GetZZLX()) + "：" +
                      payee->GetZZHM() + "】\r\n" + lines;
        }
        error_->Clear();
        if (report.empty())
            return 0;
        const std::string file = GetDefaultBaseFuncs()->GetTempFileName(".~tmp");
        std::optional<std::string> gbk = Utf8ToGbk(report);
        SaveStringToFile(gbk ? *gbk : report, file);
        error_->SetError(2, file);
        return -1;
    } catch (const std::exception& e) {
        TraceError(std::string("[TKWO_ZXFJKC_CategoryManager.CheckZXFJKCData]") + e.what());
        return -1;
    }
}

int TKWO_ZXFJKC_CategoryManager::CheckZxfjkcStatus(const std::string&, Ref<INsrItems>& payees,
                                                   IProgressView*) {
    TraceScope trace("TKWO_ZXFJKC_CategoryManager.CheckZxfjkcStatus");
    error_->Clear();
    try {
        const int64_t agent = ZXFJKCCurrentAgent();
        const std::string year = Year(), month = Month();
        const int64_t employee = EmployeeCode();
        const char* const heads[] = {"KWO_ZXFJKC_JXJYZB", "KWO_ZXFJKC_SYLRZB", "KWO_ZXFJKC_ZFDKZCZB",
                                     "KWO_ZXFJKC_ZFZJZCZB", "KWO_ZXFJKC_ZNJYZB"};
        const std::string employed = payee_tables::EmployedInMonthSQL("t");
        std::string pending;
        for (const char* head : heads)
            pending += std::string(pending.empty() ? "" : " UNION ") + "SELECT NSRID FROM " + head +
                       " t WHERE KJYWRID = :A AND BSND = :Y AND SBBZ = 1 AND " + employed;
        std::string error;
        Ref<IDBQuery> q =
            Open({"SELECT count(*) FROM (" + pending + ") Ta", {agent, year, employee, month}}, error);
        if (!q) {
            error_->SetError(1000002, kDatabaseFailureText);
            TraceError("[TKWO_ZXFJKC_CategoryManager.CheckZxfjkcStatus]错误：" + error);
            return -1;
        }
        if (!q->IsEof() && q->GetFields()->GetField(0)->AsInteger() > 0)
            return 2;

        Ref<ITaxNsrManager> manager = ZXFJKCPayees();
        if (!manager) {
            error_->SetError(1, kPayeeManagerUnavailableText);
            return -1;
        }
        if (!payees)
            payees = manager->NewNsrItems();
        payees->Clear();
        std::string without = payee_tables::EmployedPayeesSQL();
        for (const char* head : heads)
            without += std::string(" AND NOT EXISTS (SELECT 1 FROM ") + head +
                       " h WHERE h.KJYWRID = zb.KJYWRID AND "
                       "h.BSND = :Y AND h.NSRID = zb.NSRID)";
        q = Open({without, {employee, month, agent, year}}, error);
        if (!q) {
            error_->SetError(1000002, kDatabaseFailureText);
            TraceError("[TKWO_ZXFJKC_CategoryManager.CheckZxfjkcStatus]错误：" + error);
            return -1;
        }
        for (; !q->IsEof(); q->Next())
            if (Ref<INsrItem> payee = manager->GetNsrItemByNSRID(q->GetFields()->GetField(0)->AsString()))
                payees->Add(payee.get());
        return payees->GetCount() > 0 ? 0 : 6;
    } catch (const std::exception& e) {
        TraceError(std::string("[TKWO_ZXFJKC_CategoryManager.CheckZxfjkcStatus]") + e.what());
        return -1;
    }
}

int TKWO_ZXFJKC_CategoryManager::GetAllNsrItemsZT() {
    TraceScope trace("TKWO_ZXFJKC_CategoryManager.GetAllNsrItemsZT");
    try {
        Ref<ITaxNsrManager> manager = ZXFJKCPayees();
        Ref<INsrItems> all = manager ? manager->GetAllNsrItems() : Ref<INsrItems>();
        if (!all)
            return -1;
        if (all->GetCount() == 0)
            return 1;
        int unreported = 0;
        for (int i = 0; i < all->GetCount(); ++i)
            if (all->GetNsrItem(i)->GetZRRDAH().empty())
                ++unreported;
        return unreported == all->GetCount() ? 2 : unreported > 0 ? 3 : 4;
    } catch (const std::exception& e) {
        TraceError(std::string("[TKWO_ZXFJKC_CategoryManager.GetAllNsrItemsZT]") + e.what());
        return -1;
    }
}

}  // namespace kwo
